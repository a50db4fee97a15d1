// The table kernels: the fixed-point ramp, the SSE2 interpolation body and the dispatched
// entry points.
#include "simd/YTableKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
// A plain integer loop gains nothing from wider registers: one body for every level.
int64_t FillFixedPointIndexRampBody(int64_t* positions, int32_t count, int64_t start, int64_t step, int64_t limit,
                                    int32_t* usableCount)
{
    if (count <= 0)
    {
        *usableCount = count;
        return start;
    }
    int64_t p = start;
    for (int32_t k = 0; k < count; ++k)
    {
        positions[k] = p;
        p = int64_t(uint64_t(p) + uint64_t(step));
        if (p > limit)
        {
            *usableCount = k;
            return p;
        }
    }
    *usableCount = count;
    return p;
}

constexpr YKernelBodies<decltype(FillFixedPointIndexRamp)> kFillFixedPointIndexRampBodies{
    FillFixedPointIndexRampBody, FillFixedPointIndexRampBody, FillFixedPointIndexRampBody};
constexpr auto kInterpolateAtIndexRampBodies = YSIMD_BODY_TABLE(InterpolateAtIndexRamp);
} // namespace

int64_t FillFixedPointIndexRamp(int64_t* positions, int32_t count, int64_t start, int64_t step, int64_t limit,
                                int32_t* usableCount)
{
    return YKernel<kFillFixedPointIndexRampBodies>::Call(positions, count, start, step, limit, usableCount);
}

void InterpolateAtIndexRamp(float* dst, int32_t count, const float* table, int32_t lastIndex, double start,
                            double step)
{
    YKernel<kInterpolateAtIndexRampBodies>::Call(dst, count, table, lastIndex, start, step);
}
