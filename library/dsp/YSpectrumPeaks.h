#pragma once

#include <cstdint>

// The spectrum helpers of the tuner's frame analysis.

// Finds the local maxima of the magnitudes v[0..n): index j (2 <= j < n - 2) is a peak
// when v[j] is above its two neighbours on each side. Writes up to maximum peaks in
// ascending order and returns their number p; peaks holds room for the smaller of maximum
// and n (places past p may be written). When bounds is given it receives p + 1
// entries: 1, then between each two peaks the index of the smallest value strictly
// between them (the first on ties), then n; without peaks that is n alone. Fewer than
// five values give no peaks.
int32_t FindSpectrumPeaks(const float* v, int32_t n, int32_t* peaks, int32_t* bounds, int32_t maximum);

// Copies n magnitudes into destination and smooths them there in three stages of
// single-precision exponential smoothing, each backward and then forward, with the
// decays 0.7^k, 0.5^k and 0.3^k, k = rate / (46.875 n): the same strength in hertz at
// any resolution. n of 0 or less does nothing.
void SmoothSpectrum(const float* source, float* destination, int32_t n, double rate);
