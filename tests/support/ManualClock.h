#pragma once

#include "platform/YClock.h"

#include <atomic>
#include <cstdint>

// The framework's clock, moved only by hand while it lives; the steady clock is back when
// it goes. Its time only ever grows, also from one clock to the next.
struct ManualClock
{
    ManualClock() { YClock::SetSource([] { return Now.load(); }); }
    ~ManualClock() { YClock::SetSource(nullptr); }
    void Advance(uint32_t milliseconds) { Now += milliseconds; }
    static inline std::atomic<uint32_t> Now{1000};
};
