// The waveform painter: mode choice, min/max spans, polylines and the averaging line.
#include "core/YException.h"
#include "data/YSampleBuffer.h"
#include "graphics/YBitmap.h"
#include "graphics/YWaveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const YColor kClear{0x00FFFFFFu};
const YColor kRed{0xFFFF0000u};
const YColor kBlue{0xFF0000FFu};

YBitmap Transparent(int32_t width, int32_t height)
{
    YBitmap bitmap(width, height);
    bitmap.Fill(kClear);
    return bitmap;
}

void Load(YSampleBuffer& buffer, const std::vector<std::vector<float>>& channels)
{
    buffer.Allocate(int32_t(channels.size()), int32_t(channels[0].size()));
    for (size_t c = 0; c < channels.size(); ++c)
        std::copy(channels[c].begin(), channels[c].end(), buffer.GetChannel(int32_t(c)));
}

// The rows of column x that differ from the transparent fill, as first..last (-1 when none).
std::pair<int32_t, int32_t> PaintedRows(const YBitmap& bitmap, int32_t x)
{
    int32_t first = -1, last = -1;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        if (bitmap.GetPixel(x, y) != kClear)
        {
            if (first < 0)
                first = y;
            last = y;
        }
    return {first, last};
}
} // namespace

TEST(YWaveform, ValueScales)
{
    EXPECT_EQ(WaveformValue(-0.25f, 0), -0.25);
    EXPECT_EQ(WaveformValue(-0.25f, 1), 0.25);
    EXPECT_EQ(WaveformValue(-0.5f, 2), 0.25);
    EXPECT_EQ(WaveformValue(0.00005f, 3), 0.0);
    EXPECT_DOUBLE_EQ(WaveformValue(1.0f, 3), 1.0);
    EXPECT_NEAR(WaveformValue(0.01f, 3), 0.5, 1e-6); // -40 of 80 dB
    EXPECT_NEAR(WaveformValue(0.001f, 4), 0.5, 1e-6); // -60 of 120 dB
    EXPECT_EQ(WaveformValue(0.0000009f, 4), 0.0);
    EXPECT_EQ(WaveformValue(-0.75f, 9), -0.75); // unknown scales map like Signed
}

TEST(YWaveform, MinMaxSpansByScaleJoiningAndLimits)
{
    struct Case
    {
        std::vector<float> samples; // all on one column
        int32_t scale;
        double lo, hi;
        int32_t first, last;
    };
    const Case cases[] = {
        {{-0.5f, 0.25f}, 0, -1, 1, 37, 75},  // scale 0: pos(0.25) .. pos(-0.5)
        {{-0.5f, 0.25f}, 1, 0, 1, 50, 99},   // crossing zero under a scale: pos(0.5) .. E - 1
        {{0.25f, 0.375f}, 1, 0, 1, 62, 99},  // the first span reaches 0 (pos(0) = 100, clipped)
        {{3.0f, -3.0f}, 0, -1, 1, 0, 99},    // limited to +-1
        {{0.5f, 0.75f}, 0, -1, 1, 12, 50},   // joined down to 0
        {{-0.75f, -0.25f}, 2, 0, 1, 43, 99}, // mx joined to 0: pos(0) .. pos(0.5625)
    };
    for (const Case& c : cases)
    {
        YSampleBuffer buffer;
        Load(buffer, {c.samples});
        YBitmap bitmap = Transparent(1, 100);
        PaintWaveform(buffer, bitmap, false, 0, int32_t(c.samples.size()) - 1, c.lo, c.hi, kRed, kBlue, c.scale);
        const auto rows = PaintedRows(bitmap, 0);
        EXPECT_EQ(rows, std::make_pair(c.first, c.last)) << c.samples[0] << " scale " << c.scale;
        for (int32_t y = rows.first; y <= rows.second && y >= 0; ++y)
            ASSERT_EQ(bitmap.GetPixel(0, y), kRed);
    }
}

