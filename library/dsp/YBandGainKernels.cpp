// The band gains' loop: the SSE2 body and the dispatched entry point.
#include "dsp/YBandGainKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kApplyBandGainsBodies = YSIMD_BODY_TABLE(ApplyBandGains);
} // namespace

void ApplyBandGains(const float* const* in, float* const* out, int32_t channels, const float* gains,
                    const uint16_t* runStarts, const uint16_t* runBands, int32_t runs, int32_t narrowEnd,
                    const float* wideGains, const int32_t* wideEdges, int32_t wideBands, int32_t n)
{
    YKernel<kApplyBandGainsBodies>::Call(in, out, channels, gains, runStarts, runBands, runs, narrowEnd, wideGains,
                                         wideEdges, wideBands, n);
}
