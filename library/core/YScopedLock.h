#pragma once

#include "core/YLock.h"

#include <cstdint>

// Holds a YLock for the holder's lifetime (or until Unlock). A lock that refuses (only
// possible without wait) makes the constructor throw YException "Could not acquire lock.".
class YScopedLock
{
public:
    YScopedLock(YLock& lock, bool wait = true, bool exclusive = true);
    // A null lock makes a holder that holds nothing and never fails.
    explicit YScopedLock(YLock* lock, bool wait = true, bool exclusive = true);
    ~YScopedLock() { Unlock(); }

    YScopedLock(const YScopedLock&) = delete;
    YScopedLock& operator=(const YScopedLock&) = delete;

    // Releases early; afterwards the holder holds nothing.
    void Unlock();

private:
    YLock* m_Lock = nullptr;
    int32_t m_Exclusive = 0;
};
