#include "dsp/YBandLimitedSTFT.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr double Rate = 192000.0;
constexpr int32_t Size = 4096;
constexpr int32_t Channels = 2;

// The gains both transforms apply in frame f: below the band edge a ripple that moves
// from frame to frame, from the edge up the frame's upper gain.
float BandGain(int32_t frame, int32_t bin, int32_t edge)
{
    if (bin >= edge)
        return float(0.6 + 0.3 * std::cos(0.9 * frame));
    return float(0.5 + 0.4 * std::sin(0.7 * frame + 0.002 * bin));
}

// Fills synthesis = analysis of signal 0 x the gains; DC keeps 1, the Nyquist term takes
// the upper gain (as the band-limited frames give it).
void ApplyGains(float* const* analysis, float* const* synthesis, int32_t n, int32_t frame, int32_t edge)
{
    for (int32_t j = 0; j < Channels; ++j)
    {
        synthesis[j][0] = analysis[j][0];
        synthesis[j][1] = analysis[j][1] * BandGain(frame + j, n, edge);
        for (int32_t k = 1; k < n / 2; ++k)
        {
            const float g = BandGain(frame + j, k, edge);
            synthesis[j][2 * k] = analysis[j][2 * k] * g;
            synthesis[j][2 * k + 1] = analysis[j][2 * k + 1] * g;
        }
    }
}

// The band edge of 19.5 kHz in bins of a frame of n points at the rate.
int32_t Edge(int32_t n, double rate)
{
    return int32_t(19500.0 * n / rate);
}

class GainSTFT : public YSTFT
{
public:
    int32_t Frames = 0;

protected:
    void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override
    {
        ApplyGains(analysis, synthesis, n, Frames++, Edge(n, Rate));
    }
};

class BandLimitedGain : public YBandLimitedSTFT
{
public:
    int32_t Frames = 0;
    // The gains of frame 0 in every frame.
    bool Steady = false;

protected:
    void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n) override
    {
        const int32_t frame = Steady ? 0 : Frames;
        ApplyGains(analysis, synthesis, n, frame, Edge(n, SampleRate / Decimation));
        for (int32_t j = 0; j < Channels; ++j)
            SetUpperGain(j, BandGain(frame + j, n, 0));
        ++Frames;
    }
};

// Sines below the band and far above it (where the filters pass and reject fully).
std::vector<float> Tones(int32_t length, int32_t channel)
{
    const double frequencies[] = {31.0, 440.0, 1234.5, 5020.0, 11111.0, 17890.0, 19300.0, 33000.0, 61000.0, 90000.0};
    std::vector<float> x(size_t(length), 0.0f);
    for (int32_t i = 0; i < length; ++i)
    {
        double sum = 0.0;
        for (double f : frequencies)
            sum += 0.08 * std::sin(2.0 * 3.141592653589793 * f * i / Rate + f * 0.001 + channel);
        x[size_t(i)] = float(sum);
    }
    return x;
}

// The outputs of the blocks; allocations counts the allocator calls the blocks made.
template <typename STFT>
std::vector<std::vector<float>> RunBlocks(STFT& stft, const std::vector<std::vector<float>>& in, int32_t block,
                                    int64_t* allocations = nullptr)
{
    const int32_t length = int32_t(in[0].size());
    std::vector<std::vector<float>> out(size_t(Channels), std::vector<float>(size_t(length), 0.0f));
    const int64_t before = CountedAllocatorCallsOfThisThread();
    for (int32_t start = 0; start < length; start += block)
    {
        const int32_t n = std::min(block, length - start);
        const float* inputs[Channels] = {in[0].data() + start, in[1].data() + start};
        float* outputs[Channels] = {out[0].data() + start, out[1].data() + start};
        stft.Process(inputs, outputs, n);
    }
    if (allocations)
        *allocations = CountedAllocatorCallsOfThisThread() - before;
    return out;
}

