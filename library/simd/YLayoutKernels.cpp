// The layout kernels: the SSE2 bodies and the dispatched entry points.
#include "simd/YLayoutKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kDeinterleavePairsBodies = YSIMD_BODY_TABLE(DeinterleavePairs);
constexpr auto kGatherStridedBodies = YSIMD_BODY_TABLE(GatherStrided);
constexpr auto kAccumulateStridedBodies = YSIMD_BODY_TABLE(AccumulateStrided);
} // namespace

void DeinterleavePairs(float* first, float* second, const float* src, int32_t count)
{
    YKernel<kDeinterleavePairsBodies>::Call(first, second, src, count);
}

void GatherStrided(float* dst, const float* src, int32_t count, int32_t stride)
{
    YKernel<kGatherStridedBodies>::Call(dst, src, count, stride);
}

void AccumulateStrided(float* dst, const float* src, int32_t count, int32_t stride)
{
    YKernel<kAccumulateStridedBodies>::Call(dst, src, count, stride);
}
