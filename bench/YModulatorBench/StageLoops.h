#pragma once

#include <cstdint>

// The gain stages' arithmetic as plain loops, built with -O3: the reference the stages'
// constant paths must not be slower than.
void ReferenceGain(const float* in, float* out, int32_t n, float gain);
void ReferenceWidth(float* left, float* right, int32_t n, float w, float level);
void ReferencePan(const float* l, const float* r, float* lo, float* ro, int32_t n, float h, float k);
void ReferenceMix(const float* dry, float* wet, int32_t n, float kWet, float kDry);
// The per-sample gain: out = in * exp(dB * ln10 / 20).
void ReferenceGainBlock(const float* in, float* out, const float* decibels, int32_t n);
