// The layout bodies for AVX-512.
#include "simd/YLayoutKernelBodies.inl"
