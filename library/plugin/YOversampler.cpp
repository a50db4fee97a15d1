#include "plugin/YOversampler.h"

#include "platform/YVector.h"
#include "simd/YChannelKernels.h"
#include "simd/YLayoutKernels.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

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

// A folded direction's input in convolution blocks: the samples its queue kept from the
// last call first, then the call's own; what the call does not take is queued for the next.
class BlockReader
{
public:
    BlockReader(YSampleFifo& queue, const float* source, int32_t n) : queue(queue), source(source), left(n) {}
    // Fills block samples into destination; false when fewer are left.
    bool Next(float* destination, int32_t block)
    {
        if (queue.GetCount() + left < block)
            return false;
        const int32_t queued = std::min(queue.GetCount(), block);
        queue.Pop(destination, queued);
        if (queued < block)
        {
            std::memcpy(destination + queued, source, size_t(block - queued) * sizeof(float));
            source += block - queued;
            left -= block - queued;
        }
        return true;
    }
    // Queues the call's samples not taken, for the next call.
    void KeepRest()
    {
        queue.Push(source, left);
        left = 0;
    }

private:
    YSampleFifo& queue;
    const float* source;
    int32_t left;
};

// A folded direction's output: the call's n samples are what its queue holds, then the
// blocks made in the call, written straight into the destination while it has room;
// the rest is queued for the next call.
class BlockWriter
{
public:
    BlockWriter(YSampleFifo& queue, float* destination, int32_t n) : queue(queue), destination(destination)
    {
        written = std::min(queue.GetCount(), n);
        queue.Pop(destination, written);
        room = queue.GetCount() == 0 ? n - written : 0;
    }
    // Whether the call's output still wants samples beyond those written.
    bool HasRoom() const { return room > 0; }
    // Writes a + b (count samples each); b may be a.
    void WriteSum(float* a, const float* b, int32_t count)
    {
        const int32_t direct = std::min(room, count);
        YVector::Add(a, b, destination + written, direct);
        written += direct;
        room -= direct;
        queue.PushSum(a + direct, b + direct, count - direct);
    }

private:
    YSampleFifo& queue;
    float* destination;
    int32_t written = 0;
    int32_t room = 0;
};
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
            DesignFolded();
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

