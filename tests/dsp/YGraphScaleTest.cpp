/*
 * Checks label scales from two sides: the list of labels a fill leaves in a scale, and the layout
 * PaintLabels makes of it for an axis and a view. A range is set first, by constructor or setter,
 * and replaces the labels before it; each label then has a text, a position from 0 to 1 along the
 * full range and a detail, where 0 is the coarsest. Layout turns positions into pixels for the
 * part between start and end, and decides which labels keep a text and which become ticks. The
 * helpers flatten labels and layouts to strings, so one comparison covers content and order.
 */
#include "dsp/YGraphScale.h"
#include "dsp/YMeterScales.h"
#include "dsp/YTableScale.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
std::string Text(YGraphScale& scale, int32_t index)
{
    return scale.GetLabel(index).Text.ToUtf8();
}

// The label texts a layout places, joined by spaces.
std::string Placed(const YScaleLabelLayout& layout)
{
    std::string joined;
    for (const YPlacedLabel& label : layout.Labels)
        joined += (joined.empty() ? "" : " ") + label.Text.ToUtf8();
    return joined;
}

// The drawer is dropped on return, so a test sees just the layout and, through worth, what
// PaintLabels returned. The 4 in the options is the gap in pixels that the thinning test counts
// on.
YScaleLabelLayout Lay(YLabelScale& scale, YRect axis, int32_t orientation, double start = 0.0, double end = 1.0,
                      bool* worth = nullptr)
{
    RecordingDrawer drawer;
    YScaleLabelLayout layout;
    const bool result = scale.PaintLabels(drawer, axis, orientation, layout, YScaleLabelOptions{4, false}, start, end, 3);
    if (worth)
        *worth = result;
    return layout;
}
} // namespace

TEST(YGraphScale, SubStepsDivideTheMajorStep)
{
    // In each row every finer step divides the one before it: 180 gives 60, 10 and 2. A step may
    // go straight to 1, as 7 does, or stay whole, as 11 does. Zero and negative steps give 1
    // throughout, so a caller can divide by the results.
    const struct
    {
        int32_t step, s1, s2, s3;
    } cases[] = {{40, 8, 1, 1},   {30, 6, 1, 1},    {15, 3, 1, 1},    {200, 40, 8, 1}, {1000, 200, 40, 8},
                 {7, 1, 1, 1},    {11, 11, 11, 11}, {12, 2, 1, 1},    {25, 5, 1, 1},   {50, 10, 2, 1},
                 {60, 20, 5, 1},  {180, 60, 10, 2}, {500, 100, 20, 4}, {0, 1, 1, 1},   {-40, 1, 1, 1}};
    for (const auto& c : cases)
    {
        // No row expects 0, so an output left unwritten fails.
        int32_t s1 = 0, s2 = 0, s3 = 0;
        YGraphScale::GetSubSteps(c.step, s1, s2, s3);
        EXPECT_EQ(std::to_string(s1) + "," + std::to_string(s2) + "," + std::to_string(s3),
                  std::to_string(c.s1) + "," + std::to_string(c.s2) + "," + std::to_string(c.s3))
            << c.step;
    }
}

TEST(YGraphScale, LinearRangeLabelsEveryFinestStep)
{
    YGraphScale scale(-48.0, 48.0, 6, YString("dB"));
    // The finest step is 1 dB: 96 steps and both ends make 97 labels.
    ASSERT_EQ(scale.GetLabelCount(), 97);
    EXPECT_EQ(Text(scale, 0), "-48 dB");
    EXPECT_EQ(Text(scale, 96), "48 dB");
    for (int32_t i = 0; i < 97; ++i)
    {
        const YScaleLabel label = scale.GetLabel(i);
        // i - 48 is the label's value in dB. Multiples of 6 leave remainder 0 below zero as well,
        // so -48, 0 and 48 all have detail 0.
        EXPECT_EQ(label.Detail, (i - 48) % 6 == 0 ? 0 : 1) << i;
        EXPECT_DOUBLE_EQ(label.Position, i / 96.0);
    }
    // -50 is no multiple of 4, so the first label is -48. Its position still counts from the start
    // of the range: 2 of 60.
    scale.SetLinearRange(-50.0, 10.0, 4, YString());
    EXPECT_EQ(Text(scale, 0), "-48");
    EXPECT_DOUBLE_EQ(scale.GetLabel(0).Position, 2.0 / 60.0);
    // Here index i holds the value i + 1. Detail 0 falls on multiples of 4 counted from zero;
    // counted from the start it would fall on 5, which is expected to be finer.
    scale.SetLinearRange(1.0, 9.0, 4, YString());
    EXPECT_EQ(Text(scale, 0), "1");
    EXPECT_EQ(scale.GetLabel(3).Detail, 0); // 4
    EXPECT_EQ(scale.GetLabel(4).Detail, 1); // 5
}

