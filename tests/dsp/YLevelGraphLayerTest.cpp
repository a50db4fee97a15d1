#include "dsp/YLevelGraphLayer.h"

#include "graphics/RecordingDrawer.h"
#include "raster/YDrawerToYBitmap.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// A plot of 200 x 100 pixels; values 0..1 map onto rows 119 (bottom) to 20.
const YRect kPlot{10, 20, 209, 119};
const YColor kStandard{0xC0102030u};

double Row(double value)
{
    return 119.0 - 99.0 * value;
}

// A level graph layer over rings the fixture keeps, mapped onto a plot.
struct LevelGraph
{
    std::vector<float> first, second;
    YLevelGraphLayer layer;

    LevelGraph(std::vector<float> values, std::vector<float> secondValues = {}, const YRect& plot = kPlot)
        : first(std::move(values)), second(std::move(secondValues))
    {
        layer.SetSource(YValueRing{first.data(), int32_t(first.size()), 0});
        if (!second.empty())
        {
            const YValueRing ring{second.data(), int32_t(second.size()), 0};
            layer.SetSecondSource(&ring);
            layer.TwoCurves = true;
        }
        layer.CopyValues();
        layer.UpdateMapping(YGraphView{plot});
    }
};

RecordingDrawer& MakeRecorder(RecordingDrawer& drawer)
{
    drawer.colours[1] = kStandard;
    return drawer;
}

std::vector<float> Values(size_t count, float value)
{
    return std::vector<float>(count, value);
}
} // namespace

// The ring is unrolled oldest first; empty rings give one value 0; a second ring keeps
// its own length.
TEST(YLevelGraphLayer, CopyValuesUnrollsTheRings)
{
    const std::vector<float> ring{1, 2, 3, 4, 5};
    struct Case
    {
        const char* what;
        YValueRing first;
        bool hasSecond;
        YValueRing second;
        std::vector<float> values, secondValues;
    };
    const Case cases[] = {
        {"straight", {ring.data(), 5, 0}, false, {}, {1, 2, 3, 4, 5}, {}},
        {"oldest at 2", {ring.data(), 5, 2}, false, {}, {3, 4, 5, 1, 2}, {}},
        {"oldest at the end", {ring.data(), 5, 4}, false, {}, {5, 1, 2, 3, 4}, {}},
        {"empty ring", {ring.data(), 0, 0}, false, {}, {0}, {}},
        {"no data", {nullptr, 5, 0}, false, {}, {0}, {}},
        {"empty second ring", {ring.data(), 5, 0}, true, {ring.data(), 0, 0}, {1, 2, 3, 4, 5}, {0}},
        {"short second ring", {ring.data(), 5, 1}, true, {ring.data(), 3, 1}, {2, 3, 4, 5, 1}, {2, 3, 1}},
    };
    for (const Case& c : cases)
    {
        YLevelGraphLayer layer;
        layer.SetSource(c.first);
        layer.SetSecondSource(c.hasSecond ? &c.second : nullptr);
        // Stale values of a longer earlier copy must not survive.
        layer.CopyValues();
        const YAlignedBuffer& values = layer.GetValues();
        EXPECT_EQ(std::vector<float>(values.begin(), values.end()), c.values) << c.what;
        const YAlignedBuffer& second = layer.GetSecondValues();
        EXPECT_EQ(std::vector<float>(second.begin(), second.end()), c.secondValues) << c.what;
    }

    // An emptied ring after a full one gives 0, not the old first value.
    std::vector<float> history{7, 8};
    YLevelGraphLayer layer;
    layer.SetSource(YValueRing{history.data(), 2, 0});
    layer.CopyValues();
    layer.SetSource(YValueRing{history.data(), 0, 0});
    layer.CopyValues();
    ASSERT_EQ(layer.GetValues().GetCount(), 1);
    EXPECT_EQ(layer.GetValues()[0], 0.0f);
}

