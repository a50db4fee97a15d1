/*
 * Streams blocks through overlapping windowed frames: input collects in rings, a full ring is
 * transformed and handed to ProcessFrame, and the inverse transforms add up in accumulator rings
 * that the output is read from. Setup prepares the window, the transform and the pointer tables
 * that Process and Feed walk. Those two share the ring heads, inputFill and outputPosition and
 * move them by the same arithmetic, so one may follow the other at a block boundary. Between calls
 * outputPosition equals inputFill - overlapLength.
 */
#include "dsp/YSTFT.h"

#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <cmath>

// The limit N - 1 keeps the hop at 1 or more, which the remainders by hop need. Overlap 0.875 with
// N = 1024 gives 896, a hop of 128. FrameSize 0 would cross the clamp bounds, so callers test for
// it first.
int32_t YSTFTBase::ComputeOverlapLength() const
{
    const double length = std::trunc(Overlap * FrameSize);
    return int32_t(std::clamp(length, 0.0, double(FrameSize - 1)));
}

// The Hann window with complementary halves, whose copies shifted by H add up to a
// constant whenever H divides N/2 (overlaps 1/2, 3/4, 7/8, ...). For other hops each point
// is divided by the sum of the copies that meet it (of the squared window when the
// window is applied twice), so that every overlap reconstructs the input: at overlap 0
// this is the rectangular window.
void YSTFTBase::MakeWindow()
{
    const int32_t n = FrameSize;
    const int32_t hop = n - overlapLength;
    GenerateSignalWindow(window, n, YSignalWindow::Hann, true);
    // Records what the window was built for, so that Setup can tell when SynthesisWindow alone has
    // changed.
    windowOverlapLength = overlapLength;
    windowSynthesis = SynthesisWindow;
    float* w = window.Data.GetData();
    std::vector<double> copies(size_t(hop), 0.0);
    // Points a multiple of hop apart meet in the overlap, so one sum per remainder describes all
    // of it.
    for (int32_t i = 0; i < n; ++i)
        copies[size_t(i % hop)] += SynthesisWindow ? double(w[i]) * w[i] : w[i];
    const auto [low, high] = std::minmax_element(copies.begin(), copies.end());
    if (*high - *low <= 1e-6 * *high)
        return;
    const double meeting = std::ceil(double(n) / hop);
    for (int32_t i = 0; i < n; ++i)
    {
        const double sum = copies[size_t(i % hop)];
        double value;
        // With two applications each carries the root of the divisor: (w / sqrt(sum))^2 = w^2 /
        // sum. Where all copies are zero they share the gain equally instead; at overlap 0 meeting
        // is 1, so such a point becomes 1.
        if (sum > 1e-20)
            value = SynthesisWindow ? w[i] / std::sqrt(sum) : w[i] / sum;
        else
            value = SynthesisWindow ? 1.0 / std::sqrt(meeting) : 1.0 / meeting;
        w[i] = float(value);
    }
    // Process derives its scale from these sums, so they must follow the changed points.
    window.Sum = YVector::SumAccurate(w, n);
    window.SumOfSquares = YVector::DotProduct(w, w, n);
}

void YSTFT::Setup()
{
    const int32_t n = FrameSize;
    if (n != 0)
    {
        const int32_t length = ComputeOverlapLength();
        // Compared before overlapLength is overwritten. A change of SynthesisWindow alone rebuilds
        // the window below without resetting the running stream.
        const bool changed = window.Size != n || length != overlapLength;
        overlapLength = length;
        actualOverlap = double(length) / n;
        hopFraction = 1.0 - actualOverlap;
        if (changed || windowOverlapLength != length || windowSynthesis != SynthesisWindow)
            MakeWindow();
        fft.DivideInverse = false;
        fft.SetSize(n);
        if (changed)
            Reset();
    }
    if (Inputs <= 1 && Outputs <= 1)
        Stride = Channels;
    BuildTables();
}

