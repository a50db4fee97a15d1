#pragma once

#include <cstdint>

// The packed part of FindSpectrumPeaks, processor dispatched (SSE2, AVX2, AVX-512): tests
// the places *j, *j + 1, ... of the magnitudes v[0..n) a pack at a time, each against its
// two neighbours on each side, while a whole pack and its neighbours lie in v and the
// places of peaks a pack writes stay below limit (four for every eight places tested,
// each four at most three past the last). Writes the peaks found from place p of peaks on
// (places past the count may be written), leaves *j at the first place not tested and
// returns the count.
int32_t FindPeaksInPacks(const float* v, int32_t n, int32_t* peaks, int32_t p, int32_t limit, int32_t* j);
