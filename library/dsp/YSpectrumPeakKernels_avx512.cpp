// The peak test's loop for AVX-512.
#include "dsp/YSpectrumPeakKernelBodies.inl"
