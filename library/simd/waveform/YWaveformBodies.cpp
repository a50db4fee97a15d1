// The SSE2 bodies of the waveform kernels.
#include "simd/waveform/YWaveformBodies.inl"
