#include "multiband/analyser/YAnalyzer.h"
#include "multiband/analyser/YAnalyzerCurve.h"

#include "graphics/RecordingDrawer.h"
#include "support/AllocationCounter.h"
#include "graphics/YColorPair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A shown curve whose spectrum is a settable array.
class FixedCurve : public YAnalyzerCurve
{
public:
    FixedCurve() { Visible = true; }
    void GetSpectrum(float*) override {}
    // Sets the display values to the linear amplitudes of the decibel values.
    void SetDecibels(const std::vector<double>& db)
    {
        for (int32_t i = 0; i < Points; ++i)
            GetDisplayValues()[i] = float(std::pow(10.0, db[size_t(i)] / 20.0));
    }
    void SetFlat(double db) { SetDecibels(std::vector<double>(Points, db)); }
};

// The recording drawer that also keeps the point lists and colours of the graph painters.
class GraphDrawer : public RecordingDrawer
{
public:
    GraphDrawer() : RecordingDrawer(240, 140) { colours[1] = YColor(0xFF40C0FFu); }

    std::vector<YPointF> line, fill;
    YLinePaint linePaint;
    int32_t baseline = 0;
    YColor fillBase, fillStart, fillEnd;

    void PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset) override
    {
        RecordingDrawer::PaintHorizontalPolyLine(points, paint, offset);
        line.assign(&points[0], &points[0] + points.GetCount());
        linePaint = paint;
    }
    void PaintHorizontalGraph(YPointArray& points, int32_t base, const YColorSource& source, YBlendMode mode,
                              YPoint offset) override
    {
        RecordingDrawer::PaintHorizontalGraph(points, base, source, mode, offset);
        fill.assign(&points[0], &points[0] + points.GetCount());
        baseline = base;
        source.GetBaseColor(fillBase, 0.0);
        fillStart = source.GetColorAt(0.0);
        fillEnd = source.GetColorAt(1.0);
    }
};

// A plot of 200 x 100 pixels: x 10..209, y 10..109.
constexpr YRect Plot{10, 10, 209, 109};

// The calls of one kind among the recorded ones.
std::vector<std::string> CallsOf(const std::vector<std::string>& calls, const std::string& kind)
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.rfind(kind + " ", 0) == 0)
            found.push_back(call);
    return found;
}
} // namespace

// A flat spectrum at -40 dB lies at level 0.5 of the -80 dB floor: a horizontal outline
// through the middle row, one point per column, over a fill down to the bottom row.
TEST(YAnalyzerCurvePaint, FlatSpectrumDrawsAHorizontalOutlineAndItsFill)
{
    struct Case
    {
        float fillAlpha;
        float lineAlpha;
    };
    for (const Case c : {Case{0.3f, 1.0f}, Case{0.0f, 1.0f}, Case{0.5f, 0.0f}})
    {
        FixedCurve curve;
        curve.FillAlpha = c.fillAlpha;
        curve.LineAlpha = c.lineAlpha;
        curve.SetFlat(-40.0);
        GraphDrawer drawer;
        curve.Paint(YGraphView{Plot}, drawer);

        const bool filled = c.fillAlpha > 0.0f, lined = c.lineAlpha > 0.0f;
        EXPECT_EQ(CallsOf(drawer.calls, "PaintHorizontalGraph").size(), filled ? 1u : 0u) << c.fillAlpha;
        EXPECT_EQ(CallsOf(drawer.calls, "PaintHorizontalPolyLine").size(), lined ? 1u : 0u) << c.lineAlpha;
        const std::vector<YPointF>& points = lined ? drawer.line : drawer.fill;
        ASSERT_EQ(points.size(), 200u);
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_EQ(points[i].x, 10.0 + double(i));
            EXPECT_NEAR(points[i].y, 59.5, 1e-3) << i;
        }
        if (filled)
        {
            EXPECT_EQ(drawer.baseline, 109);
            EXPECT_EQ(drawer.fillBase, YColor(uint32_t(int32_t(255 * c.fillAlpha)) << 24 | 0x40C0FFu));
        }
        if (lined)
        {
            EXPECT_EQ(drawer.linePaint.colour, YColor(0xFF40C0FFu));
            EXPECT_EQ(drawer.linePaint.width, 2);
            EXPECT_EQ(drawer.linePaint.mode, int32_t(YBlendMode::AlphaBlend));
        }
        // The plot's clip comes and goes again.
        EXPECT_EQ(drawer.clip, (YRect{0, 0, 239, 139}));
        EXPECT_EQ(CallsOf(drawer.calls, "SetClipRect").front(), "SetClipRect 10,10,209,109");
    }
}

