/*
 * Drives level sources with hand-made sample blocks and checks the smoothing constants, peaks,
 * history and value texts that result. Blocks go in either per channel through SetInput or all at
 * once through ProcessBlock, and finished periods end up as entries in a ring-shaped history. A
 * YMeters object shared with the source supplies the period length and decides whether the history
 * scrolls or stays static, so each test sets those fields before feeding data.
 */
#include "dsp/YLevelSource.h"

#include "dsp/YMeters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Counts the analysed blocks and whether they came straight from the inputs.
class RecordingSource : public YChannelLevelSource
{
public:
    using YChannelLevelSource::YChannelLevelSource;
    void AnalyseBlock(const float* const* inputs, int32_t count, int32_t channels) override
    {
        // Only the first channel's address is kept, for comparing with the caller's buffer; the
        // samples are never read through it later.
        analysedFrom.push_back(inputs[0]);
        YChannelLevelSource::AnalyseBlock(inputs, count, channels);
    }
    void PushHistory() override
    {
        ++pushes;
        YChannelLevelSource::PushHistory();
    }
    std::vector<const float*> analysedFrom;
    int32_t pushes = 0;
};

// Returns the entries in storage order, not time order, so wrapping stays visible to the tests.
std::vector<float> History(const YLevelSource& source)
{
    const YAlignedBuffer& h = source.GetMain().History;
    return std::vector<float>(h.GetData(), h.GetData() + h.GetCount());
}
}

TEST(YLevelSource, SetupRates)
{
    YMeters meters;
    YChannelLevelSource source(&meters);
    source.Setup(2, 48000.0);
    // Equals exp(-1 / 4800), a time constant of 0.1 s at 48 kHz; the hold of 96000 samples is 2 s.
    EXPECT_NEAR(source.GetMain().Decay, 0.99979169, 1e-8);
    EXPECT_EQ(source.GetMain().HoldLength, 96000);
    source.Setup(1, 0.0);
    EXPECT_EQ(source.GetMain().Decay, 0.0);
    EXPECT_EQ(source.GetMain().InputWeight, 1.0);
    EXPECT_EQ(source.GetMain().HoldLength, 0);
    YSmoothingFilter fresh;
    EXPECT_EQ(fresh.HoldLength, 256);
    EXPECT_DOUBLE_EQ(fresh.Decay, std::exp(-1.0 / 256.0));
}

// A period of 4 fed in blocks of 3 pushes after the 2nd, 3rd, 4th, 6th ... blocks; a
// whole period at a period start is analysed from the inputs themselves.
TEST(YLevelSource, PeriodsAcrossBlocks)
{
    YMeters meters;
    meters.SamplesPerPixel = 4;
    meters.TimeGraphStatic = false;
    RecordingSource source(&meters);
    source.Setup(2, 48000.0);
    source.SetHistoryLength(8);
    std::vector<int32_t> pushesAfter;
    float left[3] = {0.1f, -0.5f, 0.2f}, right[3] = {0.0f, 0.0f, 0.25f};
    // Eight blocks of 3 make 24 samples, exactly six periods, so the 4-sample block further down
    // begins on a period boundary.
    for (int32_t block = 1; block <= 8; ++block)
    {
        const int32_t before = source.pushes;
        source.SetInput(0, left, 3);
        source.SetInput(1, right, 3);
        if (source.pushes > before)
            pushesAfter.push_back(block);
    }
    EXPECT_EQ(pushesAfter, (std::vector<int32_t>{2, 3, 4, 6, 7, 8}));
    EXPECT_FLOAT_EQ(float(source.GetLevel()), 0.5f);
    EXPECT_FLOAT_EQ(float(source.GetChannelLevel(1)), 0.25f);
    EXPECT_EQ(History(source)[0], 0.5f);

    const float whole[4] = {0.0f, 0.3f, 0.0f, 0.0f};
    const float* inputs[2] = {whole, whole};
    source.analysedFrom.clear();
    source.ProcessBlock(inputs, 4, 2);
    ASSERT_EQ(source.analysedFrom.size(), 1u);
    EXPECT_EQ(source.analysedFrom[0], whole);
    EXPECT_FLOAT_EQ(float(source.GetMaximum()), 0.5f);
}

TEST(YLevelSource, WritePositionAndHistoryLength)
{
    YMeters meters;
    meters.TimeGraphStatic = false;
    YLevelSource source(&meters);
    // A floor of -1 tells filled-in entries apart from the pushed levels 1 to 5.
    source.Floor = -1.0f;
    source.Setup(1, 1000.0);
    source.SetHistoryLength(4);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) // wraps: newest (5) at 0, write index 1
    {
        source.SetLevel(v, 1);
        source.PushHistory();
    }
    // The ring 5, 2, 3, 4 turns by one place along with its index, so reading from the write index
    // still gives 2, 3, 4, 5.
    source.SetWritePosition(2);
    EXPECT_EQ(History(source), (std::vector<float>{4, 5, 2, 3}));
    EXPECT_EQ(source.GetMain().WriteIndex, 2);

    // Time order 2, 3, 4, 5 stays at the end after two floor values.
    source.SetHistoryLength(6);
    EXPECT_EQ(History(source), (std::vector<float>{-1, -1, 2, 3, 4, 5}));
    EXPECT_EQ(source.GetMain().WriteIndex, 0);

    meters.TimeGraphStatic = true;
    // In static mode the entries keep their places, and growth adds floor values at the end.
    source.SetHistoryLength(8);
    EXPECT_EQ(History(source), (std::vector<float>{-1, -1, 2, 3, 4, 5, -1, -1}));
    YAlignedBuffer copy;
    meters.StaticWritePosition = -7;
    EXPECT_EQ(source.CopyHistory(copy), 0);
    EXPECT_EQ(meters.StaticWritePosition, 0);
    EXPECT_EQ(copy.GetCount(), 8);

    // Position 9 lies beyond the 8 entries and leaves an empty history instead of wrapping.
    source.SetWritePosition(9);
    EXPECT_EQ(source.GetMain().GetHistoryLength(), 0);
}

TEST(YLevelSource, ValueTextsAndPeaks)
{
    YChannelLevelSource source(nullptr);
    // 20 * log10(0.5) is about -6.02; zero has no finite decibel value and gets a text chosen by
    // the flag.
    EXPECT_EQ(source.GetValueText(0.5, true), YString("-6.02 dB"));
    EXPECT_EQ(source.GetValueText(0.0, true), YString("silence"));
    EXPECT_EQ(source.GetValueText(0.0, false), YString("-inf"));
    source.Setup(2, 100.0);
    EXPECT_EQ(source.GetChannelBlockPeak(0, nullptr, 0), 0.0);
    source.Floor = 0.125f;
    EXPECT_EQ(source.GetChannelBlockPeak(0, nullptr, 4), 0.125);
    const float s[3] = {0.1f, -0.75f, 0.5f};
    EXPECT_EQ(source.GetChannelBlockPeak(0, s, 3), 0.75);
    YLevelSource plain(nullptr);
    EXPECT_EQ(plain.GetChannelLevel(0), -1.0);
}
