// The spectral tilt loop, written once over a pack and compiled for SSE2
// (YSpectralTilt.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).

#include "platform/YSimdPack.inl"
#include "simd/YSpectralTiltBodies.h"
#include "simd/segments/YVectorApproximations.h"

#include <algorithm>

namespace
{
constexpr int32_t kTiltBlock = 1024;
// Bins per group of ratios formed as k * (rate * q).
constexpr int32_t kRatioGroup = kLanes == 16 ? 8 : 4;

// The gain of one bin with the library's logarithm and exponential.
float LibraryGain(float ratio, float exponent)
{
    return __builtin_expf(exponent * __builtin_logf(Max(ratio, 1.0f)));
}

#if defined(__FMA__)
// Bins j of the block from ratios: whole packs, then (AVX-512) one group of 8, then one
// of 4, each with the approximations; returns the first bin left.
int32_t TiltVectorGroups(float* dst, const float* src, const float* ratios, int32_t length, float exponent)
{
    int32_t j = 0;
    for (; j + kLanes <= length; j += kLanes)
    {
        const Pack gain = ApproximateExp(Splat(exponent) * ApproximateLog(Max(Load(ratios + j), Splat(1.0f))));
        Store(dst + j, gain * Load(src + j));
    }
#if defined(__AVX512F__)
    if (j + 8 <= length)
    {
        const __m256 ratio = _mm256_max_ps(_mm256_loadu_ps(ratios + j), _mm256_set1_ps(1.0f));
        const __m256 gain = ApproximateExp(_mm256_mul_ps(_mm256_set1_ps(exponent), ApproximateLog(ratio)));
        _mm256_storeu_ps(dst + j, _mm256_mul_ps(gain, _mm256_loadu_ps(src + j)));
        j += 8;
    }
#endif
    if (j + 4 <= length)
    {
        const __m128 ratio = _mm_max_ps(_mm_loadu_ps(ratios + j), _mm_set1_ps(1.0f));
        const __m128 gain = ApproximateExp(_mm_mul_ps(_mm_set1_ps(exponent), ApproximateLog(ratio)));
        _mm_storeu_ps(dst + j, _mm_mul_ps(gain, _mm_loadu_ps(src + j)));
        j += 4;
    }
    return j;
}
#else
int32_t TiltVectorGroups(float*, const float*, const float*, int32_t, float)
{
    return 0;
}
#endif
} // namespace

namespace YSIMD_BODIES
{
void ApplySpectralTilt(float* dst, const float* src, int32_t count, double tilt, double rate)
{
    if (count <= 0)
        return;
    const float exponent = float(tilt * 0.16609640474436813);
    const double q = 1.0 / (40.0 * count), rateQ = rate * q;
    alignas(64) float ratios[kTiltBlock];
    for (int32_t first = 0; first < count; first += kTiltBlock)
    {
        const int32_t length = std::min(kTiltBlock, count - first);
        const int32_t grouped = length - length % kRatioGroup;
        int32_t j = 0;
        for (; j + kLanes <= grouped; j += kLanes)
        {
            const DoublePack k = LaneIndices() + SplatDouble(double(first + j));
            Store(ratios + j, ToFloats(k * SplatDouble(rateQ), (k + SplatDouble(kDoubleLanes)) * SplatDouble(rateQ)));
        }
        for (; j < length; ++j)
        {
            const double k = first + j;
            ratios[j] = float(j < grouped ? k * rateQ : (k * rate) * q);
        }
        for (j = TiltVectorGroups(dst + first, src + first, ratios, length, exponent); j < length; ++j)
            dst[first + j] = LibraryGain(ratios[j], exponent) * src[first + j];
    }
}
} // namespace YSIMD_BODIES
