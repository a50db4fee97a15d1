#pragma once

#include "core/YLock.h"

// Tries a YLock once, without waiting, and holds it for the holder's lifetime when that
// succeeded; a null lock counts as held. For the audio thread, which must never wait for
// a lock another thread can hold: it skips the work instead and retries later.
class YTryLock
{
public:
    explicit YTryLock(YLock* lock, bool exclusive = true)
        : m_Lock(lock && lock->Lock(false, exclusive, false) ? lock : nullptr), m_Held(!lock || m_Lock),
          m_Exclusive(exclusive)
    {
    }
    ~YTryLock()
    {
        if (m_Lock)
            m_Lock->Unlock(m_Exclusive);
    }

    YTryLock(const YTryLock&) = delete;
    YTryLock& operator=(const YTryLock&) = delete;

    bool IsHeld() const { return m_Held; }

private:
    YLock* m_Lock;
    bool m_Held;
    bool m_Exclusive;
};
