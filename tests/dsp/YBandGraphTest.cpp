#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "dsp/YBandGraph.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorHSV.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// 100 px per decade from 20 Hz, 2 px per dB with 0 dB at row 48.
const YRect kPlot{0, 0, 300, 96};

YEqualizerBand& AddBand(YBandGraph& graph, double x, double y, bool enabled)
{
    auto band = std::make_unique<YEqualizerBand>();
    band->X = x;
    band->Y = y;
    band->Enabled = enabled;
    graph.Bands.push_back(std::move(band));
    return *graph.Bands.back();
}

// The band colour: the table entry scaled so that its largest channel is the grey of
// the standard colour, with the alpha given.
std::string BandColour(int32_t index, int32_t grey, int32_t alpha)
{
    const YColor t = YBandGraph::GetBandColor(index);
    const int32_t k = std::max({int32_t(t.GetRed()), int32_t(t.GetGreen()), int32_t(t.GetBlue())});
    const YColor c = YColor::FromRGBA(uint8_t(t.GetRed() * grey / k), uint8_t(t.GetGreen() * grey / k),
                                      uint8_t(t.GetBlue() * grey / k), uint8_t(alpha));
    return RecordingDrawer::C(c);
}
} // namespace

TEST(YBandGraph, Texts)
{
    YEqualizerBand band;
    const struct
    {
        double width;
        const char* text;
    } widths[] = {{YEqualizerBand::DefaultWidth, "Q 0.71"}, {0.0, "Q 20.00"}, {1.0, "Q 0.05"}};
    for (const auto& c : widths)
    {
        band.Width = c.width;
        EXPECT_EQ(YBandGraph::FormatWidthText(band).ToUtf8(), c.text);
    }
    band.DynamicGain = 3.5;
    EXPECT_EQ(YBandGraph::FormatDynamicGainText(band).ToUtf8(), "Dynamic gain +3.50 dB");
    band.DynamicGain = -2.0;
    EXPECT_EQ(YBandGraph::FormatDynamicGainText(band).ToUtf8(), "Dynamic gain -2.00 dB");
    for (int32_t type : {6, 7, 11})
        EXPECT_FALSE(YBandGraph::HasWidth(type)) << type;
    EXPECT_TRUE(YBandGraph::HasWidth(YEqualizerBand::Peak));
}

TEST(YBandGraph, ColourTableWrapsRound)
{
    YColor first(0xFF000000u);
    HSVToRGB(first, 192, 255, 120);
    EXPECT_EQ(YBandGraph::GetBandColor(0), first);
    EXPECT_NE(YBandGraph::GetBandColor(1), first);
    for (int32_t i : {10, 20, 250})
        EXPECT_EQ(YBandGraph::GetBandColor(i), YBandGraph::GetBandColor(i % 10)) << i;
}

TEST(YBandGraph, LoadedPointsReplaceAndClamp)
{
    YDataNode node;
    const struct
    {
        double x, y;
        double expectedX, expectedY;
    } points[] = {{9.0, 3.0, 4.301029995663981, 3.0},
                  {NAN, NAN, 1.3010299956639813, 0.0},
                  {-INFINITY, -100.0, 1.3010299956639813, -24.0},
                  {3.0, 100.0, 3.0, 24.0}};
    for (const auto& p : points)
    {
        YDataNode* point = node.AddSubItem(YString("point"));
        point->SetAttribute(YHashedString("X"), YVariant(p.x));
        point->SetAttribute(YHashedString("Y"), YVariant(p.y));
    }
    YBandGraph graph;
    AddBand(graph, 2.0, 0.0, true);
    graph.LoadState(node);
    ASSERT_EQ(graph.Bands.size(), std::size(points));
    for (size_t i = 0; i < std::size(points); ++i)
    {
        EXPECT_EQ(graph.Bands[i]->X.load(), points[i].expectedX) << i;
        EXPECT_EQ(graph.Bands[i]->Y.load(), points[i].expectedY) << i;
    }
    // Saved and loaded again, the bands come back as they are.
    YDataNode saved;
    EXPECT_TRUE(graph.StoreState(saved));
    YBandGraph copy;
    copy.LoadState(saved);
    ASSERT_EQ(copy.Bands.size(), graph.Bands.size());
    for (size_t i = 0; i < copy.Bands.size(); ++i)
    {
        EXPECT_EQ(copy.Bands[i]->X.load(), graph.Bands[i]->X.load()) << i;
        EXPECT_EQ(copy.Bands[i]->Y.load(), graph.Bands[i]->Y.load()) << i;
    }
}

// A stored Q beyond 20 would turn into a wider band again through the fourth power.
TEST(YBandGraph, LoadedQLimitedBeforeMapping)
{
    const struct
    {
        double q, width;
    } cases[] = {{25.0, 0.0}, {20.0, 0.0}, {0.01, 1.0}, {0.7071067811865476, YEqualizerBand::DefaultWidth}};
    for (const auto& c : cases)
    {
        YDataNode node;
        node.AddSubItem(YString("point"))->SetAttribute(YHashedString("q"), YVariant(c.q));
        YBandGraph graph;
        graph.LoadState(node);
        ASSERT_EQ(graph.Bands.size(), 1u);
        EXPECT_NEAR(graph.Bands[0]->Width.load(), c.width, 1e-12) << c.q;
    }
}

