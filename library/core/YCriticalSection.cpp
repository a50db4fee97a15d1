#include "core/YCriticalSection.h"

#include "platform/YFutex.h"
#include "platform/YThreadId.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define YCRITICAL_SECTION_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) && !defined(YCRITICAL_SECTION_TSAN)
#define YCRITICAL_SECTION_TSAN 1
#endif

#ifdef YCRITICAL_SECTION_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace
{
// Under ThreadSanitizer the lock tells it that it is a re-entrant mutex: the sanitizer then
// orders the threads' accesses by it and checks the order locks are taken in, as it does
// for the system's mutexes. Without it these notes are nothing.
#ifdef YCRITICAL_SECTION_TSAN
unsigned TryFlag(bool wait)
{
    return wait ? 0 : __tsan_mutex_try_lock;
}
void NoteCreated(void* lock)
{
    __tsan_mutex_create(lock, __tsan_mutex_write_reentrant | __tsan_mutex_not_static);
}
void NoteDestroyed(void* lock)
{
    __tsan_mutex_destroy(lock, __tsan_mutex_not_static);
}
void NoteLocking(void* lock, bool wait)
{
    __tsan_mutex_pre_lock(lock, TryFlag(wait));
}
void NoteLocked(void* lock, bool wait, bool entered)
{
    __tsan_mutex_post_lock(lock, TryFlag(wait) | (entered ? 0 : __tsan_mutex_try_lock_failed), 0);
}
void NoteUnlocking(void* lock)
{
    __tsan_mutex_pre_unlock(lock, 0);
}
void NoteUnlocked(void* lock)
{
    __tsan_mutex_post_unlock(lock, 0);
}
#else
void NoteCreated(void*) {}
void NoteDestroyed(void*) {}
void NoteLocking(void*, bool) {}
void NoteLocked(void*, bool, bool) {}
void NoteUnlocking(void*) {}
void NoteUnlocked(void*) {}
#endif
} // namespace

namespace
{
std::atomic<YCriticalSection::WaitObserver> s_WaitObserver{nullptr};
}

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

// Inline: used only here, and the library is position-independent, where the compiler
// otherwise keeps each call to a member (another library could replace it).
inline bool YCriticalSection::Enter(uint64_t self, bool wait)
{
    NoteLocking(this, wait);
    if (m_Owner.load(std::memory_order_relaxed) == self)
        ++m_Depth;
    else
    {
        // A thread that only tries gives way to the threads that wait: woken by a release,
        // they would otherwise meet one that takes and leaves the lock in a loop holding
        // it again.
        if (!wait && m_Waiting.load(std::memory_order_relaxed) != 0)
        {
            NoteLocked(this, wait, false);
            return false;
        }
        uint32_t expected = Free;
        if (!m_State.compare_exchange_strong(expected, Held, std::memory_order_acquire, std::memory_order_relaxed))
        {
            if (!wait)
            {
                NoteLocked(this, wait, false);
                return false;
            }
            WaitToEnter();
        }
        m_Owner.store(self, std::memory_order_relaxed);
        m_Depth = 1;
    }
    NoteLocked(this, wait, true);
    return true;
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
    // Marked as waited for, so that the holder's release wakes a sleeper. A thread that
    // enters this way keeps the mark: it cannot know whether others still wait.
    if (const WaitObserver observer = s_WaitObserver.load(std::memory_order_acquire))
        observer();
    m_Waiting.fetch_add(1, std::memory_order_relaxed);
    while (m_State.exchange(HeldWithWaiters, std::memory_order_acquire) != Free)
        YFutex::Wait(m_State, HeldWithWaiters);
    m_Waiting.fetch_sub(1, std::memory_order_relaxed);
}

void YCriticalSection::Unlock(bool)
{
    NoteUnlocking(this);
    if (--m_Depth == 0)
    {
        m_Owner.store(0, std::memory_order_relaxed);
        if (m_State.exchange(Free, std::memory_order_release) == HeldWithWaiters)
            YFutex::WakeOne(m_State);
    }
    NoteUnlocked(this);
}
