/*
 * Checks changing the length of sample buffers, rendering a source at a fractional step into a
 * destination, and the plain gain loops. Inputs are sines, ramps or constants, so the expected
 * value at any source position can be computed directly. Pan and width results are compared with
 * PanWidthReference, a separate calculation in double precision. Destinations are often filled
 * with a marker value first, which shows whether a frame was replaced, added to or left alone.
 */
#include "data/YResampling.h"

#include "data/YEnvelopeSegments.h"
#include "data/YSampleBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double Pi = 3.14159265358979323846;

// The period is in samples. Channel c is shifted by c radians, so mixed-up channels would not pass
// as equal.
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
    // The rate stays as it was set although the length doubled; only the samples change.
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
    // The last argument scales by old length over new length: 8192 / 4096 = 2, so 0.25 becomes
    // 0.5.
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
    // Index 10 lies one past the ten samples; the buffer keeps a zero there that interpolation may
    // read.
    EXPECT_EQ(buffer.GetChannel(0)[10], 0.0f); // guard slot
}

TEST(ResampleToLength, SameLengthChangesNothing)
{
    YSampleBuffer buffer;
    FillSine(buffer, 1, 100, 10.0);
    float* before = buffer.GetChannel(0);
    buffer.ResampleToLength(100, true, true);
    // The same pointer shows that the samples were not even moved to new memory.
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
    // A marker that is not in the source, so a frame the call did not write would stand out.
    for (int32_t i = 0; i < 40; ++i)
        destination.GetChannel(0)[i] = 99.0f;
    const double end = RenderResampled(destination, 0, 40, source, -10.5, 1.0, 1.0f, 0.0f, 1.0f, nullptr, false);
    // The result is the source position after the last frame: -10.5 + 40 * 1.0 = 29.5.
    EXPECT_DOUBLE_EQ(end, 29.5);
    // Frame i reads position i - 10.5, so frames 0 to 10 lie before the source; frame 10 is at
    // -0.5.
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
        RenderResampled(destination, 0, 64, source, 0.0, 1.0, 1.0f, 0.0f, 1.0f, nullptr, add);
        // Frame 63 reads position 63 of a source with 32 samples. When adding, nothing is added
        // there and the 7 stays.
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
    const double end = RenderResampled(destination, 0, 3000, source, 0.0, 1.5, 0.5f, 0.0f, 1.0f, nullptr, false);
    // 3000 frames at a step of 1.5 end at 4500, still inside the 5000 source samples.
    EXPECT_DOUBLE_EQ(end, 4500.0);
    for (int32_t i = 0; i < 3000; i += 13)
    {
        // Exact equality is meant: at centre pan both sides get the same value from the one source
        // channel.
        EXPECT_EQ(destination.GetChannel(0)[i], destination.GetChannel(1)[i]);
        EXPECT_NEAR(destination.GetChannel(0)[i], 0.5 * std::sin(2 * Pi * (1.5 * i) / 100.0), 1e-3) << i;
    }
}

namespace
{
// A slow ramp per channel, on which the four-point interpolation is exact.
void FillRamps(YSampleBuffer& buffer, int32_t channels, int32_t length)
{
    buffer.Allocate(channels, length);
    for (int32_t c = 0; c < channels; ++c)
        for (int32_t i = 0; i < length; ++i)
            buffer.GetChannel(c)[i] = float(i * (c + 1)) / 1000.0f;
}

// The source value at position p of channel c of a ramp buffer.
double RampAt(int32_t c, double p)
{
    return p * (c + 1) / 1000.0;
}

// Pan rule times the normalised width matrix, in double precision: the expected stereo
// frame for inputs a and b.
void PanWidthReference(double a, double b, double pan, double width, double& left, double& right)
{
    // The first letter is the input side, the second the output side. Panning moves signal across
    // instead of only lowering it: at pan 0.5 the left output keeps half of the left input, and
    // the right output gets the other half on top of its own.
    const double ll = pan >= 0 ? 1 - pan : 1, rl = pan >= 0 ? 0 : -pan;
    const double lr = pan >= 0 ? pan : 0, rr = pan >= 0 ? 1 : 1 + pan;
    // Scales the width weights so that wa * wa + wb * wb is 1. Width 1 gives n = 0.5, wa = 1 and
    // wb = 0, which leaves the channels alone; width 0 gives about 0.707 for both, which makes the
    // sides equal.
    const double n = 0.5 / std::sqrt(0.5 * width * width + 0.5);
    const double wa = (1 + width) * n, wb = (1 - width) * n;
    left = (ll * wa + rl * wb) * a + (ll * wb + rl * wa) * b;
    right = (lr * wa + rr * wb) * a + (lr * wb + rr * wa) * b;
}
}

