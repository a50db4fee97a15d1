#pragma once

#include <cstdint>

// The phase-vocoder frequencies of bins from up to to, processor dispatched (SSE2, AVX2,
// AVX-512), a pack of bins at a time: f[k] = binWidth (k + d / advance) with d the phase
// advance of bin k past k x advance since the frame before, wrapped into -pi to pi, with
// the roundings of YPitchDetector::BinFrequency (the deviation wrapped on its magnitude, so
// both truncations see quotients of at least 0). previous[k] takes phase[k] for every bin
// formed. Stops at the first pack whose quotient by pi is not below 2^31 (or not a number)
// and returns the first bin it did not form, for the caller to form one at a time.
int32_t FormBinFrequencies(const float* phase, double* previous, double* f, int32_t from, int32_t to, double advance,
                           double binWidth);
