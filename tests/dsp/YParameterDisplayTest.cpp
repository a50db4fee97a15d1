#include "dsp/YGraphLayerOwner.h"
#include "dsp/YParameterDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Editor : YGraphLayerOwner
{
    void AddGraph(YGraphLayer*) override {}
    YGraphView GetGraphView() const override { return view; }
    YGraphView view;
};
} // namespace

TEST(YParameterDisplay, FollowsTheEditorsView)
{
    Editor editor;
    editor.view = YGraphView{YRect{100, 0, 300, 100}, 0.25, 0.75, 0.0, 1.0};
    YParameterDisplay display;
    EXPECT_FLOAT_EQ(display.GetAlphaFactor(), 0.9f);
    display.OnViewChanged(editor);
    EXPECT_DOUBLE_EQ(display.GetMappingX().ToPixel(0.25), 100.0);
    EXPECT_DOUBLE_EQ(display.GetMappingX().ToPixel(0.75), 300.0);
    // Without following the zoom the whole range spans the plot.
    display.SetFlag(YGraphLayer::FollowViewX, false);
    display.OnViewChanged(editor);
    EXPECT_DOUBLE_EQ(display.GetMappingX().ToPixel(0.0), 100.0);
    EXPECT_DOUBLE_EQ(display.GetMappingX().ToPixel(1.0), 300.0);
}

TEST(YFrequencyParameterDisplay, LogarithmicPositions)
{
    YFrequencyParameterDisplay display;
    const struct
    {
        double hertz, position;
    } cases[] = {{20.0, 0.0}, {20000.0, 1.0}, {632.4555320336759, 0.5}, {5.0, 0.0}, {40000.0, 1.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(display.ValueToPosition(std::log10(c.hertz)), c.position, 1e-12) << c.hertz;
    EXPECT_NEAR(std::pow(10.0, display.PositionToValue(0.5)), 632.4555320336759, 1e-9);
    for (double outside : {-1.0, 2.0, std::nan("")})
    {
        const double v = display.PositionToValue(outside);
        EXPECT_GE(v, YFrequencyParameterDisplay::LowestValue) << outside;
        EXPECT_LE(v, YFrequencyParameterDisplay::HighestValue) << outside;
    }
    EXPECT_EQ(display.GetValueText(4.0).ToUtf8(), "10.0 kHz");
}
