#include "dsp/YSpectrumSmoother.h"

#include <algorithm>
#include <cstring>

YSpectrumSmoother::YSpectrumSmoother(double initialWidth)
{
    SetWidth(initialWidth, 0.0);
}

void YSpectrumSmoother::Free()
{
    kernel.Free();
    work = {};
}

void YSpectrumSmoother::ExtendEdges(int32_t count)
{
    const int32_t d = GetHalfLength();
    float* w = work.data();
    std::fill(w, w + d, w[d]);
    std::fill(w + d + count, w + work.size(), w[d + count - 1]);
}

void YSpectrumSmoother::Apply(const float* src, float* dst, int32_t count, bool allowFastConvolution)
{
    if (count <= 0)
        return;
    if (GetHalfLength() < 2)
    {
        if (src != dst)
            std::memmove(dst, src, size_t(count) * sizeof(float));
        return;
    }
    std::memcpy(PrepareInput(count, allowFastConvolution), src, size_t(count) * sizeof(float));
    ApplyToInput(dst, count, allowFastConvolution);
}

float* YSpectrumSmoother::PrepareInput(int32_t count, bool allowFastConvolution)
{
    const bool smoothing = GetHalfLength() >= 2;
    PrepareWork(std::max(count, 1), smoothing && kernel.UsesFFT(allowFastConvolution));
    return work.data() + (smoothing ? GetHalfLength() : 0);
}

void YSpectrumSmoother::ApplyToInput(float* dst, int32_t count, bool allowFastConvolution)
{
    if (count <= 0)
        return;
    if (GetHalfLength() < 2)
    {
        std::memcpy(dst, work.data(), size_t(count) * sizeof(float));
        return;
    }
    const bool fast = kernel.UsesFFT(allowFastConvolution);
    ExtendEdges(count);
    kernel.Convolve(dst, work.data(), count, int32_t(work.size()), fast);
}

int32_t YSpectrumSmoother::PrepareWork(int32_t count, bool fast)
{
    const int32_t length = kernel.PrepareWork(count, fast);
    work.resize(size_t(length));
    return length;
}

void YSpectrumSmoother::ApplyMaximum(const float* src, float* dst, int32_t count)
{
    if (count <= 0)
        return;
    if (GetHalfLength() < 2)
    {
        if (src != dst)
            std::memmove(dst, src, size_t(count) * sizeof(float));
        return;
    }
    PrepareWork(count, false);
    std::memmove(work.data() + GetHalfLength(), src, size_t(count) * sizeof(float));
    ExtendEdges(count);
    const float* w = work.data();
    const float* t = GetTaps();
    const int32_t length = 2 * GetHalfLength() + 1;
    const float scale = float(GetNorm());
    for (int32_t i = 0; i < count; ++i)
    {
        float value = t[0] * w[i];
        for (int32_t k = 1; k < length; ++k)
            value = std::max(value, t[k] * w[i + k]);
        dst[i] = value * scale;
    }
}
