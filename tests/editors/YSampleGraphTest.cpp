// The sample layer: defaults, the time window, the cached picture, channels and colours,
// the length label and the spectrogram on the task queue.
#include "editors/YSampleGraph.h"

#include "core/YTaskQueue.h"
#include "data/YSampleBuffer.h"
#include "dsp/YGraphLayerOwner.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YColorHSV.h"
#include "support/PixelCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace
{
// A plot of 100 x 101 pixels: with the bipolar wave, value 0 lies on row 50.
const YRect kPlot{10, 20, 109, 120};
const YGraphView kView{kPlot};
constexpr YColor kStandard{0xFF3080C0u};

struct NoEditor : YGraphLayerOwner
{
    void AddGraph(YGraphLayer*) override {}
};

struct SampleGraphTest : ::testing::Test
{
    YSampleBuffer sample;
    YSampleGraph graph;
    RecordingDrawer drawer;
    NoEditor editor;

    SampleGraphTest() { drawer.colours[1] = kStandard; }

    // Channels of constant values, then a sample layer showing them.
    void Fill(std::initializer_list<float> levels, int32_t frames = 1000, double rate = 48000.0)
    {
        sample.Allocate(int32_t(levels.size()), frames);
        sample.SetSampleRate(rate);
        int32_t c = 0;
        for (float level : levels)
        {
            for (int32_t i = 0; i < frames; ++i)
                sample.GetChannel(c)[i] = level;
            ++c;
        }
        graph.SetSample(&sample);
    }
    // The distinct opaque colours of the picture's rows, top to bottom.
    std::set<int32_t> RowsOf(YColor colour) const
    {
        std::set<int32_t> rows;
        const YBitmap& b = graph.GetBitmap();
        for (int32_t y = 0; y < b.GetHeight(); ++y)
            for (int32_t x = 0; x < b.GetWidth(); ++x)
                if ((b.GetPixel(x, y).value & 0x00FFFFFFu) == (colour.value & 0x00FFFFFFu) && b.GetPixel(x, y).GetAlpha())
                    rows.insert(y);
        return rows;
    }
    YColor Hsv(uint8_t hue, uint8_t saturation, uint8_t value) const
    {
        YColor c(0xFF000000u);
        HSVToRGB(c, hue, saturation, value);
        return c;
    }
};
} // namespace

TEST_F(SampleGraphTest, StartsWithTheLayerDefaults)
{
    EXPECT_EQ(graph.GetFlags(), 0x73);
    EXPECT_EQ(graph.GetColorIndex(), 1);
    EXPECT_FLOAT_EQ(graph.GetAlphaFactor(), 0.75f);
    EXPECT_EQ(graph.renderFlags, YSampleGraph::NeedsRender);
    EXPECT_EQ(graph.channel, -1);
    EXPECT_EQ(graph.fontIndex, 4);
    EXPECT_TRUE(graph.GetBitmap().IsEmpty());
}

TEST(YSampleGraph, TimeWindowCoversTheViewWithinTheFrames)
{
    const struct
    {
        int32_t length;
        double start, end;
        int32_t first, last;
    } cases[] = {{1000, 0.0, 0.5, 0, 500}, {1000, 0.0, 1.0, 0, 999}, {1000, 0.25, 0.7505, 250, 750},
                 {1000, -0.5, 3.0, 0, 999}, {1, 0.0, 1.0, 0, 0},   {1000, std::nan(""), 0.5, 0, 500}};
    for (const auto& c : cases)
    {
        int32_t first = -7, last = -7;
        YSampleGraph::GetTimeWindow(c.length, c.start, c.end, first, last);
        EXPECT_EQ(first, c.first) << c.length << " " << c.start;
        EXPECT_EQ(last, c.last) << c.length << " " << c.end;
    }
}

TEST(YSampleGraph, LengthLabelReadsSecondsAndMilliseconds)
{
    const struct
    {
        int32_t frames;
        double rate;
        const char* text;
    } cases[] = {{2880000, 48000.0, "60.000"}, {1, 48000.0, "0.000"},      {12345, 1000.0, "12.345"},
                 {48, 48000.0, "0.001"},       {std::numeric_limits<int32_t>::max(), 8000.0, "268435.456"}};
    for (const auto& c : cases)
        EXPECT_EQ(YSampleGraph::FormatLength(c.frames, c.rate).ToUtf8(), c.text);
    // An absurdly small rate saturates instead of overflowing.
    EXPECT_FALSE(YSampleGraph::FormatLength(std::numeric_limits<int32_t>::max(), 1e-300).IsEmpty());
}

