#pragma once

#include "core/YString.h"

#include <cstdint>

// The crossover types and slopes of the multiband plug-ins as they are stored ("CrossoverType",
// "CrossoverMode": names of YKeywordSets::CrossoverType and CrossoverMode) and designed.
struct YCrossoverTypes
{
    enum Type : int32_t
    {
        Analog = 0,
        AnalogLP = 1,
        LinearPhase = 2,
        Hybrid = 3,
        Level = 4,
        Panorama = 5,
        MidSide = 6,
        Parallel = 7,
        Spectrum = 8,
        TonalTransient = 9,
        Serial = 10 // the reserved types 11 to 13 are designed as this
    };
    static constexpr int32_t DefaultSlope = 3; // "24dB/oct"

    // What the crossover frequency parameters show for a type: their own frequency, or the
    // plug-in's gain, panorama or percent value through their display delegate.
    enum class Display
    {
        Frequency,
        Gain,
        Panorama,
        Percent
    };

    // A stored type name to its index: an unknown name gives Analog.
    static int32_t TypeFromName(const YString& name);
    // A stored slope name to its index: an unknown name gives DefaultSlope.
    static int32_t SlopeFromName(const YString& name);
    static const char* TypeName(int32_t type);
    static const char* SlopeName(int32_t slope);
    // The type that is designed for a stored one (0 to 10).
    static int32_t DesignedType(int32_t type);
    static Display DisplayFor(int32_t designedType);
};
