#include "editors/YBarMeter.h"

#include "controls/YButton.h"
#include "dsp/YLevelBarColors.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"
#include "styles/YStyleMetrics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
constexpr YColor Zone1{0xFF2060E0u};
constexpr YColor Zone2{0xFFE04020u};
constexpr YColor Zone3{0xFF20C040u};

// Opaque zone colours 4 to 6, a transparent colour 1 (no background bar) and the bar
// meter metrics a test sets.
class MeterTestStyle : public YPlainStyle
{
public:
    YColor GetStdColor(int32_t index, YControl*, uint8_t) override
    {
        switch (index)
        {
        case 1: return colour1;
        case 4: return Zone1;
        case 5: return Zone2;
        case 6: return Zone3;
        default: return YColor();
        }
    }
    int32_t GetMetric(int32_t index) override
    {
        switch (index)
        {
        case YStyleMetrics::BarMeterLineSize: return lineSize;
        case YStyleMetrics::BarMeterAlpha: return barAlpha;
        case YStyleMetrics::BarMeterBackgroundAlpha: return backgroundAlpha;
        default: return 0;
        }
    }

    YColor colour1{0x00FFFFFFu};
    int32_t lineSize = 1;
    int32_t barAlpha = 255; // opaque colours stay opaque: ((255 + 1) x 255) >> 8
    int32_t backgroundAlpha = 0;
};

struct BarMeters : ::testing::Test
{
    void Make(int32_t width, int32_t height)
    {
        window.SetStyle(&style);
        meter = new YBarMeter(&window, YString("M"), false, false, 3, 40, 16);
        meter->SetSize(width, height);
        meter->UpdateGeometry();
        picture.SetSize(width, height);
    }
    void Paint()
    {
        picture.Fill(YColor());
        YDrawerToYBitmap drawer(&picture, meter, &style);
        meter->PaintContents(drawer);
    }
    // The pixel's colour without alpha, or 0 where nothing was painted.
    uint32_t At(int32_t x, int32_t y) const
    {
        const YColor c = picture.GetPixel(x, y);
        return c.GetAlpha() ? c.value & 0x00FFFFFFu : 0u;
    }
    static YLevelBarColors TwoZones(double low, double high)
    {
        YLevelBarColors bar;
        bar.ColorIndex1 = 4;
        bar.ColorIndex2 = 5;
        bar.LowSource.Set(low);
        bar.HighSource.Set(high);
        return bar;
    }

    MeterTestStyle style;
    YControl window{nullptr, YString("W")};
    YBarMeter* meter = nullptr;
    YBitmap picture{1, 1};
};

constexpr uint32_t Rgb(YColor c)
{
    return c.value & 0x00FFFFFFu;
}
} // namespace

// A continuous horizontal bar (101 pixels: 100 steps) paints zone 1 up to the threshold
// and zone 2 above it, or only zone 1 when the high end stays below.
TEST_F(BarMeters, TwoZonesSplitAtTheThreshold)
{
    Make(101, 12);
    const struct
    {
        double high;
        int32_t zone1End, zone2End; // last pixel of each zone, -1: none
    } cases[] = {{0.8, 49, 80}, {0.4, 40, -1}, {1.5, 49, 100}};
    for (const auto& c : cases)
    {
        YLevelBarColors bar = TwoZones(0.0, c.high);
        meter->Bars.Free();
        meter->AddBar(bar);
        Paint();
        SCOPED_TRACE(c.high);
        EXPECT_EQ(At(0, 6), Rgb(Zone1));
        EXPECT_EQ(At(c.zone1End, 6), Rgb(Zone1));
        if (c.zone2End >= 0)
        {
            EXPECT_EQ(At(51, 6), Rgb(Zone2));
            EXPECT_EQ(At(c.zone2End, 6), Rgb(Zone2));
        }
        const int32_t end = c.zone2End >= 0 ? c.zone2End : c.zone1End;
        if (end < 100)
            EXPECT_EQ(At(end + 1, 6), 0u);
        EXPECT_EQ(At(10, 0), Rgb(Zone1)); // the full height
        EXPECT_EQ(At(10, 11), Rgb(Zone1));
    }
}

