// The segment evaluator bodies for AVX2 with FMA.
#define Y_SEGMENT_BODY_SUFFIX Avx2
#include "simd/segments/YSegmentKernelBodies.inl"
