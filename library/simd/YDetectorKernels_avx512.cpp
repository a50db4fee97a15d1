// The detector step bodies for AVX-512.
#include "simd/YDetectorKernelBodies.inl"
