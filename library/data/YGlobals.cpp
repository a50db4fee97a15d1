/*
 * Keeps the process-wide state and brings it up and down. Registrations wait in file-level atomic
 * slots; Start takes them into the instance, and Stop empties the instance but not the slots, so a
 * later Start finds the same registrations. Text lookups expand nested placeholders by recursion,
 * while the element registry is built on demand under its own mutex.
 */
#include "data/YGlobals.h"

#include "core/YGlobalLock.h"
#include "data/YTextCodec.h"
#include "platform/YLibraryObject.h"

#include <atomic>

namespace
{
// Constant initialisers set these slots before dynamic initialisation runs, so a registration made
// by another source file's static initialiser is not overwritten.
struct BlobSlot
{
    std::atomic<const void*> data{nullptr};
    std::atomic<uint32_t> size{0};
};

BlobSlot g_ResourceBlob;
BlobSlot g_SecondBlob;
std::atomic<const YTextPair*> g_TextPairs{nullptr};

const YString kPlaceholderStart = YString::Literal("{{{");
const YString kPlaceholderEnd = YString::Literal("}}}");
} // namespace

YGlobals& YGlobals::Get()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<YGlobals> s_Globals;
    return s_Globals.Get();
}

namespace
{
// The globals, made while the library loads, are the oldest process-wide object and so go
// last (modules and their parts reach them while they go).
[[maybe_unused]] YGlobals& g_GlobalsAtLoad = YGlobals::Get();
} // namespace

void YGlobals::RegisterResourceBlob(const void* data, uint32_t size)
{
    g_ResourceBlob.data.store(data);
    g_ResourceBlob.size.store(size);
}

void YGlobals::RegisterSecondBlob(const void* data, uint32_t size)
{
    g_SecondBlob.data.store(data);
    g_SecondBlob.size.store(size);
}

void YGlobals::RegisterTextPairs(const YTextPair* pairs)
{
    g_TextPairs.store(pairs);
}

bool YGlobals::IsStarted()
{
    return YGlobalLock::IsFrameworkStarted();
}

void YGlobals::Start()
{
    // A repeated call ends here, so nothing is loaded or added twice.
    if (IsStarted())
        return;
    const void* blob = g_ResourceBlob.data.load();
    const uint32_t blobSize = g_ResourceBlob.size.load();
    if (blob && blobSize > 0)
    {
        YMemoryStream stream;
        stream.AttachBuffer(blob, blobSize);
        resourceLibrary.LoadInPlace(stream);
    }
    const void* second = g_SecondBlob.data.load();
    if (second && g_SecondBlob.size.load() > 0)
    {
        secondBlob = static_cast<const uint8_t*>(second);
        secondBlobSize = g_SecondBlob.size.load();
    }
    if (const YTextPair* pairs = g_TextPairs.load())
        for (; pairs->Key; ++pairs)
            textTable.Add(YString::Literal(pairs->Key), YString::Literal(pairs->Text));
    secondTaskQueue.SetThreadPriority(SecondQueuePriority);
    YGlobalLock::SetFrameworkStarted(true);
}

void YGlobals::Stop()
{
    YGlobalLock::SetFrameworkStarted(false);
    // The workers end before the resources and texts are emptied, so no queued task runs while
    // they go.
    taskQueue.StopThreads();
    secondTaskQueue.StopThreads();
    resourceLibrary.Clear();
    secondBlob = nullptr;
    secondBlobSize = 0;
    ClearTextCodecTables();
    textTable.Clear(false, true);
    ReleaseElementRegistry();
}

YControlFactory& YGlobals::EnsureElementRegistry(ElementRegistryMaker make, ElementRegistryDestroyer destroy)
{
    // This acquire pairs with the release store below: a thread that sees the pointer also sees
    // the finished registry, without taking the mutex.
    if (YControlFactory* built = elementRegistry.load(std::memory_order_acquire))
        return *built;
    std::lock_guard<std::mutex> building(elementRegistryBuild);
    // Another thread may have built the registry while this one waited; relaxed is enough because
    // the mutex already orders the two.
    if (YControlFactory* built = elementRegistry.load(std::memory_order_relaxed))
        return *built;
    YControlFactory* built = make();
    // Reached only when make has returned, so a throwing build changes neither the destroyer nor
    // the pointer.
    elementRegistryDestroyer = destroy;
    elementRegistry.store(built, std::memory_order_release);
    return *built;
}

void YGlobals::ReleaseElementRegistry()
{
    std::lock_guard<std::mutex> building(elementRegistryBuild);
    if (YControlFactory* built = elementRegistry.exchange(nullptr, std::memory_order_acq_rel))
        elementRegistryDestroyer(built);
}

const uint8_t* YGlobals::GetSecondBlob(uint32_t& size) const
{
    size = secondBlobSize;
    return secondBlob;
}

YString YGlobals::GetText(const YString& key) const
{
    return ExpandText(key, 0);
}

YString YGlobals::ExpandText(const YString& key, int32_t depth) const
{
    const YString* found = textTable.Find(key);
    // The outer call has depth 0, so depth 16 is still expanded and depth 17 gives an empty text.
    if (!found || depth > MaxTextNesting)
        return YString();
    YString result = *found;
    int32_t position = 0;
    for (int32_t replaced = 0; replaced < MaxPlaceholders; ++replaced)
    {
        const int32_t start = result.FindNoCase(kPlaceholderStart, position);
        if (start < 0)
            break;
        const int32_t end = result.FindNoCase(kPlaceholderEnd, start + 3);
        if (end < 0)
            break;
        // In "Hi {{{user}}}!" start is 3 and end is 10: four characters from 6 are the key, and
        // ten characters from 3 are replaced.
        const YString inner = result.Mid(start + 3, end - start - 3);
        result.Replace(start, end + 3 - start, ExpandText(inner, depth + 1));
        position = start;
    }
    return result;
}