// At most one value per pixel column; fewer values spread over the plot width.
TEST(YLevelGraphLayer, ValuesSpreadOverThePlotWidth)
{
    struct Case
    {
        size_t values;
        int32_t points;
        double step;
    };
    const Case cases[] = {{300, 200, 1.0}, {200, 200, 1.0}, {100, 100, 2.0}, {150, 150, 4.0 / 3.0}, {1, 1, 200.0}};
    for (const Case& c : cases)
    {
        LevelGraph graph(Values(c.values, 0.5f));
        graph.layer.MarkerAlpha = 1.0f;
        RecordingDrawer drawer(300, 200);
        graph.layer.Paint(YGraphView{kPlot}, MakeRecorder(drawer));
        const YPointArray& points = graph.layer.GetPoints();
        ASSERT_EQ(points.GetCount(), c.points) << c.values;
        for (int32_t i = 0; i < c.points; ++i)
        {
            EXPECT_DOUBLE_EQ(points[i].x, 10 + i * c.step) << c.values << " point " << i;
            EXPECT_DOUBLE_EQ(points[i].y, Row(0.5)) << c.values << " point " << i;
        }
        // A dot at each point, rounded to whole pixels, after the clip, area and line.
        ASSERT_EQ(drawer.calls.size(), size_t(3 + c.points + 1)) << c.values;
        for (int32_t i = 0; i < c.points; ++i)
        {
            const std::string dot = RecordingDrawer::Text("FillCircle %ld,70 ", std::lround(10 + i * c.step));
            EXPECT_EQ(drawer.calls[size_t(3 + i)].rfind(dot, 0), 0u) << c.values << " point " << i;
        }
    }

    // 150 values: point 3 lies exactly 4 pixels right of the plot's left edge, and so
    // does its marker (after the clip, the area and the line).
    LevelGraph graph(Values(150, 1.0f));
    graph.layer.MarkerAlpha = 1.0f;
    RecordingDrawer drawer(300, 200);
    graph.layer.Paint(YGraphView{kPlot}, MakeRecorder(drawer));
    EXPECT_EQ(graph.layer.GetPoints()[3].x, 14.0);
    EXPECT_EQ(drawer.calls[3 + 3], "FillCircle 14,20 0 C0102030 1 clip 10,20,209,119");
}

// Values outside the y range are drawn at its edge; markers sit only where the curve
// leaves the baseline, and only with a marker alpha; a marker size of 0 still draws.
TEST(YLevelGraphLayer, PaintsFillLineAndMarkersInsideThePlot)
{
    LevelGraph graph({0.0f, 2.0f, -1.0f, 0.5f, std::nanf("")});
    graph.layer.MarkerAlpha = 1.0f;
    graph.layer.MarkerSize = 0;
    graph.layer.LineWidth = 3;
    RecordingDrawer drawer(300, 200);
    graph.layer.Paint(YGraphView{kPlot}, MakeRecorder(drawer));
    const YPointArray& points = graph.layer.GetPoints();
    ASSERT_EQ(points.GetCount(), 5);
    EXPECT_DOUBLE_EQ(points[1].y, Row(1.0)); // 2 clamped to the maximum
    EXPECT_DOUBLE_EQ(points[2].y, Row(0.0)); // -1 clamped to the minimum
    EXPECT_DOUBLE_EQ(points[4].y, Row(0.0)); // not a number: at the minimum
    EXPECT_EQ(drawer.Take(), (Calls{
                                 "SetClipRect 10,20,209,119",
                                 "PaintHorizontalGraph 5 119 1 offset 0,0",
                                 "PaintHorizontalPolyLine 5 1 offset 0,0",
                                 "FillCircle 50,20 0 C0102030 1 clip 10,20,209,119",
                                 "FillCircle 130,70 0 C0102030 1 clip 10,20,209,119",
                                 "SetClipRect 0,0,299,199",
                             }));

    // The drawer's clip narrows the plot and comes back; without alphas nothing is drawn
    // and no markers are collected.
    graph.layer.FillAlpha = 0.0f;
    graph.layer.LineAlpha = 0.0f;
    graph.layer.MarkerAlpha = 0.0f;
    drawer.clip = YRect{0, 0, 100, 100};
    graph.layer.Paint(YGraphView{kPlot}, drawer);
    EXPECT_EQ(drawer.Take(), (Calls{"SetClipRect 10,20,100,100", "SetClipRect 0,0,100,100"}));

    // A baseline at the top: markers at every point off it, none at the point on it.
    graph.layer.MarkerAlpha = 0.5f;
    graph.layer.ValueOffset = 1.0;
    drawer.clip = YRect{0, 0, 299, 199};
    graph.layer.Paint(YGraphView{kPlot}, drawer);
    EXPECT_EQ(drawer.Take(), (Calls{
                                 "SetClipRect 10,20,209,119",
                                 "FillCircle 10,119 0 60102030 1 clip 10,20,209,119",
                                 "FillCircle 90,119 0 60102030 1 clip 10,20,209,119",
                                 "FillCircle 130,70 0 60102030 1 clip 10,20,209,119",
                                 "FillCircle 170,119 0 60102030 1 clip 10,20,209,119",
                                 "SetClipRect 0,0,299,199",
                             }));
}

