#pragma once

#include "simd/waveshaper/YWaveshaperKernel.h"

// Plain loops of the waveshaper's plain and threshold forms with the even-harmonics term,
// one per curve group (shape types 0 to 6), written the obvious way with the math
// library's functions and exact division. The same source is built without the vectoriser
// (the scalar baseline) and at -O3 (what the compiler makes of it for the base
// instruction set).
using ReferenceShape = void (*)(const YWaveShaperParameters& block, const float* input, float* output, int count);

struct ReferenceShapes
{
    ReferenceShape plain[7];
    ReferenceShape threshold[7];
};

const ReferenceShapes& ScalarShapes();
const ReferenceShapes& AutoVectorisedShapes();