TEST(YGraphScale, FillersRefuseEmptyRangesAndSteps)
{
    YGraphScale scale(0.0, 1.0, 1, YString());
    ASSERT_GT(scale.GetLabelCount(), 0);
    // Static storage lets the lambdas below use it without a capture, and a capture would stop
    // them converting to function pointers.
    static constexpr double inf = std::numeric_limits<double>::infinity();
    // The plus turns each lambda into a plain function pointer. Without it every element has its
    // own type and the list's type can't be deduced.
    const auto fills = {
        +[](YGraphScale& s) { s.SetLinearRange(5.0, 5.0, 1, YString()); },
        +[](YGraphScale& s) { s.SetLinearRange(0.0, 10.0, 0, YString()); },
        +[](YGraphScale& s) { s.SetLinearRange(-10.0, 10.0, -3, YString()); },
        +[](YGraphScale& s) { s.SetPercentRange(0, 100, 0); },
        +[](YGraphScale& s) { s.SetIntegerRange(10, 0, 1); },
        +[](YGraphScale& s) { s.SetTimeRange(0.0, 2.0, 0.0); },
        +[](YGraphScale& s) { s.SetTimeRange(0.0, 2.0001, -0.1); },
        +[](YGraphScale& s) { s.SetTimeRange(0.0, 2.0001, 0.0); },
        +[](YGraphScale& s) { s.SetTimeRange(0.0, inf, 0.1); },
        +[](YGraphScale& s) { s.SetTimeRange(0.0, 1.0, 0.1, 0.0); },
    };
    int32_t index = 0;
    for (const auto& fill : fills)
    {
        // Refilled before each case, so a count of 0 shows that the refused fill emptied the scale
        // and didn't just leave it as it was.
        scale.SetIntegerRange(0, 4, 1);
        fill(scale);
        EXPECT_EQ(scale.GetLabelCount(), 0) << index++;
    }
    // Starts as the opposite of the expected result. The scale is still empty from the last
    // refused fill.
    bool worth = true;
    const YScaleLabelLayout layout = Lay(scale, YRect{0, 0, 100, 10}, 1, 0.0, 1.0, &worth);
    EXPECT_FALSE(worth);
    EXPECT_TRUE(layout.Labels.empty());
}

TEST(YGraphScale, StepAndPercentRanges)
{
    YGraphScale scale;
    // Nine labels span eight steps, so positions divide by 8: value 8, at index 7, lies at 7 / 8,
    // and index 8 closes the axis at exactly 1.0.
    scale.SetStepRange(1, 9, 1);
    ASSERT_EQ(scale.GetLabelCount(), 9);
    EXPECT_EQ(Text(scale, 0), "1");
    EXPECT_EQ(Text(scale, 7), "8");
    EXPECT_DOUBLE_EQ(scale.GetLabel(7).Position, 7.0 / 8.0);
    EXPECT_EQ(Text(scale, 8), "");
    EXPECT_EQ(scale.GetLabel(8).Position, 1.0);
    scale.SetPercentRange(-100, 100, 20);
    EXPECT_EQ(Text(scale, 0), "-100%");
    EXPECT_EQ(Text(scale, scale.GetLabelCount() - 1), "100%");
}

