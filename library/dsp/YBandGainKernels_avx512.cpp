// The band gains' loop for AVX-512.
#include "dsp/YBandGainKernelBodies.inl"
