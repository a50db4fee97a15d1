// The vector bodies for AVX2 with FMA.
#include "platform/YVectorBodies.inl"

const YVectorBodies kVectorBodiesAvx2 = kBodies;