void SetupBandLimited(BandLimitedGain& stft, double overlap, int32_t decimation)
{
    stft.FrameSize = Size;
    stft.Overlap = overlap;
    stft.Decimation = decimation;
    stft.SampleRate = Rate;
    stft.BandTop = 20100.0;
    stft.Channels = Channels;
    stft.Stride = Channels;
    stft.Setup();
}
} // namespace

// Against the full-size transform with the same gains, the output delayed by the extra
// delay: hops that D divides and that it does not, D = 2 and 4, up to 55 frames over each
// sample. (Measured: -117 to -133 dB.)
TEST(YBandLimitedSTFT, GivesTheFullSizeFramesOutputDelayed)
{
    struct Case
    {
        double Overlap;
        int32_t Decimation;
    };
    for (const Case c : {Case{0.75, 4}, Case{1.0 - 333.0 / Size, 4}, Case{1.0 - 1191.0 / Size, 2}, Case{0.5, 2}, Case{1.0 - 74.0 / Size, 4}, Case{1.0 - 75.0 / Size, 2}})
    {
        SCOPED_TRACE("overlap " + std::to_string(c.Overlap) + ", D " + std::to_string(c.Decimation));
        GainSTFT full;
        full.FrameSize = Size;
        full.Overlap = c.Overlap;
        full.SynthesisWindow = true;
        full.Channels = Channels;
        full.Setup();
        BandLimitedGain limited;
        SetupBandLimited(limited, c.Overlap, c.Decimation);
        ASSERT_EQ(limited.GetSpectrumSize(), Size / c.Decimation);
        const int32_t delay = limited.GetExtraDelay();
        ASSERT_EQ(delay % (2 * c.Decimation), 0);
        const int32_t length = 6 * Size + delay;
        const std::vector<std::vector<float>> in = {Tones(length, 0), Tones(length, 1)};
        const auto expected = RunBlocks(full, in, 512);
        const auto actual = RunBlocks(limited, in, 512);
        // Only the frames the filter's delay still holds back are missing at the end.
        const int32_t hop = Size - full.GetOverlapLength();
        EXPECT_GE(full.Frames, limited.Frames);
        EXPECT_LE(full.Frames - limited.Frames, delay / hop + 1);
        for (int32_t j = 0; j < Channels; ++j)
        {
            double error = 0.0, power = 0.0;
            for (int32_t i = 2 * Size; i < length - delay; ++i)
            {
                const double e = actual[size_t(j)][size_t(i + delay)] - expected[size_t(j)][size_t(i)];
                error += e * e;
                power += double(expected[size_t(j)][size_t(i)]) * expected[size_t(j)][size_t(i)];
            }
            EXPECT_LT(10.0 * std::log10(error / power), -95.0) << "channel " << j;
        }
    }
}

TEST(YBandLimitedSTFT, RendersAlikeWhateverTheBlocksAndAllocatesNothing)
{
    const int32_t length = 5 * Size;
    const std::vector<std::vector<float>> in = {Tones(length, 0), Tones(length, 1)};
    BandLimitedGain reference;
    SetupBandLimited(reference, 1.0 - 333.0 / Size, 4);
    const auto expected = RunBlocks(reference, in, 4096);
    for (int32_t block : {1, 37, 512, 5000})
    {
        BandLimitedGain stft;
        SetupBandLimited(stft, 1.0 - 333.0 / Size, 4);
        int64_t allocations = -1;
        const auto actual = RunBlocks(stft, in, block, &allocations);
        EXPECT_EQ(allocations, 0) << block;
        for (int32_t j = 0; j < Channels; ++j)
            for (int32_t i = 0; i < length; ++i)
                ASSERT_EQ(actual[size_t(j)][size_t(i)], expected[size_t(j)][size_t(i)]) << block << " at " << i;
    }
}