void YSTFT::BuildTables()
{
    const int32_t n = std::max(FrameSize, 0);
    const int32_t spectrum = YFFT::SpectrumStride(n);
    const int32_t channels = std::max(Channels, 0);
    const int32_t stride = std::max(Stride, channels);
    const int32_t inputs = std::max(Inputs, 0);
    const int32_t outputs = std::max(Outputs, 0);
    inputFrames.Resize(channels * inputs * n);
    analysisSpectra.Resize(channels * inputs * spectrum);
    accumulators.Resize(2 * channels * outputs * n);
    synthesisSpectra.Resize(channels * outputs * spectrum);
    frameSamples.Resize(n);
    inputTable.assign(size_t(inputs * stride), nullptr);
    analysisTable.assign(size_t(inputs * stride), nullptr);
    accumulatorTable.assign(size_t(outputs * stride), nullptr);
    synthesisTable.assign(size_t(outputs * stride), nullptr);
    frameTable.assign(size_t(inputs * stride), nullptr);
    // Buffers are packed by channel while the tables are spaced by stride: with 2 channels and
    // stride 4, signal 1 channel 0 is table entry 4 but frame 2. Entries between stay null.
    for (int32_t s = 0; s < inputs; ++s)
        for (int32_t j = 0; j < channels; ++j)
        {
            const int32_t k = s * channels + j;
            inputTable[size_t(s * stride + j)] = inputFrames.GetData() + k * n;
            analysisTable[size_t(s * stride + j)] = analysisSpectra.GetData() + k * spectrum;
        }
    for (int32_t s = 0; s < outputs; ++s)
        for (int32_t j = 0; j < channels; ++j)
        {
            const int32_t k = s * channels + j;
            accumulatorTable[size_t(s * stride + j)] = accumulators.GetData() + 2 * k * n;
            synthesisTable[size_t(s * stride + j)] = synthesisSpectra.GetData() + k * spectrum;
        }
}

void YSTFT::Reset()
{
    if (FrameSize == 0)
        return;
    overlapLength = ComputeOverlapLength();
    actualOverlap = double(overlapLength) / FrameSize;
    hopFraction = 1.0 - actualOverlap;
    outputPosition = 0;
    accumulatorHead = 0;
    inputHead = 0;
    // Counts the L shared samples as silence already received, so the first frame is complete
    // after one hop.
    inputFill = overlapLength;
    YVector::Zero(inputFrames.GetData(), inputFrames.GetCount());
    YVector::Zero(accumulators.GetData(), accumulators.GetCount());
}

// The count must not exceed ring, since one wrap at most is handled. Ring 8, start 6 and count 5
// give work(6, 0, 2) and work(0, 2, 3).
template <typename Work>
void YSTFT::ForRingSegments(int32_t ring, int32_t start, int32_t count, Work&& work)
{
    start %= ring;
    const int32_t first = std::min(count, ring - start);
    if (first > 0)
        work(start, 0, first);
    if (count > first)
        work(0, first, count - first);
}

// With in-place synthesis in effect, doing nothing passes the analysis spectra straight on to the
// inverse transforms.
void YSTFT::ProcessFrame(float* const*, float* const*, int32_t)
{
}

