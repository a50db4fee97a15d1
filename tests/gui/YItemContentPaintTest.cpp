/*
 * These tests paint, measure, load and copy item content records, and check the results through a
 * drawer that writes its calls down as strings. The fixture loads a real font and gives the drawer
 * fixed metrics and colours, so expected rectangles can be worked out by hand. Taking the recorded
 * calls also empties the record, so each check sees what was drawn since the previous one. The
 * mark-up maker is a static hook shared by all records: it must be installed before a record is
 * given mark-up and is removed again after each test.
 */
#include "graphics/YItemContent.h"

#include "data/YDataNode.h"
#include "data/YFileStream.h"
#include "data/YModule.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "graphics/YInlineArray32.h"
#include "graphics/YOffsetDrawer.h"
#include "guidesc/YDescriptionModuleParts.h"
#include "guidesc/YMarkupText.h"

#include "../graphics/FontFixture.h"
#include "../graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

namespace
{
using Calls = std::vector<std::string>;

// Holds the font and the recording drawer for the tests. The order in SetUp and TearDown counts:
// the font library runs before the font is loaded, and the font is cleared before the library
// stops.
class YItemContentPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YItemContent::SetMarkupMaker(&YMarkupText::Make);
        // A fatal failure here ends SetUp and keeps the test body from running, so a missing font
        // shows up as this message and not as wrong measurements.
        ASSERT_FALSE(DejaVuFiles::Get().sans.empty()) << "fonts-dejavu-core is not installed";
        StartFontLibrary();
        YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 14, 0);
        drawer.font = &font;
        // The values 3 and 2 come back as the horizontal and vertical margins in the expected
        // rectangles: a record painted into 10,10,109,49 has its text at 13,12,106,47.
        drawer.metrics[0] = 4;
        drawer.metrics[1] = 6;
        drawer.metrics[2] = 3;
        drawer.metrics[3] = 2;
        // The alpha of 0x4C, 76 in decimal, is deliberately partial, so a test can see it being
        // multiplied with the paint alpha.
        drawer.colours[1] = YColor(0x4C102030);
    }
    void TearDown() override
    {
        font.Clear();
        StopFontLibrary();
        YItemContent::SetMarkupMaker(nullptr);
    }

    // The text drawing calls only (the clip calls of the guard left out).
    Calls TextCalls()
    {
        Calls texts;
        // Calls are picked by how they begin: rfind with position 0 matches at the start of the
        // string alone. StretchBlt is kept as well, so an image drawn beside a text stays in the
        // list in its drawing order.
        for (const std::string& call : drawer.Take())
            if (call.rfind("AlignedTextOut", 0) == 0 || call.rfind("StretchBlt", 0) == 0)
                texts.push_back(call);
        return texts;
    }

    // The drawer keeps a pointer to this font. Members are destroyed in reverse order, so the
    // font, declared first, outlives the drawer.
    YFont font;
    RecordingDrawer drawer{200, 100};
};

// Stands in for an owner's paint function. It puts the alpha it receives into the top byte of the
// fill colour, where the recorded call shows it, and returns 7 so that the test can recognise the
// result passed through.
int32_t PaintByFunction(const YItemContentRef&, YDrawer& drawer, const YRect& rect, uint8_t alpha)
{
    drawer.FillRectangle(rect, YColor(uint32_t(alpha) << 24), YBlendMode::Copy);
    return 7;
}
} // namespace

