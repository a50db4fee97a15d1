#pragma once

#include <cstdint>

// Tilts a magnitude spectrum of count bins (bin k at k * rate / (2 count), an FFT of
// 2 count points at the sample rate) by tilt decibels per octave above 20 Hz:
// dst[k] = src[k] * max(1, k * rate / (40 count))^(tilt log2(10) / 20), 0 dB at and
// below 20 Hz. Works in blocks of 1024 bins with their ratios on the stack; dst may be
// src. Processor dispatched: the SSE2 body takes the math library's logarithm and
// exponential per bin, the AVX2 and AVX-512 bodies vector approximations of both (so
// they differ from it in the last bits), the library only for the last bins of a block
// that do not fill a group of four.
void ApplySpectralTilt(float* dst, const float* src, int32_t count, double tilt, double rate);
