#include "dsp/YSpectrumSmoother.h"

#include <algorithm>
#include <cmath>
#include <cstring>

YSpectrumSmoother::YSpectrumSmoother(double initialWidth)
{
    SetWidth(initialWidth, 0.0);
}

void YSpectrumSmoother::SetWidth(double newWidth, double newBoxMix)
{
    if (std::fabs(newWidth - width) < 1e-10 && std::fabs(newBoxMix - boxMix) < 1e-10)
        return;
    width = newWidth;
    boxMix = newBoxMix;
    const double ceiling = std::ceil(newWidth);
    halfLength = ceiling >= 1.0 ? int32_t(std::min(ceiling, 1e6)) : 0;
    fftLength = 0;
    if (halfLength < 1)
    {
        taps.clear();
        norm = 1.0;
        return;
    }
    const int32_t d = halfLength;
    taps.assign(size_t(2 * d + 1), 0.0f);
    taps[size_t(d)] = 1.0f;
    double sum = 0.0;
    for (int32_t k = 1; k <= d; ++k)
    {
        const float argument = float(-(2.0 * k / newWidth) * (2.0 * k / newWidth));
        float tap = std::exp(argument);
        if (std::fabs(newBoxMix) >= 1e-10)
            tap = float(tap * (1.0 - newBoxMix) + newBoxMix);
        taps[size_t(d - k)] = tap;
        sum += tap;
    }
    for (int32_t k = 1; k <= d; ++k)
        taps[size_t(d + k)] = taps[size_t(d - k)];
    norm = 1.0 + 2.0 * sum;
    const float scale = float(1.0 / norm);
    for (float& tap : taps)
        tap *= scale;
}

void YSpectrumSmoother::Free()
{
    kernelSpectrum.clear();
    fft.Free();
    fftLength = 0;
    work.clear();
    taps.clear();
    halfLength = 0;
    width = -1.0;
}

void YSpectrumSmoother::Extend(const float* src, int32_t count, bool circular)
{
    const int32_t d = halfLength;
    float* w = work.data();
    std::memmove(w + d, src, size_t(count) * sizeof(float));
    for (int32_t k = 0; k < d; ++k)
    {
        // Circular: the values before the start come from the end and the other way round
        // (taken modulo count, so kernels wider than the array still wrap correctly).
        w[d - 1 - k] = circular ? src[((count - 1 - k) % count + count) % count] : src[0];
        w[d + count + k] = circular ? src[k % count] : src[count - 1];
    }
    std::fill(w + 2 * d + count, w + work.size(), circular ? 0.0f : src[count - 1]);
}

void YSpectrumSmoother::ApplyDirect(float* dst, int32_t count)
{
    const float* w = work.data();
    const float* t = taps.data();
    const int32_t length = 2 * halfLength + 1;
    for (int32_t i = 0; i < count; ++i)
    {
        float sum = 0.0f;
        for (int32_t k = 0; k < length; ++k)
            sum += t[k] * w[i + k];
        dst[i] = sum;
    }
}

void YSpectrumSmoother::ApplyFast(float* dst, int32_t count)
{
    const int32_t length = int32_t(work.size());
    if (length != fftLength)
    {
        int order = 0;
        while ((1 << order) < length)
            ++order;
        fft.Init(order, YRealFFT::Scaling::DivideInverseByN);
        kernelSpectrum.assign(size_t(length), 0.0f);
        std::copy(taps.begin(), taps.end(), kernelSpectrum.begin());
        fft.ForwardToPerm(kernelSpectrum.data());
        fftLength = length;
    }
    float* w = work.data();
    const float* k = kernelSpectrum.data();
    fft.ForwardToPerm(w);
    w[0] *= k[0];
    w[1] *= k[1];
    for (int32_t i = 2; i < length; i += 2)
    {
        const float re = w[i] * k[i] - w[i + 1] * k[i + 1];
        const float im = w[i] * k[i + 1] + w[i + 1] * k[i];
        w[i] = re;
        w[i + 1] = im;
    }
    fft.InverseFromPerm(w);
    std::memcpy(dst, w + 2 * halfLength, size_t(count) * sizeof(float));
}

void YSpectrumSmoother::Apply(const float* src, float* dst, int32_t count, bool allowFastConvolution, bool circular)
{
    if (count <= 0)
        return;
    if (halfLength < 2)
    {
        if (src != dst)
            std::memmove(dst, src, size_t(count) * sizeof(float));
        return;
    }
    const bool fast = allowFastConvolution && halfLength >= FastHalfLength;
    PrepareWork(count, fast);
    Extend(src, count, circular);
    if (fast)
        ApplyFast(dst, count);
    else
        ApplyDirect(dst, count);
}

int32_t YSpectrumSmoother::PrepareWork(int32_t count, bool fast)
{
    size_t length = size_t(std::max(count, 0)) + 2 * size_t(halfLength);
    if (fast && length > 2)
    {
        size_t power = 1;
        while (power < length)
            power <<= 1;
        length = power;
    }
    work.resize(length);
    return int32_t(length);
}

void YSpectrumSmoother::ApplyMaximum(const float* src, float* dst, int32_t count)
{
    if (count <= 0)
        return;
    if (halfLength < 2)
    {
        if (src != dst)
            std::memmove(dst, src, size_t(count) * sizeof(float));
        return;
    }
    PrepareWork(count, false);
    Extend(src, count, false);
    const float* w = work.data();
    const float* t = taps.data();
    const int32_t length = 2 * halfLength + 1;
    const float scale = float(norm);
    for (int32_t i = 0; i < count; ++i)
    {
        float value = t[0] * w[i];
        for (int32_t k = 1; k < length; ++k)
            value = std::max(value, t[k] * w[i + k]);
        dst[i] = value * scale;
    }
}
