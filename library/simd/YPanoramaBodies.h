#pragma once

#include "simd/YKernelBodies.h"
#include "simd/YPanorama.h"

YSIMD_DECLARE_BODIES(PanStereo)
YSIMD_DECLARE_BODIES(PanStereoRamped)
YSIMD_DECLARE_BODIES(PanStereoWithLaw)
YSIMD_DECLARE_BODIES(PanStereoWithLawRamped)
YSIMD_DECLARE_BODIES(PanStereoWidth)
YSIMD_DECLARE_BODIES(MixStereo)
YSIMD_DECLARE_BODIES(ApplyStereoWidth)
YSIMD_DECLARE_BODIES(ApplyStereoWidthRamped)