// Two curves fill the band between them; the second lies 2 pixels higher. A shorter
// second history gives a shorter second curve instead of reading past its values, and
// the band runs only as far as both curves, while the first line keeps its length.
TEST(YLevelGraphLayer, TwoCurvesFillTheBandBetweenThem)
{
    struct Case
    {
        size_t second;
        int32_t secondPoints;
    };
    for (const Case& c : {Case{5, 5}, Case{2, 2}, Case{9, 5}})
    {
        LevelGraph graph(Values(5, 0.75f), Values(c.second, 0.25f));
        RecordingDrawer drawer(300, 200);
        graph.layer.Paint(YGraphView{kPlot}, MakeRecorder(drawer));
        const YPointArray& lower = graph.layer.GetSecondPoints();
        ASSERT_EQ(lower.GetCount(), c.secondPoints);
        EXPECT_DOUBLE_EQ(lower[0].y, Row(0.25) - 2.0);
        EXPECT_EQ(drawer.Take(), (Calls{
                                     "SetClipRect 10,20,209,119",
                                     RecordingDrawer::Text("PaintHorizontalIntervalGraph %d %d 1 offset 0,0",
                                                           c.secondPoints, c.secondPoints),
                                     "PaintHorizontalPolyLine 5 1 offset 0,0",
                                     RecordingDrawer::Text("PaintHorizontalPolyLine %d 1 offset 0,0", c.secondPoints),
                                     "SetClipRect 0,0,299,199",
                                 }))
            << c.second;
        EXPECT_EQ(graph.layer.GetPoints().GetCount(), 5);
        EXPECT_DOUBLE_EQ(graph.layer.GetPoints()[4].x, 10.0 + 4 * 40.0);
    }
}

// A view or plot without extent, or a clip outside the plot, draws nothing and leaves
// the clip alone.
TEST(YLevelGraphLayer, EmptyViewsAndClipsDrawNothing)
{
    struct Case
    {
        const char* what;
        YGraphView view;
        YRect clip;
    };
    const Case cases[] = {
        {"zoom without span", YGraphView{kPlot, 0.0, 1.0, 0.4, 0.4}, YRect{0, 0, 299, 199}},
        {"plot without width", YGraphView{YRect{10, 20, 10, 119}}, YRect{0, 0, 299, 199}},
        {"plot without height", YGraphView{YRect{10, 20, 209, 20}}, YRect{0, 0, 299, 199}},
        {"clip beside the plot", YGraphView{kPlot}, YRect{250, 0, 299, 199}},
    };
    for (const Case& c : cases)
    {
        LevelGraph graph(Values(50, 0.5f));
        graph.layer.MarkerAlpha = 1.0f;
        graph.layer.UpdateMapping(c.view);
        RecordingDrawer drawer(300, 200);
        drawer.clip = c.clip;
        graph.layer.Paint(c.view, MakeRecorder(drawer));
        EXPECT_TRUE(drawer.calls.empty()) << c.what;
        EXPECT_EQ(drawer.clip, c.clip) << c.what;
    }
}

namespace
{
// Takes the graph calls without recording them, so that only the layer's own work is
// counted.
class SilentDrawer : public RecordingDrawer
{
public:
    int32_t drawn = 0;
    void SetClipRect(YRect rect) override { clip = rect; }
    void PaintHorizontalGraph(YPointArray&, int32_t, const YColorSource&, YBlendMode, YPoint) override { ++drawn; }
    void PaintHorizontalIntervalGraph(YPointArray&, const YPointArray&, YColor, YBlendMode, YPoint) override
    {
        ++drawn;
    }
    void PaintHorizontalPolyLine(const YPointArray&, YLinePaint, YPoint) override { ++drawn; }
    void FillCircle(YPoint, int32_t, YColor, YBlendMode) override { ++drawn; }
};
} // namespace

