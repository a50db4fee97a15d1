#pragma once

#include "core/YLock.h"

#include <atomic>
#include <cstdint>

// The ordinary lock of the framework: a recursive mutex. The owning thread may lock it
// again and must unlock it as often. Entering a free lock takes one atomic exchange and
// entering it again none, which matters on the audio path, where every module takes its
// locks once a block. A thread that waits sleeps in the kernel (a futex, without spinning
// first) until the holder leaves, and a thread that only tries is refused while others
// wait, so that an audio thread trying the lock every block cannot keep it from a waiting
// GUI thread (it passes that block dry instead).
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

    // Called on a thread that is about to wait for a lock another thread holds, before it
    // sleeps: the tests count these waits, since code meant for the audio thread must
    // never wait. Null (the default): nothing is called.
    using WaitObserver = void (*)();
    static void SetWaitObserver(WaitObserver observer);

private:
    enum State : uint32_t
    {
        Free,
        Held,
        HeldWithWaiters
    };

    // Lock and TryLockAs: enters for the thread self, or without wait only tries.
    bool Enter(uint64_t self, bool wait);
    void WaitToEnter();

    std::atomic<uint32_t> m_State{Free};
    std::atomic<uint32_t> m_Waiting{0}; // threads in WaitToEnter
    // The holding thread (0: none). Only the holder writes its own id here, so a thread
    // that reads its own id holds the lock.
    std::atomic<uint64_t> m_Owner{0};
    uint32_t m_Depth = 0; // the holder's entries; only the holder touches it
};
