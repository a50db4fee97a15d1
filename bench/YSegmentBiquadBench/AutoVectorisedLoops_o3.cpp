// The reference loops as the compiler vectorises them at -O3.
#include "YSegmentBiquadBench/ReferenceLoops.inl"

const SegmentReferenceLoops& AutoVectorisedSegmentLoops()
{
    return kLoops;
}
