// The AVX-512 bodies of the waveform kernels.
#include "simd/waveform/YWaveformBodies.inl"
