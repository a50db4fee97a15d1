// The analyser's magnitude and logarithm loops: the SSE2 bodies and the dispatched entry points.
#include "multiband/analyser/YSpectrumMagnitudesBodies.inl"

#include "platform/YKernel.h"

namespace
{
// The tables are constexpr because YKernel takes them as template arguments, which must be
// constant expressions.
constexpr auto kSummedSpectrumMagnitudesBodies = YSIMD_BODY_TABLE(SummedSpectrumMagnitudes);
constexpr auto kLogAboveFloorBodies = YSIMD_BODY_TABLE(LogAboveFloor);
} // namespace

void SpectrumMagnitudes(const float* spectrum, float* out, int32_t binCount, float scale)
{
    // One spectrum is passed as an array of one pointer, the address of the parameter, so both
    // entry points run the same bodies.
    SummedSpectrumMagnitudes(&spectrum, 1, out, binCount, scale);
}

void SummedSpectrumMagnitudes(const float* const* spectra, int32_t count, float* out, int32_t binCount, float scale)
{
    YKernel<kSummedSpectrumMagnitudesBodies>::Call(spectra, count, out, binCount, scale);
}

void LogAboveFloor(float* values, int32_t count)
{
    YKernel<kLogAboveFloorBodies>::Call(values, count);
}
