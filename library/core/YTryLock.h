#pragma once

#include "core/YLock.h"

// Tries a YLock once, without waiting, and holds it for the holder's lifetime when that
// succeeded; a null lock counts as held. For the audio thread, which must never wait for
// a lock another thread can hold: it skips the work instead and retries later.
class YTryLock
{
public:
    explicit YTryLock(YLock* lock) : m_Lock(lock && lock->Lock(false, true, false) ? lock : nullptr), m_Held(!lock || m_Lock) {}
    ~YTryLock()
    {
        if (m_Lock)
            m_Lock->Unlock(true);
    }

    YTryLock(const YTryLock&) = delete;
    YTryLock& operator=(const YTryLock&) = delete;

    bool IsHeld() const { return m_Held; }

private:
    YLock* m_Lock;
    bool m_Held;
};
