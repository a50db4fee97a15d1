#include "graphics/YTextLayout.h"

#include "core/YTextReader.h"
#include "core/YTextSource.h"
#include "data/YFileStream.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YFont.h"
#include "graphics/YFontFace.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YGlyph.h"

#include "FontFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <variant>

namespace
{
// Expected positions come from the face's own advances, never from fixed pixels.
class YTextLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        StartFontLibrary();
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 12, 0);
    }
    void TearDown() override
    {
        font.Clear();
        StopFontLibrary();
    }

    int32_t W(const char* text) { return font.GetTextWidth(YString(text)); }
    int32_t LineHeight() { return font.GetLineHeight(); }
    int32_t Advance() { return font.GetLineHeight() + font.verticalSpace; }

    struct Placed
    {
        char16_t code;
        int32_t x, y;
    };
    // Every character handed out with its cell's position (objects as '#').
    std::vector<Placed> Lay(const YString& text, const YRect& rect, YTextFlags flags)
    {
        YTextReader reader(text, &font);
        YTextLayout layout(rect, &reader, flags);
        std::vector<Placed> placed;
        YLayoutGlyph glyph;
        while (layout.NextGlyph(glyph))
        {
            const YGlyph* record = layout.GetCurrentGlyph();
            char16_t code = u'?';
            for (char16_t c = 32; c < 128 && record; ++c)
                if (font.GetCharGlyph(c) == record)
                    code = c;
            placed.push_back(Placed{code, glyph.cell.left, glyph.cell.top});
        }
        return placed;
    }
    static std::string Codes(const std::vector<Placed>& placed)
    {
        std::string codes;
        for (const Placed& p : placed)
            codes += char(p.code);
        return codes;
    }

    YFont font;
};

// A source of characters in one font and inline objects ({width, height}).
class MixedSource : public YTextSource
{
public:
    using Item = std::variant<char16_t, std::pair<int32_t, int32_t>>;
    MixedSource(YFont* font_, std::vector<Item> items_) : font(font_), items(std::move(items_)) {}

    bool AtEnd() override { return position >= int32_t(items.size()); }
    bool IsCharacter() override { return std::holds_alternative<char16_t>(items[position]); }
    YFont* NextCharacter(char16_t& c) override
    {
        c = std::get<char16_t>(items[position++]);
        return font;
    }
    void GetObjectSize(int32_t& width, int32_t& height) override
    {
        std::tie(width, height) = std::get<std::pair<int32_t, int32_t>>(items[position++]);
    }
    void SetPosition(int32_t index) override { position = index; }

private:
    YFont* font;
    std::vector<Item> items;
    int32_t position = 0;
};
} // namespace

