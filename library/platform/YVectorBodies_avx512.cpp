// The vector bodies for AVX-512 (F, BW, DQ, VL).
#include "platform/YVectorBodies.inl"

const YVectorBodies kVectorBodiesAvx512 = kBodies;
