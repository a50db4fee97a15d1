#include "core/YGlobalLock.h"

#include "platform/YLibraryObject.h"

#include <atomic>

namespace
{
std::atomic<bool> g_FrameworkStarted{false};
// Made on first use, freed at the library's end.
constinit YLibraryObject<YCriticalSection> g_EventLock;
}

YGlobalLock::YGlobalLock()
{
    if (!IsFrameworkStarted())
        return;
    GetEventLock().Lock(true, true, false);
    m_Entered = true;
}

YGlobalLock::~YGlobalLock()
{
    if (m_Entered)
        GetEventLock().Unlock(true);
}

YCriticalSection& YGlobalLock::GetEventLock()
{
    return g_EventLock.Get();
}

namespace
{
// Made while the library loads, so that no audio thread's first event post allocates it
// and it goes after the objects that were made later at the library's end.
[[maybe_unused]] YCriticalSection& g_EventLockAtStart = YGlobalLock::GetEventLock();
}

bool YGlobalLock::IsFrameworkStarted()
{
    return g_FrameworkStarted.load();
}

void YGlobalLock::SetFrameworkStarted(bool started)
{
    if (started)
        GetEventLock(); // made before any thread can race for it
    g_FrameworkStarted.store(started);
}
