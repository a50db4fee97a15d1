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
void SummedSpectrumMagnitudes(const float* const* spectra, int32_t count, float* out, int32_t binCount, float scale)
{
    if (binCount <= 0 || count <= 0)
        return;
    const float* s = spectra[0];
    auto sumAt = [=](int32_t i) {
        float v = s[i];
        for (int32_t c = 1; c < count; ++c)
            v = v + spectra[c][i];
        return v;
    };
    out[0] = __builtin_fabsf(sumAt(0)) * scale;
    int32_t k = 1;
    for (; k + kLanes <= binCount; k += kLanes)
    {
        Pack low = Load(s + 2 * k), high = Load(s + 2 * k + kLanes);
        for (int32_t c = 1; c < count; ++c)
        {
            low = low + Load(spectra[c] + 2 * k);
            high = high + Load(spectra[c] + 2 * k + kLanes);
        }
        Pack re, im;
        Deinterleave(low, high, re, im);
        Store(out + k, Sqrt(re * re + im * im) * Splat(scale));
    }
    for (; k < binCount; ++k)
    {
        const float re = sumAt(2 * k), im = sumAt(2 * k + 1);
        out[k] = __builtin_sqrtf(re * re + im * im) * scale;
    }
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
