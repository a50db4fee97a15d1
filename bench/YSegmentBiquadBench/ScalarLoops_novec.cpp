// The reference loops without the vectoriser.
#include "YSegmentBiquadBench/ReferenceLoops.inl"

const SegmentReferenceLoops& ScalarSegmentLoops()
{
    return kLoops;
}
