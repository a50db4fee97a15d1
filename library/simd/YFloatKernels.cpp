// The float arithmetic kernels: the SSE2 bodies and the dispatched entry points.
#include "simd/YFloatKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
// The silence test stops at the first passing sample, so every level runs one scalar
// loop. The comparison is ordered: a NaN sample or threshold never passes.
bool AnyAbsAtLeastBody(const float* samples, int32_t count, float threshold)
{
    // An empty run never enters the loop and reports false, that is, silence.
    for (int32_t i = 0; i < count; ++i)
    {
        // Equality passes, so -0.5 meets a threshold of 0.5. A threshold of 0 or less is met by
        // the first sample that is not NaN, digital silence included.
        if (__builtin_fabsf(samples[i]) >= threshold)
            return true;
    }
    return false;
}

// One body fills all three slots, so this test goes through the same dispatch as the other kernels
// while its result cannot vary with the level. decltype ties the slots to the public signature.
constexpr YKernelBodies<decltype(AnyAbsAtLeast)> kAnyAbsAtLeastBodies{AnyAbsAtLeastBody, AnyAbsAtLeastBody,
                                                                      AnyAbsAtLeastBody};
constexpr auto kNegateSamplesBodies = YSIMD_BODY_TABLE(NegateSamples);
constexpr auto kFillRampBodies = YSIMD_BODY_TABLE(FillRamp);
constexpr auto kFractionalPartBodies = YSIMD_BODY_TABLE(FractionalPart);
constexpr auto kSubtractFromConstantBodies = YSIMD_BODY_TABLE(SubtractFromConstant);
constexpr auto kClampSamplesBodies = YSIMD_BODY_TABLE(ClampSamples);
constexpr auto kLimitSamplesBodies = YSIMD_BODY_TABLE(LimitSamples);
constexpr auto kLimitSamplesPeakBodies = YSIMD_BODY_TABLE(LimitSamplesPeak);
constexpr auto kAnyNotFiniteBodies = YSIMD_BODY_TABLE(AnyNotFinite);
constexpr auto kMultiplyByRampBodies = YSIMD_BODY_TABLE(MultiplyByRamp);
constexpr auto kAddScaledBodies = YSIMD_BODY_TABLE(AddScaled);
constexpr auto kCorrelateBodies = YSIMD_BODY_TABLE(Correlate);
constexpr auto kAddScaledByRampBodies = YSIMD_BODY_TABLE(AddScaledByRamp);
constexpr auto kOffsetThenScaleBodies = YSIMD_BODY_TABLE(OffsetThenScale);
constexpr auto kOffsetScaleClampBodies = YSIMD_BODY_TABLE(OffsetScaleClamp);
constexpr auto kScaleThenOffsetBodies = YSIMD_BODY_TABLE(ScaleThenOffset);
constexpr auto kOffsetIntoRootBodies = YSIMD_BODY_TABLE(OffsetIntoRoot);
constexpr auto kSquareRatioScaleOffsetBodies = YSIMD_BODY_TABLE(SquareRatioScaleOffset);
constexpr auto kSquareRatioScaleOffsetAppliedBodies = YSIMD_BODY_TABLE(SquareRatioScaleOffsetApplied);
constexpr auto kScaleIntoTwoBodies = YSIMD_BODY_TABLE(ScaleIntoTwo);
constexpr auto kAddScaledIntoTwoBodies = YSIMD_BODY_TABLE(AddScaledIntoTwo);
constexpr auto kMultiplyIntoTwoBodies = YSIMD_BODY_TABLE(MultiplyIntoTwo);
constexpr auto kAddProductIntoTwoBodies = YSIMD_BODY_TABLE(AddProductIntoTwo);
constexpr auto kMultiplyScaledBodies = YSIMD_BODY_TABLE(MultiplyScaled);
constexpr auto kAddMultiplyScaledBodies = YSIMD_BODY_TABLE(AddMultiplyScaled);
constexpr auto kWeightedSumBodies = YSIMD_BODY_TABLE(WeightedSum);
constexpr auto kBlendInPlaceBodies = YSIMD_BODY_TABLE(BlendInPlace);
constexpr auto kBlendInPlaceByArraysBodies = YSIMD_BODY_TABLE(BlendInPlaceByArrays);
constexpr auto kWeightedSumByRampsBodies = YSIMD_BODY_TABLE(WeightedSumByRamps);
constexpr auto kInterpolateArraysBodies = YSIMD_BODY_TABLE(InterpolateArrays);
constexpr auto kAddArraysBodies = YSIMD_BODY_TABLE(AddArrays);
} // namespace

