#include "MarkupFixture.h"

#include "support/PixelCount.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"

#include <filesystem>

namespace
{
// The software drawer with the fixture's font, fixed colours and metrics, and one round
// standard icon (a filled disc) for every index.
class SoftwareMarkupDrawer : public YDrawerToYBitmap
{
public:
    SoftwareMarkupDrawer(YBitmap* target, YFont& font_) : YDrawerToYBitmap(target, nullptr, nullptr), font(font_)
    {
        icon.SetSize(12, 12);
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 12; ++x)
                if ((2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11) <= 100)
                    icon.GetCoverage()[y * 12 + x] = 255;
    }
    YFont* GetStdFont(int32_t) override { return &font; }
    YAlphaMask* GetStdBitmap(int32_t) override { return &icon; }
    YBitmap* GetStyleBitmap(int32_t) override { return nullptr; }
    YColor GetStdColor(int32_t index) override
    {
        const YColor colours[] = {YColor(0xFF202020), YColor(0xFF707070), YColor(0xFFC02020), YColor(0xFF208020),
                                  YColor(0xFF2040C0)};
        return colours[index >= 0 && index < 5 ? index : 0];
    }
    YColor AdjustColor(YColor colour) override { return colour; }
    int32_t GetMetric(int32_t index) override { return index == 18 ? 16 : 4; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }

    YFont& font;
    YAlphaMask icon;
};
} // namespace

using MarkupPixels = MarkupFixture;

// A plain paragraph is drawn glyph by glyph exactly as the drawer's own aligned text.
TEST_F(MarkupPixels, PlainParagraphMatchesAlignedText)
{
    YBitmap painted(240, 40), reference(240, 40);
    painted.Fill(YColor(0xFFFFFFFF));
    reference.Fill(YColor(0xFFFFFFFF));
    SoftwareMarkupDrawer onPainted(&painted, font), onReference(&reference, font);
    YMarkupText text;
    text.SetText(YString("Sets the gain of the input"));
    text.Paint(onPainted, YRect{2, 3, 239, 39}, 0, YColor(0));
    YRect rect{2, 3, 239, 39};
    onReference.AlignedTextOut(font, rect, YString("Sets the gain of the input"), 0, YColor(0xFF202020),
                               YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference));
    EXPECT_NE(painted.GetPixel(2, 3 + font.GetLineHeight() / 2), YColor(0)); // something was drawn
    int32_t dark = 0;
    for (int32_t x = 0; x < 240; ++x)
        dark += painted.GetPixel(x, 3 + font.GetLineHeight() / 2).GetRed() < 128;
    EXPECT_GT(dark, 10);
}

// A default line covers its middle row from 6 px in to 6 px short of the end, blended like
// the drawer's own fill of that rectangle; nothing else changes.
TEST_F(MarkupPixels, DefaultLineBlendsItsRowOnly)
{
    YBitmap painted(100, 13), reference(100, 13);
    painted.Fill(YColor(0xFFFFFFFF));
    reference.Fill(YColor(0xFFFFFFFF));
    SoftwareMarkupDrawer onPainted(&painted, font), onReference(&reference, font);
    YMarkupText text;
    text.SetText(YString("<hline>"));
    text.Paint(onPainted, YRect{0, 0, 99, 12}, 0, YColor(0));
    onReference.FillRectangle(YRect{6, 6, 93, 6}, WithOpacity(YColor(0xFF707070), 200), YBlendMode::AlphaBlend);
    EXPECT_TRUE(SamePixels(painted, reference));
    EXPECT_EQ(painted.GetPixel(5, 6), YColor(0xFFFFFFFF));
    EXPECT_EQ(painted.GetPixel(94, 6), YColor(0xFFFFFFFF));
    EXPECT_NE(painted.GetPixel(6, 6), YColor(0xFFFFFFFF));
    EXPECT_EQ(painted.GetPixel(50, 5), YColor(0xFFFFFFFF));
}

// One help page written for a person to look at: headings, colours, a list, a table, a
// line, an indicator and icons.
TEST_F(MarkupPixels, AHelpPageForAPersonToLookAt)
{
    const char* page =
        "<name>Input Gain</name><p>Sets the <b>gain</b> of the <control>input stage</control> before the "
        "<reference>compressor</reference>. <img icon=close> closes the window.<hline>"
        "<li>Turn the knob <example>slowly</example>.</li><li size=1>Press <cred>Reset</cred> to start over.</li>"
        "<tr cellspaces=4 border=1 padding=2><td width=30% fillalpha=30>Range</td><td><range>-24 dB</range> to "
        "<range>+24 dB</range></td></tr>"
        "<tr><td fill=FFE0A0 width=40%><center>Level</center></td><td><indicator value=0,7 min=0 max=1 "
        "middle=0 width=100% height=12></td></tr>"
        "<p><ci>Highlighted</ci> and <c color=8040C0>explicit</c> colours; <alpha value=100>faint text</alpha>.";
    YBitmap picture(320, 260);
    picture.Fill(YColor(0xFFF4F4F0));
    SoftwareMarkupDrawer drawer_(&picture, font);
    YMarkupText text;
    text.SetText(YControl::GetHelpTagSetPrefix() + YString::FromUtf8(page));
    const YRect rect{4, 4, 315, 255};
    int32_t used = 0;
    const int32_t height = text.GetHeightForWidth(drawer_, 0, rect.GetWidth(), used);
    EXPECT_GT(height, 6 * font.GetLineHeight());
    EXPECT_LE(height, rect.GetHeight());
    text.Paint(drawer_, rect, 0, YColor(0));
    // The name's red stands in the first line.
    int32_t red = 0;
    for (int32_t y = 4; y < 4 + font.GetLineHeight() * 2; ++y)
        for (int32_t x = 4; x < 200; ++x)
        {
            const YColor c = picture.GetPixel(x, y);
            red += c.GetRed() > 150 && c.GetGreen() < 120;
        }
    EXPECT_GT(red, 20);
    std::filesystem::create_directories("screenshots");
    picture.SavePNGFile(YString("screenshots/MarkupHelpPage.png"));
}