// Band 1 (disabled) is drawn first and faint with no lines or handles; band 0 last with
// its guide lines, width handles, selection ring and point.
TEST(YBandGraph, PaintsBandsLastFirst)
{
    YBandGraph graph;
    YEqualizerBand& top = AddBand(graph, 3.0, 12.0, true);
    top.Selected = true;
    AddBand(graph, 2.0, -12.0, false);
    RecordingDrawer drawer(400, 200);
    drawer.colours[1] = YColor(0xFF808080u);
    drawer.metrics[41 & 3] = 255;
    drawer.metrics[42 & 3] = 128;
    graph.Paint(YGraphView{kPlot}, drawer);

    const std::string c0 = BandColour(0, 128, 255), faint = BandColour(1, 128, 50);
    const std::string ring = BandColour(0, 128, 60);
    const std::string line = RecordingDrawer::C(YColor(0x80808080u));
    const std::string clip = " 1 clip 0,0,300,96";
    const std::vector<std::string> expected = {
        "SetClipRect 0,0,300,96",
        "FillCircle 70,72 8 " + faint + clip,
        "FillRectangle 0,24,170,24 " + line + " 1",
        "FillRectangle 170,0,170,96 " + line + " 1",
        "FillRectangle 118,23,162,25 " + c0 + " 1",
        "FillRectangle 116,21,118,27 " + c0 + " 1",
        "FillRectangle 178,23,222,25 " + c0 + " 1",
        "FillRectangle 222,21,224,27 " + c0 + " 1",
        "AlphaMask 154,8,186,40 0,0 " + ring + " 1",
        "FillCircle 170,24 8 " + c0 + clip,
        "SetClipRect 0,0,399,199"};
    EXPECT_EQ(drawer.Take(), expected);
}

TEST(YBandGraph, SingleWidthHandleShowsTheSide)
{
    const struct
    {
        double width;
        std::vector<std::string> knobs;
    } cases[] = {{0.5, {"FillRectangle 151,21,153,27", "FillRectangle 187,21,189,27"}},
                 {0.25, {"FillRectangle 131,21,133,27"}},
                 {1.0, {"FillRectangle 227,21,229,27"}}};
    for (const auto& c : cases)
    {
        YBandGraph graph;
        graph.PointFlags = 0; // no points, no guide lines
        graph.HandleFlags = YBandGraph::ShowWidth | YBandGraph::WidthHandleLeft | YBandGraph::WidthHandleRight |
                            YBandGraph::WidthSingleHandle;
        AddBand(graph, 3.0, 12.0, true).Width = c.width;
        RecordingDrawer drawer(400, 200);
        drawer.colours[1] = YColor(0xFF808080u);
        graph.Paint(YGraphView{kPlot}, drawer);
        std::vector<std::string> knobs;
        for (const std::string& call : drawer.Take())
            if (call.rfind("FillRectangle", 0) == 0 && call.find(",21,") != std::string::npos)
                knobs.push_back(call.substr(0, call.find(' ', 14)));
        EXPECT_EQ(knobs, c.knobs) << c.width;
    }
}

TEST(YBandGraph, NoBandsNoDrawing)
{
    YBandGraph graph;
    RecordingDrawer drawer(400, 200);
    graph.Paint(YGraphView{kPlot}, drawer);
    EXPECT_TRUE(drawer.Take().empty());
}

// A band's icon replaces its circle: copied 1:1 when its size at the zoom over its
// density is its own, else stretched onto that size; either sets the point radius.
TEST(YBandGraph, IconsReplaceThePointAndSetItsRadius)
{
    const struct
    {
        int32_t size, density;
        std::string call;
    } cases[] = {{16, 1, "BitBlt 162,16,177,31 0,0 255 1"}, {32, 2, "StretchBlt 162,16,177,31 0,0,31,31 255 1"}};
    for (const auto& c : cases)
    {
        YBandGraph graph;
        YEqualizerBand& band = AddBand(graph, 3.0, 12.0, true);
        YBitmap icon(c.size, c.size);
        icon.SetDensity(int8_t(c.density));
        band.Bitmap = &icon;
        graph.PointRadius = 4;
        graph.PointFlags = YBandGraph::ShowPoints;
        graph.HandleFlags = 0;
        RecordingDrawer drawer(400, 200);
        drawer.colours[1] = YColor(0xFF808080u);
        graph.Paint(YGraphView{kPlot}, drawer);
        const std::vector<std::string> calls = drawer.Take();
        ASSERT_EQ(calls.size(), 3u) << c.size;
        EXPECT_EQ(calls[1].substr(0, c.call.size()), c.call);
        EXPECT_EQ(graph.GetSizes().radius, 8);
    }
    // An empty icon leaves the circle.
    YBandGraph graph;
    YBitmap empty;
    AddBand(graph, 3.0, 12.0, true).Bitmap = &empty;
    graph.PointFlags = YBandGraph::ShowPoints;
    graph.HandleFlags = 0;
    RecordingDrawer drawer(400, 200);
    graph.Paint(YGraphView{kPlot}, drawer);
    EXPECT_EQ(drawer.Take()[1].rfind("FillCircle 170,24 8", 0), 0u);
}
