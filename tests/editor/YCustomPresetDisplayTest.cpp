#include "editor/YCustomPresetDisplay.h"
#include "presets/YDataDocument.h"

#include "ElementFixture.h"
#include "PluginEditorFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A display of section 0 of a plug-in whose current preset the test names.
struct PresetDisplayPaint : ElementFixture
{
    EditorPlugin plugin;

    YBitmap PaintedWith(const char* name, const char* upperCase)
    {
        plugin.GetCurrentPresetName(YString()) = YString::FromUtf8(name);
        auto& display = Make<YCustomPresetDisplay>(
            {{"size", "160,20"}, {"height", "20"}, {"font", Face}, {"color", "FFFFFFFF"}, {"uppercase", upperCase}},
            &plugin);
        return Painted(display);
    }
};

// The first and last columns that hold ink; -1 for none.
std::pair<int32_t, int32_t> InkColumns(const YBitmap& bitmap)
{
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
        for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
            if (bitmap.GetPixel(x, y) != YColor::FromRGBA(0, 0, 0))
            {
                first = first < 0 ? x : first;
                last = x;
            }
    return {first, last};
}
} // namespace

TEST_F(PresetDisplayPaint, TheCurrentNameIsDrawnCentredOnOneLine)
{
    const YBitmap painted = PaintedWith("Warm Pad", "0");
    EXPECT_EQ(CountInkBands(painted), 1);
    const auto [first, last] = InkColumns(painted);
    ASSERT_GE(first, 0);
    EXPECT_NEAR(first, painted.GetWidth() - 1 - last, 3) << first << ".." << last;
}

TEST_F(PresetDisplayPaint, AnEmptyNameDrawsNoText)
{
    EXPECT_EQ(InkColumns(PaintedWith("", "0")).first, -1);
}

TEST_F(PresetDisplayPaint, UppercaseTurnsTheLettersIntoCapitals)
{
    EXPECT_TRUE(SamePixels(PaintedWith("dark 2", "1"), PaintedWith("DARK 2", "0")));
    EXPECT_FALSE(SamePixels(PaintedWith("dark 2", "0"), PaintedWith("DARK 2", "0")));
}
