// The peak test's loop for AVX2.
#include "dsp/YSpectrumPeakKernelBodies.inl"