TEST_F(SampleGraphTest, PaintsNothingWithoutAUsableSampleOrPlot)
{
    graph.Paint(kView, drawer);
    EXPECT_TRUE(drawer.Take().empty());

    const struct
    {
        int32_t frames;
        double rate;
        int32_t channel;
        YRect plot;
    } cases[] = {{0, 48000.0, -1, kPlot},          {1000, 0.0, -1, kPlot}, {1000, -44100.0, -1, kPlot},
                 {1000, std::nan(""), -1, kPlot},   {1000, 48000.0, 2, kPlot}, {1000, 48000.0, 5, kPlot},
                 {1000, 48000.0, -1, {10, 20, 5, 120}}, {1000, 48000.0, -1, {10, 20, 109, 10}}};
    for (const auto& c : cases)
    {
        if (c.frames > 0)
            Fill({0.5f, -0.5f}, c.frames, c.rate);
        else
        {
            sample.Allocate(2, 0);
            graph.SetSample(&sample);
        }
        graph.channel = c.channel;
        for (uint8_t kind : {uint8_t(0), uint8_t(YSampleGraph::Spectrogram)})
        {
            graph.renderFlags = uint8_t(YSampleGraph::NeedsRender | YSampleGraph::ShowLength | kind);
            graph.Paint(YGraphView{c.plot}, drawer);
            EXPECT_TRUE(graph.GetBitmap().IsEmpty()) << c.frames << " " << c.rate << " " << c.channel;
            EXPECT_TRUE(drawer.Take().empty()) << c.frames << " " << c.rate << " " << c.channel;
        }
    }

    // A view that is not finite (a damaged range) draws nothing either.
    Fill({0.5f});
    graph.channel = -1;
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    for (const YGraphView& view : {YGraphView{kPlot, 0.0, 1.0, nan, 1.0}, YGraphView{kPlot, 0.0, inf, 0.0, 1.0},
                                   YGraphView{kPlot, nan, 1.0, 0.0, 1.0}, YGraphView{kPlot, 0.0, 1.0, 0.0, -inf}})
        for (uint8_t kind : {uint8_t(0), uint8_t(YSampleGraph::Spectrogram)})
        {
            graph.renderFlags = uint8_t(YSampleGraph::NeedsRender | kind);
            graph.Paint(view, drawer);
            EXPECT_TRUE(graph.GetBitmap().IsEmpty());
            EXPECT_TRUE(drawer.Take().empty());
        }
}

TEST_F(SampleGraphTest, StretchesThePictureAtThreeQuartersOpacityWithTheLengthLabel)
{
    YFont font;
    drawer.font = &font;
    Fill({0.5f}, 2880000);
    graph.renderFlags |= YSampleGraph::ShowLength;
    graph.Paint(kView, drawer);
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "StretchBlt 10,20,109,120 0,0,99,100 191 1");
    EXPECT_EQ(calls[1], "AlignedTextOut 10,20,109,120 60.000 2 FF3080C0 1");
    EXPECT_EQ(graph.GetBitmap().GetWidth(), 100);
    EXPECT_EQ(graph.GetBitmap().GetHeight(), 101);
    EXPECT_TRUE(graph.GetBitmap().IsChanged());
}

// Even channels in the first colour, odd ones in the second; a chosen channel alone, in the
// first colour.
TEST_F(SampleGraphTest, ChannelsTakeTheirColours)
{
    uint8_t h = 0, s = 0, v = 0;
    RGBToHSV(kStandard, h, s, v);
    const YColor red = Hsv(0, 255, v), green = Hsv(96, 255, v);
    Fill({0.5f, -0.5f});
    graph.Paint(kView, drawer);
    const std::set<int32_t> upper = RowsOf(red), lower = RowsOf(green);
    ASSERT_FALSE(upper.empty());
    ASSERT_FALSE(lower.empty());
    EXPECT_LT(*upper.rbegin(), 50);
    EXPECT_GT(*lower.begin(), 50);

    graph.channel = 1;
    graph.OnViewChanged(editor);
    graph.Paint(kView, drawer);
    EXPECT_TRUE(RowsOf(green).empty());
    const std::set<int32_t> second = RowsOf(red);
    ASSERT_FALSE(second.empty());
    // The same rows as the odd channel before (the middle row, shared then, is its own now).
    EXPECT_GE(*second.begin(), 50);
    EXPECT_EQ(*second.rbegin(), *lower.rbegin());
    for (int32_t row : lower)
        EXPECT_TRUE(second.count(row)) << row;
}

