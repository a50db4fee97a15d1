#include "dsp/YBandLimitedSTFT.h"

#include "platform/YVector.h"
#include "simd/YFloatKernels.h"
#include "simd/YPolyphaseKernels.h"

#include <cmath>

namespace
{
// The rejection of both filters, and the Kaiser window's beta for it.
constexpr double Attenuation = 120.0;
constexpr double KaiserBeta = 0.1102 * (Attenuation - 8.7);
// Tap runs are padded with zero taps to whole packs of the widest body.
constexpr int32_t TapPadding = 8;

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    return -FloorDiv(-a, b);
}

int32_t RoundUp(int32_t n, int32_t multiple)
{
    return (n + multiple - 1) / multiple * multiple;
}

int32_t PowerOfTwoAtLeast(int64_t n)
{
    int32_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// Runs work(ring offset, piece offset, count) over the one or two pieces of count samples
// of a ring of a power-of-two size from the (possibly negative) index on.
template <typename Work>
void ForRingPieces(int32_t ring, int64_t index, int32_t count, Work&& work)
{
    const int32_t start = int32_t(index & (ring - 1));
    const int32_t first = std::min(count, ring - start);
    if (first > 0)
        work(start, 0, first);
    if (count > first)
        work(0, first, count - first);
}
} // namespace

YBandLimitedSTFT::YBandLimitedSTFT()
{
    SynthesisWindow = true;
    fft.DivideInverse = false;
}

void YBandLimitedSTFT::Setup()
{
    const int32_t n = FrameSize;
    if (n <= 0)
    {
        spectrumSize = 0;
        for (YAlignedBuffer* buffer : {&streamHistory, &lowStreams, &corrections, &envelopes, &analysisSpectra,
                                       &synthesisSpectra, &frameSamples, &phaseWindows, &envelopeWindows})
            buffer->Resize(0);
        directLines.clear();
        fft.SetSize(0);
        window.Size = 0;
        return;
    }
    SynthesisWindow = true;
    Decimation = std::clamp(Decimation, 2, n / 2);
    const bool redesign = Decimation != designedDecimation || std::fabs(SampleRate - designedRate) >= 1e-10 ||
                          std::fabs(BandTop - designedTop) >= 1e-10;
    if (redesign)
        DesignFilters();
    const int32_t length = ComputeOverlapLength();
    const bool changed = redesign || window.Size != n || length != overlapLength || spectrumSize != n / Decimation;
    overlapLength = length;
    actualOverlap = double(length) / n;
    hopFraction = 1.0 - actualOverlap;
    spectrumSize = n / Decimation;
    if (changed || windowOverlapLength != length)
    {
        MakeWindow();
        MakeFrameWindows();
    }
    fft.SetSize(spectrumSize);
    const double lowRate = SampleRate / Decimation;
    limitFloats = 2 * int32_t(std::clamp(std::floor(BandTop * spectrumSize / lowRate) + 1.0, 1.0,
                                         double(spectrumSize / 2)));
    BuildBuffers();
    if (changed)
        Reset();
}

// Both filters are one windowed sinc with its cutoff at half the decimated rate, flat up to
// BandTop and rejecting from the decimated rate minus BandTop on, where the copies that
// decimating folds and interpolating mirrors would reach the band.
void YBandLimitedSTFT::DesignFilters()
{
    designedDecimation = Decimation;
    designedRate = SampleRate;
    designedTop = BandTop;
    const int32_t d = Decimation;
    const double lowRate = SampleRate / d;
    const double width = std::max(lowRate - 2.0 * BandTop, 0.02 * lowRate);
    const double omega = 2.0 * M_PI * width / SampleRate;
    const int32_t length = int32_t(std::ceil((Attenuation - 8.0) / (2.285 * omega))) + 1;
    halfLength = int32_t(CeilDiv((length + 1) / 2, d)) * d;
    const int32_t taps = 2 * halfLength + 1;
    tapCount = RoundUp(taps, TapPadding);
    std::vector<double> h(static_cast<size_t>(taps), 0.0);
    double sum = 0.0;
    const double norm = BesselI0(KaiserBeta);
    for (int32_t i = 0; i < taps; ++i)
    {
        const double k = i - halfLength;
        const double sinc = k == 0 ? 1.0 / d : std::sin(M_PI * k / d) / (M_PI * k);
        const double x = k / halfLength;
        h[size_t(i)] = sinc * BesselI0(KaiserBeta * std::sqrt(std::max(0.0, 1.0 - x * x))) / norm;
        sum += h[size_t(i)];
    }
    decimationTaps.Resize(0);
    decimationTaps.Resize(tapCount);
    for (int32_t i = 0; i < taps; ++i)
        decimationTaps[i] = float(h[size_t(i)] / sum);
    // Phase p of the interpolator: output qD + p = sum over m of c[q - m] g(mD + p), with
    // g = D h; its taps run from m = K down to -K so that they meet the source in order.
    const int32_t k = halfLength / d;
    phaseLength = RoundUp(2 * k + 1, TapPadding);
    interpolationTaps.Resize(0);
    interpolationTaps.Resize(d * phaseLength);
    for (int32_t p = 0; p < d; ++p)
        for (int32_t m = 0; m <= 2 * k; ++m)
        {
            const int32_t at = (k - m) * d + p;
            if (std::abs(at) <= halfLength)
                interpolationTaps[p * phaseLength + m] = float(d * h[size_t(at + halfLength)] / sum);
        }
}

