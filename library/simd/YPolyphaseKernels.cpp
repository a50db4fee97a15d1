// The polyphase kernels: the SSE2 bodies and the dispatched entry points.
#include "simd/YPolyphaseKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kDecimateFIRBodies = YSIMD_BODY_TABLE(DecimateFIR);
constexpr auto kInterpolateFIRBodies = YSIMD_BODY_TABLE(InterpolateFIR);
} // namespace

void DecimateFIR(float* dst, const float* src, int32_t count, int32_t factor, const float* taps, int32_t tapCount)
{
    YKernel<kDecimateFIRBodies>::Call(dst, src, count, factor, taps, tapCount);
}

void InterpolateFIR(float* dst, const float* src, int32_t count, int32_t factor, const float* taps,
                    int32_t tapsPerPhase)
{
    YKernel<kInterpolateFIRBodies>::Call(dst, src, count, factor, taps, tapsPerPhase);
}
