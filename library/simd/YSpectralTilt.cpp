// The spectral tilt: the SSE2 body and the dispatched entry point.
#include "simd/YSpectralTiltBodies.inl"

#include "platform/YKernel.h"

namespace
{
constexpr auto kApplySpectralTiltBodies = YSIMD_BODY_TABLE(ApplySpectralTilt);
} // namespace

void ApplySpectralTilt(float* dst, const float* src, int32_t count, double tilt, double rate)
{
    YKernel<kApplySpectralTiltBodies>::Call(dst, src, count, tilt, rate);
}