void YBandLimitedSTFT::MakeFrameWindows()
{
    const int32_t n = FrameSize;
    const int32_t d = Decimation;
    const int32_t m = n / d;
    const float* w = window.Data.GetData();
    frameScale = float(hopFraction / window.SumOfSquares);
    phaseWindows.Resize(n);
    envelopeWindows.Resize(n);
    const float k = frameScale * float(n);
    for (int32_t r = 0; r < d; ++r)
        for (int32_t j = 0; j < m; ++j)
        {
            const float x = w[j * d + r];
            phaseWindows[r * m + j] = x;
            envelopeWindows[r * m + j] = k * x * x;
        }
}

void YBandLimitedSTFT::BuildBuffers()
{
    const int32_t n = FrameSize;
    const int32_t d = Decimation;
    const int32_t m = spectrumSize;
    const int32_t channels = std::max(Channels, 0);
    const int32_t stride = std::max(Stride, channels);
    const int32_t inputs = std::max(Inputs, 1);
    const int32_t streams = inputs * channels;
    const int32_t k = halfLength / d;
    const int32_t lowChunk = Chunk / d + 2;
    historyCapacity = tapCount + d + Chunk + TapPadding;
    lowRing = PowerOfTwoAtLeast(m + lowChunk);
    correctionRing = PowerOfTwoAtLeast(m + 2 * k + phaseLength + lowChunk + 2);
    streamHistory.Resize(streams * historyCapacity);
    lowStreams.Resize(streams * lowRing);
    corrections.Resize(channels * correctionRing);
    envelopes.Resize(channels * correctionRing);
    const int32_t spectrum = YFFT::SpectrumStride(m);
    analysisSpectra.Resize(streams * spectrum);
    synthesisSpectra.Resize(channels * spectrum);
    frameSamples.Resize(m);
    interpolationInput.Resize(lowChunk + phaseLength);
    interpolationOutput.Resize(lowChunk * d);
    // Sized at set-up: the filters' taps and the buffers that are not power-of-two rings
    // keep no room beyond their count (the array's growth rounds up to a power of two).
    for (YAlignedBuffer* buffer : {&decimationTaps, &interpolationTaps, &streamHistory, &analysisSpectra,
                                   &synthesisSpectra, &interpolationInput, &interpolationOutput})
        buffer->SetCapacity(buffer->GetCount());
    directLines.resize(size_t(channels));
    for (YDelayLine& line : directLines)
        line.Resize(n + GetExtraDelay());
    upperGains.resize(size_t(channels), 1.0f);
    analysisTable.assign(size_t(inputs * stride), nullptr);
    frameTable.assign(size_t(inputs * stride), nullptr);
    synthesisTable.assign(size_t(stride), nullptr);
    for (int32_t s = 0; s < inputs; ++s)
        for (int32_t j = 0; j < channels; ++j)
            analysisTable[size_t(s * stride + j)] = analysisSpectra.GetData() + (s * channels + j) * spectrum;
    for (int32_t j = 0; j < channels; ++j)
        synthesisTable[size_t(j)] = synthesisSpectra.GetData() + j * spectrum;
}

void YBandLimitedSTFT::Reset()
{
    if (FrameSize <= 0)
        return;
    overlapLength = ComputeOverlapLength();
    actualOverlap = double(overlapLength) / FrameSize;
    hopFraction = 1.0 - actualOverlap;
    consumed = 0;
    decimated = 0;
    historyStart = -halfLength;
    frameEnd = FrameSize - overlapLength;
    correctionsZeroed = FloorDiv(-int64_t(FrameSize) - GetExtraDelay(), Decimation) - halfLength / Decimation;
    for (YAlignedBuffer* buffer : {&streamHistory, &lowStreams, &corrections, &envelopes})
        YVector::Zero(buffer->GetData(), buffer->GetCount());
    for (YDelayLine& line : directLines)
        line.Clear();
    std::fill(upperGains.begin(), upperGains.end(), 1.0f);
}

