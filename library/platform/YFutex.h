#pragma once

#include <atomic>
#include <cstdint>

// Sleeping on a 32-bit word until another thread of the process wakes it: the kernel's
// private futex. A sleeper goes straight to the kernel, so the wake-up of a thread that
// waited long lets it run at once, while the word is still as the waker left it.
class YFutex
{
public:
    // Sleeps while word holds expected; returns at once when it does not, and may return
    // without a wake-up: callers check the word again.
    static void Wait(std::atomic<uint32_t>& word, uint32_t expected);
    // Wakes one thread sleeping on word, if any.
    static void WakeOne(std::atomic<uint32_t>& word);
};
