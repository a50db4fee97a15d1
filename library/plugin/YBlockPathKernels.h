#pragma once

#include <cmath>
#include <cstdint>

// The sample loops of the block path, until the vector kernels take them over.
namespace YBlockPathKernels
{
// True when any |x[i]| >= threshold.
inline bool AnyAbsAtLeast(const float* x, int32_t n, float threshold)
{
    for (int32_t i = 0; i < n; ++i)
        if (std::fabs(x[i]) >= threshold)
            return true;
    return false;
}

// dst = max(min(src, high), low); NaN becomes low.
inline void ClampSamples(float* dst, const float* src, int32_t n, float low, float high)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const float x = src[i];
        dst[i] = x > high ? high : (x >= low ? x : low);
    }
}

inline void NegateSamples(float* x, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        x[i] = -x[i];
}

// mid = (L + R) / 2, side = (L - R) / 2; the outputs may be the inputs.
inline void EncodeMidSideHalf(const float* left, const float* right, float* mid, float* side, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const float l = left[i], r = right[i];
        mid[i] = (l + r) * 0.5f;
        side[i] = (l - r) * 0.5f;
    }
}

// out1 = a + b, out2 = a - b; the outputs may be the inputs.
inline void SumAndDifference(const float* a, const float* b, float* out1, float* out2, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const float x = a[i], y = b[i];
        out1[i] = x + y;
        out2[i] = x - y;
    }
}
}
