#include "dsp/YFIRKernel.h"

#include "platform/YVector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

void YFIRKernel::DesignLowPass(double cutoff, double sampleRate, int32_t length, double transitionWidth,
                               bool applyWindow)
{
    const int32_t n = std::max(length, 0) | 1;
    activeLength = n;
    SetTapCount(n);
    if (transitionWidth > 0)
        activeLength = std::min(n, int32_t(180.0 * sampleRate / (transitionWidth * 14.357078426905355)) | 1);
    float* t = taps.GetData();
    const int32_t m = (n - 1) / 2;
    const double w = 2.0 * std::numbers::pi * cutoff / sampleRate;
    t[m] = float(2.0 * cutoff / sampleRate);
    for (int32_t i = 1; i <= m; ++i)
    {
        const float value = i <= activeLength / 2 ? float(std::sin(w * i) / (std::numbers::pi * i)) : 0.0f;
        t[m + i] = value;
        t[m - i] = value;
    }
    if (applyWindow)
        ApplyWindow(YSignalWindow::Kaiser);
}

void YFIRKernel::ApplyWindow(int32_t type)
{
    // The generator centres its windows at size / 2. The window of an odd run of taps must
    // be symmetric about the run's centre tap, or the kernel loses its linear phase: that
    // is the generator's window of one point less, closed by repeating its first point.
    if (activeLength < 2)
        return;
    const int32_t points = activeLength - 1;
    if (Window.Size != points)
        GenerateSignalWindow(Window, points, type, false);
    float* run = taps.GetData() + (taps.GetCount() - activeLength) / 2;
    const float* window = Window.Data.GetData();
    for (int32_t i = 0; i < points; ++i)
        run[i] *= window[i];
    run[points] *= window[0];
}

float YFIRKernel::Complement()
{
    const int32_t tapCount = taps.GetCount();
    if (tapCount == 0)
        return 0.0f;
    float* t = taps.GetData();
    for (int32_t i = (tapCount - activeLength) / 2; i < (tapCount + activeLength) / 2; ++i)
        t[i] = -t[i];
    t[tapCount / 2] += 1.0f;
    return t[tapCount / 2];
}

void YFIRKernel::SetTapCount(int32_t n)
{
    taps.Resize(std::max(n, 0));
}

void YFIRKernel::PrepareSpectrum()
{
    const int32_t tapCount = taps.GetCount();
    fftSize = std::max(2 * tapCount - 2, 0);
    if (fftSize >= 3)
        fftSize = int32_t(std::bit_ceil(uint32_t(fftSize)));
    spectrum.Free();
    work.Free();
    if (fftSize < 2)
    {
        fft.Free();
        return;
    }
    spectrum.Resize(fftSize);
    work.Resize(fftSize);
    std::memcpy(spectrum.GetData(), taps.GetData(), size_t(std::min(tapCount, fftSize)) * sizeof(float));
    const int order = std::countr_zero(uint32_t(fftSize));
    if (fft.GetSize() != fftSize)
        fft.Init(order, YRealFFT::Scaling::DivideInverseByN);
    fft.ForwardToPerm(spectrum.GetData());
}

void YFIRKernel::MultiplyByComplement(const YFIRKernel& other)
{
    const int32_t n = fftSize;
    const int32_t otherCount = other.GetTapCount();
    if (n < 2 || otherCount < 1 || otherCount > n)
        return;
    float* buffer = work.GetData();
    for (int32_t i = 0; i < otherCount; ++i)
        buffer[i] = -other.GetTaps()[i];
    std::fill(buffer + otherCount, buffer + n, 0.0f);
    buffer[otherCount / 2] += 1.0f;
    fft.ForwardToPerm(buffer);
    YVector::MultiplyPerm(buffer, spectrum.GetData(), n);
}

void YFIRKernel::Convolve(YFIRChannelState& state, const float* input, float* output, int32_t count)
{
    const int32_t n = fftSize;
    const int32_t b = n / 2;
    if (b < 1)
    {
        // No blocks to collect: with at most one tap the convolution is a product.
        const float gain = taps.GetCount() > 0 ? taps.GetData()[0] : 0.0f;
        for (int32_t i = 0; i < count; ++i)
            output[i] = input[i] * gain;
        return;
    }
    if (state.Overlap.GetCount() < b)
        state.Overlap.Resize(b);
    if (state.ResetPending)
    {
        state.ResetPending = false;
        state.Output.PushConstant(0.0f, b);
    }
    if (count <= 0)
        return;
    state.Input.Push(input, count);
    float* buffer = work.GetData();
    const float* h = spectrum.GetData();
    float* overlap = state.Overlap.GetData();
    while (state.Input.GetCount() >= b)
    {
        state.Input.Pop(buffer, b);
        std::memset(buffer + b, 0, size_t(n - b) * sizeof(float));
        fft.ForwardToPerm(buffer);
        YVector::MultiplyPerm(h, buffer, n);
        fft.InverseFromPerm(buffer);
        for (int32_t i = 0; i < b; ++i)
            buffer[i] += overlap[i];
        state.Output.Push(buffer, b);
        std::memcpy(overlap, buffer + b, size_t(b) * sizeof(float));
    }
    state.Output.Pop(output, count);
}

void YFIRKernel::CopyDesign(const YFIRKernel& other)
{
    taps = other.taps;
    activeLength = other.activeLength;
    Window = other.Window;
}

void YFIRKernel::Free()
{
    fft.Free();
    spectrum.Free();
    work.Free();
    Window.Data.Free();
    Window.Size = 0;
    taps.Free();
    activeLength = 0;
    fftSize = 0;
}