TEST(RenderResampled, PanAndWidthOfStereoAndMonoSources)
{
    const struct
    {
        int32_t sourceChannels;
        float pan, width;
    } cases[] = {{2, 0.5f, 1.0f}, {2, -0.75f, 0.5f}, {2, 0.0f, 0.0f}, {2, 0.0f, 2.0f},
                 {1, 0.5f, 1.0f}, {1, -1.0f, 0.3f}, {1, 0.0f, 0.0f}};
    for (const auto& c : cases)
        for (bool add : {false, true})
        {
            YSampleBuffer source;
            FillRamps(source, c.sourceChannels, 3000);
            YSampleBuffer destination;
            destination.Allocate(2, 1500);
            for (int32_t ch = 0; ch < 2; ++ch)
                for (int32_t i = 0; i < 1500; ++i)
                    destination.GetChannel(ch)[i] = 0.5f;
            const double end = RenderResampled(destination, 0, 1500, source, 2.0, 1.25, 0.8f, c.pan, c.width, nullptr, add);
            // The read ends at 2 + 1875 = 1877, well inside the 3000 source samples, so no frame
            // here depends on the edges.
            EXPECT_DOUBLE_EQ(end, 2.0 + 1500 * 1.25);
            for (int32_t i = 0; i < 1500; i += 7)
            {
                const double p = 2.0 + i * 1.25;
                const double a = RampAt(0, p), b = c.sourceChannels > 1 ? RampAt(1, p) : a;
                double left, right;
                // A mono source enters the panorama at unity level.
                PanWidthReference(a, b, c.pan, c.sourceChannels > 1 ? c.width : 1.0, left, right);
                // The destination held 0.5 before the call; it counts only when adding.
                const double base = add ? 0.5 : 0.0;
                EXPECT_NEAR(destination.GetChannel(0)[i], base + 0.8 * left, 2e-5) << c.pan << " " << i;
                EXPECT_NEAR(destination.GetChannel(1)[i], base + 0.8 * right, 2e-5) << c.pan << " " << i;
            }
        }
}

TEST(RenderResampled, MonoSourceKeepsItsLevelAsThePanLeavesTheCentre)
{
    YSampleBuffer source;
    FillRamps(source, 1, 200);
    YSampleBuffer centre, nearCentre;
    centre.Allocate(2, 100);
    nearCentre.Allocate(2, 100);
    RenderResampled(centre, 0, 100, source, 0.0, 1.0, 1.0f, 0.0f, 1.0f, nullptr, false);
    // The pan is just off zero, so its own effect is far below the tolerance. A level jump between
    // centred and panned rendering would show.
    RenderResampled(nearCentre, 0, 100, source, 0.0, 1.0, 1.0f, 1e-6f, 1.0f, nullptr, false);
    for (int32_t i = 0; i < 100; ++i)
    {
        EXPECT_NEAR(nearCentre.GetChannel(0)[i], centre.GetChannel(0)[i], 1e-6);
        EXPECT_NEAR(nearCentre.GetChannel(1)[i], centre.GetChannel(1)[i], 1e-6);
    }
}

