// The bin frequencies' loop for AVX-512.
#include "dsp/YBinFrequencyKernelBodies.inl"
