#pragma once

#include "core/YLock.h"
#include "platform/YAsymmetricFence.h"

#include <atomic>
#include <cstdint>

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

// The ordinary lock of the framework: a recursive mutex. The owning thread may lock it
// again and must unlock it as often. Entering a free lock takes one atomic exchange,
// entering it again none and leaving it a plain store (see Leave), which matters on the
// audio path, where every module takes its locks once a block. A thread that waits
// sleeps in the kernel (a futex, without spinning first) until the holder leaves, and a
// thread that only tries is refused while others wait, so that an audio thread trying
// the lock every block cannot keep it from a waiting GUI thread (it passes that block dry
// instead).
class YCriticalSection final : public YLock
{
public:
    YCriticalSection();
    ~YCriticalSection();

    // With wait, blocks until entered and returns true; without, tries once, and fails
    // while another thread waits. exclusive and spin are ignored.
    bool Lock(bool wait = true, bool exclusive = true, bool spin = false) override;
    void Unlock(bool exclusive = true) override;
    bool TryLockAs(uint64_t self, bool exclusive) override;
    // TryLockAs and Unlock inline, without the virtual calls: the block path tries and
    // releases the locks it knows to be of this type every block.
    bool TryEnter(uint64_t self) { return Enter(self, false); }
    void Leave()
    {
        NoteUnlocking();
        if (--m_Depth == 0)
        {
            m_Owner.store(0, std::memory_order_relaxed);
            // The release and the test for waiters must not pass each other: a thread
            // about to sleep counts itself, then fences every thread (WaitToEnter), so
            // either this test sees it or it sees the lock free. Where that fence is not
            // to be had, the exchange fences here.
            if (YAsymmetricFence::FencesOthers())
            {
                m_State.store(Free, std::memory_order_release);
                YAsymmetricFence::Light();
            }
            else
                m_State.exchange(Free, std::memory_order_seq_cst);
            if (m_Waiting.load(std::memory_order_seq_cst) != 0)
                WakeWaiter();
        }
        NoteUnlocked();
    }

    // Called on a thread that is about to wait for a lock another thread holds, before it
    // sleeps: the tests count these waits, since code meant for the audio thread must
    // never wait. Null (the default): nothing is called.
    using WaitObserver = void (*)();
    static void SetWaitObserver(WaitObserver observer);

private:
    enum State : uint32_t
    {
        Free,
        Held
    };

    // Lock and TryLockAs: enters for the thread self, or without wait only tries.
    bool Enter(uint64_t self, bool wait)
    {
        NoteLocking(wait);
        if (m_Owner.load(std::memory_order_relaxed) == self)
            ++m_Depth;
        else
        {
            // A thread that only tries gives way to the threads that wait: woken by a
            // release, they would otherwise meet one that takes and leaves the lock in a
            // loop holding it again.
            if (!wait && m_Waiting.load(std::memory_order_relaxed) != 0)
            {
                NoteLocked(wait, false);
                return false;
            }
            uint32_t expected = Free;
            if (!m_State.compare_exchange_strong(expected, Held, std::memory_order_acquire, std::memory_order_relaxed))
            {
                if (!wait)
                {
                    NoteLocked(wait, false);
                    return false;
                }
                WaitToEnter();
            }
            m_Owner.store(self, std::memory_order_relaxed);
            m_Depth = 1;
        }
        NoteLocked(wait, true);
        return true;
    }
    void WaitToEnter();
    void WakeWaiter();

    // Under ThreadSanitizer the lock tells it that it is a re-entrant mutex: the sanitizer
    // then orders the threads' accesses by it and checks the order locks are taken in, as
    // it does for the system's mutexes. Without it these notes are nothing.
#ifdef YCRITICAL_SECTION_TSAN
    static unsigned TryFlag(bool wait) { return wait ? 0 : __tsan_mutex_try_lock; }
    void NoteLocking(bool wait) { __tsan_mutex_pre_lock(this, TryFlag(wait)); }
    void NoteLocked(bool wait, bool entered)
    {
        __tsan_mutex_post_lock(this, TryFlag(wait) | (entered ? 0 : __tsan_mutex_try_lock_failed), 0);
    }
    void NoteUnlocking() { __tsan_mutex_pre_unlock(this, 0); }
    void NoteUnlocked() { __tsan_mutex_post_unlock(this, 0); }
#else
    void NoteLocking(bool) {}
    void NoteLocked(bool, bool) {}
    void NoteUnlocking() {}
    void NoteUnlocked() {}
#endif

    std::atomic<uint32_t> m_State{Free};
    std::atomic<uint32_t> m_Waiting{0}; // threads in WaitToEnter: a release wakes one
    // The holding thread (0: none). Only the holder writes its own id here, so a thread
    // that reads its own id holds the lock.
    std::atomic<uint64_t> m_Owner{0};
    uint32_t m_Depth = 0; // the holder's entries; only the holder touches it
};
