#pragma once

#include <cstdint>

// Element-wise arithmetic on float arrays, processor dispatched (SSE2, AVX2, AVX-512).
// Counts of 0 or less do nothing; a destination may be the very same array as a source;
// no alignment is needed. The AVX2 and AVX-512 bodies fuse the multiply-adds named below
// into one rounding, so they may differ from the SSE2 bodies in the last bit.
//
// Ramps (FillRamp, MultiplyByRamp, AddScaledByRamp, WeightedSumByRamps) are held in
// double, start + i * step, and used rounded to float; the bodies build them lane by lane
// over whole blocks and continue from start + done * step for the last elements.

// True at the first sample whose magnitude is at least the threshold (the rest is not
// read); a NaN sample or threshold never passes.
bool AnyAbsAtLeast(const float* samples, int32_t count, float threshold);
// Flips the sign bit of every sample.
void NegateSamples(float* samples, int32_t count);
// dst[i] = start + i * step; returns the ramp's value after the last element.
double FillRamp(float* dst, int32_t count, double start, double step);
// dst[i] = src[i] - floor(src[i]).
void FractionalPart(float* dst, const float* src, int32_t count);
// dst[i] = constant - src[i].
void SubtractFromConstant(float* dst, const float* src, int32_t count, float constant);
// dst[i] = max(min(src[i], high), low): low wins when it is above high, and a NaN sample
// gives the bound (high, or low when low is above high) at every level.
void ClampSamples(float* dst, const float* src, int32_t count, float low, float high);
// True when a sample is NaN or infinite.
bool AnyNotFinite(const float* samples, int32_t count);
// samples[i] within +-limit; NaN and infinite samples become 0.
void LimitSamples(float* samples, int32_t count, float limit);
// LimitSamples, returning the largest magnitude it leaves (0 for no samples).
float LimitSamplesPeak(float* samples, int32_t count, float limit);
// dst[i] = g(i) * src[i] along the ramp; returns its value after the last element.
double MultiplyByRamp(float* dst, const float* src, int32_t count, double start, double step);
// dst[i] = src[i] * k + dst[i] (fused).
void AddScaled(float* dst, const float* src, int32_t count, float k);
// dst[i] = g(i) * src[i] + dst[i] (fused).
void AddScaledByRamp(float* dst, const float* src, int32_t count, double start, double step);
// dst[i] = (src[i] + offset) * k.
void OffsetThenScale(float* dst, const float* src, int32_t count, float offset, float k);
// dst[i] = max(min((src[i] + offset) * k, high), low), NaN as ClampSamples.
void OffsetScaleClamp(float* dst, const float* src, int32_t count, float offset, float k, float low, float high);
// dst[i] = src[i] * k + offset (fused).
void ScaleThenOffset(float* dst, const float* src, int32_t count, float k, float offset);
// srcDst[i] += offset, then dst[i] = sqrt(srcDst[i]).
void OffsetIntoRoot(float* dst, float* srcDst, int32_t count, float offset);
// dst[i] = (a[i] * a[i] / b[i]) * k + offset (the last step fused), the square and the
// quotient each rounded as a pass of its own rounds them.
void SquareRatioScaleOffset(float* dst, const float* a, const float* b, int32_t count, float k, float offset);
// g = SquareRatioScaleOffset's value for element i, then dst[c][i] = src[c][i] * g for each
// of the channels: the gain applied to them in the same pass. A destination may be its own
// source; it shares no sample with another channel's source or destination.
void SquareRatioScaleOffsetApplied(float* const* dst, const float* const* src, int32_t channels, const float* a,
                                   const float* b, int32_t count, float k, float offset);
// p = src[i] * k; dst2[i] = p, then dst1[i] = p.
void ScaleIntoTwo(float* dst1, float* dst2, const float* src, int32_t count, float k);
// p = src[i] * k rounded once; dst1[i] += p, dst2[i] += p.
void AddScaledIntoTwo(float* dst1, float* dst2, const float* src, int32_t count, float k);
// p = a[i] * b[i]; dst2[i] = p, then dst1[i] = p.
void MultiplyIntoTwo(float* dst1, float* dst2, const float* a, const float* b, int32_t count);
// p = a[i] * b[i] rounded once; dst1[i] += p, dst2[i] += p.
void AddProductIntoTwo(float* dst1, float* dst2, const float* a, const float* b, int32_t count);
// dst[i] = (a[i] * k) * b[i].
void MultiplyScaled(float* dst, const float* a, const float* b, int32_t count, float k);
// dst[i] = (a[i] * k) * b[i] + dst[i], the first product rounded, the rest fused.
void AddMultiplyScaled(float* dst, const float* a, const float* b, int32_t count, float k);
// dst[i] = a[i] * ka + b[i] * kb, the first product rounded, the rest fused.
void WeightedSum(float* dst, const float* a, const float* b, int32_t count, float ka, float kb);
// dst[i] = dst[i] * kDst + src[i] * kSrc, the first product rounded, the rest fused.
void BlendInPlace(float* dst, const float* src, int32_t count, float kDst, float kSrc);
// dst[i] = dst[i] * wDst[i] + src[i] * wSrc[i], the first product rounded, the rest fused.
void BlendInPlaceByArrays(float* dst, const float* src, int32_t count, const float* wDst, const float* wSrc);
// dst[i] = a[i] * ga(i) + b[i] * gb(i) along two ramps, the first product rounded.
void WeightedSumByRamps(float* dst, const float* a, const float* b, int32_t count, double aStart, double aStep,
                        double bStart, double bStep);
// dst[i] = (b[i] - a[i]) * t[i] + a[i], the difference rounded, the rest fused.
void InterpolateArrays(float* dst, const float* a, const float* b, int32_t count, const float* t);
// dst[i] = dst[i] + src[i].
void AddArrays(float* dst, const float* src, int32_t count);

// y[k] = the sum over j = 0 .. taps - 1 of c[j] w[k + j], for k = 0 .. count - 1: a
// direct FIR over a work buffer of count + taps - 1 samples (y must not overlap it). Each
// sum runs in the order of j, from w[k] c[0] on, a rounded product and sum per tap (never
// fused), so every level gives the same bits as that plain loop.
void Correlate(float* y, const float* w, int32_t count, const float* c, int32_t taps);
