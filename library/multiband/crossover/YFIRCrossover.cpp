#include "multiband/crossover/YFIRCrossover.h"

#include "multiband/crossover/YCrossoverNetwork.h"
#include "platform/YRealFFT.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Pads the kernel to length taps and moves its designed taps up by length / 4, so that a
// design centred at length / 4 is centred at length / 2 like the middle bands.
void CentreAtHalfLength(YFIRKernel& kernel, int32_t length)
{
    const int32_t designed = std::min(kernel.GetTapCount(), length - length / 4);
    kernel.SetTapCount(length);
    float* taps = kernel.GetTaps();
    std::memmove(taps + length / 4, taps, size_t(designed) * sizeof(float));
    std::fill(taps, taps + length / 4, 0.0f);
    std::fill(taps + length / 4 + designed, taps + length, 0.0f);
    kernel.PrepareSpectrum();
}
}

void YFIRCrossover::Resize(int32_t bandCount)
{
    const size_t n = size_t(std::max(bandCount, 0));
    while (kernels.size() < n)
        kernels.push_back(std::make_unique<YFIRKernel>());
    kernels.resize(n);
}

void YFIRCrossover::DesignFromAnalog(int32_t bandCount, YCrossoverNetwork& network, int32_t length)
{
    Resize(bandCount);
    const int32_t l = int32_t(std::bit_ceil(uint32_t(std::max(length, 2))));
    YRealFFT fft;
    fft.Init(std::countr_zero(uint32_t(l)), YRealFFT::Scaling::DivideInverseByN);
    auto scratch = std::make_unique<YCrossoverState>();
    for (int32_t band = 0; band < bandCount; ++band)
    {
        YFIRKernel& kernel = *kernels[size_t(band)];
        kernel.SetTapCount(0);
        kernel.SetTapCount(l);
        kernel.SetActiveLength(l);
        float* taps = kernel.GetTaps();
        taps[0] = 1.0f;
        network.FilterBand(*scratch, band, taps, taps, l);
        fft.ForwardToPerm(taps);
        // Zero phase: every bin becomes its magnitude, DC and Nyquist included (a negated
        // band would otherwise keep a sign there alone).
        taps[0] = std::abs(taps[0]);
        taps[1] = std::abs(taps[1]);
        for (int32_t k = 2; k < l; k += 2)
        {
            taps[k] = float(std::sqrt(double(taps[k]) * taps[k] + double(taps[k + 1]) * taps[k + 1]));
            taps[k + 1] = 0.0f;
        }
        fft.InverseFromPerm(taps);
        // The zero-phase response peaks at tap 0 and wraps around: swapping the halves
        // centres it at l / 2.
        std::swap_ranges(taps, taps + l / 2, taps + l / 2);
        kernel.PrepareSpectrum();
    }
    scratch->Clear();
}

void YFIRCrossover::DesignLinearPhase(int32_t bandCount, const double* frequencies, double sampleRate, int32_t length,
                                      bool hybrid)
{
    Resize(bandCount);
    if (bandCount < 2)
        return;
    const int32_t l = std::max(length, 4);
    for (int32_t j = 0; j < bandCount - 1; ++j)
    {
        const float f = float(YCrossoverNetwork::LimitFrequency(frequencies[j], sampleRate));
        kernels[size_t(j)]->DesignLowPass(f, float(sampleRate), l / 2, hybrid ? f : -1.0, true);
    }
    YFIRKernel& top = *kernels[size_t(bandCount - 1)];
    top.CopyDesign(*kernels[size_t(bandCount - 2)]);
    top.Complement();
    // Downwards, so that the low-pass below is still the bare design when it is used.
    for (int32_t k = bandCount - 2; k >= 1; --k)
    {
        YFIRKernel& kernel = *kernels[size_t(k)];
        kernel.SetTapCount(l);
        kernel.PrepareSpectrum();
        kernel.MultiplyByComplement(*kernels[size_t(k - 1)]);
    }
    CentreAtHalfLength(top, l);
    CentreAtHalfLength(*kernels[0], l);
}

int32_t YFIRCrossover::NearestPowerOfTwo(double x)
{
    const int32_t c = int32_t(std::clamp(std::rint(x), 0.0, double(1 << 24)));
    if (c < 3)
        return c;
    const int32_t p = int32_t(std::bit_ceil(uint32_t(c)));
    return p - c < c - p / 2 ? p : p / 2;
}

int32_t YFIRCrossover::AnalogLength(int32_t slope, double sampleRate)
{
    return NearestPowerOfTwo((std::max(slope, 4) * 2048.0 - 6144.0) * sampleRate / 48000.0);
}

int32_t YFIRCrossover::LinearPhaseLength(double sampleRate)
{
    return NearestPowerOfTwo(0.042666666666666665 * sampleRate);
}

int32_t YFIRCrossover::GetLatency() const
{
    if (kernels.empty())
        return 0;
    const YFIRKernel& first = *kernels[0];
    return (first.GetTapCount() + first.GetFFTSize()) / 2;
}