void YSTFT::Process(const float* const* inputs, float* const* outputs, int32_t n)
{
    const int32_t size = FrameSize;
    if (size <= 0 || n <= 0 || (inputTable.empty() && Inputs > 0))
        return;
    const int32_t length = overlapLength;
    const int32_t hop = size - length;
    const float windowSum = SynthesisWindow ? window.SumOfSquares : window.Sum;
    // Undoes two gains: the undivided transform pair multiplies by N, and overlapping by windowSum
    // / hop on average. For N = 1024, hop 128 and a Hann sum of 512, 1024 * 4 * 0.125 / 512 = 1.
    fft.Scale = float(hopFraction / windowSum);
    fft.SetSize(size); // prepared by Setup: no work here
    const float* w = window.Data.GetData();
    float* samples = frameSamples.GetData();
    const int32_t stride = std::max(Stride, Channels);
    float* const* synthesis = InPlaceSynthesis && Outputs <= Inputs ? analysisTable.data() : synthesisTable.data();

    int32_t consumed = 0, produced = 0, remaining = n;
    while (consumed < n)
    {
        const int32_t take = std::min(n - consumed, size - inputFill);
        FillInputRings(inputs, consumed, take);
        if (inputFill < size)
            break;

        for (int32_t s = 0; s < Inputs; ++s)
            for (int32_t j = 0; j < Channels; ++j)
            {
                const size_t k = size_t(s * stride + j);
                const float* frame = inputTable[k];
                float* analysis = analysisTable[k];
                const bool repeated = s > 0 && s == RepeatedInput;
                // ProcessFrame reads signal 0's spectra here, while the synthesis table still
                // names this signal's own storage.
                frameTable[k] = repeated ? analysisTable[size_t(j)] : analysis;
                if (repeated)
                    continue;
                ForRingSegments(size, inputHead, size, [&](int32_t at, int32_t from, int32_t count) {
                    YVector::Multiply(frame + at, w + from, samples + from, count);
                });
                fft.Forward(samples, analysis);
            }
        ProcessFrame(frameTable.data(), synthesis, size);

        const int32_t deliver = std::min(hop, remaining);
        if (outputs)
            for (int32_t s = 0; s < Outputs; ++s)
                for (int32_t j = 0; j < Channels; ++j)
                {
                    const size_t k = size_t(s * stride + j);
                    float* spectrum = synthesis[k];
                    float* accumulator = accumulatorTable[k];
                    fft.Inverse(spectrum, samples);
                    // Scaled (and windowed) on the way into the accumulator: one pass.
                    ForRingSegments(2 * size, accumulatorHead + size - length, size, [&](int32_t at, int32_t from, int32_t n) {
                        if (SynthesisWindow)
                            AddMultiplyScaled(accumulator + at, samples + from, w + from, n, fft.Scale);
                        else
                            AddScaled(accumulator + at, samples + from, n, fft.Scale);
                    });
                    // Must follow the addition and precede the clearing. A block that completes a
                    // frame has enough left to deliver the rest of the front hop, so clearing that
                    // hop loses nothing.
                    ForRingSegments(2 * size, accumulatorHead + outputPosition, deliver, [&](int32_t at, int32_t from, int32_t n) {
                        YVector::Copy(accumulator + at, outputs[k] + produced + from, n);
                    });
                    // The oldest H samples leave the front and come back zeroed at the end.
                    ForRingSegments(2 * size, accumulatorHead, hop, [&](int32_t at, int32_t, int32_t n) {
                        YVector::Zero(accumulator + at, n);
                    });
                }
        accumulatorHead = (accumulatorHead + hop) % (2 * size);
        inputHead = (inputHead + hop) % size; // the last L samples stay as the next frame's start
        consumed += take;
        // With hop 128, position 100 and a block of 50, deliver is 50 and the position becomes 100
        // + 50 - 128 = 22, matching the 22 input samples left for the next frame.
        outputPosition += deliver - hop;
        produced += deliver;
        remaining -= deliver;
        inputFill = length;
    }
    // No further frame completes in this block, so these samples are already final. They are
    // copied without clearing, because the whole hop is zeroed when the next frame completes.
    if (remaining > 0)
    {
        if (outputs)
            for (int32_t s = 0; s < Outputs; ++s)
                for (int32_t j = 0; j < Channels; ++j)
                {
                    const size_t k = size_t(s * stride + j);
                    const float* accumulator = accumulatorTable[k];
                    ForRingSegments(2 * size, accumulatorHead + outputPosition, remaining,
                                    [&](int32_t at, int32_t from, int32_t count) {
                                        YVector::Copy(accumulator + at, outputs[k] + produced + from, count);
                                    });
                }
        outputPosition += remaining;
    }
}

// The caller keeps take within size - inputFill, or new samples would overwrite the oldest of the
// frame. inputFill moves once at the end, so that all channels write at the same ring position.
void YSTFT::FillInputRings(const float* const* inputs, int32_t consumed, int32_t take)
{
    const int32_t size = FrameSize;
    const int32_t stride = std::max(Stride, Channels);
    for (int32_t s = 0; s < Inputs; ++s)
        for (int32_t j = 0; j < Channels; ++j)
        {
            const int32_t k = s * stride + j;
            float* frame = inputTable[size_t(k)];
            ForRingSegments(size, inputHead + inputFill, take, [&](int32_t at, int32_t from, int32_t count) {
                YVector::Copy(inputs[k] + consumed + from, frame + at, count);
            });
        }
    inputFill += take;
}

// Mirrors the loop of Process, so a change to the position arithmetic in one belongs in the other.
// Frames added before the call stay in the accumulators until their hops pass the front.
void YSTFT::Feed(const float* const* inputs, int32_t n)
{
    const int32_t size = FrameSize;
    if (size <= 0 || n <= 0 || (inputTable.empty() && Inputs > 0))
        return;
    const int32_t hop = size - overlapLength;
    const int32_t stride = std::max(Stride, Channels);
    int32_t consumed = 0, remaining = n;
    while (consumed < n)
    {
        const int32_t take = std::min(n - consumed, size - inputFill);
        FillInputRings(inputs, consumed, take);
        if (inputFill < size)
            break;
        // A silent frame adds nothing: its hop leaves the accumulators' front zeroed.
        for (int32_t s = 0; s < Outputs; ++s)
            for (int32_t j = 0; j < Channels; ++j)
            {
                float* accumulator = accumulatorTable[size_t(s * stride + j)];
                ForRingSegments(2 * size, accumulatorHead, hop, [&](int32_t at, int32_t, int32_t count) {
                    YVector::Zero(accumulator + at, count);
                });
            }
        const int32_t deliver = std::min(hop, remaining);
        accumulatorHead = (accumulatorHead + hop) % (2 * size);
        inputHead = (inputHead + hop) % size;
        consumed += take;
        outputPosition += deliver - hop;
        remaining -= deliver;
        inputFill = overlapLength;
    }
    if (remaining > 0)
        outputPosition += remaining;
}