void YOversampler::DesignFolded()
{
    const int32_t size = kernel.GetFFTSize(), hostSize = size / factor;
    fullTransform.Init(std::countr_zero(uint32_t(size)), YRealFFT::Scaling::None);
    hostTransform.Init(std::countr_zero(uint32_t(hostSize)), YRealFFT::Scaling::None);
    scaledResponse.Resize(size);
    YVector::MultiplyByConstant(kernel.GetSpectrum(), 1.0f / float(size), scaledResponse.GetData(), size);
    // Resized from empty: zero-filled, so the input blocks' upper halves stay zero.
    for (YAlignedBuffer* work : {&hostInput, &hostOutput, &hostSpectrum, &fullInput, &fullSpectrum, &fullOutput})
        work->Free();
    hostInput.Resize(hostSize);
    hostSpectrum.Resize(2 * hostSize + YRealFFT::SpectrumRoom);
    hostOutput.Resize(hostSize);
    fullInput.Resize(size);
    fullSpectrum.Resize(size + YRealFFT::SpectrumRoom);
    fullOutput.Resize(size);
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
        // Each folded direction's overlap is its last inverse whole: the down path's, host
        // size, fits in the block the reservation gives.
        if (folded)
            Grow(channel.FIRUp.Overlap, kernel.GetFFTSize());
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

void YOversampler::UpSample(YOversamplerChannel& channel, const float* input, int32_t n, bool clearDown)
{
    const int32_t m = n * factor;
    Grow(channel.Up, m);
    Grow(channel.Down, m);
    float* up = channel.Up.GetData();
    if (clearDown)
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

void YOversampler::PrepareSilentChannel(YOversamplerChannel& channel, int32_t n, bool clearDown) const
{
    const int32_t m = n * factor;
    Grow(channel.Down, m);
    if (clearDown)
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

// The overlap of a folded direction is its last inverse whole, overlapLength samples, whose
// upper half the next block adds; after a reset its output starts with one block of
// silence, the path's delay.
void YOversampler::PrepareFoldedState(YFIRChannelState& state, int32_t block, int32_t overlapLength)
{
    if (state.Overlap.GetCount() < overlapLength)
        state.Overlap.Resize(overlapLength);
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
    PrepareFoldedState(state, block, size);
    float* host = hostInput.GetData();
    // The host spectrum's bins 0 to hostSize / 2, complex (those above are their conjugates):
    // the full spectrum repeats its hostSize bins.
    float* repeated = hostSpectrum.GetData();
    float* spectrum = fullSpectrum.GetData();
    const float* response = scaledResponse.GetData();
    BlockReader reader(state.Input, input, n);
    BlockWriter writer(state.Output, channel.Up.GetData(), n * factor);
    // A block runs only when the call's output wants it: its few host samples wait in the
    // input queue rather than its many output samples in the output queue.
    while (writer.HasRoom() && reader.Next(host, hostBlock))
    {
        // The zero-stuffed block's samples are factor x the input.
        YVector::MultiplyByConstant(float(factor), host, hostBlock);
        hostTransform.ForwardToPerm(host, repeated);
        // Bins 0 and hostSize / 2 (DC and Nyquist) as the library wrote them, real.
        repeated[1] = 0.0f;
        repeated[hostSize + 1] = 0.0f;
        // Bin k of the full spectrum is bin k mod hostSize, times the kernel's bin k, the
        // host bins above the host Nyquist bin the conjugates of those below it; DC and
        // Nyquist are both bin 0.
        RepeatedChunkProducts(spectrum, repeated, response, hostSize, block / hostSize);
        spectrum[0] = repeated[0] * response[0];
        spectrum[1] = repeated[0] * response[1];
        fullTransform.InverseFromPerm(spectrum, fullOutput.GetData());
        writer.WriteSum(fullOutput.GetData(), state.Overlap.GetData() + block, block);
        // The new inverse becomes the channel's, its upper half the next block's overlap,
        // and the channel's last one the shared work array: no copy between them.
        std::swap(fullOutput, state.Overlap);
    }
    reader.KeepRest();
}

void YOversampler::DownSampleFolded(YOversamplerChannel& channel, float* output, int32_t n, bool accumulate)
{
    YFIRChannelState& state = channel.FIRDown;
    const int32_t size = kernel.GetFFTSize(), block = size / 2;
    const int32_t hostSize = size / factor, hostBlock = hostSize / 2;
    PrepareFoldedState(state, hostBlock, hostSize);
    float* full = fullInput.GetData();
    float* spectrum = fullSpectrum.GetData();
    float* host = hostSpectrum.GetData();
    const float* response = scaledResponse.GetData();
    // Adding, the down buffer takes the decimated samples: the queue takes its input first.
    float* down = channel.Down.GetData();
    if (accumulate)
        state.Input.Push(down, n * factor);
    BlockReader reader(state.Input, accumulate ? nullptr : down, accumulate ? 0 : n * factor);
    BlockWriter writer(state.Output, accumulate ? down : output, n);
    while (reader.Next(full, block))
    {
        fullTransform.ForwardToPerm(full, spectrum);
        // Every factor-th output sample is the inverse of the filtered spectrum folded to
        // hostSize bins: bin r sums the full bins r + q hostSize, those above the Nyquist bin
        // being the conjugates of the ones below it. The sum of bins 0 to hostSize - 1 by q,
        // the products with the kernel's bins added in the order of q, folds onto the host
        // bins in one pass, bins 1 to size / 2 - 1 by s.
        const float dc = spectrum[0] * response[0], nyquist = spectrum[1] * response[1];
        FoldedPermChunkProducts(host, spectrum, response, hostSize, block / hostSize);
        const float sum0 = host[0] - dc; // host[0] and host[1] start from DC and Nyquist
        host[0] = 2.0f * sum0 + dc + nyquist;
        host[1] = 2.0f * host[hostSize];
        hostTransform.InverseFromPerm(host, hostOutput.GetData());
        writer.WriteSum(hostOutput.GetData(), state.Overlap.GetData() + hostBlock, hostBlock);
        // As on the way up: the new inverse becomes the channel's overlap, no copy.
        std::swap(hostOutput, state.Overlap);
    }
    reader.KeepRest();
    if (accumulate)
        YVector::Add(down, output, n);
}