TEST(YGraphScale, TimeRanges)
{
    YGraphScale scale;
    // A step of 500 ms divides into 100, 20 and 4, as in the sub-step table. 2500 / 4 is 625
    // steps, hence 626 labels, and the label at 4 ms has the finest detail, 3.
    scale.SetTimeRange(0.0, 2.5, 0.5);
    ASSERT_EQ(scale.GetLabelCount(), 626);
    std::string coarse;
    for (int32_t i = 0; i < scale.GetLabelCount(); ++i)
        if (scale.GetLabel(i).Detail == 0)
            coarse += Text(scale, i) + "|";
    EXPECT_EQ(coarse, "0 s|500ms|1 s|1500ms|2 s|2500ms|");
    EXPECT_EQ(Text(scale, 1), "4ms");
    EXPECT_EQ(scale.GetLabel(1).Detail, 3);

    // With this longer step the finest label is 20 ms, and fractions are written in seconds with a
    // comma and no unit.
    scale.SetTimeRange(0.0, 20.0, 2.5);
    EXPECT_EQ(Text(scale, 1), "0,02");
    std::string marks;
    for (int32_t i = 0; i < scale.GetLabelCount(); ++i)
        if (scale.GetLabel(i).Detail == 0 && marks.size() < 12)
            marks += Text(scale, i) + "|";
    EXPECT_EQ(marks, "0 s|2,5|5 s|");

    // The end is off the millisecond grid, and labels fall on the 100 ms step alone: 30 whole
    // steps fit, plus the start.
    scale.SetTimeRange(0.0, 3.0004, 0.1);
    ASSERT_EQ(scale.GetLabelCount(), 31);
    EXPECT_EQ(Text(scale, 1), "100ms");
    EXPECT_EQ(Text(scale, 10), "1 s");
    EXPECT_EQ(Text(scale, 11), "1100ms");
}

// 17 labels two pixels apart with no text extent: every second one keeps the gap of 4
// to its placed neighbours, the others become ticks; the last is always placed.
TEST(YGraphScale, LayoutThinsLabelsByTheGap)
{
    YGraphScale scale;
    scale.SetIntegerRange(0, 16, 1);
    const YScaleLabelLayout layout = Lay(scale, YRect{0, 50, 32, 60}, 1);
    EXPECT_EQ(Placed(layout), "0 2 4 6 8 10 12 14 16");
    ASSERT_EQ(layout.Ticks.size(), 8u);
    EXPECT_EQ(layout.Ticks[0].Pixel, 2.0);
    EXPECT_EQ(layout.Ticks[0].Position, 1.0 / 16.0);
    // The box takes top and bottom from the axis. With no text extent its right edge lies one
    // before its left, 3 against 4.
    EXPECT_EQ(layout.Labels[1].Box, (YRect{4, 50, 3, 60}));

    // Orientation 2 runs upwards: value 0 sits at the bottom, 42, value 16 at the top, 10, and the
    // first tick 2 pixels above the bottom.
    const YScaleLabelLayout vertical = Lay(scale, YRect{0, 10, 20, 42}, 2);
    EXPECT_EQ(Placed(vertical), "0 2 4 6 8 10 12 14 16");
    EXPECT_EQ(vertical.Labels.front().Pixel, 42.0);
    EXPECT_EQ(vertical.Labels.back().Pixel, 10.0);
    EXPECT_EQ(vertical.Ticks[0].Pixel, 40.0);
}