TEST(YWaveform, ChannelsAverageAndAlphaFloor)
{
    YSampleBuffer buffer;
    Load(buffer, {{-1.0f, 1.0f, -1.0f, 1.0f}, {-1.0f, 1.0f, -1.0f, 1.0f}, {-1.0f, 1.0f, -1.0f, 1.0f}});
    YBitmap bitmap = Transparent(2, 8);
    PaintWaveform(buffer, bitmap, false, 0, 3, -1, 1, kRed, kBlue, 0);
    // red, then blue averaged in, then red again: ((0 + 255) >> 1 + 255) >> 1 = 191 etc.
    EXPECT_EQ(bitmap.GetPixel(1, 3), YColor::FromRGBA(191, 0, 63, 255));

    YBitmap faint = Transparent(2, 8);
    PaintWaveform(buffer, faint, false, 0, 3, -1, 1, YColor(0x10FF0000u), YColor(0x10FF0000u), 0);
    for (int32_t y = 0; y < 8; ++y)
        EXPECT_GE(faint.GetPixel(0, y).GetAlpha(), 240);
}

TEST(YWaveform, ModeChoiceAndPolylinePoints)
{
    for (int32_t frames : {400, 401})
    {
        YSampleBuffer buffer;
        Load(buffer, {std::vector<float>(size_t(frames), 0.5f)});
        YBitmap bitmap = Transparent(400, 10);
        bitmap.linePoint = YPoint{-7, -7};
        PaintWaveform(buffer, bitmap, false, 0, frames - 1, -1, 1, kRed, kBlue, 0);
        // The polyline ends at the last sample; the span mode leaves the current point.
        const YPoint last{int32_t(399 * 400.0 * (1.0 / 399)), 2};
        EXPECT_EQ(bitmap.linePoint, frames == 400 ? last : (YPoint{-7, -7})) << frames;
    }

    // Samples 1, -1, 0 over 10 x 10: points (0, 0), (5, 10), (10, 5) after the start (0, 5).
    YSampleBuffer buffer;
    Load(buffer, {{1.0f, -1.0f, 0.0f}});
    YBitmap painted = Transparent(10, 10), expected = Transparent(10, 10);
    PaintWaveform(buffer, painted, false, 0, 2, -1, 1, kRed, kBlue, 0);
    const YWaveformPen pen{kRed, 240};
    expected.DrawWaveformLine(YPoint{0, 5}, YPoint{0, 0}, pen);
    expected.DrawWaveformLine(YPoint{0, 0}, YPoint{5, 10}, pen);
    expected.DrawWaveformLine(YPoint{5, 10}, YPoint{10, 5}, pen);
    for (int32_t i = 0; i < 100; ++i)
        ASSERT_EQ(painted.GetPixels()[i], expected.GetPixels()[i]) << i;
    EXPECT_EQ(painted.linePoint, (YPoint{10, 5}));

    // One frame: a line across the whole time axis; vertical: down the value position.
    YBitmap one = Transparent(6, 4), oneExpected = Transparent(6, 4);
    one.linePoint = YPoint{3, 3};
    PaintWaveform(buffer, one, false, 2, 2, -1, 1, kRed, kBlue, 0);
    oneExpected.DrawWaveformLine(YPoint{0, 2}, YPoint{6, 2}, pen);
    for (int32_t i = 0; i < 24; ++i)
        ASSERT_EQ(one.GetPixels()[i], oneExpected.GetPixels()[i]) << i;
    EXPECT_EQ(one.linePoint, (YPoint{3, 3}));

    // An empty range only resets the current point: (width / 2, height - 1) when vertical.
    one.linePoint = YPoint{0, 0};
    PaintWaveform(buffer, one, true, 2, 1, -1, 1, kRed, kBlue, 0);
    EXPECT_EQ(one.linePoint, (YPoint{3, 3}));
}

