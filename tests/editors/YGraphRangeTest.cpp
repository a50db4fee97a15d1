#include "dsp/YGraphLayer.h"
#include "editors/YGraphEditor.h"
#include "editors/YGraphRange.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
void Store(YGraphRange& range, YDataNode& node, bool saving)
{
    YStoreContext context{uint8_t(saving ? YStoreContext::Saving : 0), &node};
    range.Store(context, YString("Zoom"));
}

double Attribute(YDataNode& zoom, const char* key)
{
    return zoom.HasAttribute(YHashedString(key)) ? zoom.GetAttribute().ToDouble() : -99.0;
}
} // namespace

TEST(YGraphRange, DefaultRangeLeavesNoSubitem)
{
    YGraphRange range;
    YDataNode node;
    Store(range, node, true);
    EXPECT_EQ(node.FindSubItem(YString("Zoom")), nullptr);
}

TEST(YGraphRange, OnlyValuesOffTheirDefaultsAreWrittenAndComeBack)
{
    YGraphRange range{0.0, 0.7, 0.1, 1.0, true, false};
    YDataNode node;
    Store(range, node, true);
    YDataNode* zoom = node.FindSubItem(YString("Zoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetAttributeCount(), 3); // MaxX, MinY, LX
    EXPECT_EQ(Attribute(*zoom, "MaxX"), 0.7);
    EXPECT_EQ(Attribute(*zoom, "MinY"), 0.1);
    YGraphRange loaded;
    Store(loaded, node, false);
    EXPECT_EQ(loaded, range);
}

TEST(YGraphRange, LoadingRepairsTheView)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double minX, maxX; // NaN: the key is missing
        double expectedMin, expectedMax;
    } cases[] = {
        {0.5, 0.3, 0.5, 0.5000000001}, {1.0, nan, 0.9999999999, 1.0}, {0.2, 3.0, 0.2, 1.0},
        {nan, nan, 0.0, 1.0},          {0.25, 0.75, 0.25, 0.75},
    };
    for (const auto& c : cases)
    {
        YDataNode node;
        YDataNode* zoom = node.AddSubItem(YString("Zoom"));
        if (c.minX == c.minX)
            zoom->SetAttribute(YHashedString("MinX"), YVariant(c.minX));
        if (c.maxX == c.maxX)
            zoom->SetAttribute(YHashedString("MaxX"), YVariant(c.maxX));
        zoom->SetAttribute(YHashedString("LY"), YVariant(true));
        YGraphRange range;
        Store(range, node, false);
        EXPECT_NEAR(range.MinX, c.expectedMin, 1e-15) << c.minX << " " << c.maxX;
        EXPECT_NEAR(range.MaxX, c.expectedMax, 1e-15) << c.minX << " " << c.maxX;
        EXPECT_EQ(range.MinY, 0.0);
        EXPECT_EQ(range.MaxY, 1.0);
        EXPECT_FALSE(range.LX);
        EXPECT_TRUE(range.LY);
    }
}

// Values that are not numbers or lie off the axis come from damaged state: the view
// stays a usable part of 0..1.
TEST(YGraphRange, LoadingClampsValuesOffTheAxis)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double minX, maxX, expectedMin, expectedMax;
    } cases[] = {{nan, nan, 0.0, 1.0}, {-inf, inf, 0.0, 1.0}, {-3.0, -2.0, 0.0, 1e-10}, {inf, 0.5, 0.0, 0.5}};
    for (const auto& c : cases)
    {
        YDataNode node;
        YDataNode* zoom = node.AddSubItem(YString("Zoom"));
        zoom->SetAttribute(YHashedString("MinX"), YVariant(c.minX));
        zoom->SetAttribute(YHashedString("MaxX"), YVariant(c.maxX));
        YGraphRange range;
        Store(range, node, false);
        EXPECT_NEAR(range.MinX, c.expectedMin, 1e-15) << c.minX << " " << c.maxX;
        EXPECT_NEAR(range.MaxX, c.expectedMax, 1e-15) << c.minX << " " << c.maxX;
    }
}

TEST(YGraphEditor, ABoundRangeIsTheView)
{
    YGraphEditor editor;
    YGraphRange owned{0.25, 0.75, 0.2, 0.6, false, true};
    EXPECT_EQ(editor.GetView(), YGraphRange{});
    editor.BindRange(&owned);
    EXPECT_EQ(&editor.GetView(), &owned);
    editor.GetView().MinX = 0.3;
    EXPECT_EQ(owned.MinX, 0.3);
    editor.BindRange(nullptr);
    EXPECT_EQ(editor.GetView(), YGraphRange{});
}

TEST(YGraphEditor, SnapsToTheGridOfTheLastPaint)
{
    YGraphEditor editor;
    EXPECT_EQ(editor.SnapToGridX(0.37), 0.37); // before any paint
    editor.SetGridX({0.6, 0.2});
    const struct
    {
        double x, snapped;
    } cases[] = {{0.39, 0.2}, {0.41, 0.6}, {0.4, 0.6}, {0.95, 1.0}, {-0.3, 0.0}, {0.2, 0.2}, {7.0, 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(editor.SnapToGridX(c.x), c.snapped) << c.x;
    EXPECT_EQ(editor.SnapToGridY(0.37), 0.37);
    editor.SetGridY({0.5});
    EXPECT_EQ(editor.SnapToGridY(0.3), 0.5);
}

// The layers map through the editor's plot and the view of its bound range.
TEST(YGraphEditor, LayersMapThroughThePlotAndTheView)
{
    YGraphEditor editor;
    YGraphRange owned;
    owned.MinX = 0.25;
    owned.MaxX = 0.75;
    editor.BindRange(&owned);
    editor.SetPlotRect(YRect{10, 0, 210, 99});
    YGraphLayer layer;
    layer.SetValueRange(0.0, 100.0, 0.0, 1.0);
    layer.UpdateMapping(editor.GetGraphView());
    EXPECT_DOUBLE_EQ(layer.GetMappingX().ToPixel(25.0), 10.0);
    EXPECT_DOUBLE_EQ(layer.GetMappingX().ToPixel(75.0), 210.0);
    EXPECT_DOUBLE_EQ(layer.GetMappingY().ToPixel(1.0), 0.0);
    EXPECT_DOUBLE_EQ(layer.GetMappingY().ToPixel(0.0), 99.0);
}