// Orientation 0 lies horizontally only on a control strictly wider than high; a vertical
// bar grows from the bottom.
TEST_F(BarMeters, SquareControlIsVertical)
{
    Make(21, 21);
    YLevelBarColors bar = TwoZones(0.0, 0.25);
    meter->AddBar(bar);
    Paint();
    EXPECT_EQ(At(10, 20), Rgb(Zone1));
    EXPECT_EQ(At(0, 15), Rgb(Zone1)); // the full width, 5 rows up from the bottom row 20
    EXPECT_EQ(At(10, 14), 0u);
    meter->Orientation = 1;
    Paint();
    EXPECT_EQ(At(5, 0), Rgb(Zone1));
    EXPECT_EQ(At(6, 0), 0u);
}

// Nothing for an empty stretch or one wholly below the range; the range bounds apply.
TEST_F(BarMeters, EmptyAndOutOfRangeStretchesPaintNothing)
{
    Make(101, 4);
    meter->RangeMin = 0.5;
    for (const std::array<double, 2> lowHigh : {std::array<double, 2>{0.3, 0.3}, {0.1, 0.4}, {0.7, 0.7}})
    {
        YLevelBarColors bar = TwoZones(lowHigh[0], lowHigh[1]);
        bar.Threshold = 2.0;
        meter->Bars.Free();
        meter->AddBar(bar);
        Paint();
        for (int32_t x = 0; x <= 100; ++x)
            ASSERT_EQ(At(x, 1), 0u) << lowHigh[0] << " " << x;
    }
    // A stretch that starts below the range begins at the bar's start.
    YLevelBarColors bar = TwoZones(0.0, 0.75);
    bar.Threshold = 2.0;
    meter->Bars.Free();
    meter->AddBar(bar);
    Paint();
    EXPECT_EQ(At(0, 1), Rgb(Zone1));
    EXPECT_EQ(At(50, 1), Rgb(Zone1));
    EXPECT_EQ(At(51, 1), 0u);
}

// A disabled bar is neither read nor painted; an override colour with alpha replaces the
// zone colour and weights its alpha; with alpha 0 it is ignored.
TEST_F(BarMeters, DisabledBarsAndOverrideColours)
{
    Make(101, 4);
    YLevelBarColors bar = TwoZones(0.0, 0.3);
    bar.Enabled = false;
    meter->AddBar(bar);
    Paint();
    EXPECT_EQ(At(10, 1), 0u);
    EXPECT_EQ(bar.High, 0.0); // not read

    bar.Enabled = true;
    bar.OverrideColor1 = YColor(0x00123456u);
    Paint();
    EXPECT_EQ(At(10, 1), Rgb(Zone1));
    bar.OverrideColor1 = YColor(0xFF123456u);
    Paint();
    EXPECT_EQ(At(10, 1), 0x123456u);
    EXPECT_EQ(picture.GetPixel(10, 1).GetAlpha(), 255);
}

// Three zones: each threshold starts the next colour.
TEST_F(BarMeters, ThreeZonesSplitAtBothThresholds)
{
    Make(101, 4);
    YLevelBarColors3 bar;
    bar.ColorIndex1 = 4;
    bar.ColorIndex2 = 5;
    bar.ColorIndex3 = 6;
    bar.Threshold1 = 0.25;
    bar.Threshold2 = 0.5;
    bar.HighSource.Set(0.9);
    meter->AddBar(bar);
    Paint();
    EXPECT_EQ(At(20, 1), Rgb(Zone1));
    EXPECT_EQ(At(40, 1), Rgb(Zone2));
    EXPECT_EQ(At(70, 1), Rgb(Zone3));
    EXPECT_EQ(At(91, 1), 0u);
}

