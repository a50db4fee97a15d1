#pragma once

#include "simd/biquad/YBiquad.h"

#include <cstdint>

// One filter stage of a crossover: up to five second-order sections in processing order,
// of which the first SectionCount run. A new stage has five pass-through sections; the
// network designs it before first use. Copies take the designs (YBiquad never shares its
// block table or pair), so arrays of stages may grow and move freely.
struct YCrossoverFilter
{
    static constexpr int32_t MaxSections = 5;

    YBiquad Sections[MaxSections];
    int32_t SectionCount = MaxSections;
};