void YBandLimitedSTFT::ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n)
{
    for (int32_t j = 0; j < Channels; ++j)
        YVector::Copy(analysis[j], synthesis[j], n);
}

// The full-rate index of the last input sample the next frame needs: the filter's half
// length past the frame's last decimated sample.
int64_t YBandLimitedSTFT::FrameReadyAt() const
{
    const int64_t first = CeilDiv(frameEnd - FrameSize, Decimation);
    return (first + spectrumSize - 1) * Decimation + halfLength;
}

template <typename Step>
void YBandLimitedSTFT::ConsumeChunks(const float* const* inputs, int32_t n, Step&& step)
{
    if (spectrumSize <= 0 || n <= 0)
        return;
    for (int32_t done = 0; done < n;)
    {
        const int32_t take = int32_t(std::min<int64_t>({int64_t(n - done), int64_t(Chunk), FrameReadyAt() + 1 - consumed}));
        FillHistories(inputs, done, take);
        consumed += take;
        Decimate(consumed);
        step(done, take);
        done += take;
    }
}

void YBandLimitedSTFT::Process(const float* const* inputs, float* const* outputs, int32_t n)
{
    ConsumeChunks(inputs, n, [&](int32_t done, int32_t take) {
        // Signal 0 goes its way to the output once its histories hold it, as the outputs
        // may be its inputs.
        for (int32_t j = 0; j < Channels; ++j)
            directLines[size_t(j)].Process(inputs[j] + done, outputs[j] + done, take);
        while (FrameReadyAt() < consumed)
            RunFrame();
        RenderOutputs(outputs, done, take);
    });
}

void YBandLimitedSTFT::Feed(const float* const* inputs, int32_t n)
{
    ConsumeChunks(inputs, n, [&](int32_t, int32_t) {
        // A silent frame adds nothing to the corrections and envelopes. The direct lines
        // stay as they are: what they hold leaves them before the output is whole again.
        while (FrameReadyAt() < consumed)
            frameEnd += FrameSize - overlapLength;
        ZeroPassedPoints(consumed - FrameSize - GetExtraDelay());
    });
}

void YBandLimitedSTFT::FillHistories(const float* const* inputs, int32_t done, int32_t take)
{
    const int32_t stride = std::max(Stride, Channels);
    const int32_t fill = int32_t(consumed - historyStart);
    for (int32_t s = 0; s < std::max(Inputs, 1); ++s)
        for (int32_t j = 0; j < Channels; ++j)
            YVector::Copy(inputs[s * stride + j] + done, Stream(s * Channels + j) + fill, take);
}

// Makes every decimated sample whose filter span lies before the full-rate index end, and
// drops the history no later sample needs.
void YBandLimitedSTFT::Decimate(int64_t end)
{
    const int32_t d = Decimation;
    const int64_t last = FloorDiv(end - 1 - halfLength, d) + 1;
    const int32_t count = int32_t(last - decimated);
    if (count <= 0)
        return;
    const int32_t inputCount = std::max(Inputs, 1);
    for (int32_t s = 0; s < inputCount; ++s)
        for (int32_t j = 0; j < Channels; ++j)
        {
            const int32_t k = s * Channels + j;
            float* low = lowStreams.GetData() + int64_t(k) * lowRing;
            const float* repeated = s > 0 && s == RepeatedInput ? lowStreams.GetData() + int64_t(j) * lowRing : nullptr;
            const float* history = Stream(k) + (decimated * d - halfLength - historyStart);
            ForRingPieces(lowRing, decimated, count, [&](int32_t at, int32_t from, int32_t pieces) {
                if (repeated)
                    YVector::Copy(repeated + at, low + at, pieces);
                else
                    DecimateFIR(low + at, history + int64_t(from) * d, pieces, d, decimationTaps.GetData(), tapCount);
            });
        }
    decimated = last;
    const int64_t start = decimated * d - halfLength;
    const int32_t kept = int32_t(consumed - start);
    for (int32_t k = 0; k < inputCount * Channels; ++k)
        YVector::Move(Stream(k) + (start - historyStart), Stream(k), kept);
    historyStart = start;
}

