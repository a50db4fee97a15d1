// The peak test's loop: the SSE2 body and the dispatched entry point.
#include "dsp/YSpectrumPeakKernelBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kFindPeaksInPacksBodies = YSIMD_BODY_TABLE(FindPeaksInPacks);
} // namespace

int32_t FindPeaksInPacks(const float* v, int32_t n, int32_t* peaks, int32_t p, int32_t limit, int32_t* j)
{
    return YKernel<kFindPeaksInPacksBodies>::Call(v, n, peaks, p, limit, j);
}