// Zoomed into the upper half of the frequencies and the middle half of the levels: the
// first column shows the middle point, the last the top one; a rising ramp of levels
// runs from the middle row out of the top.
TEST(YAnalyzerCurvePaint, ZoomedViewMapsTheVisiblePart)
{
    FixedCurve curve;
    std::vector<double> db(YAnalyzerLayer::Points);
    for (size_t i = 0; i < db.size(); ++i)
        db[i] = -80.0 + 80.0 * double(i) / 1023.0;
    curve.SetDecibels(db);
    GraphDrawer drawer;
    YGraphView view{Plot, 0.5, 1.0, 0.25, 0.75};
    curve.Paint(view, drawer);
    ASSERT_EQ(drawer.line.size(), 200u);
    // Level 0.5 at the middle of 0.25..0.75, level 0.75 at the top.
    EXPECT_NEAR(drawer.line.front().y, 59.5, 1.0);
    const double middle = 0.5 + 0.5 * 100.0 / 199.0;
    EXPECT_NEAR(drawer.line[100].y, 109.0 - 99.0 * (middle - 0.25) / 0.5, 1.0);
    EXPECT_NEAR(drawer.line.back().y, 109.0 - 99.0 * (1.0 - 0.25) / 0.5, 1e-3);
    // Without following the zoom the whole curve shows (the lookup still takes the
    // larger neighbour, as the zoom asks).
    curve.LayerFlags = 0;
    curve.SetDecibels(db);
    curve.Paint(view, drawer);
    EXPECT_NEAR(drawer.line.front().y, 109.0 - 99.0 / 1023.0, 1e-3);
    EXPECT_NEAR(drawer.line.back().y, 10.0, 1e-3);
}

// With the rainbow the fill runs through the nine stops from dark red to violet, with
// the alpha of the layer, the rainbow and the fill; bars take the stop colour of their
// place.
TEST(YAnalyzerCurvePaint, RainbowFillAndBars)
{
    FixedCurve curve;
    curve.Rainbow = true;
    curve.RainbowAlpha = 0.5f;
    curve.SetFlat(-20.0);
    GraphDrawer drawer;
    curve.Paint(YGraphView{Plot}, drawer);
    // trunc(255 x 0.5) = 127, then x 0.3.
    EXPECT_EQ(drawer.fillStart, YColor::FromRGBA(80, 0, 0, 38));
    EXPECT_EQ(drawer.fillEnd, YColor::FromRGBA(180, 10, 238, 38));

    const int32_t view = 2;
    curve.ViewType = &view;
    drawer.Take();
    curve.Paint(YGraphView{Plot}, drawer);
    const std::vector<std::string> bars = CallsOf(drawer.calls, "FillRectangleGradient");
    ASSERT_EQ(bars.size(), 10u);
    EXPECT_TRUE(CallsOf(drawer.calls, "PaintHorizontalGraph").empty());
    // The first bar from x 0 to 1/10, from level 0.75 (-20 dB) down to the base; the
    // gradient from the faint to the full stop colour. The second starts 2 pixels on.
    EXPECT_EQ(bars[0], "FillRectangleGradient 10,35,30,109 32500000 7F500000 0 1");
    EXPECT_EQ(bars[1].substr(0, 32), "FillRectangleGradient 32,35,50,1");
    EXPECT_EQ(bars[9].substr(0, 33), "FillRectangleGradient 191,35,209,");
}

// Bars without the rainbow: the faint and the full curve colour, one bar per band.
TEST(YAnalyzerCurvePaint, BarsInTheCurveColour)
{
    FixedCurve curve;
    curve.SetFlat(-40.0);
    const int32_t view = 1;
    curve.ViewType = &view;
    GraphDrawer drawer;
    curve.Paint(YGraphView{Plot}, drawer);
    const std::vector<std::string> bars = CallsOf(drawer.calls, "FillRectangleGradient");
    ASSERT_EQ(bars.size(), 30u);
    // (255 x 100 + 100) / 256 = 100.
    EXPECT_EQ(bars[0].substr(0, 48), "FillRectangleGradient 10,60,17,109 6440C0FF FF40");
    EXPECT_TRUE(CallsOf(drawer.calls, "PaintHorizontalPolyLine").empty());
}

