#pragma once

#include "dsp/YGraphScale.h"

#include <cstdint>

// Scales filled from fixed tables instead of a range filler: a logarithmic frequency axis,
// decibels on a square-root or a linear amplitude axis (with "silence" at the bottom) and
// four bars in quarters. The empty scale is filled by its owner with a range filler.
class YTableScale : public YGraphScale
{
public:
    struct Decibels
    {
        int32_t Top;
    };
    struct AmplitudeDecibels
    {
        int32_t Top;
    };
    struct Bars
    {
    };

    YTableScale() = default;
    // The table frequencies from low to high Hz, at (ln f - ln low) / (ln high - ln low).
    YTableScale(int32_t low, int32_t high);
    // "silence" at 0, then -120 dB .. top dB at sqrt(10^((v - top) / 20)).
    explicit YTableScale(Decibels decibels);
    // "silence" at 0, then -90 dB .. top dB at 10^((v - top) / 20).
    explicit YTableScale(AmplitudeDecibels decibels);
    // "1", "1.2" .. "4.4" and an empty label closing the fourth bar (17 labels).
    explicit YTableScale(Bars);
};
