// The band gains' loop for AVX2 with FMA.
#include "dsp/YBandGainKernelBodies.inl"
