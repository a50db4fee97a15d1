// The layout bodies for AVX2 with FMA.
#include "simd/YLayoutKernelBodies.inl"
