// The biquad bodies for AVX2 with FMA.
#define Y_BIQUAD_BODY_SUFFIX Avx2
#include "simd/biquad/YBiquadKernelBodies.inl"
