// The complex, power, channel-sum and mid/side bodies for AVX-512.
#include "simd/YChannelKernelBodies.inl"