// A second set-up with the same fields keeps the stream; a new overlap starts it again
// from silence.
TEST(YBandLimitedSTFT, SetupResetsOnlyWhenTheFramesChange)
{
    BandLimitedGain stft;
    SetupBandLimited(stft, 0.75, 2);
    const std::vector<std::vector<float>> in = {Tones(Size, 0), Tones(Size, 1)};
    RunBlocks(stft, in, 512);
    const int32_t frames = stft.Frames;
    SetupBandLimited(stft, 0.75, 2);
    std::vector<std::vector<float>> silence(size_t(Channels), std::vector<float>(size_t(Size), 0.0f));
    const auto tail = RunBlocks(stft, silence, 512);
    EXPECT_GT(stft.Frames, frames);
    EXPECT_GT(std::fabs(*std::max_element(tail[0].begin(), tail[0].end())), 0.01f);
    SetupBandLimited(stft, 0.5, 2);
    const auto cleared = RunBlocks(stft, silence, 512);
    for (float x : cleared[0])
        ASSERT_EQ(x, 0.0f);
}

// Fed samples make no frames; from N + the extra delay after them on, the output is bit
// for bit that of a stage that processed all along (the same frames of the same decimated
// copies), whatever the hop, D and the block length; feeding allocates nothing.
TEST(YBandLimitedSTFT, FedSamplesMakeNoFramesAndTheFramesAfterThemAreTheSame)
{
    struct Case
    {
        double Overlap;
        int32_t Decimation;
        int32_t Block;
    };
    for (const Case c : {Case{0.75, 2, 512}, Case{1.0 - 333.0 / Size, 4, 37}, Case{1.0 - 1191.0 / Size, 2, 5000}})
    {
        SCOPED_TRACE("overlap " + std::to_string(c.Overlap) + ", D " + std::to_string(c.Decimation) + ", block " +
                     std::to_string(c.Block));
        BandLimitedGain fed, reference;
        for (BandLimitedGain* stft : {&fed, &reference})
        {
            SetupBandLimited(*stft, c.Overlap, c.Decimation);
            stft->Steady = true;
        }
        const int32_t whole = Size + fed.GetExtraDelay();
        const int32_t blocks = (9 * Size + 2 * whole) / c.Block + 6;
        const int32_t feedFrom = blocks / 3, feedTo = 2 * blocks / 3;
        const int32_t length = blocks * c.Block;
        const std::vector<std::vector<float>> in = {Tones(length, 0), Tones(length, 1)};
        std::vector<std::vector<float>> out(size_t(Channels), std::vector<float>(size_t(length), 99.0f)), expected = out;
        int64_t feeding = 0;
        for (int32_t b = 0; b < blocks; ++b)
        {
            const size_t start = size_t(b * c.Block);
            const float* inputs[Channels] = {in[0].data() + start, in[1].data() + start};
            float* outputs[Channels] = {out[0].data() + start, out[1].data() + start};
            float* references[Channels] = {expected[0].data() + start, expected[1].data() + start};
            reference.Process(inputs, references, c.Block);
            if (b < feedFrom || b >= feedTo)
            {
                fed.Process(inputs, outputs, c.Block);
                continue;
            }
            const int32_t frames = fed.Frames;
            const int64_t before = CountedAllocatorCallsOfThisThread();
            fed.Feed(inputs, c.Block);
            feeding += CountedAllocatorCallsOfThisThread() - before;
            EXPECT_EQ(fed.Frames, frames);
        }
        EXPECT_EQ(feeding, 0);
        EXPECT_LT(fed.Frames, reference.Frames);
        const size_t from = size_t(feedTo * c.Block + whole);
        ASSERT_LT(from + size_t(Size), size_t(length));
        for (int32_t j = 0; j < Channels; ++j)
        {
            int32_t differing = 0;
            for (size_t i = 0; i < size_t(length); ++i)
                if ((i < size_t(feedFrom * c.Block) || i >= from) && out[size_t(j)][i] != expected[size_t(j)][i])
                    ++differing;
            EXPECT_EQ(differing, 0) << "channel " << j;
        }
    }
}
