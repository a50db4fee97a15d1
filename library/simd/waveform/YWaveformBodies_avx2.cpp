// The AVX2 (with fused multiply-add) bodies of the waveform kernels.
#include "simd/waveform/YWaveformBodies.inl"
