// The buffer utility and modulation-combine loops, written once over a pack and compiled
// for SSE2 (YModulationKernels.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "platform/YVector.h"
#include "simd/YModulationKernelBodies.h"

#include <algorithm>

namespace
{
// x + (bound(a, x) - x) d, the multiply and the final add fused.
template <typename S>
S MoveTowards(S x, S target, float depth)
{
    return MulAdd(target - x, Splat(x, depth), x);
}
} // namespace

namespace YSIMD_BODIES
{
void SwapArrays(float* a, float* b, int32_t count)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, a + i), y = Load(shape, b + i);
        Store(a + i, y);
        Store(b + i, x);
    });
}

void MovingAverage(float* dst, const float* src, int32_t count, int32_t window, bool raiseNegatives)
{
    if (count <= 0 || window < 1)
        return;
    const int32_t before = window / 2, from = window - before;
    // The left part holds the elements before i, the right part i and after.
    double left = 0.0, right = double(YVector::SumAccurate(src, std::min(from, count)));
    const bool differences = window <= count;
    for (int32_t i = 0; i < count; ++i)
    {
        dst[i] = float(left + right);
        const bool enters = i + from < count, leaves = i - before >= 0;
        if (differences && enters)
            right += double(src[i + from] - src[i]);
        else
        {
            right -= double(src[i]);
            if (enters)
                right += double(src[i + from]);
        }
        if (differences && leaves)
            left += double(src[i] - src[i - before]);
        else
        {
            left += double(src[i]);
            if (leaves)
                left -= double(src[i - before]);
        }
    }
    YVector::MultiplyByConstant(float(1.0 / window), dst, count);
    if (raiseNegatives)
        YVector::ThresholdBelow(dst, dst, count, 0.0f);
}

void MultiplyByGeometricRamp(float* dst, const float* src, int32_t count, double ratio)
{
    double gain = 1.0;
    for (int32_t i = 0; i < count; ++i)
    {
        dst[i] = float(double(src[i]) * gain);
        gain *= ratio;
    }
}

void MultiplyByDoubles(float* dst, const float* src, const double* gains, int32_t count)
{
    int32_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
        Store(dst + i, ToFloats(LoadDoubles(src + i) * Load(gains + i),
                                LoadDoubles(src + i + kDoubleLanes) * Load(gains + i + kDoubleLanes)));
    for (; i < count; ++i)
        dst[i] = float(double(src[i]) * gains[i]);
}

void CombineAddConstant(float* block, int32_t count, float value, float depth)
{
    const float p = value * depth;
    ForEach(count, [=](int32_t i, auto shape) { Store(block + i, Load(shape, block + i) + Splat(shape, p)); });
}

void CombineSubtractConstant(float* block, int32_t count, float value, float depth)
{
    const float p = value * depth;
    ForEach(count, [=](int32_t i, auto shape) { Store(block + i, Load(shape, block + i) - Splat(shape, p)); });
}

void CombineMaxConstant(float* block, int32_t count, float value, float depth)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, block + i);
        Store(block + i, MoveTowards(x, Max(Splat(shape, value), x), depth));
    });
}

void CombineMinConstant(float* block, int32_t count, float value, float depth)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, block + i);
        Store(block + i, MoveTowards(x, Min(Splat(shape, value), x), depth));
    });
}

void CombineMultiply(float* block, const float* source, int32_t count, float depth)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, block + i), y = Load(shape, source + i), d = Splat(shape, depth);
        if constexpr (kFused)
            Store(block + i, NegMulAdd(d, NegMulAdd(x, y, x), x));
        else
            Store(block + i, (y * x - x) * d + x);
    });
}

void CombineSubtract(float* block, const float* source, int32_t count, float depth)
{
    ForEach(count, [=](int32_t i, auto shape) {
        Store(block + i, NegMulAdd(Load(shape, source + i), Splat(shape, depth), Load(shape, block + i)));
    });
}

void CombineMax(float* block, const float* source, int32_t count, float depth)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, block + i);
        Store(block + i, MoveTowards(x, Max(Load(shape, source + i), x), depth));
    });
}

void CombineMin(float* block, const float* source, int32_t count, float depth)
{
    ForEach(count, [=](int32_t i, auto shape) {
        const auto x = Load(shape, block + i);
        Store(block + i, MoveTowards(x, Min(Load(shape, source + i), x), depth));
    });
}
} // namespace YSIMD_BODIES
