// The double kernels: the SSE2 bodies and the dispatched entry points.
#include "simd/YDoubleKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kFillRampDoubleBodies = YSIMD_BODY_TABLE(FillRampDouble);
constexpr auto kClampDoubleBodies = YSIMD_BODY_TABLE(ClampDouble);
constexpr auto kOffsetThenScaleDoubleBodies = YSIMD_BODY_TABLE(OffsetThenScaleDouble);
constexpr auto kScaleThenOffsetDoubleBodies = YSIMD_BODY_TABLE(ScaleThenOffsetDouble);
constexpr auto kNormalizeComplexDoubleBodies = YSIMD_BODY_TABLE(NormalizeComplexDouble);
constexpr auto kRotateComplexQuarterDoubleBodies = YSIMD_BODY_TABLE(RotateComplexQuarterDouble);
constexpr auto kCubeDoubleBodies = YSIMD_BODY_TABLE(CubeDouble);
constexpr auto kFourthPowerDoubleBodies = YSIMD_BODY_TABLE(FourthPowerDouble);
constexpr auto kSquareRootDoubleBodies = YSIMD_BODY_TABLE(SquareRootDouble);
constexpr auto kDivideDoubleBodies = YSIMD_BODY_TABLE(DivideDouble);
constexpr auto kLnDoubleBodies = YSIMD_BODY_TABLE(LnDouble);
constexpr auto kLnOfOffsetFloatsBodies = YSIMD_BODY_TABLE(LnOfOffsetFloats);
constexpr auto kExpDoubleBodies = YSIMD_BODY_TABLE(ExpDouble);
} // namespace

double FillRampDouble(double* dst, int32_t count, double start, double step)
{
    // Passing the returned value as the next start continues the ramp: start 1, step 0.5 and count
    // 4 write 1, 1.5, 2, 2.5 and return 3.
    return YKernel<kFillRampDoubleBodies>::Call(dst, count, start, step);
}

void ClampDouble(double* dst, const double* src, int32_t count, double low, double high)
{
    YKernel<kClampDoubleBodies>::Call(dst, src, count, low, high);
}

void OffsetThenScaleDouble(double* dst, const double* src, int32_t count, double offset, double k)
{
    // The arguments come in the order they are applied, offset before k, the reverse of
    // ScaleThenOffsetDouble. Both are doubles, so a swap still compiles: x = 3, offset 1 and k 2
    // give 8 here and 7 there.
    YKernel<kOffsetThenScaleDoubleBodies>::Call(dst, src, count, offset, k);
}

void ScaleThenOffsetDouble(double* dst, const double* src, int32_t count, double k, double offset)
{
    YKernel<kScaleThenOffsetDoubleBodies>::Call(dst, src, count, k, offset);
}

void NormalizeComplexDouble(double* dst, const double* src, int32_t count)
{
    // Both arrays hold 2 * count doubles. (3, 4) becomes (0.6, 0.8), but the floor under the root
    // keeps pairs shorter than 1e-5 below unit length: (1e-6, 0) becomes (0.1, 0).
    YKernel<kNormalizeComplexDoubleBodies>::Call(dst, src, count);
}

void RotateComplexQuarterDouble(double* dst, const double* src, int32_t count)
{
    // (3, 4) becomes (-4, 3). Since only the sign bit flips, an imaginary part of 0 gives a real
    // part of -0.
    YKernel<kRotateComplexQuarterDoubleBodies>::Call(dst, src, count);
}

void CubeDouble(double* dst, const double* src, int32_t count)
{
    YKernel<kCubeDoubleBodies>::Call(dst, src, count);
}

void FourthPowerDouble(double* dst, const double* src, int32_t count)
{
    // Squaring the square takes two roundings, where multiplying by x three times would take
    // three.
    YKernel<kFourthPowerDoubleBodies>::Call(dst, src, count);
}

void SquareRootDouble(double* dst, const double* src, int32_t count)
{
    YKernel<kSquareRootDoubleBodies>::Call(dst, src, count);
}

void DivideDouble(double* dst, const double* a, const double* b, int32_t count)
{
    YKernel<kDivideDoubleBodies>::Call(dst, a, b, count);
}

void LnDouble(double* dst, const double* src, int32_t count)
{
    // Whole vector groups and the last elements use different logarithms, so the last bits of a
    // result can depend on the element's position and on count.
    YKernel<kLnDoubleBodies>::Call(dst, src, count);
}

void LnOfOffsetFloats(double* dst, const float* src, int32_t count, double offset)
{
    // The offset is added in double, where a small one survives: 1 + 1e-10 stays above 1, while in
    // float it would round back to 1.
    YKernel<kLnOfOffsetFloatsBodies>::Call(dst, src, count, offset);
}

void ExpDouble(double* dst, const double* src, int32_t count)
{
    YKernel<kExpDoubleBodies>::Call(dst, src, count);
}
