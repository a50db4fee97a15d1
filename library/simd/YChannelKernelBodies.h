#pragma once

#include "simd/YChannelKernels.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(MultiplyByConjugate)
YSIMD_DECLARE_BODIES(FoldedPermChunkProducts)
YSIMD_DECLARE_BODIES(RepeatedChunkProducts)
YSIMD_DECLARE_BODIES(FourthPower)
YSIMD_DECLARE_BODIES(SumChannelPowers)
YSIMD_DECLARE_BODIES(SumChannelPowersScaled)
YSIMD_DECLARE_BODIES(EncodeMidSideHalf)
YSIMD_DECLARE_BODIES(SumAndDifference)
