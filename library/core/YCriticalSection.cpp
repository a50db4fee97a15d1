#include "core/YCriticalSection.h"

#include "platform/YFutex.h"
#include "platform/YThreadId.h"

namespace
{
void NoteCreated([[maybe_unused]] void* lock)
{
#ifdef YCRITICAL_SECTION_TSAN
    __tsan_mutex_create(lock, __tsan_mutex_write_reentrant | __tsan_mutex_not_static);
#endif
}
void NoteDestroyed([[maybe_unused]] void* lock)
{
#ifdef YCRITICAL_SECTION_TSAN
    __tsan_mutex_destroy(lock, __tsan_mutex_not_static);
#endif
}

std::atomic<YCriticalSection::WaitObserver> s_WaitObserver{nullptr};
} // namespace

void YCriticalSection::SetWaitObserver(WaitObserver observer)
{
    s_WaitObserver.store(observer, std::memory_order_release);
}

YCriticalSection::YCriticalSection()
{
    NoteCreated(this);
}

YCriticalSection::~YCriticalSection()
{
    NoteDestroyed(this);
}

bool YCriticalSection::Lock(bool wait, bool, bool)
{
    return Enter(YThreadId::GetCurrent(), wait);
}

bool YCriticalSection::TryLockAs(uint64_t self, bool)
{
    return Enter(self, false);
}

void YCriticalSection::WaitToEnter()
{
    // Counted before the fence, so that every release from here on wakes a sleeper; a
    // release that passed the fence before it was seen leaves the lock free for the test
    // after it. A woken thread that finds the lock taken again sleeps until the next release.
    if (const WaitObserver observer = s_WaitObserver.load(std::memory_order_acquire))
        observer();
    m_Waiting.fetch_add(1, std::memory_order_seq_cst);
    YAsymmetricFence::Heavy();
    for (uint32_t expected = Free;
         !m_State.compare_exchange_strong(expected, Held, std::memory_order_seq_cst, std::memory_order_seq_cst);
         expected = Free)
        YFutex::Wait(m_State, Held);
    m_Waiting.fetch_sub(1, std::memory_order_relaxed);
}

void YCriticalSection::Unlock(bool)
{
    Leave();
}

void YCriticalSection::WakeWaiter()
{
    YFutex::WakeOne(m_State);
}
