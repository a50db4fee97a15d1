// The float arithmetic bodies for AVX2 with FMA.
#include "simd/YFloatKernelBodies.inl"
