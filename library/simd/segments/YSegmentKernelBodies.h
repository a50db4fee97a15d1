#pragma once

#include "simd/segments/YSegmentKernels.h"

// The bodies of the segment evaluators, one per instruction set (name + Sse2, Avx2,
// Avx512); only a body the processor runs may be called.
#define Y_SEGMENT_DECLARE_RAMP_BODIES(name, Record, T)                                                                \
    Y_SEGMENT_DECLARE_RAMP(name##Sse2, Record, T)                                                                     \
    Y_SEGMENT_DECLARE_RAMP(name##Avx2, Record, T)                                                                     \
    Y_SEGMENT_DECLARE_RAMP(name##Avx512, Record, T)
#define Y_SEGMENT_DECLARE_ARRAY_BODIES(name, Record, T)                                                               \
    Y_SEGMENT_DECLARE_ARRAY(name##Sse2, Record, T)                                                                    \
    Y_SEGMENT_DECLARE_ARRAY(name##Avx2, Record, T)                                                                    \
    Y_SEGMENT_DECLARE_ARRAY(name##Avx512, Record, T)

Y_SEGMENT_RAMP_KERNELS(Y_SEGMENT_DECLARE_RAMP_BODIES)
Y_SEGMENT_ARRAY_KERNELS(Y_SEGMENT_DECLARE_ARRAY_BODIES)
