// The polyphase bodies for AVX2 with FMA.
#include "simd/YPolyphaseKernelBodies.inl"
