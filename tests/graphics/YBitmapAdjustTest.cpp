#include "graphics/YBitmap.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
void SetWords(YBitmap& bitmap, int32_t width, int32_t height, const std::vector<uint32_t>& words)
{
    bitmap.SetSize(width, height);
    for (size_t i = 0; i < words.size(); ++i)
        bitmap.GetPixels()[i] = YColor(words[i]);
    bitmap.SetChanged(false);
}

std::vector<uint32_t> WordsOf(const YBitmap& bitmap)
{
    std::vector<uint32_t> words;
    for (int32_t i = 0; i < bitmap.GetWidth() * bitmap.GetHeight(); ++i)
        words.push_back(bitmap.GetPixels()[i].value);
    return words;
}
} // namespace

TEST(YBitmapAdjust, HalveAveragesBlocksByAlpha)
{
    // 5 x 3: blocks (opaque grey mix), (two white opaque + two transparent); last column
    // and row dropped.
    const std::vector<uint32_t> words = {
        0xFF000000u, 0xFF0000FFu, 0xFFFFFFFFu, 0x00000000u, 0xFF123456u, //
        0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu, 0x00000000u, 0xFF123456u, //
        0xFF111111u, 0xFF111111u, 0xFF111111u, 0xFF111111u, 0xFF111111u};
    YBitmap source;
    SetWords(source, 5, 3, words);
    YBitmap half;
    half.Halve(source);
    ASSERT_EQ(half.GetWidth(), 2);
    ASSERT_EQ(half.GetHeight(), 1);
    EXPECT_TRUE(half.IsChanged());
    EXPECT_EQ(WordsOf(half), (std::vector<uint32_t>{0xFF3F3F3Fu, 0x7FFFFFFFu}));
    // A fully transparent block keeps its upper-left colour; a mixed one weights by alpha.
    SetWords(source, 4, 2,
             {0x00ABCDEFu, 0x00FFFFFFu, 0x80FF0000u, 0x00FFFFFFu, //
              0x00000000u, 0x00000000u, 0x400000FFu, 0xC00000FFu});
    half.Halve(source);
    EXPECT_EQ(WordsOf(half), (std::vector<uint32_t>{0x00ABCDEFu, 0x605500AAu}));
}

TEST(YBitmapAdjust, HalveOfIndexedPicksEveryOtherIndex)
{
    YBitmap source;
    source.SetSizeIndexed(4, 2);
    for (int32_t i = 0; i < 256; ++i)
        source.GetPalette()[i] = YColor(0xFF000000u | uint32_t(i));
    for (int32_t i = 0; i < 8; ++i)
        source.GetIndices()[i] = uint8_t(i * 3);
    YBitmap half;
    half.Halve(source);
    ASSERT_TRUE(half.IsIndexed());
    ASSERT_EQ(half.GetWidth(), 2);
    EXPECT_EQ(half.GetIndices()[0], 0);
    EXPECT_EQ(half.GetIndices()[1], 6);
    EXPECT_EQ(half.GetPalette()[200], YColor(0xFF0000C8u));
}

TEST(YBitmapAdjust, ColourAdjustmentsFollowTheirFormulas)
{
    const struct
    {
        const char* Name;
        void (*Apply)(YBitmap&);
        uint32_t In;
        uint32_t Out;
    } cases[] = {
        {"invert", [](YBitmap& b) { b.Invert(); }, 0x80102030u, 0x80EFDFCFu},
        {"invert value black", [](YBitmap& b) { b.InvertValue(); }, 0x40000000u, 0x40FFFFFFu},
        {"invert value white", [](YBitmap& b) { b.InvertValue(); }, 0xFFFFFFFFu, 0xFF000000u},
        {"invert value red", [](YBitmap& b) { b.InvertValue(); }, 0xFFFF0000u, 0xFF000000u},
        {"invert value mixed", [](YBitmap& b) { b.InvertValue(); }, 0xFF644B00u, 0xFF9B7400u},
        {"contrast 2", [](YBitmap& b) { b.AdjustContrastBrightness(2.0, 0.0); }, 0x7FC86400u, 0x7FFF4900u},
        {"contrast 0", [](YBitmap& b) { b.AdjustContrastBrightness(0.0, 0.1); }, 0xFF00FF12u, 0xFF999999u},
        {"unchanged", [](YBitmap& b) { b.AdjustContrastBrightness(1.0, 0.0); }, 0xFF123456u, 0xFF123456u},
        {"hue 1/3", [](YBitmap& b) { b.AdjustHSV(1.0 / 3, 0, 0); }, 0xFFFF0000u, 0xFF01FF00u},
        {"desaturate", [](YBitmap& b) { b.AdjustHSV(0, -1, 0); }, 0x10FF0000u, 0x10FFFFFFu},
        {"value down", [](YBitmap& b) { b.AdjustHSV(0, 0, -1); }, 0xFF808080u, 0xFF000000u},
        {"saturation 0", [](YBitmap& b) { b.AdjustSaturation(0, 0.0f); }, 0xFF00FF00u, 0xFFFFFFFFu},
        {"saturation NaN", [](YBitmap& b) { b.AdjustSaturation(300, std::nanf("")); }, 0xFF808080u, 0xFF800000u},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        SetWords(bitmap, 1, 1, {c.In});
        c.Apply(bitmap);
        EXPECT_EQ(bitmap.GetPixels()[0].value, c.Out) << c.Name << std::hex << " got " << bitmap.GetPixels()[0].value;
        EXPECT_TRUE(bitmap.IsChanged()) << c.Name;
    }
}

TEST(YBitmapAdjust, AdjustmentsOfIndexedBitmapsChangeThePalette)
{
    YBitmap bitmap;
    bitmap.SetSizeIndexed(2, 1);
    bitmap.GetPalette()[0] = YColor(0xFF000000u);
    bitmap.GetIndices()[0] = 0;
    bitmap.GetIndices()[1] = 0;
    bitmap.Invert();
    EXPECT_EQ(bitmap.GetPixel(1, 0), YColor(0xFFFFFFFFu));
}

TEST(YBitmapAdjust, BleedSpreadsTheOpaqueColourIntoTheField)
{
    // One opaque green pixel in a 5 x 5 transparent field reaches every pixel.
    std::vector<uint32_t> field(25, 0x00000000u);
    field[6] = 0xFF00FF00u;
    YBitmap bitmap;
    SetWords(bitmap, 5, 5, field);
    bitmap.BleedIntoTransparent();
    for (int32_t i = 0; i < 25; ++i)
        EXPECT_EQ(bitmap.GetPixels()[i].value, i == 6 ? 0xFF00FF00u : 0x0000FF00u) << i;
    EXPECT_FALSE(bitmap.IsChanged());
    // One column: the diagonal pass reaches nothing, far pixels keep the marker. A pure
    // red neighbour is stored as red 254.
    YBitmap column;
    SetWords(column, 1, 4, {0xFFFF0000u, 0x00000000u, 0x00000000u, 0x00000000u});
    column.BleedIntoTransparent();
    EXPECT_EQ(WordsOf(column), (std::vector<uint32_t>{0xFFFF0000u, 0x00FE0000u, 0x00FF0000u, 0x00FF0000u}));
}
