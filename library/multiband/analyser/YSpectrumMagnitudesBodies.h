/*
 * Declares the per-processor bodies of both kernels for the dispatch tables.
 */
#pragma once

#include "multiband/analyser/YSpectrumMagnitudes.h"
#include "simd/YKernelBodies.h"

YSIMD_DECLARE_BODIES(SummedSpectrumMagnitudes)
YSIMD_DECLARE_BODIES(LogAboveFloor)
