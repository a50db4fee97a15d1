// The bin frequencies' loop for AVX2 with FMA.
#include "dsp/YBinFrequencyKernelBodies.inl"
