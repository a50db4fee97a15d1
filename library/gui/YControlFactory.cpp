/*
 * Keeps the creators in buckets chosen by the hash of their names and sorted by a case-insensitive
 * order, so a lookup hashes the name once and searches a single bucket. Registering, finding and
 * removing share that bucket choice and that order; changing either in one place only would make
 * registered names unfindable. The process's instance is made on demand through YGlobals, which
 * calls Build: the layout creators go in first, then whatever the installed registration function
 * adds. Creators belong to their registry, so a pointer from a lookup is good only while the
 * creator stays registered there.
 */
#include "gui/YControlFactory.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YGlobals.h"
#include "gui/YLayoutDescription.h"
#include "params/YValueObject.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace
{
const YHashedString TypeKey = YHashedString::Constant("type");

// Case- and accent-insensitive order of whole names.
int32_t CompareNames(const YString& a, const YString& b)
{
    return CompareNoCase(a.View(), b.View(), std::numeric_limits<int32_t>::max());
}

// Gives the first place whose name is not below the searched one, which may be the end or a
// greater name. Callers that need an exact hit have to compare once more.
template <typename C> auto LowerBound(const std::vector<std::unique_ptr<C>>& bucket, const YString& name)
{
    return std::lower_bound(bucket.begin(), bucket.end(), name,
                            [](const std::unique_ptr<C>& creator, const YString& key) {
                                return CompareNames(creator->GetName(), key) < 0;
                            });
}

// The layers' registration function; a constant-initialised plain value, so it may be
// installed at any time, even before this file's other globals are made.
std::atomic<YControlFactory::Registration> g_Registration{nullptr};

YControlFactory* MakeRegistry() { return YControlFactory::Build().release(); }
void DestroyRegistry(YControlFactory* registry) { delete registry; }
} // namespace

void YControlFactory::InstallRegistration(Registration registration)
{
    // Installing the same function again leaves a built registry alone; only a change drops it.
    if (g_Registration.exchange(registration, std::memory_order_acq_rel) != registration)
        YGlobals::Get().ReleaseElementRegistry();
}

// Kept out of line, under its own name, in a library optimised at its link: tests read it
// through the symbol table of a bundle that exports only the host entries.
[[gnu::used]] YControlFactory& YControlFactory::Get()
{
    return YGlobals::Get().EnsureElementRegistry(&MakeRegistry, &DestroyRegistry);
}

std::unique_ptr<YControlFactory> YControlFactory::Build()
{
    auto registry = std::make_unique<YControlFactory>();
    RegisterLayoutCreators(*registry);
    // Loaded once into a local, so the test and the call see the same function. Without an
    // installed one the registry holds just the layouts.
    if (const Registration registration = g_Registration.load(std::memory_order_acquire))
        registration(*registry);
    return registry;
}

uint32_t YControlFactory::HashName(const YString& name) { return YHashedString::HashText(name); }

template <typename C> void YControlFactory::Insert(Bucket<C>& bucket, std::unique_ptr<C> creator)
{
    const auto place = LowerBound(bucket, creator->GetName());
    bucket.insert(place, std::move(creator));
}

// A binary search that stops at the first equal name, one comparison a step.
template <typename C> C* YControlFactory::Find(const Bucket<C>& bucket, const YString& name)
{
    const YTextView key = name.View();
    size_t lower = 0;
    size_t upper = bucket.size();
    while (lower < upper)
    {
        // With equal names the hit is the one the halving meets first: in a bucket of just two
        // equal names that is index 0 + 2 / 2 = 1, the one registered earlier.
        const size_t middle = lower + (upper - lower) / 2;
        const int32_t order = CompareNoCase(bucket[middle]->GetName().View(), key, std::numeric_limits<int32_t>::max());
        if (order == 0)
            return bucket[middle].get();
        if (order < 0)
            lower = middle + 1;
        else
            upper = middle;
    }
    return nullptr;
}

template <typename C> bool YControlFactory::Remove(Bucket<C>& bucket, const YString& name)
{
    const auto found = LowerBound(bucket, name);
    // The lower bound may be the next greater name, which must not be erased.
    if (found == bucket.end() || CompareNames((*found)->GetName(), name) != 0)
        return false;
    bucket.erase(found);
    return true;
}

void YControlFactory::RegisterElement(std::unique_ptr<YElementCreator> creator)
{
    // The bucket is worked out before the move, while the creator is still there to give its name.
    const int32_t bucket = ElementBucket(creator->GetName());
    Insert(elements[bucket], std::move(creator));
    ++elementCount;
}

void YControlFactory::RegisterValue(std::unique_ptr<YValueCreator> creator)
{
    const int32_t bucket = ValueBucket(creator->GetName());
    Insert(values[bucket], std::move(creator));
    ++valueCount;
}

bool YControlFactory::UnregisterElement(const YString& name)
{
    const bool removed = Remove(elements[ElementBucket(name)], name);
    elementCount -= removed ? 1 : 0;
    return removed;
}

bool YControlFactory::UnregisterValue(const YString& name)
{
    const bool removed = Remove(values[ValueBucket(name)], name);
    valueCount -= removed ? 1 : 0;
    return removed;
}

YElementCreator* YControlFactory::FindCreator(const YString& name) const
{
    return Find(elements[ElementBucket(name)], name);
}

std::vector<YString> YControlFactory::GetElementNames(int32_t bucket) const
{
    std::vector<YString> names;
    // The mask keeps any index in range: 32 reads bucket 0 and -1 reads bucket 31.
    for (const auto& creator : elements[bucket & (ElementBucketCount - 1)])
        names.push_back(creator->GetName());
    return names;
}

YValueCreator* YControlFactory::FindValueCreator(const YString& name) const
{
    return Find(values[ValueBucket(name)], name);
}

std::unique_ptr<YValueObject> YControlFactory::CreateValue(YDataNode& element) const
{
    const YString type = element.GetRequiredAttribute(TypeKey).ToText();
    YValueCreator* creator = FindValueCreator(type);
    return creator ? creator->Create(element) : nullptr;
}
