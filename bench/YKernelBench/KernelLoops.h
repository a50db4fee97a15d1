#pragma once

#include "simd/YChannelKernels.h"
#include "simd/YDoubleKernels.h"
#include "simd/YFloatKernels.h"
#include "simd/YLayoutKernels.h"
#include "simd/YModulationKernels.h"
#include "simd/YPanorama.h"
#include "simd/YSpectralTilt.h"
#include "simd/YTableKernels.h"

// Plain loops for the busiest kernel of each family, with the kernels' signatures and
// formulas written the obvious way. The same source is built twice: without the vectoriser
// (the scalar baseline) and at -O3 (what the compiler makes of it for the base
// instruction set).
struct KernelLoops
{
    decltype(&::AddScaled) addScaled;
    decltype(&::SumChannelPowersScaled) sumChannelPowersScaled;
    decltype(&::GatherStrided) gatherStrided;
    decltype(&::PanStereo) panStereo;
    decltype(&::CombineMultiply) combineMultiply;
    decltype(&::ScaleThenOffsetDouble) scaleThenOffsetDouble;
    decltype(&::InterpolateAtIndexRamp) interpolateAtIndexRamp;
    decltype(&::ApplySpectralTilt) applySpectralTilt;
};

const KernelLoops& ScalarKernelLoops();
const KernelLoops& AutoVectorisedKernelLoops();
