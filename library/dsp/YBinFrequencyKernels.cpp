// The bin frequencies' loop: the SSE2 body and the dispatched entry point.
#include "dsp/YBinFrequencyKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kFormBinFrequenciesBodies = YSIMD_BODY_TABLE(FormBinFrequencies);
} // namespace

int32_t FormBinFrequencies(const float* phase, double* previous, double* f, int32_t from, int32_t to, double advance,
                           double binWidth)
{
    return YKernel<kFormBinFrequenciesBodies>::Call(phase, previous, f, from, to, advance, binWidth);
}
