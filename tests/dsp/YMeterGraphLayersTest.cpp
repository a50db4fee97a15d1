#include "dsp/YGraphLayerOwner.h"
#include "dsp/YGuideLineLayer.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YMeters.h"
#include "dsp/YTimeCursorLayer.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include "FakeMeterControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The software drawer with opaque white as every standard colour.
struct WhiteDrawer : YDrawerToYBitmap
{
    explicit WhiteDrawer(YBitmap& target) : YDrawerToYBitmap(&target, nullptr, nullptr) {}
    YColor GetStdColor(int32_t) override { return YColor(0xFFFFFFFFu); }
    int32_t ScaleX(int32_t value) override { return value; }
};

const YGraphView View{YRect{10, 5, 109, 54}};
} // namespace

// The cursor fades in over the 5 pixels before its column, up to alpha 120 at the column,
// over the plot's full height; a guide line crosses the plot at its value.
TEST(YMeterGraphLayers, CursorAndGuideLinesPaintWhereTheyBelong)
{
    YBitmap picture(120, 60);
    picture.Fill(YColor(0xFF000000u));
    WhiteDrawer drawer(picture);
    YTimeCursorLayer cursor;
    cursor.Column = 40;
    cursor.Paint(View, drawer);
    const int32_t x = View.Plot.left + 40;
    // Alpha 120 of white over black at the column, less to its left, nothing past it.
    YBitmap reference(1, 1);
    reference.Fill(YColor(0xFF000000u));
    WhiteDrawer referenceDrawer(reference);
    referenceDrawer.FillRectangle(YRect{0, 0, 0, 0}, YColor(0x78FFFFFFu), YBlendMode::AlphaBlend);
    EXPECT_EQ(picture.GetPixel(x, 30), reference.GetPixel(0, 0));
    EXPECT_EQ(picture.GetPixel(x, View.Plot.top), reference.GetPixel(0, 0));
    EXPECT_LT(picture.GetPixel(x - 3, 30).GetRed(), picture.GetPixel(x, 30).GetRed());
    EXPECT_EQ(picture.GetPixel(x + 1, 30), YColor(0xFF000000u));
    EXPECT_EQ(picture.GetPixel(x - 6, 30), YColor(0xFF000000u));

    picture.Fill(YColor(0xFF000000u));
    std::array<double, 4> guides{1.0, 0.5, 1.0, 1.0};
    YMeterGuideLayers lines(guides);
    lines.lines[1].Paint(View, drawer);
    const int32_t y = int32_t(std::rint(54 - 0.5 * 49)); // 0.5 between bottom 54 and top 5
    EXPECT_NE(picture.GetPixel(60, y), YColor(0xFF000000u));
    EXPECT_EQ(picture.GetPixel(60, y - 1), YColor(0xFF000000u));
    EXPECT_EQ(picture.GetPixel(60, y + 1), YColor(0xFF000000u));
    EXPECT_EQ(lines.lines[1].GetColorIndex(), 2);
    EXPECT_FLOAT_EQ(lines.lines[1].GetAlphaFactor(), 0.9f);
    // Unbound it paints nothing.
    picture.Fill(YColor(0xFF000000u));
    YGuideLineLayer unbound;
    unbound.Paint(View, drawer);
    EXPECT_EQ(picture.GetPixel(60, y), YColor(0xFF000000u));
}

// A curve's colour follows the style: lifted to the style's brightness on a light style,
// held to at most 128 on a dark one, hue and alpha kept; disabled meters hide the curve.
TEST(YMeterGraphLayers, CurveColourFollowsTheStyle)
{
    const struct
    {
        uint32_t colour, style, expected;
    } cases[] = {
        {0x80402010u, 0xFFC0C0C0u, 0x80C06030u}, // light style: brightest channel to 0xC0
        {0x80F08040u, 0xFF303030u, 0x80804422u}, // dark style: at most 128 (x 128 / 240, truncated)
        {0x80402010u, 0xFF303030u, 0x80402010u}, // dark style, already dim
        {0x80000000u, 0xFFE0E0E0u, 0x80E0E0E0u}, // black becomes the target grey
    };
    for (const auto& c : cases)
    {
        FakeMeterControls controls;
        FakeControl panel, styleControl;
        YMeters meters;
        meters.AttachPanel(panel, controls);
        meters.StyleControl = &styleControl;
        controls.styleColor = YColor(c.style);
        auto& layer = static_cast<YLevelDisplayLayer&>(
            meters.AddTimeGraphLayer(std::make_unique<YLevelDisplayLayer>(YString("Level"))));
        layer.Color = YColor(c.colour);
        layer.ApplySettings();
        EXPECT_EQ(layer.GetGraphLayer().GetFixedColor().value, c.expected) << std::hex << c.colour;
        meters.Enabled = false;
        layer.ApplySettings();
        EXPECT_FALSE(layer.GetGraphLayer().HasFlag(YGraphLayer::Visible));
    }
}

// The time graph shows the layers' curves, then the markers, then the guide lines, then
// the write cursor.
TEST(YMeterGraphLayers, TimeGraphAttachesCurvesMarkersGuidesAndCursor)
{
    struct Editor : YGraphLayerOwner
    {
        void AddGraph(YGraphLayer* layer) override
        {
            layers.push_back(layer);
            layer->Attach(this, nullptr);
        }
        void RemoveGraph(YGraphLayer* layer) override { std::erase(layers, layer); }
        std::vector<YGraphLayer*> layers;
    } editor;
    YMeters meters;
    auto& first = static_cast<YLevelDisplayLayer&>(
        meters.AddTimeGraphLayer(std::make_unique<YLevelDisplayLayer>(YString("In"))));
    auto& second = static_cast<YLevelDisplayLayer&>(
        meters.AddTimeGraphLayer(std::make_unique<YLevelDisplayLayer>(YString("Out"))));
    YGuideLineLayer marker;
    meters.AddTimeGraphMarker(marker);
    meters.AttachTimeGraph(editor);
    ASSERT_EQ(editor.layers.size(), 8u);
    EXPECT_EQ(editor.layers[0], &first.GetGraphLayer());
    EXPECT_EQ(editor.layers[1], &second.GetGraphLayer());
    EXPECT_EQ(editor.layers[2], &marker);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(editor.layers[3 + k], &meters.GuideLayers.lines[k]);
    EXPECT_EQ(editor.layers[7], &meters.TimeCursor);
}
