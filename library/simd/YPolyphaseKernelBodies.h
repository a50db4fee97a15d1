#pragma once

#include "simd/YKernelBodies.h"
#include "simd/YPolyphaseKernels.h"

YSIMD_DECLARE_BODIES(DecimateFIR)
YSIMD_DECLARE_BODIES(InterpolateFIR)
