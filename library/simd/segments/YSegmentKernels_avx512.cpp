// The segment evaluator bodies for AVX-512.
#define Y_SEGMENT_BODY_SUFFIX Avx512
#include "simd/segments/YSegmentKernelBodies.inl"
