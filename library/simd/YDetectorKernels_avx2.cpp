// The detector step bodies for AVX2 with FMA.
#include "simd/YDetectorKernelBodies.inl"
