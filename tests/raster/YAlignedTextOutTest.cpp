/*
 * Checks text drawing at two levels. A fake layout feeds WalkGlyphs fixed glyph records, which
 * pins down the rectangles it passes on without needing a font. The fixture then loads a real font
 * and draws black text into a white bitmap, and Changed turns the result into a list of touched
 * pixels. The tests compare those pixels with the text line, with the glyph boxes and with a
 * clipped drawing of the same text.
 */
#include "RasterTestSupport.h"

#include "data/YFileStream.h"
#include "graphics/FontFixture.h"
#include "graphics/YFont.h"
#include "raster/YGlyphWalker.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct FakeGlyph
{
    int32_t maskX = 0;
    int32_t maskY = 0;
    const YAlphaMask* mask = nullptr;
};

// Hands out fixed glyphs; the record is left as the last glyph wrote it, so a glyph
// without a mask must not inherit the previous one's.
struct FakeLayout
{
    std::vector<FakeGlyph> glyphs;
    size_t next = 0;
    bool NextGlyph(FakeGlyph& glyph)
    {
        if (next == glyphs.size())
            return false;
        const FakeGlyph& g = glyphs[next++];
        // A glyph without a mask still returns true but leaves the record alone. If the walker did
        // not clear the mask between glyphs, the null glyph in the test below would draw the first
        // mask again and give four rectangles instead of three.
        if (g.mask)
            glyph = g;
        return true;
    }
};

TEST(YGlyphWalker, DrawsEveryMaskAtItsPositionInLayoutOrder)
{
    YAlphaMask a, b, empty;
    a.SetSize(3, 4);
    b.SetSize(2, 1);
    // Edges are inclusive, so a 3 x 4 mask at (5, 6) ends at (7, 9). The null and the empty mask
    // draw nothing, and the last glyph's right edge must stop at INT32_MAX instead of overflowing.
    FakeLayout layout{{{5, 6, &a}, {0, 0, nullptr}, {-1, 2, &b}, {9, 9, &empty}, {INT32_MAX, 0, &a}}};
    std::vector<std::pair<YRect, const YAlphaMask*>> drawn;
    FakeGlyph glyph;
    WalkGlyphs(layout, glyph, [&](YRect rect, const YAlphaMask& mask) { drawn.push_back({rect, &mask}); });
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], std::pair(YRect{5, 6, 7, 9}, static_cast<const YAlphaMask*>(&a)));
    EXPECT_EQ(drawn[1], std::pair(YRect{-1, 2, 0, 2}, static_cast<const YAlphaMask*>(&b)));
    EXPECT_EQ(drawn[2].first.right, INT32_MAX);
}

class AlignedTextOutFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        StartFontLibrary();
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 16, 0);
    }
    void TearDown() override
    {
        // The font is cleared while the library it was loaded under is still running.
        font.Clear();
        StopFontLibrary();
    }

    template <YBlendMode M>
    void Draw(YBitmap& target, const char* text, YRect clip = YRect{0, 0, 99, 39})
    {
        // Changed relies on the bitmap being white outside the text. The default clip is larger
        // than the 80 x 30 bitmap and cuts nothing.
        target.SetSize(80, 30);
        target.SetClipRect(clip);
        target.AlignedTextOut<M>(YRect{10, 5, 70, 25}, YString(text), font, TextSingleLine, YColor(0xFF000000u));
    }

    YFont font;
};

std::vector<std::pair<int32_t, int32_t>> Changed(const YBitmap& bitmap)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            if (bitmap.GetPixel(x, y).value != 0xFFFFFFFFu)
                out.push_back({x, y});
    return out;
}

TEST_F(AlignedTextOutFixture, GlyphsLandInTheirLine)
{
    YBitmap target;
    Draw<YBlendMode::AlphaBlend>(target, "");
    EXPECT_TRUE(Changed(target).empty());
    Draw<YBlendMode::AlphaBlend>(target, "Hi");
    const auto changed = Changed(target);
    // Without this check an empty result would pass the loop below unnoticed.
    ASSERT_FALSE(changed.empty());
    for (auto [x, y] : changed)
    {
        EXPECT_GE(x, 10);
        EXPECT_LE(x, 10 + font.GetTextWidth(YString("Hi")));
        EXPECT_GE(y, 5);
        EXPECT_LT(y, 5 + font.GetLineHeight());
        EXPECT_EQ(target.GetPixel(x, y).GetAlpha(), 255); // AlphaBlend keeps the alpha
    }
    // Copy replaces the whole box of every glyph: a superset of the inked pixels.
    YBitmap boxes;
    Draw<YBlendMode::Copy>(boxes, "Hi");
    const auto boxed = Changed(boxes);
    EXPECT_GT(boxed.size(), changed.size());
    for (auto p : changed)
        EXPECT_NE(std::find(boxed.begin(), boxed.end(), p), boxed.end());
}

TEST_F(AlignedTextOutFixture, ClipCutsGlyphsInPlace)
{
    YBitmap whole, clipped;
    Draw<YBlendMode::AlphaBlend>(whole, "Wide text");
    Draw<YBlendMode::AlphaBlend>(clipped, "Wide text", YRect{20, 10, 40, 29});
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 80; ++x)
        {
            const bool inside = x >= 20 && x <= 40 && y >= 10;
            // Inside the clip the pixels must equal the unclipped drawing, so cutting a glyph may
            // not shift its mask.
            EXPECT_EQ(clipped.GetPixel(x, y).value, inside ? whole.GetPixel(x, y).value : 0xFFFFFFFFu);
        }
}
} // namespace
