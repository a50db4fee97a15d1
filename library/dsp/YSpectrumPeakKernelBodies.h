#pragma once

#include "dsp/YSpectrumPeakKernels.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(FindPeaksInPacks)
