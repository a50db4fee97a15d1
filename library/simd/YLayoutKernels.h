#pragma once

#include <cstdint>

// Moves float samples between layouts, processor dispatched (SSE2, AVX2, AVX-512). The
// values are copied bit for bit (the accumulation adds one float per element), the same at
// every level. Destinations and sources are separate arrays.

// Splits count interleaved floats into count / 2 pairs: first[i] = src[2i],
// second[i] = src[2i + 1]; an odd last float is not read.
void DeinterleavePairs(float* first, float* second, const float* src, int32_t count);
// dst[i] = src[i * stride] for i below count; any stride, 0 and negative included. No
// read goes beyond src[(count - 1) * stride].
void GatherStrided(float* dst, const float* src, int32_t count, int32_t stride);
// dst[i] += src[i * stride], with the same reads.
void AccumulateStrided(float* dst, const float* src, int32_t count, int32_t stride);
