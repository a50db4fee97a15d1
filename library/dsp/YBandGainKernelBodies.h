/*
 * Declares the processor-specific bodies of ApplyBandGains through the shared kernel macro.
 */
#pragma once

#include "dsp/YBandGainKernels.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(ApplyBandGains)
