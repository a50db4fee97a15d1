/*
 * Instantiates the shared array loops for the 4-lane and 8-lane vector types.
 */
#include "YVectorApproximationsProbe.inl"

constinit const YApproximationProbe kApproximationProbesAvx2[2] = {MakeProbe<__m128, __m128d>("AVX2, 4 lanes"),
                                                         MakeProbe<__m256, __m256d>("AVX2, 8 lanes")};
