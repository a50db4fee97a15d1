#pragma once

#include "dsp/YBinFrequencyKernels.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(FormBinFrequencies)
