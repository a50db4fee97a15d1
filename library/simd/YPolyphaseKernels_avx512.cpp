// The polyphase bodies for AVX-512.
#include "simd/YPolyphaseKernelBodies.inl"
