#pragma once

#include <cstdint>

// Complex products, powers, per-sample power sums over channels and mid/side pairs,
// processor dispatched (SSE2, AVX2, AVX-512). Counts of 0 or less do nothing; the
// outputs may be the very same arrays as the inputs, as each kernel says.

// dst[i] = a[i] times the conjugate of b[i], over count interleaved complex values
// (re, im): re = a.re b.re + a.im b.im, im = a.im b.re - a.re b.im; the AVX2 and AVX-512
// bodies fuse the second product of each part. dst may be a, b or both.
void MultiplyByConjugate(float* dst, const float* a, const float* b, int32_t count);
// sum[i] = a[i] b[i] + a[i + count] b[i + count] + ... over chunks chunks of count
// interleaved complex values, each product rounded as YVector::MultiplyComplex's and
// added in chunk order (the bits of YVector::MultiplyComplex followed by
// YVector::AddComplexProduct chunk by chunk), folded as a real signal's spectrum onto its
// lower half: folded[r] = sum[r] + conj(sum[count - r]) for r = 1 to count / 2 - 1, each
// part added (real) or subtracted (imaginary) once, and folded[count / 2] = sum[count / 2].
// Value 0 of the first chunk is a packed real spectrum's DC and Nyquist pair (YRealFFT's
// Perm layout): its two products are real, and folded[0] is sum[0]. count is even;
// folded, count / 2 + 1 values, lies apart from a and b.
void FoldedPermChunkProducts(float* folded, const float* a, const float* b, int32_t count, int32_t chunks);
// dst[i + k count] = x[i] b[i + k count] for k = 0 to chunks - 1, over chunks of count
// interleaved complex values, where x is a real signal's spectrum of count values of which
// a holds values 0 to count / 2: x[i] = a[i] up to count / 2, above it the conjugate of
// a[count - i]. The bits of YVector::MultiplyComplex on each chunk with the whole of x, in
// one pass that reads a once. dst may be b, not a.
void RepeatedChunkProducts(float* dst, const float* a, const float* b, int32_t count, int32_t chunks);
// dst[i] = (src[i]^2)^2, each square rounded.
void FourthPower(float* dst, const float* src, int32_t count);
// dst[i] = sum over the channels of channels[k][i]^2. One and two channels run here (the
// second square fused onto the first in the AVX2 and AVX-512 bodies) and dst may be
// either channel; three or more run through the vector functions in channel order and
// dst may be channel 0 only. A channelCount of 0 or less writes nothing and reads no
// channel.
void SumChannelPowers(float* dst, const float* const* channels, int32_t channelCount, int32_t count);
// The same sum times scale.
void SumChannelPowersScaled(float* dst, const float* const* channels, int32_t channelCount, int32_t count,
                            float scale);
// mid[i] = (left[i] + right[i]) * 0.5, side[i] = (left[i] - right[i]) * 0.5; in place with
// mid = left and side = right.
void EncodeMidSideHalf(float* mid, float* side, const float* left, const float* right, int32_t count);
// sum[i] = a[i] + b[i], difference[i] = a[i] - b[i]; in place with sum = a and
// difference = b. Decodes EncodeMidSideHalf's output.
void SumAndDifference(float* sum, float* difference, const float* a, const float* b, int32_t count);
