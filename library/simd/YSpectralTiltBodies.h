#pragma once

#include "simd/YKernelBodies.h"
#include "simd/YSpectralTilt.h"

YSIMD_DECLARE_BODIES(ApplySpectralTilt)
