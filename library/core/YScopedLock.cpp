#include "core/YScopedLock.h"

#include "core/YException.h"

YScopedLock::YScopedLock(YLock& lock, bool wait, bool exclusive) : YScopedLock(&lock, wait, exclusive) {}

YScopedLock::YScopedLock(YLock* lock, bool wait, bool exclusive)
{
    if (!lock)
        return;
    if (!lock->Lock(wait, exclusive, false))
        throw YException(YString(), YString("Could not acquire lock."), 0);
    m_Lock = lock;
    m_Exclusive = exclusive ? 1 : 0;
}

void YScopedLock::Unlock()
{
    if (!m_Lock)
        return;
    YLock* lock = m_Lock;
    m_Lock = nullptr;
    lock->Unlock(m_Exclusive != 0);
}
