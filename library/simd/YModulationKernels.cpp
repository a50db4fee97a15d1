// The buffer utility and modulation-combine kernels: the SSE2 bodies and the dispatched
// entry points.
#include "simd/YModulationKernelBodies.inl"

#include "platform/YKernel.h"
#include "simd/YFloatKernelBodies.h"

namespace
{
constexpr auto kSwapArraysBodies = YSIMD_BODY_TABLE(SwapArrays);
constexpr auto kMovingAverageBodies = YSIMD_BODY_TABLE(MovingAverage);
constexpr auto kMultiplyByGeometricRampBodies = YSIMD_BODY_TABLE(MultiplyByGeometricRamp);
constexpr auto kMultiplyByDoublesBodies = YSIMD_BODY_TABLE(MultiplyByDoubles);
constexpr auto kCombineAddConstantBodies = YSIMD_BODY_TABLE(CombineAddConstant);
constexpr auto kCombineSubtractConstantBodies = YSIMD_BODY_TABLE(CombineSubtractConstant);
constexpr auto kCombineMaxConstantBodies = YSIMD_BODY_TABLE(CombineMaxConstant);
constexpr auto kCombineMinConstantBodies = YSIMD_BODY_TABLE(CombineMinConstant);
constexpr auto kCombineMultiplyBodies = YSIMD_BODY_TABLE(CombineMultiply);
// x + y d is AddScaled's formula with the same rounding at every level: its bodies.
constexpr auto kCombineAddBodies = YSIMD_BODY_TABLE(AddScaled);
constexpr auto kCombineSubtractBodies = YSIMD_BODY_TABLE(CombineSubtract);
constexpr auto kCombineMaxBodies = YSIMD_BODY_TABLE(CombineMax);
constexpr auto kCombineMinBodies = YSIMD_BODY_TABLE(CombineMin);
} // namespace

void SwapArrays(float* a, float* b, int32_t count)
{
    YKernel<kSwapArraysBodies>::Call(a, b, count);
}

void MovingAverage(float* dst, const float* src, int32_t count, int32_t window, bool raiseNegatives)
{
    YKernel<kMovingAverageBodies>::Call(dst, src, count, window, raiseNegatives);
}

void MultiplyByGeometricRamp(float* dst, const float* src, int32_t count, double ratio)
{
    YKernel<kMultiplyByGeometricRampBodies>::Call(dst, src, count, ratio);
}

void MultiplyByDoubles(float* dst, const float* src, const double* gains, int32_t count)
{
    YKernel<kMultiplyByDoublesBodies>::Call(dst, src, gains, count);
}

void CombineAddConstant(float* block, int32_t count, float value, float depth)
{
    YKernel<kCombineAddConstantBodies>::Call(block, count, value, depth);
}

void CombineSubtractConstant(float* block, int32_t count, float value, float depth)
{
    YKernel<kCombineSubtractConstantBodies>::Call(block, count, value, depth);
}

void CombineMaxConstant(float* block, int32_t count, float value, float depth)
{
    YKernel<kCombineMaxConstantBodies>::Call(block, count, value, depth);
}

void CombineMinConstant(float* block, int32_t count, float value, float depth)
{
    YKernel<kCombineMinConstantBodies>::Call(block, count, value, depth);
}

void CombineMultiply(float* block, const float* source, int32_t count, float depth)
{
    YKernel<kCombineMultiplyBodies>::Call(block, source, count, depth);
}

void CombineAdd(float* block, const float* source, int32_t count, float depth)
{
    YKernel<kCombineAddBodies>::Call(block, source, count, depth);
}

void CombineSubtract(float* block, const float* source, int32_t count, float depth)
{
    YKernel<kCombineSubtractBodies>::Call(block, source, count, depth);
}

void CombineMax(float* block, const float* source, int32_t count, float depth)
{
    YKernel<kCombineMaxBodies>::Call(block, source, count, depth);
}

void CombineMin(float* block, const float* source, int32_t count, float depth)
{
    YKernel<kCombineMinBodies>::Call(block, source, count, depth);
}
