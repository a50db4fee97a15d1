// The vector bodies for AVX-512 (F, BW, DQ, VL).
// GCC 12's AVX-512 headers fill unused mask operands from a deliberately undefined
// register, which its own uninitialised-use analysis reports where they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "platform/YVectorBodies.inl"

const YVectorBodies kVectorBodiesAvx512 = kBodies;
