// The double loops, written once over a pack and compiled for SSE2 (YDoubleKernels.cpp),
// AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "simd/YDoubleKernelBodies.h"
#include "simd/segments/YVectorApproximations.h"

namespace
{
// The ramp's block: whole blocks run in packs of doubles.
constexpr int32_t kDoubleRampBlock = kDoubleLanes == 2 ? 4 : 4 * kDoubleLanes;
} // namespace

namespace YSIMD_BODIES
{
double FillRampDouble(double* dst, int32_t count, double start, double step)
{
    if (count <= 0)
        return start;
    const int32_t done = count >= kDoubleRampBlock ? count - count % kDoubleRampBlock : 0;
    if (done > 0)
    {
        DoublePack lanes = MulAdd(LaneIndices(), SplatDouble(step), SplatDouble(start));
        const DoublePack advance = SplatDouble(step * kDoubleLanes);
        for (int32_t i = 0; i < done; i += kDoubleLanes, lanes = lanes + advance)
            Store(dst + i, lanes);
    }
    double value = done > 0 ? MulAdd(double(done), step, start) : start;
    for (int32_t i = done; i < count; ++i, value += step)
        dst[i] = value;
    return value;
}

void ClampDouble(double* dst, const double* src, int32_t count, double low, double high)
{
    ForEachDouble(count, [=](int32_t i, auto shape) {
        Store(dst + i, Max(Min(Load(shape, src + i), Splat(shape, high)), Splat(shape, low)));
    });
}

void OffsetThenScaleDouble(double* dst, const double* src, int32_t count, double offset, double k)
{
    ForEachDouble(count, [=](int32_t i, auto shape) {
        Store(dst + i, (Load(shape, src + i) + Splat(shape, offset)) * Splat(shape, k));
    });
}

void ScaleThenOffsetDouble(double* dst, const double* src, int32_t count, double k, double offset)
{
    ForEachDouble(count, [=](int32_t i, auto shape) {
        Store(dst + i, MulAdd(Load(shape, src + i), Splat(shape, k), Splat(shape, offset)));
    });
}

void NormalizeComplexDouble(double* dst, const double* src, int32_t count)
{
    if (count <= 0)
        return;
    const int64_t values = 2 * int64_t(count);
    int64_t i = 0;
    for (; i + kDoubleLanes <= values; i += kDoubleLanes)
    {
        // im * im fused onto the rounded re * re, formed in the pair's first lane and
        // copied to its second.
        const DoublePack x = Load(src + i), swapped = SwapPairs(x);
        const DoublePack square = EvenTwice(MulAdd(swapped, swapped, x * x));
        Store(dst + i, x * (SplatDouble(1.0) / Sqrt(Max(square, SplatDouble(1e-10)))));
    }
    for (; i < values; i += 2)
    {
        const double re = src[i], im = src[i + 1];
        const double f = 1.0 / Sqrt(Max(MulAdd(im, im, re * re), 1e-10));
        dst[i] = re * f;
        dst[i + 1] = im * f;
    }
}

void RotateComplexQuarterDouble(double* dst, const double* src, int32_t count)
{
    if (count <= 0)
        return;
    const int64_t values = 2 * int64_t(count);
    int64_t i = 0;
    for (; i + kDoubleLanes <= values; i += kDoubleLanes)
        Store(dst + i, NegateEven(SwapPairs(Load(src + i))));
    for (; i < values; i += 2)
    {
        const double re = src[i], im = src[i + 1];
        dst[i] = Negate(im);
        dst[i + 1] = re;
    }
}

void CubeDouble(double* dst, const double* src, int32_t count)
{
    ForEachDouble(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, src + i);
        Store(dst + i, (x * x) * x);
    });
}

void FourthPowerDouble(double* dst, const double* src, int32_t count)
{
    ForEachDouble(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, src + i);
        const auto square = x * x;
        Store(dst + i, square * square);
    });
}

void SquareRootDouble(double* dst, const double* src, int32_t count)
{
    ForEachDouble(count, [=](int32_t i, auto shape) { Store(dst + i, Sqrt(Load(shape, src + i))); });
}

void DivideDouble(double* dst, const double* a, const double* b, int32_t count)
{
    ForEachDouble(count, [=](int32_t i, auto shape) { Store(dst + i, Load(shape, a + i) / Load(shape, b + i)); });
}

void LnDouble(double* dst, const double* src, int32_t count)
{
    int32_t i = 0;
#if defined(__FMA__)
    for (; i + kDoubleLanes <= count; i += kDoubleLanes)
        Store(dst + i, ApproximateLogDouble(Load(src + i)));
#endif
    for (; i < count; ++i)
        dst[i] = __builtin_log(src[i]);
}

void LnOfOffsetFloats(double* dst, const float* src, int32_t count, double offset)
{
    // LnDouble's split: the same packs and the same last elements.
    int32_t i = 0;
#if defined(__FMA__)
    for (; i + kDoubleLanes <= count; i += kDoubleLanes)
        Store(dst + i, ApproximateLogDouble(LoadDoubles(src + i) + SplatDouble(offset)));
#endif
    for (; i < count; ++i)
        dst[i] = __builtin_log(double(src[i]) + offset);
}

void ExpDouble(double* dst, const double* src, int32_t count)
{
    int32_t i = 0;
#if defined(__FMA__)
    for (; i + kDoubleLanes <= count; i += kDoubleLanes)
        Store(dst + i, ApproximateExpDouble(Load(src + i)));
#endif
    for (; i < count; ++i)
        dst[i] = __builtin_exp(src[i]);
}
} // namespace YSIMD_BODIES
