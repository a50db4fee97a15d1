// The loops of KernelLoops.h; included by the file of each build.
#include "YKernelBench/KernelLoops.h"

#include <algorithm>
#include <cmath>

namespace
{
void AddScaledLoop(float* dst, const float* src, int32_t count, float k)
{
    for (int32_t i = 0; i < count; ++i)
        dst[i] += src[i] * k;
}

void SumChannelPowersScaledLoop(float* dst, const float* const* channels, int32_t channelCount, int32_t count,
                                float scale)
{
    for (int32_t i = 0; i < count; ++i)
    {
        float sum = 0.0f;
        for (int32_t k = 0; k < channelCount; ++k)
            sum += channels[k][i] * channels[k][i];
        dst[i] = sum * scale;
    }
}

void GatherStridedLoop(float* dst, const float* src, int32_t count, int32_t stride)
{
    for (int32_t i = 0; i < count; ++i)
        dst[i] = src[int64_t(i) * stride];
}

void PanStereoLoop(float* leftOut, float* rightOut, const float* leftIn, const float* rightIn, int32_t count,
                   float gain, float pan, bool accumulate, const float* gains)
{
    const float ll = pan >= 0 ? (1 - pan) * gain : gain, rl = pan >= 0 ? 0 : -pan * gain;
    const float lr = pan >= 0 ? pan * gain : 0, rr = pan >= 0 ? gain : (1 + pan) * gain;
    for (int32_t i = 0; i < count; ++i)
    {
        const float g = gains ? gains[i] : 1.0f, l = leftIn[i] * g, r = rightIn[i] * g;
        const float left = ll * l + rl * r, right = lr * l + rr * r;
        leftOut[i] = accumulate ? leftOut[i] + left : left;
        rightOut[i] = accumulate ? rightOut[i] + right : right;
    }
}

void CombineMultiplyLoop(float* block, const float* source, int32_t count, float depth)
{
    for (int32_t i = 0; i < count; ++i)
        block[i] += (block[i] * source[i] - block[i]) * depth;
}

void ScaleThenOffsetDoubleLoop(double* dst, const double* src, int32_t count, double k, double offset)
{
    for (int32_t i = 0; i < count; ++i)
        dst[i] = src[i] * k + offset;
}

void InterpolateAtIndexRampLoop(float* dst, int32_t count, const float* table, int32_t lastIndex, double start,
                                double step)
{
    int64_t p = int64_t(start * 4294967296.0);
    const int64_t delta = int64_t(step * 4294967296.0), limit = int64_t(lastIndex * 4294967296.0);
    int32_t k = 0;
    for (; k < count && p + delta <= limit; ++k, p += delta)
    {
        const int32_t i = int32_t(p >> 32);
        const float t = float(uint32_t(p)) * (1.0f / 4294967296.0f);
        const float ym = table[i - 1], y0 = table[i], y1 = table[i + 1], y2 = table[i + 2];
        dst[k] = y0 + t * (0.5f * (y1 - ym) +
                           t * ((ym - 2.5f * y0 + 2.0f * y1 - 0.5f * y2) + t * (1.5f * (y0 - y1) + 0.5f * (y2 - ym))));
    }
    std::fill(dst + k, dst + count, 0.0f);
}

void ApplySpectralTiltLoop(float* dst, const float* src, int32_t count, double tilt, double rate)
{
    const float exponent = float(tilt * 0.16609640474436813);
    for (int32_t k = 0; k < count; ++k)
    {
        const float ratio = float(k * rate / (40.0 * count));
        dst[k] = std::exp(exponent * std::log(std::max(ratio, 1.0f))) * src[k];
    }
}

constexpr KernelLoops kLoops{AddScaledLoop,         SumChannelPowersScaledLoop, GatherStridedLoop,
                             PanStereoLoop,         CombineMultiplyLoop,        ScaleThenOffsetDoubleLoop,
                             InterpolateAtIndexRampLoop, ApplySpectralTiltLoop};
} // namespace
