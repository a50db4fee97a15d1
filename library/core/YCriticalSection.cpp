#include "core/YCriticalSection.h"

bool YCriticalSection::Lock(bool wait, bool, bool)
{
    if (!wait)
        return m_Mutex.try_lock();
    m_Mutex.lock();
    return true;
}

void YCriticalSection::Unlock(bool)
{
    m_Mutex.unlock();
}
