/*
 * Builds the AVX2 table from one template, instantiated per vector type, narrower first.
 */
#include "VectorMathProbe.inl"

constinit const YVectorMathProbe kVectorMathProbesAvx2[2] = {MakeMathProbe<__m128>("AVX2, 4 lanes"),
                                                   MakeMathProbe<__m256>("AVX2, 8 lanes")};
