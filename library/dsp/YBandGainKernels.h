#pragma once

#include <cstdint>

// The widest narrow run, in floats (see ApplyBandGains).
constexpr int32_t NarrowBandFloats = 16;

// YBandGainLayout's loop, processor dispatched (SSE2, AVX2, AVX-512), for channels'
// packed real spectra of n floats: out[c][x] = in[c][x] times the gain of x. Floats 0 and 1
// are copied. Floats 2 up to narrowEnd lie in runs of at most NarrowBandFloats floats,
// given in order: run r takes gains[runBands[r]] from float runStarts[r] up to the next
// run's start (the last one's up to narrowEnd). From narrowEnd on, wide band j takes
// wideGains[j] up to wideEdges[j] (edges clamped to n). What lies above the last edge is
// copied. out may be in itself (each float is read once, before it is written).
void ApplyBandGains(const float* const* in, float* const* out, int32_t channels, const float* gains,
                    const uint16_t* runStarts, const uint16_t* runBands, int32_t runs, int32_t narrowEnd,
                    const float* wideGains, const int32_t* wideEdges, int32_t wideBands, int32_t n);
