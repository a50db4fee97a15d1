#include "core/YCriticalSection.h"

#include "platform/YThreadId.h"

bool YCriticalSection::Lock(bool wait, bool, bool)
{
    const uint64_t self = YThreadId::GetCurrent();
    if (m_Owner.load(std::memory_order_relaxed) == self)
    {
        ++m_Depth;
        return true;
    }
    uint32_t expected = Free;
    if (!m_State.compare_exchange_strong(expected, Held, std::memory_order_acquire, std::memory_order_relaxed))
    {
        if (!wait)
            return false;
        WaitToEnter();
    }
    m_Owner.store(self, std::memory_order_relaxed);
    m_Depth = 1;
    return true;
}

void YCriticalSection::WaitToEnter()
{
    // Marked as waited for, so that the holder's release wakes a sleeper. A thread that
    // enters this way keeps the mark: it cannot know whether others still wait.
    while (m_State.exchange(HeldWithWaiters, std::memory_order_acquire) != Free)
        m_State.wait(HeldWithWaiters, std::memory_order_relaxed);
}

void YCriticalSection::Unlock(bool)
{
    if (--m_Depth > 0)
        return;
    m_Owner.store(0, std::memory_order_relaxed);
    if (m_State.exchange(Free, std::memory_order_release) == HeldWithWaiters)
        m_State.notify_one();
}