// Once the arrays have grown, copying the rings and painting allocate nothing, also when
// the history shrinks and grows back within the points' room.
TEST(YLevelGraphLayer, SteadyPaintsAllocateNothing)
{
    std::vector<float> first(300), second(250);
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = float(0.5 + 0.4 * std::sin(double(i) / 9.0));
    for (size_t i = 0; i < second.size(); ++i)
        second[i] = float(0.2 + 0.1 * std::cos(double(i) / 7.0));
    YLevelGraphLayer layer;
    const YValueRing secondRing{second.data(), int32_t(second.size()), 17};
    layer.SetSource(YValueRing{first.data(), int32_t(first.size()), 40});
    layer.SetSecondSource(&secondRing);
    layer.TwoCurves = true;
    layer.MarkerAlpha = 1.0f;
    layer.UpdateMapping(YGraphView{kPlot});
    SilentDrawer drawer;
    drawer.colours[1] = kStandard;
    layer.CopyValues();
    layer.Paint(YGraphView{kPlot}, drawer);
    const YRect narrow{10, 20, 109, 119};
    layer.Paint(YGraphView{narrow}, drawer);

    const int64_t before = CountedAllocations();
    for (int32_t i = 0; i < 3; ++i)
    {
        layer.CopyValues();
        layer.Paint(YGraphView{kPlot}, drawer);
        layer.Paint(YGraphView{narrow}, drawer);
    }
    EXPECT_EQ(CountedAllocations(), before);
    // Four rounds of two paints: the band, two lines and a dot per point.
    EXPECT_EQ(drawer.drawn, 4 * ((3 + 200) + (3 + 100)));
}

namespace
{
// The software drawer with the style answers a painter needs here.
class PictureDrawer : public YDrawerToYBitmap
{
public:
    explicit PictureDrawer(YBitmap* target) : YDrawerToYBitmap(target, nullptr, nullptr) {}
    YColor GetStdColor(int32_t index) override { return index == 1 ? YColor(0xFF40C0FFu) : YColor(0xFFFF8040u); }
    int32_t ScaleX(int32_t value) override { return value; }
};

int32_t Distance(YColor a, YColor b)
{
    return std::max({std::abs(a.GetRed() - b.GetRed()), std::abs(a.GetGreen() - b.GetGreen()),
                     std::abs(a.GetBlue() - b.GetBlue())});
}
} // namespace

// A level graph (area, line and dots) above a band of two value histories, painted by
// the software drawer and written as a picture for a person to look at.
TEST(YLevelGraphLayer, SoftwareDrawerPicture)
{
    YBitmap picture(220, 250);
    PictureDrawer drawer(&picture);
    drawer.FillRectangle(YRect{0, 0, 219, 249}, YColor(0xFF000000u), YBlendMode::Copy);

    std::vector<float> level(50);
    for (size_t i = 0; i < level.size(); ++i)
        level[i] = float(0.5 + 0.4 * std::sin(double(i) / 5.0));
    LevelGraph top(level);
    top.layer.MarkerAlpha = 1.0f;
    top.layer.MarkerSize = 2;
    top.layer.LineWidth = 2;
    top.layer.Paint(YGraphView{kPlot}, drawer);

    const YRect bandPlot{10, 140, 209, 239};
    std::vector<float> upper(200), lower(200);
    for (size_t i = 0; i < upper.size(); ++i)
    {
        upper[i] = float(0.75 + 0.2 * std::sin(double(i) / 15.0));
        lower[i] = float(0.3 + 0.1 * std::cos(double(i) / 11.0));
    }
    LevelGraph band(upper, lower, bandPlot);
    band.layer.SetColorIndex(2);
    band.layer.Paint(YGraphView{bandPlot}, drawer);

    std::filesystem::create_directories("screenshots");
    picture.SavePNGFile(YString("screenshots/YLevelGraphLayer.png"));

    // The clip is back on the whole picture.
    EXPECT_EQ(drawer.GetClipRect(), (YRect{0, 0, 219, 249}));
    const YColor black(0xFF000000u);
    // Half the colour over black inside the area, black above the curve and outside.
    const YColor halfLevel = YColor::FromRGBA(0x20, 0x60, 0x7F);
    for (int32_t i : {10, 20, 40})
    {
        const int32_t x = 10 + 4 * i;
        const double y = Row(level[size_t(i)]);
        EXPECT_LE(Distance(picture.GetPixel(x, 110), halfLevel), 2) << "column " << x;
        EXPECT_EQ(picture.GetPixel(x, int32_t(y) - 8), black) << "column " << x;
    }
    EXPECT_EQ(picture.GetPixel(5, 100), black);
    EXPECT_EQ(picture.GetPixel(215, 100), black);
    // The band: filled between the curves, black below the lower one.
    const YColor halfBand = YColor::FromRGBA(0x7F, 0x40, 0x20);
    for (int32_t i : {30, 100, 170})
    {
        const int32_t x = 10 + i;
        const double middle = (Row(upper[size_t(i)]) + Row(lower[size_t(i)])) / 2 + 120.0 - 1.0;
        EXPECT_LE(Distance(picture.GetPixel(x, int32_t(middle)), halfBand), 2) << "column " << x;
        EXPECT_EQ(picture.GetPixel(x, 238), black) << "column " << x;
    }
}