TEST(YGraphScale, LayoutFollowsTheZoomLevel)
{
    YGraphScale scale(-48.0, 48.0, 6, YString("dB"));
    // Unzoomed: the multiples of 6 get texts, the rest are ticks.
    const YScaleLabelLayout whole = Lay(scale, YRect{0, 0, 960, 10}, 1);
    // 96 / 6 + 1 gives 17 texts; the other 80 of the 97 labels are ticks.
    EXPECT_EQ(whole.Labels.size(), 17u);
    EXPECT_EQ(whole.Ticks.size(), 80u);
    // Span 0.5 is level 1: the finer labels get texts where they fit, only in view (-24 dB
    // at the left edge has an empty text span just before the axis, so it is not in view).
    bool worth = false;
    const YScaleLabelLayout zoomed = Lay(scale, YRect{0, 0, 960, 10}, 1, 0.25, 0.75, &worth);
    EXPECT_TRUE(worth);
    // The view covers -24 to 24 dB at 20 pixels per dB. The 2 are the scale's first and last
    // labels, placed even out of view; the 48 are -23 to 24.
    EXPECT_EQ(zoomed.Labels.size(), 2u + 48u) << Placed(zoomed);
    EXPECT_EQ(Placed(zoomed).substr(0, 20), "-48 dB -23 dB -22 dB");
    EXPECT_TRUE(zoomed.Ticks.empty());
    // A narrow view with few labels in it is not worth drawing.
    YGraphScale sparse;
    sparse.SetIntegerRange(0, 16, 1);
    // The view ends at value 1.6, so of the 17 labels just 0 and 1 lie inside. worth was true from
    // the call before.
    Lay(sparse, YRect{0, 0, 32, 10}, 1, 0.0, 0.1, &worth);
    EXPECT_FALSE(worth);
    // One label: placed, no ticks.
    YGraphScale single;
    // Equal start and end, which empties a linear range, is a valid step range of one label.
    single.SetStepRange(0, 0, 1);
    const YScaleLabelLayout one = Lay(single, YRect{0, 0, 32, 10}, 1);
    EXPECT_EQ(one.Labels.size(), 1u);
    EXPECT_TRUE(one.Ticks.empty());
}

TEST(YGraphScale, StockValueTexts)
{
    EXPECT_EQ(PercentValueText(0.5).ToUtf8(), "50.0%");
    EXPECT_EQ(PercentValueText(0.005).ToUtf8(), "0.50%");
    EXPECT_EQ(DecibelValueText(3.0).ToUtf8(), "+3.00 dB");
    EXPECT_EQ(DecibelValueText(-6.0).ToUtf8(), "-6.00 dB");
    EXPECT_EQ(DecibelValueText(0.0).ToUtf8(), "0.00 dB");
    EXPECT_EQ(FormatValueTwoDecimals(0.25).ToUtf8(), "0.25");
    EXPECT_EQ(FormatValueTwoDecimals(-1.0).ToUtf8(), "-1.00");
    // 0.125 lies exactly between 0.12 and 0.13, so just the length is checked and either rounding
    // passes.
    EXPECT_EQ(FormatValueTwoDecimals(0.125).ToUtf8().size(), 4u);
}

TEST(YTableScale, FrequencyScale)
{
    YTableScale scale(20, 20000);
    ASSERT_EQ(scale.GetLabelCount(), 57);
    EXPECT_EQ(Text(scale, 0), "20");
    EXPECT_EQ(scale.GetLabel(0).Position, 0.0);
    EXPECT_EQ(Text(scale, 56), "20k");
    EXPECT_DOUBLE_EQ(scale.GetLabel(56).Position, 1.0);
    EXPECT_EQ(Text(scale, 1), "25");
    EXPECT_EQ(scale.GetLabel(1).Detail, 2);
    // Labels come from fixed entries, not from the range's ends: 15k is the last one up to 16000
    // and so lies short of 1.0.
    YTableScale narrow(25, 16000);
    EXPECT_EQ(Text(narrow, 0), "25");
    EXPECT_EQ(Text(narrow, narrow.GetLabelCount() - 1), "15k");
    EXPECT_LT(narrow.GetLabel(narrow.GetLabelCount() - 1).Position, 1.0);
    EXPECT_EQ(YTableScale(30000, 40000).GetLabelCount(), 0);
    // A start of 0 gives no labels, although 20 and 25 would lie within the range.
    EXPECT_EQ(YTableScale(0, 100).GetLabelCount(), 0);
}

