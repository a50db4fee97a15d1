// The complex, power, channel-sum and mid/side bodies for AVX2 with FMA.
#include "simd/YChannelKernelBodies.inl"