TEST_F(SampleGraphTest, AFixedColourGivesTheSecondChannelAHueFortyStepsOn)
{
    graph.SetFixedColor(YColor::FromRGBA(255, 0, 0, 255));
    Fill({0.5f, -0.5f});
    graph.Paint(kView, drawer);
    const std::set<int32_t> second = RowsOf(Hsv(40, 255, 255));
    ASSERT_FALSE(second.empty());
    EXPECT_GT(*second.begin(), 50);
    EXPECT_LT(*RowsOf(YColor::FromRGBA(255, 0, 0)).rbegin(), 50);
}

// A zoom alone keeps the cached picture; after OnViewChanged the visible part fills it.
TEST_F(SampleGraphTest, RendersAgainOnlyWhenToldOrResized)
{
    Fill({0.5f});
    for (int32_t i = 500; i < 1000; ++i)
        sample.GetChannel(0)[i] = -0.5f;
    graph.Paint(kView, drawer);
    YBitmap whole;
    whole.SetSize(100, 101);
    whole.Assign(graph.GetBitmap());
    ASSERT_FALSE(RowsOf(Hsv(0, 255, 192)).empty());

    const YGraphView zoomed{kPlot, 0.0, 0.25, 0.0, 1.0};
    graph.Paint(zoomed, drawer);
    EXPECT_TRUE(SamePixels(whole, graph.GetBitmap()));

    graph.OnViewChanged(editor);
    graph.Paint(zoomed, drawer);
    EXPECT_FALSE(SamePixels(whole, graph.GetBitmap()));
    // Only the first quarter is visible now: the positive half alone is drawn, over every column.
    const YBitmap& b = graph.GetBitmap();
    for (int32_t x = 0; x < b.GetWidth(); ++x)
    {
        int32_t drawn = 0;
        for (int32_t y = 0; y < b.GetHeight(); ++y)
            if (b.GetPixel(x, y).GetAlpha() != 0)
            {
                EXPECT_LE(y, 50) << x;
                ++drawn;
            }
        EXPECT_GT(drawn, 0) << x;
    }

    // A new plot size renders again by itself.
    const YGraphView wider{YRect{10, 20, 159, 120}, 0.0, 0.25, 0.0, 1.0};
    graph.Paint(wider, drawer);
    EXPECT_EQ(graph.GetBitmap().GetWidth(), 150);
}

namespace
{
int32_t gHardwareThreads = 2;
int32_t HardwareThreads()
{
    return gHardwareThreads;
}

// The spectrogram of a chirp-like mix, painted by a layer whose painter makes
// threads - 1 tasks (at least one) on the given queue.
void PaintSpectrogram(YTaskQueue& queue, int32_t threads, bool vertical, YBitmap& out)
{
    YSampleBuffer sample;
    sample.Allocate(1, 48000);
    sample.SetSampleRate(48000.0);
    for (int32_t i = 0; i < 48000; ++i)
        sample.GetChannel(0)[i] = float(0.5 * std::sin(2 * M_PI * (200.0 + i * 0.05) * i / 48000.0));
    YSampleGraph graph;
    graph.spectrogram.taskQueue = &queue;
    graph.spectrogram.hardwareConcurrency = &HardwareThreads;
    gHardwareThreads = threads;
    graph.renderFlags |= YSampleGraph::Spectrogram | (vertical ? YSampleGraph::Vertical : 0);
    graph.SetSample(&sample);
    RecordingDrawer drawer;
    graph.Paint(YGraphView{YRect{0, 0, 63, 47}, 0.1, 0.9, 0.2, 0.8}, drawer);
    ASSERT_EQ(graph.spectrogram.tasks.size(), size_t(std::max(threads - 1, 1)));
    out.SetSize(graph.GetBitmap().GetWidth(), graph.GetBitmap().GetHeight());
    out.Assign(graph.GetBitmap());
}
} // namespace

