#include "core/YNameIndex.h"

#include "core/YKeywordSets.h"

YNameIndex::YNameIndex(const char* const* names_, int32_t count_) : names(names_), count(count_ > 0 ? count_ : 0)
{
}

void YNameIndex::EnsureBuilt() const
{
    std::call_once(built, [this] {
        slots = std::make_unique<int32_t[]>(size_t(count) + 1);
        links = std::make_unique<int32_t[]>(size_t(count) + 1);
        const std::unique_ptr<int32_t[]> scratch = std::make_unique<int32_t[]>(size_t(count) + 1);
        if (count > 0)
            prefixLength = Build(names, count, slots.get(), links.get(), scratch.get());
    });
}

int32_t YNameIndex::Find(const YString& name) const
{
    EnsureBuilt();
    return count > 0 ? IndexOf(name, names, count, prefixLength, slots.get(), links.get()) : -1;
}

int32_t YNameIndex::GetPrefixLength() const
{
    EnsureBuilt();
    return prefixLength;
}

int32_t YNameIndex::GetSlot(int32_t slot) const
{
    EnsureBuilt();
    return slots[slot];
}

int32_t YNameIndex::GetNext(int32_t slot) const
{
    EnsureBuilt();
    return links[slot];
}

int32_t YNameIndex::GetHomeSlot(const YString& name) const
{
    EnsureBuilt();
    const YTextView view = name.View();
    const uint32_t hash = Hash(view.Length, prefixLength, [&view](int32_t i) { return uint32_t(view[i]); });
    return count > 0 ? int32_t(hash % uint32_t(count)) : -1;
}

const YNameIndex& YNameIndex::StandardIcons()
{
    static const YNameIndex index(YKeywordSets::StandardIcon().GetNames(), 138);
    return index;
}

const YNameIndex& YNameIndex::ControlTypes()
{
    static const YNameIndex index(YKeywordSets::ControlLook().GetNames(), 25);
    return index;
}