TEST(YWaveform, VerticalSpansRunAlongColumnsFromTheBottom)
{
    YSampleBuffer buffer;
    Load(buffer, {{-0.5f, 0.25f, 0.0f, 0.0f}});
    YBitmap bitmap = Transparent(100, 2);
    PaintWaveform(buffer, bitmap, true, 0, 3, -1, 1, kRed, kBlue, 0);
    // The bottom row is the first step; columns pos(0.25) = 37 .. pos(-0.5) = 75.
    for (int32_t x = 0; x < 100; ++x)
        EXPECT_EQ(bitmap.GetPixel(x, 1) == kRed, x >= 37 && x <= 75) << x;
}

TEST(YWaveform, FailuresAndUnsafeRanges)
{
    YSampleBuffer buffer;
    Load(buffer, {{1e30f, -1e30f, NAN, 0.5f}});
    YBitmap empty;
    EXPECT_THROW(PaintWaveform(buffer, empty, false, 0, 3, -1, 1, kRed, kBlue, 0), YException);

    YBitmap bitmap = Transparent(8, 8);
    for (double hi : {-1.0, double(NAN), double(INFINITY)})
        PaintWaveform(buffer, bitmap, false, 0, 3, -1, hi, kRed, kBlue, 0);
    for (int32_t i = 0; i < 64; ++i)
        ASSERT_EQ(bitmap.GetPixels()[i], kClear);

    // A narrow zoom far from the samples, and frames beyond the buffer: no overflow.
    PaintWaveform(buffer, bitmap, false, -5, 90, 0.0, 1e-30, kRed, kBlue, 3);
    PaintWaveform(buffer, bitmap, true, 0, 3, 0.0, 1e-30, kRed, kBlue, 0);
    YBitmap narrow = Transparent(2, 8);
    PaintWaveform(buffer, narrow, false, 0, 3, 0.0, 1e-30, kRed, kBlue, 0);
    SUCCEED();
}

TEST(YWaveformLine, CoverageAcrossTheMinorAxisAndSinglePoints)
{
    YBitmap bitmap = Transparent(6, 4);
    const YWaveformPen pen{YColor(0xFF00FF00u), 240};
    bitmap.DrawWaveformLine(YPoint{4, 2}, YPoint{0, 0}, pen); // ordered by the clipper
    const struct
    {
        int32_t x, y, coverage;
    } expected[] = {{0, 0, 255}, {1, 1, 127}, {1, 0, 128}, {2, 1, 255}, {3, 2, 127}, {3, 1, 128}, {4, 2, 255}};
    int32_t painted = 0;
    for (int32_t i = 0; i < 24; ++i)
        painted += bitmap.GetPixels()[i] != kClear;
    EXPECT_EQ(painted, 7);
    for (auto e : expected)
        EXPECT_EQ(bitmap.GetPixel(e.x, e.y), YColor(0x0000FF00u | uint32_t(e.coverage) << 24)) << e.x << "," << e.y;

    // A point: one pixel at full pen weight; on an opaque pixel, the average and no alpha loss.
    YBitmap dot = Transparent(3, 3);
    dot.GetPixels()[4] = YColor(0xFF0000FFu);
    dot.DrawWaveformLine(YPoint{1, 1}, YPoint{1, 1}, YWaveformPen{YColor(0xFFFF0000u), 240});
    EXPECT_EQ(dot.GetPixel(1, 1), YColor(0xFF7F007Fu));
    int32_t touched = 0;
    for (int32_t i = 0; i < 9; ++i)
        touched += dot.GetPixels()[i] != kClear;
    EXPECT_EQ(touched, 1);

    // A faint pen still lifts alpha to the floor scaled by coverage.
    YBitmap faint = Transparent(3, 1);
    faint.DrawWaveformLine(YPoint{0, 0}, YPoint{2, 0}, YWaveformPen{YColor(0x10FF0000u), 240});
    EXPECT_EQ(faint.GetPixel(1, 0).GetAlpha(), (255 * 241) >> 8);
}
