/*
 * Declares the detector kernels' bodies per instruction-set level, so the dispatch tables can name
 * them.
 */
#pragma once

#include "simd/YDetectorKernels.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(DetectorLawDouble)
YSIMD_DECLARE_BODIES(SelectLessDouble)
YSIMD_DECLARE_BODIES(LogStepDouble)
YSIMD_DECLARE_BODIES(MovingMeans)
YSIMD_DECLARE_BODIES(StoreKeptSteps)
