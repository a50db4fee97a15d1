#pragma once

#include <cstdint>

// The measuring hub behind live displays: the fields its level sources read and write.
struct YMeters
{
    // Samples that make one time-graph column; at least 1 once a rate is known.
    int32_t SamplesPerPixel = 0;
    // While set, a source keeps its history in place and reports its write offset here.
    bool TimeGraphStatic = true;
    int32_t StaticWritePosition = 0;
};
