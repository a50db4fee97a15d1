// The complex, power, channel-sum and mid/side kernels: the SSE2 bodies and the
// dispatched entry points.
#include "simd/YChannelKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kMultiplyByConjugateBodies = YSIMD_BODY_TABLE(MultiplyByConjugate);
constexpr auto kFoldedPermChunkProductsBodies = YSIMD_BODY_TABLE(FoldedPermChunkProducts);
constexpr auto kRepeatedChunkProductsBodies = YSIMD_BODY_TABLE(RepeatedChunkProducts);
constexpr auto kFourthPowerBodies = YSIMD_BODY_TABLE(FourthPower);
constexpr auto kSumChannelPowersBodies = YSIMD_BODY_TABLE(SumChannelPowers);
constexpr auto kSumChannelPowersScaledBodies = YSIMD_BODY_TABLE(SumChannelPowersScaled);
constexpr auto kEncodeMidSideHalfBodies = YSIMD_BODY_TABLE(EncodeMidSideHalf);
constexpr auto kSumAndDifferenceBodies = YSIMD_BODY_TABLE(SumAndDifference);
} // namespace

void MultiplyByConjugate(float* dst, const float* a, const float* b, int32_t count)
{
    YKernel<kMultiplyByConjugateBodies>::Call(dst, a, b, count);
}

void FoldedPermChunkProducts(float* folded, const float* a, const float* b, int32_t count, int32_t chunks)
{
    YKernel<kFoldedPermChunkProductsBodies>::Call(folded, a, b, count, chunks);
}

void RepeatedChunkProducts(float* dst, const float* a, const float* b, int32_t count, int32_t chunks)
{
    YKernel<kRepeatedChunkProductsBodies>::Call(dst, a, b, count, chunks);
}

void FourthPower(float* dst, const float* src, int32_t count)
{
    YKernel<kFourthPowerBodies>::Call(dst, src, count);
}

void SumChannelPowers(float* dst, const float* const* channels, int32_t channelCount, int32_t count)
{
    YKernel<kSumChannelPowersBodies>::Call(dst, channels, channelCount, count);
}

void SumChannelPowersScaled(float* dst, const float* const* channels, int32_t channelCount, int32_t count,
                            float scale)
{
    YKernel<kSumChannelPowersScaledBodies>::Call(dst, channels, channelCount, count, scale);
}

void EncodeMidSideHalf(float* mid, float* side, const float* left, const float* right, int32_t count)
{
    YKernel<kEncodeMidSideHalfBodies>::Call(mid, side, left, right, count);
}

void SumAndDifference(float* sum, float* difference, const float* a, const float* b, int32_t count)
{
    YKernel<kSumAndDifferenceBodies>::Call(sum, difference, a, b, count);
}
