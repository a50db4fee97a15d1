/*
 * Declares the bodies of the double kernels for the instruction-set levels, so that the dispatch
 * tables can name those compiled in other translation units.
 */
#pragma once

#include "simd/YDoubleKernels.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(FillRampDouble)
YSIMD_DECLARE_BODIES(ClampDouble)
YSIMD_DECLARE_BODIES(OffsetThenScaleDouble)
YSIMD_DECLARE_BODIES(ScaleThenOffsetDouble)
YSIMD_DECLARE_BODIES(NormalizeComplexDouble)
YSIMD_DECLARE_BODIES(RotateComplexQuarterDouble)
YSIMD_DECLARE_BODIES(CubeDouble)
YSIMD_DECLARE_BODIES(FourthPowerDouble)
YSIMD_DECLARE_BODIES(SquareRootDouble)
YSIMD_DECLARE_BODIES(DivideDouble)
YSIMD_DECLARE_BODIES(LnDouble)
YSIMD_DECLARE_BODIES(ExpDouble)
