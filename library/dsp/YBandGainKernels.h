#pragma once

#include <cstdint>

// YBandGainLayout's loop, processor dispatched (SSE2, AVX2, AVX-512), for channels'
// packed real spectra of n floats: out[c][x] = in[c][x] times the gain of x. Floats 0 and 1
// are copied. Floats 2 up to narrowEnd take gains[bandOf[x - 2]]. From narrowEnd on, wide
// band j takes wideGains[j] up to wideEdges[j] (edges clamped to n). What lies above the
// last edge is copied. out may be in itself (each float is read once, before it is written).
void ApplyBandGains(const float* const* in, float* const* out, int32_t channels, const float* gains,
                    const uint16_t* bandOf, int32_t narrowEnd, const float* wideGains, const int32_t* wideEdges,
                    int32_t wideBands, int32_t n);
