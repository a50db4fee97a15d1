#pragma once

#include "simd/YKernelBodies.h"
#include "simd/YModulationKernels.h"

YSIMD_DECLARE_BODIES(SwapArrays)
YSIMD_DECLARE_BODIES(MovingAverage)
YSIMD_DECLARE_BODIES(MultiplyByGeometricRamp)
YSIMD_DECLARE_BODIES(CombineAddConstant)
YSIMD_DECLARE_BODIES(CombineSubtractConstant)
YSIMD_DECLARE_BODIES(CombineMaxConstant)
YSIMD_DECLARE_BODIES(CombineMinConstant)
YSIMD_DECLARE_BODIES(CombineMultiply)
YSIMD_DECLARE_BODIES(CombineSubtract)
YSIMD_DECLARE_BODIES(CombineMax)
YSIMD_DECLARE_BODIES(CombineMin)
