// The double bodies for AVX2 with FMA.
#include "simd/YDoubleKernelBodies.inl"