TEST_F(YItemContentPaintTest, TextEntryAddsTheOriginOnceAndAShadowOnLargerText)
{
    ASSERT_GT(font.GetLineHeight(), 10);
    YRect rect{0, 0, 49, 19};
    drawer.SetShadowAlpha(255);
    // The shadow is drawn first, one pixel right and down, in the inverted text colour: 203040
    // becomes DFCFBF, since FF - 20 = DF, FF - 30 = CF and FF - 40 = BF.
    EXPECT_EQ(drawer.AlignedTextOut(font, rect, YString("Hi"), 0, YColor(0xFF203040), YBlendMode::AlphaBlend), 1);
    EXPECT_EQ(drawer.Take(), (Calls{"AlignedTextOut 1,1,50,20 Hi 0 FFDFCFBF 1", "AlignedTextOut 0,0,49,19 Hi 0 FF203040 1"}));
    drawer.SetShadowAlpha(0);
    // A text colour with alpha 0 draws nothing and reports 0, even though its colour channels are
    // set.
    EXPECT_EQ(drawer.AlignedTextOut(font, rect, YString("Hi"), 0, YColor(0x00203040), YBlendMode::AlphaBlend), 0);
    EXPECT_TRUE(drawer.Take().empty());

    // Each offset must be added once on the way down: 3 + 10 and 4 + 10 give the recorded corner
    // 13,14. The caller's rectangle is changed too, but by the outermost offset alone, so it ends
    // at 3,4.
    YOffsetDrawer inner(&drawer, 10, 10);
    YOffsetDrawer outer(&inner, 3, 4);
    YRect local{0, 0, 9, 9};
    outer.AlignedTextOut(font, local, YString("x"), 0, YColor(0xFF000000), YBlendMode::AlphaBlend);
    EXPECT_EQ(local, (YRect{3, 4, 12, 13}));
    EXPECT_EQ(drawer.Take(), (Calls{"AlignedTextOut 13,14,22,23 x 0 FF000000 1"}));

    YFont small;
    YFileStream file(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    small.LoadFromStream(file, false, false, -8, 0);
    // A line height of up to 10 gets no shadow although the shadow alpha is 255, which is why one
    // call is expected here. The first font had to be higher than 10 for the same reason.
    ASSERT_LE(small.GetLineHeight(), 10);
    drawer.SetShadowAlpha(255);
    drawer.AlignedTextOut(small, rect, YString("a"), 0, YColor(0xFF000000), YBlendMode::AlphaBlend);
    EXPECT_EQ(drawer.Take().size(), 1u);
}

TEST_F(YItemContentPaintTest, TextColourAndMarginsFollowTheRecord)
{
    YItemContentRef owner = YItemContentRef::MakeText(YString("Go"), TextVCenter);
    YItemContent& content = *owner.GetForWriting();
    // Selects the fixture's colour 0x4C102030. The product 76 x 128 / 255 is 38, hex 26, which is
    // the top byte of the expected 26102030.
    content.colourIndex = 1;
    EXPECT_EQ(content.Paint(owner, drawer, YRect{10, 10, 109, 49}, -1, 128), 1);
    // Colour 0x4C alpha 76 with content alpha 255 and paint alpha 128 gives 38.
    EXPECT_EQ(TextCalls(), (Calls{"AlignedTextOut 13,12,106,47 Go 8 26102030 1"}));

    // With alignment 0 the record is centred at its natural size instead of filling the rectangle.
    // The box is the text plus both margins, w wide and h high. With inclusive edges its text then
    // ends at left + w - 1 - 3 and top + h - 1 - 2.
    content.alignment = 0;
    content.Paint(owner, drawer, YRect{10, 10, 109, 49}, -1, 255);
    const int32_t w = font.GetTextWidth(YString("Go")) + 6;
    const int32_t h = font.GetLineHeight() + 4;
    const int32_t left = 10 + (99 - w + 1) / 2, top = 10 + (49 - h - 10 + 1) / 2;
    EXPECT_EQ(TextCalls(), (Calls{"AlignedTextOut " + RecordingDrawer::R(YRect{left + 3, top + 2, left + w - 4, top + h - 3}) +
                                  " Go 8 4C102030 1"}));
}

TEST_F(YItemContentPaintTest, ImageBesideTextMovesTheTextBySizeAndSpacing)
{
    YBitmap image(16, 16);
    YItemContentRef owner = YItemContentRef::MakeText(YString("Label"), TextVCenter);
    YItemContent& content = *owner.GetForWriting();
    content.contentFlags |= YItemContent::HasImage;
    content.imageBitmap = &image;
    content.space = 2;
    content.colourIndex = -1;
    content.Paint(owner, drawer, YRect{0, 0, 199, 39}, -1, 255);
    const Calls calls = TextCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The 21 characters cover the left edge, the top and the first digit of the right edge, so the
    // check does not depend on the rest of the call. The left edge is margin 3 + image 16 +
    // distance 4 = 23.
    EXPECT_EQ(calls[0].substr(0, 21), "AlignedTextOut 23,2,1");
    // The image keeps its 16 x 16 size and is centred in the height of 40: (40 - 16) / 2 = 12.
    EXPECT_EQ(calls[1], "StretchBlt 3,12,18,27 0,0,15,15 255 1");

    int32_t width = 0, height = 0;
    content.GetSize(owner, drawer, width, height);
    int32_t tw = 0, th = 0;
    font.MeasureText(YString("Label"), tw, th);
    // The 6 is the left and right margin of 3, and the 4 below is the top and bottom margin of 2.
    // The height takes the larger of image and text, while the widths add up.
    EXPECT_EQ(width, 16 + 4 + tw + 6);
    EXPECT_EQ(height, std::max(16, th) + 4);
    EXPECT_EQ(content.GetMinimumWidth(owner, drawer), 16 + font.GetTextWidth(YString("Label")) + 4 + 6);
}

TEST_F(YItemContentPaintTest, OwnerPaintedContentMeasuresNothingButItsMargins)
{
    YItemContentRef owner = YItemContentRef::MakeNew();
    YItemContent& content = *owner.GetForWriting();
    content.contentFlags = YItemContent::PaintedByOwner;
    content.paintFunction = &PaintByFunction;
    content.colourIndex = -1;
    // Starting at -1 shows that GetSize writes both results, also where the answer is 0.
    int32_t width = -1, height = -1;
    content.GetSize(owner, drawer, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(content.GetHeight(owner, drawer, 100, nullptr), 0);
    EXPECT_EQ(content.GetWidth(owner, drawer, 100), 0);
    EXPECT_FALSE(content.CanWrap(owner));
    EXPECT_EQ(content.Paint(owner, drawer, YRect{0, 0, 9, 9}, -1, 255), 7);
    // The function gets the rectangle without the margins: 0,0,9,9 shrinks to 3,2,6,7. Its drawing
    // is clipped to the record's full rectangle, and afterwards the clip returns to the whole 200
    // x 100 drawer.
    EXPECT_EQ(drawer.Take(), (Calls{"SetClipRect 0,0,9,9", "FillRectangle 3,2,6,7 FF000000 12", "SetClipRect 0,0,199,99"}));
}

TEST_F(YItemContentPaintTest, LoadingReadsTheDescriptionsAttributes)
{
    YDataNode node(YString("item"));
    // Mark-up wins over the other content: with "stml" present neither the text nor the icon is
    // taken, so neither sets its flag.
    node.SetAttribute("stml", YVariant(YString("First line<p>Second")));
    node.SetAttribute("text", YVariant(YString("ignored")));
    node.SetAttribute("icon", YVariant(YString("close")));
    node.SetAttribute("font", YVariant(YString("LARGE2")));
    node.SetAttribute("alignment", YVariant(YString("right,bottom")));
    // A border of 0 is still an explicit setting, so the flag for an own border must be set along
    // with the value.
    node.SetAttribute("borderx", YVariant(YString("0")));
    YItemContent content;
    // Must be set before Load, because the mark-up made there takes its single-line mode from
    // these flags.
    content.textFlags = TextSingleLine;
    content.Load(node);
    EXPECT_EQ(content.contentFlags, YItemContent::HasMarkup | YItemContent::OwnHorizontalBorder);
    EXPECT_TRUE(content.text.IsEmpty());
    EXPECT_EQ(content.fontNumber, 5);
    EXPECT_EQ(content.alignment, 10);
    EXPECT_EQ(content.borderX, 0);
    const auto* markup = dynamic_cast<const YMarkupText*>(content.markup.get());
    ASSERT_TRUE(markup);
    EXPECT_TRUE(markup->IsSingleLine());
    EXPECT_EQ(markup->GetElementCount(), 2);

    // Without mark-up the text and the icon are both taken. The icon's name is found in capitals,
    // and an unknown alignment word leaves 0.
    YDataNode plain(YString("item"));
    plain.SetAttribute("text", YVariant(YString("Hello")));
    plain.SetAttribute("icon", YVariant(YString("CLOSE")));
    plain.SetAttribute("alignment", YVariant(YString("nowhere")));
    plain.SetAttribute("spacebetweentextandbitmap", YVariant(YString("7")));
    YItemContent loaded;
    loaded.Load(plain);
    EXPECT_EQ(loaded.contentFlags, YItemContent::HasText | YItemContent::HasImage);
    EXPECT_EQ(loaded.imageKind, YItemContent::ImageStdBitmap);
    EXPECT_EQ(loaded.imageNumber, 26);
    EXPECT_EQ(loaded.alignment, 0);
    EXPECT_EQ(loaded.space, 7);
    YDataNode bitmap(YString("item"));
    bitmap.SetAttribute("bitmap", YVariant(YString("Question")));
    // Loads into the record that already has an icon: the new image kind and number replace the
    // old ones.
    loaded.Load(bitmap);
    EXPECT_EQ(loaded.imageKind, YItemContent::ImageStyleBitmap);
    EXPECT_EQ(loaded.imageNumber, 3);
}

TEST_F(YItemContentPaintTest, MarkupComesFromTheInstalledMakerAndIsCopiedWithTheRecord)
{
    const YItemContentRef owner;
    YItemContent content;
    content.SetMarkup(YString("one<p>two"), false);
    EXPECT_EQ(content.contentFlags, YItemContent::HasMarkup);
    YItemContent copy(content);
    ASSERT_TRUE(copy.markup);
    // A copied record owns a mark-up object of its own with the same elements, so the two records
    // do not share one.
    EXPECT_NE(copy.markup.get(), content.markup.get());
    const auto* copied = dynamic_cast<const YMarkupText*>(copy.markup.get());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->GetElementCount(), 2);
    EXPECT_TRUE(copy.CanWrap(owner));
    const int32_t textHeight = copy.markup->GetNaturalHeight(drawer, -1);
    EXPECT_GE(textHeight, 2 * font.GetLineHeight());
    EXPECT_EQ(copy.GetMinimumHeight(owner, drawer), textHeight + 4);

    // Without a maker the record shows a mark-up text it does not have: only margins.
    YItemContent::SetMarkupMaker(nullptr);
    YItemContent bare;
    bare.SetMarkup(YString("one<p>two"), false);
    EXPECT_EQ(bare.contentFlags, YItemContent::HasMarkup);
    EXPECT_FALSE(bare.markup);
    EXPECT_FALSE(bare.CanWrap(owner));
    EXPECT_EQ(bare.GetMinimumHeight(owner, drawer), 4);
    EXPECT_EQ(bare.Paint(owner, drawer, YRect{0, 0, 99, 99}, -1, 255), 0);
}

// A product never installs the maker itself: once its start has registered the parts of
// the mark-up's layer, any live module has it in place.
TEST(YItemContentMarkupMaker, InstalledWhileAModuleLives)
{
    // This test runs without the fixture, so it clears the hook itself. Mark-up found below can
    // then come only from the module's start.
    YItemContent::SetMarkupMaker(nullptr);
    RegisterDescriptionModuleParts();
    YModule* module = GetOrCreateModule(YString("MarkupMakerTest"));
    YItemContent withModule;
    withModule.SetMarkup(YString("one"), true);
    EXPECT_TRUE(dynamic_cast<YMarkupText*>(withModule.markup.get()));
    // Gives back the reference taken by GetOrCreateModule. With that the maker is gone as well,
    // and the next record gets no mark-up object.
    YModuleDecRef(module);

    YItemContent afterModule;
    afterModule.SetMarkup(YString("one"), true);
    EXPECT_FALSE(afterModule.markup);
}

TEST_F(YItemContentPaintTest, MarkupParagraphsStackDownTheRectangle)
{
    YMarkupText markup;
    markup.SetText(YString("one two three<p>four"));
    drawer.colours[0] = YColor(0xFF010203);
    PaintMarkupText(markup, drawer, YRect{0, 0, 199, 99}, -1, YColor(0));
    const Calls calls = drawer.Take();
    // The spaces draw nothing: "one two three" has 11 letters and "four" has 4, which makes 15
    // calls. The index 11 below is therefore the first letter of the second paragraph.
    ASSERT_EQ(calls.size(), 15u); // one glyph mask per letter, in the style's text colour
    for (size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].rfind("AlphaMask ", 0), 0u) << calls[i];
        EXPECT_NE(calls[i].find(" FF010203 1"), std::string::npos) << calls[i];
        // The glyph's top row: "four" stands on the second line.
        const int32_t top = std::stoi(calls[i].substr(calls[i].find(',') + 1));
        if (i < 11)
            EXPECT_LT(top, font.GetLineHeight()) << calls[i];
        else
            EXPECT_GE(top, font.GetLineHeight()) << calls[i];
    }
    // Two line heights leave one line for each paragraph, so the width must hold the longer one
    // unbroken. A third line lets that paragraph wrap, and a smaller width is enough.
    const int32_t oneLine = GetMarkupWidthForHeight(markup, drawer, 2 * font.GetLineHeight(), -1);
    EXPECT_EQ(oneLine, font.GetTextWidth(YString("one two three")));
    EXPECT_LT(GetMarkupWidthForHeight(markup, drawer, 3 * font.GetLineHeight(), -1), oneLine);
}

TEST(YItemContentHelpers, HashSeparatorsAndInlinePointArrays)
{
    // Only a hash with a space on both sides is a separator and shrinks to one space. The one in
    // "c#d" stays.
    EXPECT_EQ(ReplaceHashSeparators(YString("a # b # c#d")).ToUtf8(), "a b c#d");
    YInlineArray32 points;
    // Forty points are more than the inline room holds, so the array moves to separate storage.
    // Shrinking to 3 has to bring the points back inline with their values kept, and a count of 0
    // leaves no capacity.
    for (int32_t i = 0; i < 40; ++i)
        points.Add(YPoint{i, -i});
    EXPECT_FALSE(points.UsesInlineRoom());
    points.SetCount(3);
    EXPECT_TRUE(points.UsesInlineRoom());
    EXPECT_EQ(points.GetCount(), 3);
    EXPECT_EQ(points[2], (YPoint{2, -2}));
    points.SetCount(0);
    EXPECT_EQ(points.GetCapacity(), 0);
}