bool AnyAbsAtLeast(const float* samples, int32_t count, float threshold)
{
    return YKernel<kAnyAbsAtLeastBodies>::Call(samples, count, threshold);
}

void NegateSamples(float* samples, int32_t count)
{
    YKernel<kNegateSamplesBodies>::Call(samples, count);
}

double FillRamp(float* dst, int32_t count, double start, double step)
{
    // Carry the returned double, not the last float written, into the next call, so that rounding
    // to float does not build up from block to block. Start 0, step 0.25 and count 4 write 0 to
    // 0.75 and return 1.
    return YKernel<kFillRampBodies>::Call(dst, count, start, step);
}

void FractionalPart(float* dst, const float* src, int32_t count)
{
    // Negative samples wrap upwards: -0.25 gives 0.75. The result can reach 1 itself, as for
    // -1e-9, whose exact result 1 - 1e-9 rounds to 1 in float; an index derived from it must allow
    // for that.
    YKernel<kFractionalPartBodies>::Call(dst, src, count);
}

void SubtractFromConstant(float* dst, const float* src, int32_t count, float constant)
{
    YKernel<kSubtractFromConstantBodies>::Call(dst, src, count, constant);
}

void ClampSamples(float* dst, const float* src, int32_t count, float low, float high)
{
    // With bounds -1 and 1 a NaN comes out as 1, a full-scale sample; LimitSamples turns it into 0
    // instead.
    YKernel<kClampSamplesBodies>::Call(dst, src, count, low, high);
}

bool AnyNotFinite(const float* samples, int32_t count)
{
    return YKernel<kAnyNotFiniteBodies>::Call(samples, count);
}

void LimitSamples(float* samples, int32_t count, float limit)
{
    // Infinite samples are not treated as merely loud ones: with limit 1, a sample of 2 becomes 1
    // but an infinite one becomes 0.
    YKernel<kLimitSamplesBodies>::Call(samples, count, limit);
}

float LimitSamplesPeak(float* samples, int32_t count, float limit)
{
    // The peak is taken after limiting, so it does not tell how far the input went over: 0.5 and
    // -3 with limit 1 become 0.5 and -1, and the result is 1.
    return YKernel<kLimitSamplesPeakBodies>::Call(samples, count, limit);
}

double MultiplyByRamp(float* dst, const float* src, int32_t count, double start, double step)
{
    // The returned gain is the start for the next block. For several channels under one ramp, give
    // each the same start and move on only after the last channel.
    return YKernel<kMultiplyByRampBodies>::Call(dst, src, count, start, step);
}

void AddScaled(float* dst, const float* src, int32_t count, float k)
{
    YKernel<kAddScaledBodies>::Call(dst, src, count, k);
}

void AddScaledByRamp(float* dst, const float* src, int32_t count, double start, double step)
{
    // Nothing is returned here, so a caller that continues the ramp must advance it itself by
    // count * step: from 0 with step 0.25 over 4 samples, the next start is 1.
    YKernel<kAddScaledByRampBodies>::Call(dst, src, count, start, step);
}

void OffsetThenScale(float* dst, const float* src, int32_t count, float offset, float k)
{
    // Offset comes before k, as it is applied; ScaleThenOffset takes the two the other way round,
    // and the compiler cannot tell them apart.
    YKernel<kOffsetThenScaleBodies>::Call(dst, src, count, offset, k);
}

void OffsetScaleClamp(float* dst, const float* src, int32_t count, float offset, float k, float low, float high)
{
    // The clamp acts on the scaled value, so low and high are in output units: 0.5 with offset 0.5
    // and k 4 gives 4, which bounds 0 and 1 bring to 1.
    YKernel<kOffsetScaleClampBodies>::Call(dst, src, count, offset, k, low, high);
}

void ScaleThenOffset(float* dst, const float* src, int32_t count, float k, float offset)
{
    YKernel<kScaleThenOffsetBodies>::Call(dst, src, count, k, offset);
}

void OffsetIntoRoot(float* dst, float* srcDst, int32_t count, float offset)
{
    // srcDst keeps the raised values, so a second call on it adds the offset again. A value of 3
    // with offset 1 leaves 4 there and 2 in dst; if both are the same array, it ends up holding
    // the root.
    YKernel<kOffsetIntoRootBodies>::Call(dst, srcDst, count, offset);
}

