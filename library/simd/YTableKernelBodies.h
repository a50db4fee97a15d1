#pragma once

#include "simd/YKernelBodies.h"
#include "simd/YTableKernels.h"

YSIMD_DECLARE_BODIES(InterpolateAtIndexRamp)
