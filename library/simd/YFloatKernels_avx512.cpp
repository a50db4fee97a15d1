// The float arithmetic bodies for AVX-512.
#include "simd/YFloatKernelBodies.inl"
