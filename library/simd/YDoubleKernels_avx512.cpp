// The double bodies for AVX-512.
#include "simd/YDoubleKernelBodies.inl"
