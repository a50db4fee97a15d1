#include "plugin/YOversampler.h"

#include "platform/YVector.h"
#include "simd/YChannelKernels.h"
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
        const int32_t size = kernel.GetFFTSize();
        folded = std::has_single_bit(uint32_t(factor)) && size % factor == 0 && size / factor >= 4;
        if (folded)
        {
            fullTransform.Init(std::countr_zero(uint32_t(size)), YRealFFT::Scaling::DivideInverseByN);
            hostTransform.Init(std::countr_zero(uint32_t(size / factor)), YRealFFT::Scaling::DivideInverseByN);
            fullWork.Resize(size);
            hostWork.Resize(3 * (size / factor));
        }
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
    Zero(channel.Down, m);
    if (input && hq && folded)
    {
        UpSampleFolded(channel, input, n); // writes every up sample
        return;
    }
    Zero(channel.Up, m);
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
    if (hq && folded)
    {
        DownSampleFolded(channel, output, n, accumulate);
        return;
    }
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

// The overlap of a folded direction holds one block; after a reset its output starts with
// one block of silence, the path's delay.
void YOversampler::PrepareFoldedState(YFIRChannelState& state, int32_t block)
{
    if (state.Overlap.GetCount() < block)
        state.Overlap.Resize(block);
    if (state.ResetPending)
    {
        state.ResetPending = false;
        state.Output.PushConstant(0.0f, block);
    }
}

void YOversampler::UpSampleFolded(YOversamplerChannel& channel, const float* input, int32_t n)
{
    YFIRChannelState& state = channel.FIRUp;
    const int32_t size = kernel.GetFFTSize(), block = size / 2;
    const int32_t hostSize = size / factor, hostBlock = hostSize / 2;
    PrepareFoldedState(state, block);
    state.Input.Push(input, n);
    float* host = hostWork.GetData();
    float* repeated = host + hostSize; // the host spectrum's bins 0 to hostSize - 1, complex
    float* buffer = fullWork.GetData();
    float* overlap = state.Overlap.GetData();
    // The zero-stuffed block's samples are factor x the input (exact: a power of two).
    const float gain = float(factor);
    while (state.Input.GetCount() >= hostBlock)
    {
        state.Input.Pop(host, hostBlock);
        std::memset(host + hostBlock, 0, size_t(hostSize - hostBlock) * sizeof(float));
        hostTransform.ForwardToPerm(host);
        repeated[0] = gain * host[0];
        repeated[1] = 0.0f;
        repeated[hostSize] = gain * host[1];
        repeated[hostSize + 1] = 0.0f;
        for (int32_t r = 1; r < hostSize / 2; ++r)
        {
            const float re = gain * host[2 * r], im = gain * host[2 * r + 1];
            repeated[2 * r] = re;
            repeated[2 * r + 1] = im;
            repeated[2 * (hostSize - r)] = re;
            repeated[2 * (hostSize - r) + 1] = -im;
        }
        // Bin k of the full spectrum is bin k mod hostSize, times the kernel's bin k; DC and
        // Nyquist are both bin 0.
        const float* response = kernel.GetSpectrum();
        for (int32_t k = 0; k < block; k += hostSize)
            MultiplyComplex(buffer + 2 * k, repeated, response + 2 * k, hostSize);
        buffer[0] = repeated[0] * response[0];
        buffer[1] = repeated[0] * response[1];
        fullTransform.InverseFromPerm(buffer);
        for (int32_t i = 0; i < block; ++i)
            buffer[i] += overlap[i];
        state.Output.Push(buffer, block);
        std::memcpy(overlap, buffer + block, size_t(block) * sizeof(float));
    }
    state.Output.Pop(channel.Up.GetData(), n * factor);
}

void YOversampler::DownSampleFolded(YOversamplerChannel& channel, float* output, int32_t n, bool accumulate)
{
    YFIRChannelState& state = channel.FIRDown;
    const int32_t size = kernel.GetFFTSize(), block = size / 2;
    const int32_t hostSize = size / factor, hostBlock = hostSize / 2;
    PrepareFoldedState(state, hostBlock);
    state.Input.Push(channel.Down.GetData(), n * factor);
    float* sum = hostWork.GetData(); // bins 0 to hostSize - 1, complex
    float* host = sum + 2 * hostSize;
    float* buffer = fullWork.GetData();
    float* overlap = state.Overlap.GetData();
    const float scale = 1.0f / float(factor); // exact: a power of two
    while (state.Input.GetCount() >= block)
    {
        state.Input.Pop(buffer, block);
        std::memset(buffer + block, 0, size_t(size - block) * sizeof(float));
        fullTransform.ForwardToPerm(buffer);
        YVector::MultiplyPerm(kernel.GetSpectrum(), buffer, size);
        // Every factor-th output sample is the inverse of the spectrum folded to hostSize
        // bins: bin r sums the full bins r + q hostSize, those above the Nyquist bin being
        // the conjugates of the ones below it. sum[s] adds bins 1 to size / 2 - 1 by s.
        std::memcpy(sum, buffer, size_t(2 * hostSize) * sizeof(float));
        for (int32_t k = hostSize; k < block; k += hostSize)
            for (int32_t i = 0; i < 2 * hostSize; ++i)
                sum[i] += buffer[2 * k + i];
        const float dc = buffer[0], nyquist = buffer[1];
        const float sum0 = sum[0] - dc; // sum[0] and sum[1] held DC and Nyquist at first
        host[0] = (2.0f * sum0 + dc + nyquist) * scale;
        host[1] = 2.0f * sum[hostSize] * scale;
        for (int32_t r = 1; r < hostSize / 2; ++r)
        {
            host[2 * r] = (sum[2 * r] + sum[2 * (hostSize - r)]) * scale;
            host[2 * r + 1] = (sum[2 * r + 1] - sum[2 * (hostSize - r) + 1]) * scale;
        }
        hostTransform.InverseFromPerm(host);
        for (int32_t i = 0; i < hostBlock; ++i)
            host[i] += overlap[i];
        state.Output.Push(host, hostBlock);
        std::memcpy(overlap, host + hostBlock, size_t(hostBlock) * sizeof(float));
    }
    if (!accumulate)
    {
        state.Output.Pop(output, n);
        return;
    }
    // The down buffer is consumed: it holds the samples to add.
    float* decimated = channel.Down.GetData();
    state.Output.Pop(decimated, n);
    for (int32_t i = 0; i < n; ++i)
        output[i] += decimated[i];
}