void SquareRatioScaleOffset(float* dst, const float* a, const float* b, int32_t count, float k, float offset)
{
    // b must not hold zeros: 0 / 0 gives a NaN that passes through k and offset into dst. With a =
    // 2, b = 4, k = 3 and offset 1 the result is 4 / 4 * 3 + 1 = 4.
    YKernel<kSquareRatioScaleOffsetBodies>::Call(dst, a, b, count, k, offset);
}

void SquareRatioScaleOffsetApplied(float* const* dst, const float* const* src, int32_t channels, const float* a,
                                   const float* b, int32_t count, float k, float offset)
{
    // The gains themselves are not stored; a caller that needs them as well calls
    // SquareRatioScaleOffset.
    YKernel<kSquareRatioScaleOffsetAppliedBodies>::Call(dst, src, channels, a, b, count, k, offset);
}

void ScaleIntoTwo(float* dst1, float* dst2, const float* src, int32_t count, float k)
{
    // The product is formed before either store, so src may be one of the destinations.
    YKernel<kScaleIntoTwoBodies>::Call(dst1, dst2, src, count, k);
}

void AddScaledIntoTwo(float* dst1, float* dst2, const float* src, int32_t count, float k)
{
    YKernel<kAddScaledIntoTwoBodies>::Call(dst1, dst2, src, count, k);
}

void MultiplyIntoTwo(float* dst1, float* dst2, const float* a, const float* b, int32_t count)
{
    YKernel<kMultiplyIntoTwoBodies>::Call(dst1, dst2, a, b, count);
}

void AddProductIntoTwo(float* dst1, float* dst2, const float* a, const float* b, int32_t count)
{
    YKernel<kAddProductIntoTwoBodies>::Call(dst1, dst2, a, b, count);
}

void MultiplyScaled(float* dst, const float* a, const float* b, int32_t count, float k)
{
    // The grouping matters at the extremes: a = 1e30 with k = 1e10 overflows to infinity in the
    // first product, even where b = 1e-10 would bring the result back into range.
    YKernel<kMultiplyScaledBodies>::Call(dst, a, b, count, k);
}

void AddMultiplyScaled(float* dst, const float* a, const float* b, int32_t count, float k)
{
    YKernel<kAddMultiplyScaledBodies>::Call(dst, a, b, count, k);
}

void WeightedSum(float* dst, const float* a, const float* b, int32_t count, float ka, float kb)
{
    // A weight of 0 does not skip its source: an infinite or NaN element there still makes the
    // result NaN.
    YKernel<kWeightedSumBodies>::Call(dst, a, b, count, ka, kb);
}

void BlendInPlace(float* dst, const float* src, int32_t count, float kDst, float kSrc)
{
    // dst is both input and output, so repeated calls compound: with kDst 0.9 and a silent src, 1
    // falls to 0.9, then to 0.81.
    YKernel<kBlendInPlaceBodies>::Call(dst, src, count, kDst, kSrc);
}

void BlendInPlaceByArrays(float* dst, const float* src, int32_t count, const float* wDst, const float* wSrc)
{
    YKernel<kBlendInPlaceByArraysBodies>::Call(dst, src, count, wDst, wSrc);
}

void WeightedSumByRamps(float* dst, const float* a, const float* b, int32_t count, double aStart, double aStep,
                        double bStart, double bStep)
{
    // A crossfade from a to b over four samples uses 1 and -0.25 for a, 0 and 0.25 for b; element
    // 1 is then 0.75 a + 0.25 b. Neither ramp's end is returned, so the caller advances both.
    YKernel<kWeightedSumByRampsBodies>::Call(dst, a, b, count, aStart, aStep, bStart, bStep);
}

void InterpolateArrays(float* dst, const float* a, const float* b, int32_t count, const float* t)
{
    // For finite values t = 0 gives a exactly, but t = 1 need not give b, since the difference is
    // rounded first: a = 1e8 and b = 1 give a difference of -1e8 and a result of 0.
    YKernel<kInterpolateArraysBodies>::Call(dst, a, b, count, t);
}

void AddArrays(float* dst, const float* src, int32_t count)
{
    YKernel<kAddArraysBodies>::Call(dst, src, count);
}

void Correlate(float* y, const float* w, int32_t count, const float* c, int32_t taps)
{
    // The taps are not reversed, so a convolution needs its impulse response stored backwards in
    // c. With c = {1, 2}, w = {3, 4, 5} and count 2, y is {11, 14}. Writing y over w would destroy
    // samples that later sums still read.
    YKernel<kCorrelateBodies>::Call(y, w, count, c, taps);
}
