#include "data/YResampling.h"

#include "data/YSampleBuffer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;

void FillSine(YSampleBuffer& buffer, int32_t channels, int32_t length, double period)
{
    buffer.Allocate(channels, length);
    for (int32_t c = 0; c < channels; ++c)
        for (int32_t i = 0; i < length; ++i)
            buffer.GetChannel(c)[i] = float(std::sin(2 * Pi * i / period + c));
}
}

TEST(ResampleToLength, HighQualityUpsamplingKeepsTheWaveform)
{
    YSampleBuffer buffer;
    FillSine(buffer, 2, 4096, 64.0);
    buffer.SetSampleRate(44100.0);
    buffer.ResampleToLength(8192, true, false);
    ASSERT_EQ(buffer.GetLength(), 8192);
    ASSERT_EQ(buffer.GetChannelCount(), 2);
    EXPECT_EQ(buffer.GetSampleRate(), 44100.0);
    EXPECT_TRUE(buffer.IsOwned());
    // Away from the edges, output i is the input at position i / 2.
    for (int32_t c = 0; c < 2; ++c)
        for (int32_t i = 100; i < 8000; i += 37)
            EXPECT_NEAR(buffer.GetChannel(c)[i], std::sin(2 * Pi * (i / 2.0) / 64.0 + c), 2e-3) << i;
}

TEST(ResampleToLength, HighQualityScaleByRatioDoublesWhenHalving)
{
    YSampleBuffer buffer;
    buffer.Allocate(1, 8192);
    for (int32_t i = 0; i < 8192; ++i)
        buffer.GetChannel(0)[i] = 0.25f;
    buffer.ResampleToLength(4096, true, true);
    ASSERT_EQ(buffer.GetLength(), 4096);
    for (int32_t i = 50; i < 4000; i += 51)
        EXPECT_NEAR(buffer.GetChannel(0)[i], 0.5f, 1e-4);
}

TEST(ResampleToLength, ShortSourceIsInterpolatedAgainstZeros)
{
    YSampleBuffer buffer;
    buffer.Allocate(1, 5);
    for (int32_t i = 0; i < 5; ++i)
        buffer.GetChannel(0)[i] = 1.0f;
    buffer.ResampleToLength(10, true, false);
    // The kernel's centre weight alone is below 1: the missing neighbours read as zero.
    EXPECT_GT(buffer.GetChannel(0)[0], 0.4f);
    EXPECT_LT(buffer.GetChannel(0)[0], 1.0f);
    EXPECT_EQ(buffer.GetChannel(0)[10], 0.0f); // guard slot
}

TEST(ResampleToLength, SameLengthChangesNothing)
{
    YSampleBuffer buffer;
    FillSine(buffer, 1, 100, 10.0);
    float* before = buffer.GetChannel(0);
    buffer.ResampleToLength(100, true, true);
    EXPECT_EQ(buffer.GetChannel(0), before);
}

TEST(ResampleToLength, PlainQualityReadsHalfPositions)
{
    YSampleBuffer buffer;
    buffer.Allocate(1, 4096);
    for (int32_t i = 0; i < 4096; ++i)
        buffer.GetChannel(0)[i] = float(i) / 4096.0f;
    buffer.ResampleToLength(8192, false, false);
    ASSERT_EQ(buffer.GetLength(), 8192);
    // Cubic interpolation is exact on a ramp.
    for (int32_t i = 2; i < 8180; i += 7)
        EXPECT_NEAR(buffer.GetChannel(0)[i], float(i) / 8192.0f, 1e-6) << i;
}

TEST(RenderResampled, LeadInWritesZerosThenTheSource)
{
    YSampleBuffer source;
    source.Allocate(1, 64);
    for (int32_t i = 0; i < 64; ++i)
        source.GetChannel(0)[i] = float(i);
    YSampleBuffer destination;
    destination.Allocate(1, 40);
    for (int32_t i = 0; i < 40; ++i)
        destination.GetChannel(0)[i] = 99.0f;
    const double end = RenderResampled(destination, 0, 40, source, -10.5, 1.0, 1.0f, false);
    EXPECT_DOUBLE_EQ(end, 29.5);
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(destination.GetChannel(0)[i], 0.0f) << i;
    EXPECT_NEAR(destination.GetChannel(0)[12], 1.5f, 1e-5); // the first frame reads the zero guard before sample 0
    EXPECT_NEAR(destination.GetChannel(0)[20], 9.5f, 1e-5);
}

TEST(RenderResampled, PastTheEndZeroesWhenReplacingAndKeepsWhenAdding)
{
    YSampleBuffer source;
    FillSine(source, 1, 32, 8.0);
    for (bool add : {false, true})
    {
        YSampleBuffer destination;
        destination.Allocate(1, 64);
        for (int32_t i = 0; i < 64; ++i)
            destination.GetChannel(0)[i] = 7.0f;
        RenderResampled(destination, 0, 64, source, 0.0, 1.0, 1.0f, add);
        EXPECT_EQ(destination.GetChannel(0)[63], add ? 7.0f : 0.0f);
        EXPECT_NEAR(destination.GetChannel(0)[5], (add ? 7.0f : 0.0f) + source.GetChannel(0)[5], 1e-5);
    }
}

TEST(RenderResampled, MonoSourceFeedsBothStereoChannelsAndLongRunsArePieced)
{
    YSampleBuffer source;
    FillSine(source, 1, 5000, 100.0);
    YSampleBuffer destination;
    destination.Allocate(2, 3000);
    const double end = RenderResampled(destination, 0, 3000, source, 0.0, 1.5, 0.5f, false);
    EXPECT_DOUBLE_EQ(end, 4500.0);
    for (int32_t i = 0; i < 3000; i += 13)
    {
        EXPECT_EQ(destination.GetChannel(0)[i], destination.GetChannel(1)[i]);
        EXPECT_NEAR(destination.GetChannel(0)[i], 0.5 * std::sin(2 * Pi * (1.5 * i) / 100.0), 1e-3) << i;
    }
}

TEST(ApplyGain, ReplacesOrAdds)
{
    const float source[3] = {1.0f, -2.0f, 4.0f};
    const float gains[3] = {0.5f, 0.25f, 2.0f};
    float destination[3] = {1.0f, 1.0f, 1.0f};
    ApplyGain(destination, source, 3, 2.0f, true);
    EXPECT_EQ(destination[1], -3.0f);
    ApplyGain(destination, source, 3, 2.0f, false);
    EXPECT_EQ(destination[2], 8.0f);
    ApplyGainCurve(destination, source, gains, 3, true);
    EXPECT_EQ(destination[2], 16.0f);
    ApplyGainCurve(destination, source, gains, 3, false);
    EXPECT_EQ(destination[0], 0.5f);
}