void YBandLimitedSTFT::RunFrame()
{
    const int32_t d = Decimation;
    const int32_t m = spectrumSize;
    const int32_t stride = std::max(Stride, Channels);
    const int64_t start = frameEnd - FrameSize;
    const int64_t first = CeilDiv(start, d);
    const float* w = phaseWindows.GetData() + (first * d - start) * m;
    float* samples = frameSamples.GetData();
    for (int32_t s = 0; s < std::max(Inputs, 1); ++s)
        for (int32_t j = 0; j < Channels; ++j)
        {
            const size_t t = size_t(s * stride + j);
            if (s > 0 && s == RepeatedInput)
            {
                frameTable[t] = analysisTable[size_t(j)];
                continue;
            }
            float* analysis = analysisTable[t];
            frameTable[t] = analysis;
            const float* low = lowStreams.GetData() + int64_t(s * Channels + j) * lowRing;
            ForRingPieces(lowRing, first, m, [&](int32_t at, int32_t from, int32_t count) {
                YVector::Multiply(low + at, w + from, samples + from, count);
            });
            fft.Forward(samples, analysis);
        }
    ProcessFrame(frameTable.data(), synthesisTable.data(), m);
    for (int32_t j = 0; j < Channels; ++j)
    {
        float* y = synthesisTable[size_t(j)];
        const float* a = frameTable[size_t(j)];
        const float u = upperGains[size_t(j)];
        // What the upper gain does not already give, below the band only (and not at the
        // decimated Nyquist frequency, which lies above it).
        for (int32_t x = 0; x < limitFloats; ++x)
        {
            const float upper = a[x] * u;
            y[x] -= upper;
        }
        y[1] = 0.0f;
        YVector::Zero(y + limitFloats, m - limitFloats);
        fft.Inverse(y, samples);
        float* correction = corrections.GetData() + int64_t(j) * correctionRing;
        ForRingPieces(correctionRing, first, m, [&](int32_t at, int32_t from, int32_t count) {
            AddMultiplyScaled(correction + at, samples + from, w + from, count, frameScale * float(d));
        });
        float* envelope = envelopes.GetData() + int64_t(j) * correctionRing;
        const float* e = envelopeWindows.GetData() + (first * d - start) * m;
        ForRingPieces(correctionRing, first, m, [&](int32_t at, int32_t from, int32_t count) {
            AddScaled(envelope + at, e + from, count, u);
        });
    }
    frameEnd += FrameSize - overlapLength;
}

// Outputs at..at + count hold signal 0 from N + the extra delay before; they take the
// frames' upper gain and the interpolated difference below the band.
void YBandLimitedSTFT::RenderOutputs(float* const* outputs, int32_t at, int32_t count)
{
    const int32_t d = Decimation;
    const int32_t k = halfLength / d;
    const int64_t time = consumed - count - FrameSize - GetExtraDelay();
    const int64_t q0 = FloorDiv(time, d);
    const int32_t groups = int32_t(FloorDiv(time + count - 1, d) - q0 + 1);
    const int32_t offset = int32_t(time - q0 * d);
    const float inverseDecimation = 1.0f / float(d);
    float* source = interpolationInput.GetData();
    float* interpolated = interpolationOutput.GetData();
    for (int32_t j = 0; j < Channels; ++j)
    {
        float* out = outputs[j] + at;
        // The gain is smooth over a frame of N samples: between its decimated points it
        // runs straight (off by (D pi / N)^2 / 8 at most, -106 dB at N / D = 512).
        const float* envelope = envelopes.GetData() + int64_t(j) * correctionRing;
        const int32_t mask = correctionRing - 1;
        for (int32_t i = 0; i < count; ++i)
        {
            const int64_t position = time + i;
            const int64_t q = FloorDiv(position, d);
            const float e0 = envelope[q & mask];
            const float e1 = envelope[(q + 1) & mask];
            out[i] *= e0 + float(position - q * d) * inverseDecimation * (e1 - e0);
        }
        const float* correction = corrections.GetData() + int64_t(j) * correctionRing;
        ForRingPieces(correctionRing, q0 - k, groups + phaseLength - 1, [&](int32_t ring, int32_t from, int32_t pieces) {
            YVector::Copy(correction + ring, source + from, pieces);
        });
        InterpolateFIR(interpolated, source, groups, d, interpolationTaps.GetData(), phaseLength);
        YVector::Add(interpolated + offset, out, count);
    }
    ZeroPassedPoints(time + count);
}

void YBandLimitedSTFT::ZeroPassedPoints(int64_t time)
{
    // The decimated points no later output reads come back zeroed for the frames ahead.
    const int64_t needed = FloorDiv(time, Decimation) - halfLength / Decimation;
    if (needed <= correctionsZeroed)
        return;
    const int32_t stale = int32_t(std::min<int64_t>(needed - correctionsZeroed, correctionRing));
    for (int32_t j = 0; j < Channels; ++j)
    {
        float* correction = corrections.GetData() + int64_t(j) * correctionRing;
        float* envelope = envelopes.GetData() + int64_t(j) * correctionRing;
        ForRingPieces(correctionRing, correctionsZeroed, stale, [&](int32_t ring, int32_t, int32_t pieces) {
            YVector::Zero(correction + ring, pieces);
            YVector::Zero(envelope + ring, pieces);
        });
    }
    correctionsZeroed = needed;
}
