#pragma once

#include "core/YCriticalSection.h"

// The scoped guard of the event lock, the framework's one global lock that guards every
// event, subscriber and dispatcher list. The guard enters the lock only while the
// framework is started. The event system itself takes the event lock at all times, so
// events stay safe while threads run before start-up or during shutdown.
class YGlobalLock
{
public:
    YGlobalLock();
    ~YGlobalLock();

    YGlobalLock(const YGlobalLock&) = delete;
    YGlobalLock& operator=(const YGlobalLock&) = delete;

    bool HasEntered() const { return m_Entered; }

    // The event lock: made at load and freed at the library's end (YLibraryLifetime), after
    // every static object, so static objects of any translation unit may use it while they
    // are built and torn down.
    static YCriticalSection& GetEventLock();

    // The process-wide started flag. The framework globals set it as the last step of
    // their start-up and clear it as the first step of their shutdown.
    static bool IsFrameworkStarted();
    static void SetFrameworkStarted(bool started);

private:
    bool m_Entered = false;
};
