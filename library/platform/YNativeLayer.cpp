/*
 * Keeps the installed window layer in one atomic pointer: Install publishes it with release order,
 * readers load it with acquire order, and Get falls back to a static in-memory layer while the
 * pointer is null.
 */
#include "platform/YNativeLayer.h"

#include "platform/YLibraryObject.h"
#include "platform/YMemoryNativeLayer.h"

#include <atomic>

namespace
{
std::atomic<YNativeLayer*> g_installed{nullptr};
}

YNativeLayer& YNativeLayer::Get()
{
    if (YNativeLayer* installed = g_installed.load(std::memory_order_acquire))
        return *installed;
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<YMemoryNativeLayer> memoryLayer;
    return memoryLayer.Get();
}

bool YNativeLayer::IsInstalled()
{
    return g_installed.load(std::memory_order_acquire) != nullptr;
}

void YNativeLayer::Install(YNativeLayer* layer)
{
    g_installed.store(layer, std::memory_order_release);
}
