// The reference waveshaper loops without the vectoriser.
#include "YWaveshaperBench/ReferenceShapes.inl"

const ReferenceShapes& ScalarShapes()
{
    return kShapes;
}
