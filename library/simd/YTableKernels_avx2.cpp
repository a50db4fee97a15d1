// The table interpolation bodies for AVX2 with FMA.
#include "simd/YTableKernelBodies.inl"
