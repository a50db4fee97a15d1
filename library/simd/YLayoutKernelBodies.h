#pragma once

#include "simd/YKernelBodies.h"
#include "simd/YLayoutKernels.h"

YSIMD_DECLARE_BODIES(DeinterleavePairs)
YSIMD_DECLARE_BODIES(GatherStrided)
YSIMD_DECLARE_BODIES(AccumulateStrided)
