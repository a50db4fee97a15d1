#pragma once

#include "dsp/YMovingSum.h"

#include <cstdint>

// Measures how fast a level block changes: the square root of a short moving average,
// compared with its own moving average one window earlier. The ratio's distance from 1,
// scaled by the rate and limited, gives a 0..1 transient measure per sample.
class YTransientDetector
{
public:
    // The ring lengths, sensitivity and limit for the rate; both sums cleared. Allocates
    // (rings longer than their inline part): run off the audio thread.
    void Setup(double sampleRate, double timeConstant = 0.05);
    void Reset();
    // Rises and falls alike; enhanced multiplies the measure by the level.
    void Process(const float* source, float* destination, int32_t n, bool enhanced);
    // Rises only.
    void ProcessAttacks(const float* source, float* destination, int32_t n, bool enhanced);

    // The limit of the measure for a time constant t (about 0.0039149 at 0.05 s).
    static double LimitFor(double t);
    double GetLimit() const { return limit; }
    double GetSensitivity() const { return sensitivity; }
    int32_t GetFirstLength() const { return first.GetLength(); }
    int32_t GetSecondLength() const { return second.GetLength(); }

private:
    // The next ratio of the smoothed level to its value one sample before.
    double NextRatio(float v);
    template <bool AttacksOnly>
    void Run(const float* source, float* destination, int32_t n, bool enhanced);

    YMovingSum first;
    YMovingSum second;
    double sensitivity = 1.0;
    double limit = LimitFor(0.05);
};
