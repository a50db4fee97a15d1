/*
 * Instantiates the same probe template for the 16-lane vector type.
 */
#include "VectorMathProbe.inl"

constinit const YVectorMathProbe kVectorMathProbeAvx512 = MakeMathProbe<__m512>("AVX-512, 16 lanes");
