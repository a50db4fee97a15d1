#pragma once

#include <cstdint>

// The two halves of a polyphase resampler by an integer factor, processor dispatched
// (SSE2, AVX2, AVX-512): every output is one dot product of taps with consecutive source
// samples, summed in packs of lanes (fused where the body fuses), so the bodies may differ
// from each other in the last bits. Counts of 0 or less do nothing; no alignment is needed;
// destinations and sources are separate arrays.

// dst[j] = sum over i below tapCount of taps[i] * src[j * factor + i], for j below count:
// the filter's output at every factor-th position.
void DecimateFIR(float* dst, const float* src, int32_t count, int32_t factor, const float* taps, int32_t tapCount);
// dst[i * factor + p] = sum over m below tapsPerPhase of taps[p * tapsPerPhase + m] *
// src[i + m], for i below count and p below factor: every source position gives factor
// outputs, one from each phase's taps.
void InterpolateFIR(float* dst, const float* src, int32_t count, int32_t factor, const float* taps,
                    int32_t tapsPerPhase);