// Pitch 4: vertical segments of shade, colour, shade rows with one empty row between;
// horizontal ones are 3-pixel gradients with a one-pixel gap.
TEST_F(BarMeters, SegmentsOfPitchFour)
{
    Make(9, 41); // 40 rows: n = 10 segments
    style.lineSize = 4;
    YLevelBarColors bar = TwoZones(0.0, 1.0);
    bar.Threshold = 2.0;
    meter->AddBar(bar);
    Paint();
    // Each channel times (M - 32) / M for the brightest channel M = 0xE0.
    const uint32_t shade = uint32_t(0x20 * 192 / 224) << 16 | uint32_t(0x60 * 192 / 224) << 8 | 192u;
    // The segment at y = 40: rows 38 (shade), 39 (colour), 40 (shade), then 37 empty.
    EXPECT_EQ(At(4, 40), shade);
    EXPECT_EQ(At(4, 39), Rgb(Zone1));
    EXPECT_EQ(At(4, 38), shade);
    EXPECT_EQ(At(4, 37), 0u);
    EXPECT_EQ(At(4, 36), shade);

    Make(41, 9);
    meter->AddBar(bar);
    Paint();
    EXPECT_EQ(At(0, 4), Rgb(Zone1)); // gradient start
    EXPECT_NE(At(2, 4), 0u);
    EXPECT_EQ(At(3, 4), 0u); // gap
    EXPECT_EQ(At(4, 4), Rgb(Zone1));
}

// Without bars only the faint background bar shows, colour 1 at the background alpha;
// an unsegmented bar without "BarMeterAlpha" is drawn at 200/256 of its alpha.
TEST_F(BarMeters, BackgroundAndDefaultAlphas)
{
    Make(101, 4);
    style.colour1 = YColor(0xFFFFFFFFu);
    style.barAlpha = 0;
    const auto paintOnBlack = [this](YBitmap& target, const YColor* reference)
    {
        target.SetSize(101, 4);
        target.Fill(YColor(0xFF000000u));
        YDrawerToYBitmap drawer(&target, meter, &style);
        if (reference)
            drawer.FillRectangle(YRect{0, 0, 100, 3}, *reference, YBlendMode::AlphaBlend);
        else
            meter->PaintContents(drawer);
    };
    // Background: 32 of 256, then the unsegmented bar's 200 of 256 on top.
    const int32_t alpha = ((((255 + 1) * 32) >> 8) + 1) * 200 >> 8;
    const YColor expected(uint32_t(alpha) << 24 | 0xFFFFFFu);
    YBitmap painted(1, 1), reference(1, 1);
    paintOnBlack(painted, nullptr);
    paintOnBlack(reference, &expected);
    ASSERT_NE(reference.GetPixel(0, 1).value, 0xFF000000u);
    for (const int32_t x : {0, 50, 100})
        EXPECT_EQ(painted.GetPixel(x, 1).value, reference.GetPixel(x, 1).value) << x;
    // "BarMeterBackgroundAlpha" replaces the 32.
    style.backgroundAlpha = 128;
    const YColor stronger(uint32_t((((255 + 1) * 128 >> 8) + 1) * 200 >> 8) << 24 | 0xFFFFFFu);
    paintOnBlack(painted, nullptr);
    paintOnBlack(reference, &stronger);
    EXPECT_EQ(painted.GetPixel(50, 1).value, reference.GetPixel(50, 1).value);
}

// The text button beside the bar reports its clicks as the meter's own.
TEST_F(BarMeters, TextButtonForwardsClicks)
{
    window.SetStyle(&style);
    auto* withText = new YBarMeter(&window, YString("T"), true, true, 3, 40, 16);
    ASSERT_NE(withText->GetTextControl(), nullptr);
    EXPECT_EQ(withText->GetTextControl()->GetMinClientWidth(), 40);
    EXPECT_FALSE(withText->HasFlag(YControl::Flag::TabStop));
    struct Counter : YEventSubscriber
    {
        int32_t OnClick(YControlPointArgs&) { return ++clicks; }
        int32_t clicks = 0;
    } counter;
    withText->OnTextClick.Subscribe(&counter, &Counter::OnClick);
    YControlPointArgs click;
    withText->GetTextControl()->OnClick.ExecuteImmediately(click);
    EXPECT_EQ(counter.clicks, 1);
    int32_t w = 0, h = 0;
    withText->GetContentExtent(w, h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
}
