#pragma once

#include "core/YCriticalSection.h"
#include "core/YString.h"
#include "core/YStringMap.h"
#include "core/YTaskQueue.h"
#include "data/YResourceLibrary.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class YControlFactory; // the GUI layer's element registry; opaque here
template <class T>
class YLibraryObject;

// One {key, text} pair of a registered text table; a table ends with a null key.
struct YTextPair
{
    const char* Key;
    const char* Text;
};

// The framework's process-wide state: the locks that several subsystems share, the two
// task queues, the built-in resource library and the text table. Construction only makes
// empty members; Start does the work that needs the framework running (the registered
// resource blob is loaded in place, the text table filled, the second queue's priority
// raised) and Stop undoes it, so the framework can start again.
//
// The one instance is made while the library loads and destroyed at the library's end
// (YLibraryLifetime), after the module registry's end stopped it.
class YGlobals
{
public:
    static YGlobals& Get();

    // Registration slots, set by static initialisers of the product before any host call
    // and read by Start. Plain values, so their order against the globals does not matter.
    static void RegisterResourceBlob(const void* data, uint32_t size);
    static void RegisterSecondBlob(const void* data, uint32_t size);
    static void RegisterTextPairs(const YTextPair* pairs);

    // Start-up, once until Stop; sets the framework-started flag as its last step. A
    // registered resource blob that does not load passes its failure on, and the flag
    // stays clear.
    void Start();
    // Shutdown: clears the flag first, stops the workers of both queues (waiting for them),
    // empties the resource library, the text table and the text codecs' lookup tables.
    void Stop();
    static bool IsStarted();

    // The text of a key with its "{{{inner key}}}" placeholders replaced by the inner
    // keys' texts; empty for an unknown key.
    YString GetText(const YString& key) const;

    // The element registry of GUI descriptions. The first call builds it with make (the
    // GUI layer's builder) under a lock, once; only a completely built registry is kept,
    // so a failing build leaves none and the next call builds again. It is never changed
    // afterwards and may be read from any thread once a call has returned it. Stop (or
    // ReleaseElementRegistry) destroys it with destroy; a later call builds a new one.
    using ElementRegistryMaker = YControlFactory* (*)();
    using ElementRegistryDestroyer = void (*)(YControlFactory*);
    YControlFactory& EnsureElementRegistry(ElementRegistryMaker make, ElementRegistryDestroyer destroy);
    // The built registry, or null before the first EnsureElementRegistry.
    YControlFactory* GetElementRegistry() const { return elementRegistry.load(std::memory_order_acquire); }
    // Takes the registry out (its pointer cleared first) and destroys it; nothing may read
    // it meanwhile.
    void ReleaseElementRegistry();

    YCriticalSection& GetRegistryLock() { return registryLock; }
    YCriticalSection& GetWindowSystemLock() { return windowSystemLock; }
    YCriticalSection& GetWindowManagerLock() { return windowManagerLock; }
    YTaskQueue& GetTaskQueue() { return taskQueue; }
    YTaskQueue& GetSecondTaskQueue() { return secondTaskQueue; }
    // The built-in resources: the registered blob, or the "yrf" file beside the library.
    YResourceLibrary& GetResourceLibrary() { return resourceLibrary; }
    // The second registered blob (data and size), or null and 0.
    const uint8_t* GetSecondBlob(uint32_t& size) const;

    static constexpr int32_t SecondQueuePriority = 5;
    // Placeholders nested deeper than this are dropped, so a text table whose texts refer
    // to each other in a circle cannot recurse without end.
    static constexpr int32_t MaxTextNesting = 16;
    // And a text stops being expanded after this many placeholders, since an expansion
    // can itself complete a new placeholder in front of the search position.
    static constexpr int32_t MaxPlaceholders = 1024;

private:
    friend class YLibraryObject<YGlobals>;
    YGlobals() = default;
    ~YGlobals() { ReleaseElementRegistry(); }
    YString ExpandText(const YString& key, int32_t depth) const;

    YCriticalSection registryLock;
    YCriticalSection windowSystemLock;
    YCriticalSection windowManagerLock;
    YTaskQueue taskQueue;
    YTaskQueue secondTaskQueue;
    YResourceLibrary resourceLibrary;
    YStringMap<YString> textTable;
    std::atomic<YControlFactory*> elementRegistry{nullptr};
    ElementRegistryDestroyer elementRegistryDestroyer = nullptr;
    std::mutex elementRegistryBuild;
    const uint8_t* secondBlob = nullptr;
    uint32_t secondBlobSize = 0;
};