TEST(RenderResampled, GainEnvelopeOverSourcePositions)
{
    // A gain curve over source positions 0..4000: 0 at 0, 1 at 2000 (linear), then a
    // curved fall to 0.25 at 4000.
    YEnvelope curve;
    curve.MaxX = 4000.0;
    curve.AddPoint(YEnvelope::Point(0.0, 0.0, 0.0));
    curve.AddPoint(YEnvelope::Point(2000.0, 1.0, 0.5));
    curve.AddPoint(YEnvelope::Point(4000.0, 0.25, 0.0));
    curve.UpdatePoints();
    YEnvelopeSegments segments;
    segments.Build(curve, true, false);
    YEnvelopeSegments reference;
    // Rendering moves the cursor of the segments it is given, so the expected values are read from
    // a copy.
    reference.CopyFrom(segments);

    for (int32_t channels : {1, 2})
        for (float pan : {0.0f, 0.4f})
        {
            YSampleBuffer source;
            FillRamps(source, channels, 5000);
            YSampleBuffer destination;
            destination.Allocate(2, 3000);
            const double step = 1.3;
            // The same segments serve all four combinations. Each run starts at -20 again, so the
            // cursor must find its way back from the end of the run before.
            RenderResampled(destination, 0, 3000, source, -20.0, step, 0.5f, pan, 1.0f, &segments, false);
            // Frame 15 is at -20 + 19.5 = -0.5, still before the source; frame 16 is the first
            // inside, at 0.8.
            const int32_t lead = 16; // ceil(20 / 1.3)
            for (int32_t i = 0; i < lead; ++i)
                EXPECT_EQ(destination.GetChannel(0)[i], 0.0f);
            for (int32_t i = lead; i < 3000; i += 11)
            {
                const double p = -20.0 + i * step;
                // The envelope is read at the source position p, not at frame i, and is multiplied
                // by the fixed gain of 0.5.
                const double g = 0.5 * reference.ValueAt(p);
                const double a = RampAt(0, p), b = channels > 1 ? RampAt(1, p) : a;
                double left, right;
                PanWidthReference(a, b, pan, 1.0, left, right);
                EXPECT_NEAR(destination.GetChannel(0)[i], g * left, 1e-5) << channels << " " << pan << " " << i;
                EXPECT_NEAR(destination.GetChannel(1)[i], g * right, 1e-5) << channels << " " << pan << " " << i;
            }
            // The cursor ends at the position after the last frame.
            EXPECT_NEAR(segments.GetCursorX(), -20.0 + 3000 * step, 1e-6);
        }
}

TEST(RenderResampled, ThreeChannelsTakeSourceChannelsInTurn)
{
    YSampleBuffer source;
    FillRamps(source, 2, 100);
    YSampleBuffer destination;
    destination.Allocate(3, 50);
    // Pan 0.7 and width 0 would change a stereo result, but must have no effect on three channels.
    RenderResampled(destination, 0, 50, source, 0.0, 1.0, 2.0f, 0.7f, 0.0f, nullptr, false);
    for (int32_t i = 0; i < 50; i += 5)
    {
        EXPECT_NEAR(destination.GetChannel(0)[i], 2.0 * RampAt(0, i), 1e-5);
        EXPECT_NEAR(destination.GetChannel(1)[i], 2.0 * RampAt(1, i), 1e-5);
        // The third channel starts over with source channel 0, as the source has only two.
        EXPECT_NEAR(destination.GetChannel(2)[i], 2.0 * RampAt(0, i), 1e-5);
    }
}

TEST(ApplyGain, ReplacesOrAdds)
{
    const float source[3] = {1.0f, -2.0f, 4.0f};
    const float gains[3] = {0.5f, 0.25f, 2.0f};
    float destination[3] = {1.0f, 1.0f, 1.0f};
    ApplyGain(destination, source, 3, 2.0f, true);
    // Adding gives 1 + (-2 * 2) = -3.
    EXPECT_EQ(destination[1], -3.0f);
    ApplyGain(destination, source, 3, 2.0f, false);
    EXPECT_EQ(destination[2], 8.0f);
    ApplyGainCurve(destination, source, gains, 3, true);
    // The replaced value 8 from the step before is the base: 8 + 4 * 2 = 16. The order of these
    // calls therefore matters.
    EXPECT_EQ(destination[2], 16.0f);
    ApplyGainCurve(destination, source, gains, 3, false);
    EXPECT_EQ(destination[0], 0.5f);
}
