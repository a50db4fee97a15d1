#pragma once

#include <cstdint>

// Counts the waits of one thread for locks that another thread held: while a counter
// lives, the test program's own pthread_mutex_lock and pthread_rwlock_*lock of its thread
// try the lock first and a refused try counts as a wait, and so does every wait for one of
// the framework's critical sections (the first wait also prints the thread's call stack,
// so a failing test shows where it waited). Code meant for the audio thread must never
// wait: a test runs it under a counter and expects none.
// ThreadSanitizer's runtime owns those functions, so nothing is counted there
// (IsAvailable answers false).
class LockWaitCounter
{
public:
    LockWaitCounter();
    ~LockWaitCounter();
    LockWaitCounter(const LockWaitCounter&) = delete;
    LockWaitCounter& operator=(const LockWaitCounter&) = delete;

    // The waits of the counting thread since the counter was made.
    int64_t GetWaits() const;
    static bool IsAvailable();
};
