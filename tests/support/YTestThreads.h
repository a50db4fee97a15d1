#pragma once

#include "core/YLock.h"

#include <atomic>
#include <future>
#include <thread>

// Runs f on another thread, waits for it and returns its result (exceptions pass through).
template <typename F>
auto OnOtherThread(F f)
{
    return std::async(std::launch::async, f).get();
}

// Holds a lock on another thread from construction until Release (or destruction), as a
// block or a set-up running elsewhere would.
class LockHeldElsewhere
{
public:
    explicit LockHeldElsewhere(YLock& lock)
        : holder([this, &lock] {
              lock.Lock();
              held = true;
              while (!released)
                  std::this_thread::yield();
              lock.Unlock();
          })
    {
        while (!held)
            std::this_thread::yield();
    }
    ~LockHeldElsewhere() { Release(); }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;

    void Release()
    {
        released = true;
        if (holder.joinable())
            holder.join();
    }

private:
    std::atomic<bool> held{false}, released{false};
    std::thread holder;
};
