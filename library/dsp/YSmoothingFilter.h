#pragma once

#include "core/YRelaxed.h"
#include "dsp/YAlignedBuffer.h"

#include <cstdint>
#include <type_traits>

// One measured level for the displays: its square, decay and hold state, the maximum since
// the last reset and a ring of past levels (one per time-graph column).
class YSmoothingFilter
{
public:
    using IsTriviallyRelocatable = std::true_type; // a heap history and plain fields
    // Decay with a 0.1 s time constant and a 2 s hold at the rate; 0 and 1 without a rate.
    void SetRate(double rate);
    // Level, held peak and hold counter 0, maximum at the floor.
    void Reset(double floor);

    int32_t GetHistoryLength() const { return History.GetCount(); }
    // Releases the history ring when its write index is past 0 (a new length must follow).
    void ReleaseHistoryIfWritten();
    void ClearHistory(float floor);
    // Resizes the ring: static keeps the slots in place; otherwise the newest values stay
    // at the end in time order, the oldest are dropped or floor values come first.
    void SetHistoryLength(int32_t n, bool isStatic, float fill);
    // Rotates the ring so that the newest value lies just before position a, which becomes
    // the write index; a position past the ring releases it.
    void SetWritePosition(int32_t a);
    void Push(float value);

    // Read by the GUI while the processing writes them.
    YRelaxed<double> LevelSquared = 0.0;
    double InputWeight = 0.0038986305298824853;
    double Decay = 0.9961013694701175;
    YRelaxed<double> HeldPeak = 0.0;
    int32_t HoldCounter = 0;
    int32_t HoldLength = 256;
    YRelaxed<double> Maximum = 0.0;
    YAlignedBuffer History;
    YRelaxed<int32_t> WriteIndex = 0;
    int32_t PushCounter = 0;
};
