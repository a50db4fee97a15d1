#include "core/YGlobalLock.h"

#include <atomic>

namespace
{
std::atomic<bool> g_FrameworkStarted{false};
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
    static YCriticalSection* const s_EventLock = new YCriticalSection;
    return *s_EventLock;
}

namespace
{
// Made while the program starts, so that no audio thread's first event post allocates it.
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