TEST_F(YTextLayoutTest, EmptyTextHasNoLines)
{
    YTextReader reader(YString(), &font);
    YTextLayout layout(YRect{0, 0, 99, 99}, &reader, 0);
    EXPECT_EQ(layout.GetLineCount(), 0);
    EXPECT_EQ(layout.GetTotalHeight(), 0);
    EXPECT_EQ(layout.GetWidestLine(), 0);
    YLayoutGlyph glyph;
    EXPECT_FALSE(layout.NextGlyph(glyph));
    int32_t width = -1, height = -1;
    font.MeasureText(YString(), width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// Measuring a text gives what laying it out without limits gives, whether the text is one
// line (tabs, control characters, blanks at either end, letter spacing, capitals) or more.
TEST_F(YTextLayoutTest, MeasuringATextMatchesItsUnlimitedLayout)
{
    YString controls("a");
    controls += u'\r';
    controls += u'\0';
    controls += u'\x1f';
    controls += u'b';
    const YString texts[] = {YString("Hi"),         YString(" two words "), YString("\ttab\t"), controls,
                             YString("line\nfeed"), YString("ends\n"),      YString("\n"),       YString("a\n\nb c")};
    for (const bool spaced : {false, true})
        for (const YString& text : texts)
        {
            font.letterSpacing = spaced ? 70 : 0;
            font.upperCase = spaced;
            YTextReader reader(text, &font);
            YTextLayout layout(YRect{0, 0, 0x7FFFFFFD, 0x7FFFFFFD}, &reader, 0);
            int32_t width = -1, height = -1;
            font.MeasureText(text, width, height);
            EXPECT_EQ(width, layout.GetWidestLine()) << text.ToUtf8() << " " << spaced;
            EXPECT_EQ(height, layout.GetTotalHeight()) << text.ToUtf8() << " " << spaced;
            EXPECT_GT(height, 0);
        }
    font.letterSpacing = 0;
    font.upperCase = false;
}

TEST_F(YTextLayoutTest, WrapsAtTheSpaceAndConsumesIt)
{
    const int32_t width = W("ab c");
    const auto placed = Lay(YString("ab cd"), YRect{5, 7, 5 + width - 1, 200}, 0);
    EXPECT_EQ(Codes(placed), "abcd");
    EXPECT_EQ(placed[1].x, 5 + W("a"));
    EXPECT_EQ(placed[2].x, 5);
    EXPECT_EQ(placed[2].y, 7 + Advance());
    YTextReader reader(YString("ab cd"), &font);
    YTextLayout layout(YRect{5, 7, 5 + width - 1, 200}, &reader, 0);
    EXPECT_EQ(layout.GetWidestLine(), std::max(W("ab"), W("cd")));
    EXPECT_EQ(layout.GetTotalHeight(), Advance() + LineHeight());
}

TEST_F(YTextLayoutTest, LongWordsBreakAfterWhatFitsAndATooWideFirstGlyphGivesNoLines)
{
    const auto placed = Lay(YString("abcd"), YRect{0, 0, W("abc") - 1, 200}, 0);
    EXPECT_EQ(Codes(placed), "abcd");
    EXPECT_EQ(placed[3].x, 0);
    EXPECT_EQ(placed[3].y, Advance());
    YTextReader reader(YString("W"), &font);
    YTextLayout layout(YRect{0, 0, W("W") - 2, 200}, &reader, 0);
    EXPECT_EQ(layout.GetLineCount(), 0);
}

TEST_F(YTextLayoutTest, SingleLineStopsAtTheLineFeedAndKeepsATrailingSpaceInTheWidth)
{
    EXPECT_EQ(Codes(Lay(YString("ab\ncd"), YRect{0, 0, 3, 200}, TextSingleLine)), "ab");
    YTextReader reader(YString("ab "), &font);
    YTextLayout layout(YRect{0, 0, 999, 200}, &reader, TextSingleLine);
    EXPECT_EQ(layout.GetWidestLine(), W("ab "));
    EXPECT_EQ(Codes(Lay(YString("ab "), YRect{0, 0, 999, 200}, TextSingleLine)), "ab");
}

TEST_F(YTextLayoutTest, EmptyLinesBetweenLineFeedsTakeTheFontsHeight)
{
    const auto placed = Lay(YString("a\n\nb"), YRect{0, 0, 999, 999}, 0);
    EXPECT_EQ(Codes(placed), "ab");
    EXPECT_EQ(placed[1].y, 2 * Advance());
    YTextReader reader(YString("a\n\nb"), &font);
    EXPECT_EQ(YTextLayout(YRect{0, 0, 999, 999}, &reader, 0).GetTotalHeight(), 2 * Advance() + LineHeight());
}

TEST_F(YTextLayoutTest, JustifySpreadsTheRemainderOneStepPerSpaceAndCarriesNothingOn)
{
    // "a b c " fits, "d" does not: six items, five handed out, two inner spaces.
    const int32_t width = W("a b c ");
    const int32_t missing = width - W("a b c");
    const int32_t e = missing / 5;
    const int32_t left = missing - 5 * e;
    const auto placed = Lay(YString("a b c d"), YRect{0, 0, width - 1, 999}, TextJustify);
    ASSERT_EQ(Codes(placed), "a b cd");
    const int32_t firstSpace = left / 2;
    const int32_t secondSpace = left - firstSpace;
    EXPECT_EQ(placed[2].x, W("a ") + 2 * e + firstSpace);
    EXPECT_EQ(placed[4].x, W("a b ") + 4 * e + firstSpace + secondSpace);
    EXPECT_EQ(placed[5].x, 0);

    // A broken word leaves a remainder that no space takes; the next line, ended by a
    // line feed, stays plain left-aligned.
    const int32_t narrow = W("abcde") + 3;
    ASSERT_GT(W("f"), 3);
    const auto broken = Lay(YString("abcdefg h \ni"), YRect{0, 0, narrow - 1, 999}, TextJustify);
    ASSERT_EQ(Codes(broken), "abcdefg h i");
    EXPECT_EQ(broken[8].x, W("fg "));
    EXPECT_EQ(broken[8].y, Advance());
}

TEST_F(YTextLayoutTest, CentringOverhangsToTheLeftAndBlocksNeverStartAboveTheTop)
{
    const int32_t line = W("abcd");
    EXPECT_EQ(Lay(YString("abcd"), YRect{10, 0, 10 + line - 3 - 1, 99}, TextHCenter | TextSingleLine)[0].x, 9);
    EXPECT_EQ(Lay(YString("abcd"), YRect{10, 0, 10 + line - 4 - 1, 99}, TextHCenter | TextSingleLine)[0].x, 8);
    EXPECT_EQ(Lay(YString("abcd"), YRect{10, 0, 10 + line - 1 + 10, 99}, TextRight | TextSingleLine)[0].x, 20);

    const auto tall = Lay(YString("a\nb\nc"), YRect{0, 0, 999, LineHeight() - 1}, TextVCenter);
    EXPECT_EQ(Codes(tall), "a");
    EXPECT_EQ(tall[0].y, 0);
    const auto centred = Lay(YString("a"), YRect{0, 0, 999, LineHeight() + 9}, TextVCenter);
    EXPECT_EQ(centred[0].y, 5);
    const auto bottom = Lay(YString("a"), YRect{0, 0, 999, LineHeight() + 9}, TextBottom);
    EXPECT_EQ(bottom[0].y, 10);
}

TEST_F(YTextLayoutTest, MasksSitAtTheBearingsBelowTheAscent)
{
    font.verticalShift = 2;
    YTextReader reader(YString("Ag"), &font);
    YTextLayout layout(YRect{3, 4, 999, 999}, &reader, 0);
    YLayoutGlyph glyph;
    ASSERT_TRUE(layout.NextGlyph(glyph));
    ASSERT_TRUE(layout.NextGlyph(glyph));
    const YGlyph& g = *font.GetCharGlyph(u'g');
    EXPECT_EQ(glyph.mask, g.mask.get());
    EXPECT_EQ(glyph.maskX, 3 + W("A") + g.leftBearing);
    EXPECT_EQ(glyph.maskY, 4 + font.GetAscent() - g.topBearing - 2);
    EXPECT_EQ(glyph.cell, (YRect{3 + W("A"), 4, 3 + W("Ag") - 1, 4 + LineHeight() - 1}));
}

TEST_F(YTextLayoutTest, InlineObjectsTakeTheirSizeAndAreCutWhenAloneAndTooWide)
{
    MixedSource source(&font, {std::make_pair(10, 40), u'a', std::make_pair(500, 5)});
    YTextLayout layout(YRect{0, 0, 99, 999}, &source, 0);
    EXPECT_EQ(layout.GetLineCount(), 2);
    EXPECT_EQ(layout.GetWidestLine(), 100);
    YLayoutGlyph glyph;
    ASSERT_TRUE(layout.NextGlyph(glyph));
    EXPECT_TRUE(glyph.isObject);
    EXPECT_EQ(glyph.cell, (YRect{0, 0, 9, 39}));
    ASSERT_TRUE(layout.NextGlyph(glyph));
    EXPECT_EQ(glyph.cell.left, 10);
    ASSERT_TRUE(layout.NextGlyph(glyph));
    EXPECT_TRUE(glyph.isObject);
    EXPECT_EQ(glyph.cell.top, Advance());
}

TEST_F(YTextLayoutTest, MeasuringFindsWordsAndTheNarrowestWidthForAHeight)
{
    YTextReader reader(YString("aa bbbb c"), &font);
    EXPECT_EQ(YTextLayout::GetWidestWord(reader), W("bbbb"));
    EXPECT_EQ(YTextLayout::GetMinimumWidth(reader, 0), W("bbbb"));
    EXPECT_EQ(YTextLayout::GetMinimumWidth(reader, TextSingleLine), W("aa bbbb c"));
    const int32_t twoLines = YTextLayout::GetWidthForHeight(reader, Advance() + LineHeight(), 0);
    int32_t widest = 0;
    EXPECT_LE(YTextLayout::GetHeightForWidth(reader, twoLines, widest, 0), Advance() + LineHeight());
    EXPECT_EQ(widest, twoLines);
    EXPECT_GT(YTextLayout::GetHeightForWidth(reader, twoLines - 1, widest, 0), Advance() + LineHeight());
    font.upperCase = true;
    EXPECT_EQ(YTextLayout::GetWidestWord(reader), W("BBBB"));
}

TEST_F(YTextLayoutTest, MasksReceiveTextAndQuarterTurns)
{
    YAlphaMask target;
    target.SetSize(4, 3);
    YAlphaMask source;
    source.SetSize(2, 2);
    source.GetCoverage()[0] = 255;
    source.GetCoverage()[3] = 100;
    target.GetCoverage()[4 + 1] = 200;
    target.AddMask(YRect{1, 1, 5, 5}, source, 0, 0, 255, false);
    EXPECT_EQ(target.GetValue(1, 1), 255);
    EXPECT_EQ(target.GetValue(2, 2), (256 * 100) >> 8);
    target.AddMask(YRect{0, 0, 3, 2}, source, -3, -2, 127, true);
    EXPECT_EQ(target.GetValue(3, 2), 0 + ((128 * 0) >> 8));

    int32_t w = 0, h = 0;
    font.MeasureText(YString("Hi"), w, h);
    EXPECT_EQ(w, W("Hi"));
    EXPECT_EQ(h, LineHeight());
    YAlphaMask upright, turned;
    upright.SetSize(w, h);
    upright.PaintText(YRect{0, 0, w - 1, h - 1}, YString("Hi"), font, 0x19, 255);
    font.RenderToAlphaMask(YString("Hi"), turned, true);
    ASSERT_EQ(turned.GetWidth(), h);
    ASSERT_EQ(turned.GetHeight(), w);
    int32_t covered = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            EXPECT_EQ(turned.GetValue(y, w - 1 - x), upright.GetValue(x, y));
            covered += upright.GetValue(x, y) > 0;
        }
    EXPECT_GT(covered, 10);
}

TEST_F(YTextLayoutTest, RectanglesAtTheEndsOfTheCoordinatesLayTheirTextWithoutWrappingAround)
{
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    constexpr int32_t Least = std::numeric_limits<int32_t>::min();
    // What shows of a rectangle reaching far beyond the surface is laid out as usual.
    const auto right = Lay(YString("ab"), YRect{Least, 0, 99, 99}, TextRight | TextSingleLine);
    ASSERT_EQ(Codes(right), "ab");
    EXPECT_EQ(right[0].x, 100 - W("ab"));

    // At the ends themselves every glyph still follows the one before on its line.
    const YRect ends[] = {{Least, Least, Most, Most},
                          {Most - 3, Most - 3, Most, Most},
                          {Least, Least, Least + 3, Least + 3},
                          {Most - 3, Least, Most, Most}};
    const YTextFlags alignments[] = {0,           TextHCenter, TextRight, TextJustify, TextBottom,
                                     TextVCenter, YTextFlags(TextRight | TextSingleLine)};
    for (const YRect& rect : ends)
        for (const YTextFlags flags : alignments)
        {
            const auto placed = Lay(YString("ab cd\nef"), rect, flags);
            for (size_t i = 1; i < placed.size(); ++i)
                if (placed[i].y == placed[i - 1].y)
                    EXPECT_GT(placed[i].x, placed[i - 1].x) << rect.left << "," << rect.top << " flags " << int(flags);
                else
                    EXPECT_GT(placed[i].y, placed[i - 1].y) << rect.left << "," << rect.top << " flags " << int(flags);
        }
}
