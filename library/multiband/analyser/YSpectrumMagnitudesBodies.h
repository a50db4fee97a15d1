#pragma once

#include "multiband/analyser/YSpectrumMagnitudes.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(SpectrumMagnitudes)
YSIMD_DECLARE_BODIES(LogAboveFloor)
