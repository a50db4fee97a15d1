// The table interpolation bodies for AVX-512.
#include "simd/YTableKernelBodies.inl"