TEST(YTableScale, DecibelAndBarScales)
{
    // The first label is silence, then one per dB from -120, so index i holds i - 121. The
    // position is 10 to the power (dB - top) / 40: -120 dB gives 0.001.
    YTableScale root(YTableScale::Decibels{0});
    ASSERT_EQ(root.GetLabelCount(), 122);
    EXPECT_EQ(Text(root, 0), "silence");
    EXPECT_EQ(Text(root, 1), "-120 dB");
    EXPECT_NEAR(root.GetLabel(1).Position, 0.001, 1e-12);
    YTableScale top6(YTableScale::Decibels{6});
    EXPECT_EQ(Text(top6, top6.GetLabelCount() - 1), "6 dB");
    EXPECT_DOUBLE_EQ(top6.GetLabel(top6.GetLabelCount() - 1).Position, 1.0);
    EXPECT_NEAR(top6.GetLabel(121).Position, std::pow(10.0, -6.0 / 40.0), 1e-12); // 0 dB

    YTableScale amplitude(YTableScale::AmplitudeDecibels{0});
    // These labels start at -90 dB after the first, so 84 further on is -6 dB. The position is the
    // plain amplitude, 10 to the power -6 / 20, about 0.501.
    const YScaleLabel minus6 = amplitude.GetLabel(1 + 84), minus30 = amplitude.GetLabel(1 + 60);
    EXPECT_EQ(minus6.Text.ToUtf8(), "-6 dB");
    EXPECT_NEAR(minus6.Position, 0.501, 1e-3);
    EXPECT_EQ(minus6.Detail, 0);
    EXPECT_EQ(minus30.Detail, 1);
    EXPECT_EQ(amplitude.GetLabel(1).Detail, 3);

    YTableScale bars(YTableScale::Bars{});
    // Four bars of four beats and the closing end. Index 6 is bar 2, beat 3, at 6 / 16.
    ASSERT_EQ(bars.GetLabelCount(), 17);
    EXPECT_EQ(Text(bars, 4), "2");
    EXPECT_EQ(bars.GetLabel(4).Position, 0.25);
    EXPECT_EQ(Text(bars, 6), "2.3");
    EXPECT_EQ(bars.GetLabel(6).Position, 0.375);
    EXPECT_EQ(Text(bars, 16), "");
}

TEST(YMeterScales, TheSelectedTypeAnswers)
{
    YMeterScales scales;
    // Types without a scale lay out nothing and report false.
    for (const int32_t type : {0, 10, -1})
    {
        scales.SetType(type);
        bool worth = true;
        EXPECT_TRUE(Lay(scales, YRect{0, 0, 960, 10}, 1, 0.0, 1.0, &worth).Labels.empty());
        EXPECT_FALSE(worth);
    }
    EXPECT_EQ(scales.GetScale(0), nullptr);
    scales.SetType(4);
    const YScaleLabelLayout layout = Lay(scales, YRect{0, 0, 960, 10}, 1);
    EXPECT_EQ(Placed(layout).substr(0, 13), "-48 dB -42 dB");
    EXPECT_EQ(layout.Ticks.size(), 80u);
    // GetScale reaches the other scales while type 4 stays selected.
    EXPECT_EQ(scales.GetScale(1)->GetLabelCount(), 101);
    EXPECT_EQ(scales.GetScale(3)->GetLabelCount(), 122);
    EXPECT_EQ(scales.GetScale(9)->GetLabelCount(), 82);
}

// A view zoomed to almost nothing (a damaged stored view) puts the labels billions of
// pixels away: their pixels stay integers and the layout still completes.
TEST(YGraphScale, LayoutOfAViewOfAlmostNoWidth)
{
    YGraphScale scale(-48.0, 48.0, 6, YString("dB"));
    bool worth = true;
    // 100 pixels show 1e-10 of the range, so the ends would lie 5e11 pixels away. They are held at
    // 1e9, which still fits a 32-bit integer.
    const YScaleLabelLayout layout = Lay(scale, YRect{0, 0, 100, 10}, 1, 0.5, 0.5 + 1e-10, &worth);
    ASSERT_EQ(layout.Labels.size(), 2u);
    EXPECT_EQ(layout.Labels[0].Pixel, -1e9);
    EXPECT_EQ(layout.Labels[1].Pixel, 1e9);
    EXPECT_FALSE(worth);
}
