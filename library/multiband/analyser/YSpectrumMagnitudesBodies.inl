// The analyser's magnitude and logarithm loops, written once over a pack and compiled for
// SSE2 (YSpectrumMagnitudes.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "multiband/analyser/YSpectrumMagnitudesBodies.h"
#include "platform/YSimdPack.inl"
#include "simd/segments/YVectorApproximations.h"

namespace
{
constexpr float LogFloor = 1e-10f;

float ScalarLog(float value)
{
    return __builtin_logf(value > LogFloor ? value : LogFloor);
}
} // namespace

namespace YSIMD_BODIES
{
void SpectrumMagnitudes(const float* s, float* out, int32_t binCount, float scale)
{
    if (binCount <= 0)
        return;
    out[0] = __builtin_fabsf(s[0]) * scale;
    int32_t k = 1;
    for (; k + kLanes <= binCount; k += kLanes)
    {
        Pack re, im;
        Deinterleave(Load(s + 2 * k), Load(s + 2 * k + kLanes), re, im);
        Store(out + k, Sqrt(re * re + im * im) * Splat(scale));
    }
    for (; k < binCount; ++k)
        out[k] = __builtin_sqrtf(s[2 * k] * s[2 * k] + s[2 * k + 1] * s[2 * k + 1]) * scale;
}

void LogAboveFloor(float* values, int32_t count)
{
    int32_t i = 0;
#if defined(__FMA__)
    // Max takes its second operand for a NaN lane: the floor.
    for (; i + kLanes <= count; i += kLanes)
        Store(values + i, ApproximateLog(Max(Load(values + i), Splat(LogFloor))));
#endif
    for (; i < count; ++i)
        values[i] = ScalarLog(values[i]);
}
} // namespace YSIMD_BODIES
