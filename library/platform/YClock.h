#pragma once

#include <cstdint>

// The millisecond clock of the framework (the stand-in for the system tick counter).
// It counts from an arbitrary start and wraps like a 32-bit tick count. Tests replace
// the source to make time-dependent behaviour deterministic.
class YClock
{
public:
    using Source = uint32_t (*)();

    static uint32_t Milliseconds();

    // Replaces the clock's source; nullptr restores the steady system clock.
    static void SetSource(Source source);

    // The steady clock in 64-bit milliseconds, which never wraps (tapped durations);
    // replaceable the same way.
    using LongSource = int64_t (*)();
    static int64_t LongMilliseconds();
    static void SetLongSource(LongSource source);
};
