// The reference waveshaper loops as the compiler vectorises them at -O3.
#include "YWaveshaperBench/ReferenceShapes.inl"

const ReferenceShapes& AutoVectorisedShapes()
{
    return kShapes;
}
