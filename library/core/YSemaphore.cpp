#include "core/YSemaphore.h"

bool YSemaphore::Lock(bool wait, bool, bool)
{
    std::unique_lock lock(m_Mutex);
    if (wait)
        m_Released.wait(lock, [this] { return m_Units > 0; });
    else if (m_Units == 0)
        return false;
    --m_Units;
    return true;
}

void YSemaphore::Unlock(bool)
{
    {
        std::lock_guard lock(m_Mutex);
        if (m_Units == kMaximum)
            return;
        ++m_Units;
    }
    m_Released.notify_one();
}
