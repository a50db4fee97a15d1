#pragma once

#include "platform/YClock.h"

#include <atomic>
#include <cstdint>

// The framework's clock, moved by hand while it lives.
struct ManualClock
{
    ManualClock() { YClock::SetSource([] { return Now.load(); }); }
    ~ManualClock() { YClock::SetSource(nullptr); }
    static inline std::atomic<uint32_t> Now{1000};
};
