/*
 * Instantiates the shared array loops for the 16-lane vector types.
 */
#include "YVectorApproximationsProbe.inl"

constinit const YApproximationProbe kApproximationProbeAvx512 = MakeProbe<__m512, __m512d>("AVX-512, 16 lanes");