TEST(YSampleGraph, SpectrogramPixelsDoNotDependOnTheTaskCount)
{
    YTaskQueue queue;
    for (bool vertical : {false, true})
    {
        YBitmap one, eight;
        PaintSpectrogram(queue, 2, vertical, one);
        PaintSpectrogram(queue, 9, vertical, eight);
        ASSERT_EQ(one.GetWidth(), 64);
        ASSERT_EQ(one.GetHeight(), 48);
        EXPECT_TRUE(SamePixels(one, eight)) << vertical;
        int32_t opaque = 0;
        for (int32_t y = 0; y < one.GetHeight(); ++y)
            for (int32_t x = 0; x < one.GetWidth(); ++x)
                opaque += one.GetPixel(x, y).GetAlpha() == 255;
        EXPECT_GT(opaque, 0);
    }
}

// The queue is shared: a layer starts its workers when it has none and leaves a running
// queue's workers alone.
TEST(YSampleGraph, SpectrogramNeverRestartsARunningQueue)
{
    YTaskQueue idle;
    YBitmap picture;
    PaintSpectrogram(idle, 4, false, picture);
    EXPECT_GT(idle.GetThreadCount(), 0);

    YTaskQueue running;
    running.SetThreadCount(1);
    PaintSpectrogram(running, 9, false, picture);
    EXPECT_EQ(running.GetThreadCount(), 1);
}

// Each transfer places a level of -0.5 on its own value axis (101 rows, the top row the
// high end): the row farthest from the axis' zero line is the transferred value's.
TEST_F(SampleGraphTest, WaveModesPlaceTheTransferredValue)
{
    const struct
    {
        int32_t mode;
        double value, low, high;
    } cases[] = {{YSampleGraph::Bipolar, -0.5, -1.0, 1.0},
                 {YSampleGraph::Absolute, 0.5, 0.0, 1.0},
                 {YSampleGraph::Squared, 0.25, 0.0, 1.0},
                 {YSampleGraph::Decibels80, 1.0 + 20.0 * std::log10(0.5) / 80.0, 0.0, 1.0},
                 {YSampleGraph::Decibels120, 1.0 + 20.0 * std::log10(0.5) / 120.0, 0.0, 1.0}};
    for (const auto& c : cases)
    {
        Fill({-0.5f});
        graph.waveMode = c.mode;
        graph.Paint(kView, drawer);
        uint8_t h = 0, s = 0, v = 0;
        RGBToHSV(kStandard, h, s, v);
        const std::set<int32_t> rows = RowsOf(Hsv(0, 255, v));
        ASSERT_FALSE(rows.empty()) << c.mode;
        const double expected = (c.high - c.value) / (c.high - c.low) * 100.0;
        const int32_t zero = int32_t(std::lround(c.high / (c.high - c.low) * 100.0));
        const int32_t far = std::abs(*rows.begin() - zero) > std::abs(*rows.rbegin() - zero) ? *rows.begin()
                                                                                           : *rows.rbegin();
        EXPECT_NEAR(far, expected, 1.5) << c.mode;
    }
}

// A one-pixel time axis shows the column of the first visible frame.
TEST(YSampleGraph, SpectrogramOfOneColumn)
{
    YTaskQueue queue;
    YSampleBuffer sample;
    sample.Allocate(1, 4800);
    sample.SetSampleRate(48000.0);
    for (int32_t i = 0; i < 4800; ++i)
        sample.GetChannel(0)[i] = float(std::sin(2 * M_PI * 1000.0 * i / 48000.0));
    YSampleGraph graph;
    graph.spectrogram.taskQueue = &queue;
    graph.renderFlags |= YSampleGraph::Spectrogram;
    graph.SetSample(&sample);
    RecordingDrawer drawer;
    graph.Paint(YGraphView{YRect{0, 0, 0, 63}}, drawer);
    ASSERT_EQ(graph.GetBitmap().GetWidth(), 1);
    int32_t opaque = 0;
    for (int32_t y = 0; y < 64; ++y)
        opaque += graph.GetBitmap().GetPixel(0, y).GetAlpha() == 255;
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(graph.spectrogram.first, 0);
    EXPECT_EQ(graph.spectrogram.last, 4799);
}
