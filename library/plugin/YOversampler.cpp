#include "plugin/YOversampler.h"

#include "simd/YLayoutKernels.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// The quality factors of a 20th-order Butterworth low-pass, 1 / (2 cos((2k + 1) pi / 40)),
// the sharpest section first.
constexpr double ButterworthQ[YOversamplerChannel::SectionCount] = {
    6.3727474216, 2.1418287849, 1.3065629649, 0.9569404277, 0.7698845216,
    0.6575434999, 0.5864138483, 0.5411961001, 0.5142075968, 0.5015460992};

void Zero(YAlignedBuffer& buffer, int32_t m)
{
    std::memset(buffer.GetData(), 0, size_t(m) * sizeof(float));
}
}

YOversampler::YOversampler()
{
    kernel.Window.KaiserAttenuation = 170.0;
}

bool YOversampler::Setup(double rate, int32_t newFactor, bool newHQ)
{
    if (std::fabs(rate - hostRate) < 1e-10 && newFactor == factor && newHQ == hq)
        return false;
    hostRate = rate;
    factor = newFactor;
    hq = newHQ;
    Design();
    return true;
}

void YOversampler::Design()
{
    if (factor < 2 || hostRate <= 0)
        return;
    const double rate = factor * hostRate;
    if (hq)
    {
        // 5.33 ms at the processing rate, to the nearer power of two (a tie to the smaller).
        const int32_t c = int32_t(std::lround(0.005333333333333333 * rate));
        const int32_t p = c < 3 ? c : int32_t(std::bit_ceil(uint32_t(c)));
        hqLength = std::abs(p - c) < std::abs(p / 2 - c) ? p : p / 2;
        kernel.DesignLowPass(HQCutoff * hostRate, rate, hqLength, -1.0, true);
        kernel.PrepareSpectrum();
    }
    else
    {
        for (int32_t k = 0; k < YOversamplerChannel::SectionCount; ++k)
            sections[k].Design(YBiquad::LowPass, 0.0, NormalCutoff * hostRate, rate, ButterworthQ[k]);
        // The cascade runs as five fourth-order pairs, combined here rather than on the
        // audio thread.
        sections[0].Paired = true;
        for (int32_t k = 0; k + 1 < YOversamplerChannel::SectionCount; k += 2)
            YBiquad::GetSharedKernelTable(sections[k], sections[k + 1], nullptr, nullptr);
    }
}

void YOversampler::PrepareChannel(YOversamplerChannel& channel, int32_t maxBlock) const
{
    const int32_t m = std::max(maxBlock, 1) * std::max(factor, 1);
    Grow(channel.Up, m);
    Grow(channel.Down, m);
    if (factor >= 2 && hq)
    {
        channel.FIRUp.Reserve(kernel.GetBlockLength(), m);
        channel.FIRDown.Reserve(kernel.GetBlockLength(), m);
    }
}

void YOversampler::ResetChannel(YOversamplerChannel& channel) const
{
    if (factor < 2)
        return;
    for (int32_t k = 0; k < YOversamplerChannel::SectionCount; ++k)
    {
        channel.BiquadUp[k] = YBiquadState{};
        channel.BiquadDown[k] = YBiquadState{};
    }
    channel.FIRUp.Reset();
    channel.FIRDown.Reset();
}

int32_t YOversampler::GetLatency() const
{
    if (factor < 2 || !hq)
        return 0;
    return ((kernel.GetTapCount() + kernel.GetFFTSize()) & ~1) / factor;
}

int32_t YOversampler::GetTail() const
{
    if (factor < 2)
        return 0;
    return hq ? kernel.GetTapCount() / factor : NormalTail;
}

void YOversampler::Grow(YAlignedBuffer& buffer, int32_t m)
{
    if (buffer.GetCount() < m)
        buffer.Resize(m < 3 ? m : int32_t(std::bit_ceil(uint32_t(m))));
}

void YOversampler::UpSample(YOversamplerChannel& channel, const float* input, int32_t n)
{
    const int32_t m = n * factor;
    Grow(channel.Up, m);
    Grow(channel.Down, m);
    float* up = channel.Up.GetData();
    Zero(channel.Up, m);
    Zero(channel.Down, m);
    if (!input)
        return;
    const float gain = float(factor);
    for (int32_t i = 0; i < n; ++i)
        up[i * factor] = input[i] * gain;
    if (hq)
        kernel.Convolve(channel.FIRUp, up, up, m);
    else
        ProcessBiquadCascade(sections, channel.BiquadUp, YOversamplerChannel::SectionCount, up, up, m, true);
}

void YOversampler::PrepareSilentChannel(YOversamplerChannel& channel, int32_t n) const
{
    const int32_t m = n * factor;
    Grow(channel.Down, m);
    Zero(channel.Down, m);
}

void YOversampler::DownSample(YOversamplerChannel& channel, float* output, int32_t n, bool accumulate)
{
    const int32_t m = n * factor;
    float* down = channel.Down.GetData();
    if (hq)
        kernel.Convolve(channel.FIRDown, down, down, m);
    else
        ProcessBiquadCascade(sections, channel.BiquadDown, YOversamplerChannel::SectionCount, down, down, m, true);
    if (accumulate)
        AccumulateStrided(output, down, n, factor);
    else
        GatherStrided(output, down, n, factor);
}
