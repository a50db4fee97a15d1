// The biquad bodies for AVX-512: the AVX2 block steps, built for the wider instruction set.
#define Y_BIQUAD_BODY_SUFFIX Avx512
#include "simd/biquad/YBiquadKernelBodies.inl"