// Nothing at all for an empty plot, a plot outside the clip or a hidden curve.
TEST(YAnalyzerCurvePaint, NothingForAnEmptyAreaOrAHiddenCurve)
{
    FixedCurve curve;
    curve.SetFlat(-10.0);
    GraphDrawer drawer;
    curve.Paint(YGraphView{YRect{10, 10, 9, 109}}, drawer);
    curve.Paint(YGraphView{YRect{300, 10, 400, 109}}, drawer);
    curve.Visible = false;
    curve.Paint(YGraphView{Plot}, drawer);
    EXPECT_TRUE(drawer.calls.empty());
    EXPECT_EQ(drawer.clip, (YRect{0, 0, 239, 139}));
}

// The colour strips of an analyser's curve: one column-wide rectangle per column in the
// map colour of its level, in the curve's row of strips, or (fill form) up to the top at
// half the opacity. A flat -30 dB over the -120 dB floor lies at level 0.75.
TEST(YAnalyzerCurvePaint, ColourStripsOfTheLevels)
{
    YAnalyzer analyzer;
    const YColor* map = analyzer.Settings.Colors;
    struct Case
    {
        int32_t row;
        bool fill;
        YRect first;
    };
    for (const Case c : {Case{0, false, YRect{10, 100, 10, 109}}, Case{1, false, YRect{10, 90, 10, 99}},
                         Case{1, true, YRect{10, 10, 10, 99}}})
    {
        FixedCurve curve;
        curve.Owner = &analyzer;
        curve.ColorValueRow = c.row;
        curve.ShowColorValuesFill = c.fill;
        curve.SetFlat(-30.0);
        GraphDrawer drawer;
        curve.Paint(YGraphView{Plot}, drawer);
        const std::vector<std::string> strips = CallsOf(drawer.calls, "FillRectangle");
        ASSERT_EQ(strips.size(), 200u) << c.row;
        const YColor expected = YAnalyzerCurve::GetColorValueColor(map, 0.75f, 255, c.fill);
        EXPECT_EQ(strips[0], "FillRectangle " + RecordingDrawer::R(c.first) + " " + RecordingDrawer::C(expected) + " 1");
        EXPECT_EQ(strips[199].substr(0, 17), "FillRectangle 209");
        ASSERT_EQ(drawer.line.size(), 200u);
        EXPECT_NEAR(drawer.line[50].y, 109.0 - 99.0 * 0.75, 1e-3);
    }
    // Without either form no strips.
    FixedCurve curve;
    curve.Owner = &analyzer;
    curve.ShowColorValues = false;
    curve.SetFlat(-30.0);
    GraphDrawer drawer;
    curve.Paint(YGraphView{Plot}, drawer);
    EXPECT_TRUE(CallsOf(drawer.calls, "FillRectangle").empty());
}

namespace
{
// Counts the painting calls and keeps nothing, so that it allocates nothing itself.
class CountingDrawer : public RecordingDrawer
{
public:
    int32_t drawn = 0;
    void SetClipRect(YRect rect) override { clip = rect; }
    void FillRectangle(YRect, YColor, YBlendMode) override { ++drawn; }
    void FillRectangleGradient(YRect, YColor, YColor, int32_t, YBlendMode) override { ++drawn; }
    void PaintHorizontalPolyLine(const YPointArray&, YLinePaint, YPoint) override { ++drawn; }
    void PaintHorizontalGraph(YPointArray&, int32_t, const YColorSource&, YBlendMode, YPoint) override { ++drawn; }
};
} // namespace

// After the first paint of an area, painting again allocates nothing: curve, bars and
// strips work in the curve's own arrays.
TEST(YAnalyzerCurvePaint, RepaintAllocatesNothing)
{
    YAnalyzer analyzer;
    FixedCurve curve;
    curve.Owner = &analyzer;
    curve.SetFlat(-30.0);
    int32_t view = 0;
    curve.ViewType = &view;
    CountingDrawer drawer;
    curve.Paint(YGraphView{Plot}, drawer);
    const int64_t before = CountedAllocations();
    for (const int32_t type : {0, 1, 2, 0})
    {
        view = type;
        curve.Paint(YGraphView{Plot}, drawer);
        curve.Paint(YGraphView{YRect{20, 10, 109, 60}}, drawer);
    }
    EXPECT_EQ(CountedAllocations(), before);
    // Continuous: a strip per column, fill and line (200 and 90 columns); 30 and 10 bars.
    EXPECT_EQ(drawer.drawn, 202 + 2 * (202 + 92) + 2 * 30 + 2 * 10);
}
