#include "dsp/YGraphLayer.h"

#include <gtest/gtest.h>

#include <ios>

// The layer colour: its own colour when that has an alpha, scaled by the standard alpha;
// else the standard colour with its alpha times the factor; never below alpha 1.
TEST(YGraphLayer, ColourRule)
{
    struct Case
    {
        uint32_t fixed;
        float factor;
        uint32_t standard, expect;
    };
    const Case cases[] = {
        {0x00FFFFFFu, 1.0f, 0xC0102030u, 0xC0102030u}, // the default: the standard colour
        {0x00FFFFFFu, 0.5f, 0xC0102030u, 0x60102030u},
        {0x00FFFFFFu, 0.0f, 0xC0102030u, 0x01102030u}, // never fully transparent
        {0xFF405060u, 1.0f, 0x80102030u, 0x80405060u}, // (255 + 1) x 128 / 256
        {0xFF405060u, 0.75f, 0xFF102030u, 0xBF405060u}, // (191 + 1) x 255 / 256 = 191
        {0x10405060u, 4.0f, 0xFF102030u, 0x40405060u}, // 64: (64 + 1) x 255 / 256 = 64
    };
    for (const Case& c : cases)
    {
        YGraphLayer layer;
        layer.SetFixedColor(YColor(c.fixed));
        layer.SetAlphaFactor(c.factor);
        EXPECT_EQ(layer.GetColor(YColor(c.standard)).value, c.expect) << std::hex << c.fixed << " " << c.factor;
    }
}

// A new layer takes input, is shown and follows both views; hidden it takes no input.
TEST(YGraphLayer, DefaultFlags)
{
    YGraphLayer layer;
    EXPECT_EQ(layer.GetFlags(), 0x73);
    EXPECT_TRUE(layer.TakesInput());
    layer.SetEditable(false);
    EXPECT_FALSE(layer.TakesInput());
    layer.SetEditable(true);
    layer.SetFlag(YGraphLayer::Visible, false);
    EXPECT_FALSE(layer.TakesInput());
    EXPECT_EQ(layer.GetColorIndex(), 1);
    EXPECT_EQ(layer.GetFixedColor().value, 0x00FFFFFFu);
}
