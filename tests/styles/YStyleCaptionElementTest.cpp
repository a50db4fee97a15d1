/*
 * Checks how a caption's style is read from a definition, scaled by zoom and oversampling, and
 * painted together with the control's background. The loading tests build nodes and bitmaps in a
 * StyleFixture, make a library from it, load the element and compare its figures. The painting
 * tests send their output to a RecordingDrawer, which logs calls as text with inclusive
 * coordinates, so both the order of the calls and the rectangles can be asserted. Take hands over
 * the log and empties it, so what is read after a second paint belongs to that paint alone.
 */
#include "styles/YStyleCaptionElement.h"

#include "gui/YControl.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionPainter.h"
#include "styles/YCaptionPanel.h"
#include "styles/YCaptionTextArea.h"
#include "styles/YStyleElementLoader.h"
#include "styles/YStyleFontIndex.h"
#include "styles/YStyleLength.h"
#include "styles/YStyleNamedValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../controls/ControlTestStyle.h"
#include "StyleBaseTestStyle.h"
#include "StyleFixture.h"
#include "graphics/RecordingDrawer.h"

namespace
{
struct FontIndexCase
{
    const char* text; // null: no attribute
    int32_t expected;
};

class StyleFontIndex : public testing::TestWithParam<FontIndexCase>
{
};

// The default of 6 differs from 0 on purpose: it tells a missing attribute, which gives the
// default, from an empty or unknown text, which gives 0. "Italic" shows that the case of the
// letters doesn't matter, and "large5" lies one past the last known name, "large4" with index 7.
TEST_P(StyleFontIndex, NamesGiveTheirIndexOthersZero)
{
    YDataNode node;
    if (GetParam().text)
        StyleFixture::Set(node, {{"font", GetParam().text}});
    EXPECT_EQ(ReadStyleFontIndex(node, "font", 6), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StyleFontIndex,
                         testing::Values(FontIndexCase{nullptr, 6}, FontIndexCase{"normal", 0}, FontIndexCase{"bold", 1},
                                         FontIndexCase{"Italic", 2}, FontIndexCase{"small", 3},
                                         FontIndexCase{"large1", 4}, FontIndexCase{"large4", 7},
                                         FontIndexCase{"", 0}, FontIndexCase{"large5", 0}));

// A caption node's attributes, the zoom, the base image's Oversampling, and the
// caption's expected figures.
struct CaptionLoadCase
{
    std::vector<std::pair<const char*, const char*>> attributes;
    double zoom;
    // Goes to the image of the frame, not to the caption node, yet it scales the caption's lengths
    // too.
    int32_t oversampling;
    int32_t captionHeight;
    int32_t imageHeight;
    int32_t topBorder;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t contentTop;
};

class CaptionLoad : public testing::TestWithParam<CaptionLoadCase>
{
};

TEST_P(CaptionLoad, ZoomsTheLengthsBeyondTheShapeInsets)
{
    const CaptionLoadCase& c = GetParam();
    StyleFixture fixture;
    YDataNode& frame = fixture.Element("window");
    YDataNode& baseNormal = *frame.GetOrAddSubItem(YString("image"))->GetOrAddSubItem(YString("normal"));
    // The temporary string lives until the end of this statement, so the pointer is valid for the
    // whole call but not after it.
    StyleFixture::AddImage(baseNormal, "frame", {{"Oversampling", std::to_string(c.oversampling).c_str()}});
    fixture.AddSolidBitmap("frame", 8, 8, YColor(0xFF404040u));
    YDataNode& caption = *frame.GetOrAddSubItem(YString("normalcaption"));
    StyleFixture::Set(caption, c.attributes);
    // These two give the shape a left inset of 1 + 2 = 3 and a right inset of 2 - 1 = 1, which the
    // border cases below are worked out from.
    StyleFixture::Set(*caption.GetOrAddSubItem(YString("normal")), {{"rectangleborderx", "2"}, {"rectangleofsx", "1"}});
    auto library = fixture.MakeLibrary();
    YStyleCaptionElement element;
    element.Load(frame, YStyleElementLoader(StyleFixture::MakeContext(*library, c.zoom)));
    // Points to the normal caption inside the element, which was read from "normalcaption", so the
    // reference holds as long as the element lives.
    const YStyleCaption& normal = *element.GetDefinition(2);
    EXPECT_EQ(normal.CaptionHeight, c.captionHeight);
    EXPECT_EQ(normal.CaptionImageHeight, c.imageHeight);
    EXPECT_EQ(normal.TopBorder, c.topBorder);
    EXPECT_EQ(normal.ContentLeftBorder, c.leftBorder);
    EXPECT_EQ(normal.ContentRightBorder, c.rightBorder);
    EXPECT_EQ(normal.ContentTopBorder, c.contentTop);
}

// In the second case, at zoom 2, the left border 9 keeps 3 and doubles the other 6, giving 15; the
// right border 5 keeps 1 and doubles 4, giving 9. The image height 20 becomes 2 + 18 * 2 = 38, and
// the 4 rows the caption is higher add 8, giving 46. With an oversampling of 2 halves are dropped:
// 5 becomes 2 and 9 becomes 4. In the last case the image height is held to the limit as well,
// because it follows the caption height, and a negative length is held to the negative limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionLoad,
    testing::Values(
        // The image height defaults to the caption height as read.
        CaptionLoadCase{{{"captionheight", "20"}}, 1.5, 1, 30, 30, 0, 0, 0, 0},
        // Borders inside the shape inset (left 1 + 2, right 2 - 1) stay; the rest is zoomed.
        CaptionLoadCase{{{"captionheight", "24"},
                         {"captionimageheight", "20"},
                         {"topborder", "4"},
                         {"contentleftborder", "9"},
                         {"contentrightborder", "5"},
                         {"contenttopborder", "2"}},
                        2.0, 1, 2 + 36 + 8, 2 + 36, 8, 3 + 12, 1 + 8, 2},
        CaptionLoadCase{{{"contentleftborder", "9"}, {"contenttopborder", "3"}, {"resizeleftborder", "0"},
                         {"resizetopborder", "1"}},
                        2.0, 1, 0, 0, 0, 9, 0, 6},
        // Images drawn twice as large: every length zoomed, then halved.
        CaptionLoadCase{{{"captionheight", "20"}, {"topborder", "5"}, {"contentleftborder", "9"}},
                        1.0, 2, 10, 10, 2, 4, 0, 0},
        // Lengths beyond what a style may give are held to it.
        CaptionLoadCase{{{"captionheight", "2147483647"}, {"contentleftborder", "-2147483648"}},
                        1.0, 1, MaxStyleLength, MaxStyleLength, 0, -MaxStyleLength, 0, 0}));

// The numbers 0 and 4 lie just outside the range on both sides, so code that takes a control's
// caption type has to expect null.
TEST(StyleCaptionElement, OnlyTheThreeCaptionTypesHaveDefinitions)
{
    YStyleCaptionElement element;
    EXPECT_EQ(element.GetDefinition(0), nullptr);
    EXPECT_EQ(element.GetDefinition(1), &element.small);
    EXPECT_EQ(element.GetDefinition(3), &element.large);
    EXPECT_EQ(element.GetDefinition(4), nullptr);
}

// A framed control of 100 x 80 whose background and caption images are plain 4 x 4
// bitmaps (the caption image 24 rows high).
struct CaptionPaint : testing::Test
{
    // The nodes are complete apart from what a test passes to Paint. The caption height of 24
    // makes the caption cover rows 0 to 23, the figures the tests look for.
    CaptionPaint()
    {
        StyleFixture::AddImage(*frame.GetOrAddSubItem(YString("image"))->GetOrAddSubItem(YString("normal")), "back");
        YDataNode& caption = *frame.GetOrAddSubItem(YString("normalcaption"));
        StyleFixture::Set(caption, {{"captionheight", "24"}});
        StyleFixture::AddImage(*caption.GetOrAddSubItem(YString("normal")), "bar");
        fixture.AddSolidBitmap("back", 4, 4, YColor(0xFF101010u));
        fixture.AddSolidBitmap("bar", 4, 4, YColor(0xFF808080u));
        window.SetSize(100, 80);
        window.SetCaptionType(2);
    }

    // Attributes are added to those already on the caption node, so the height set by the
    // constructor stays, and so does whatever an earlier call in the same test has set. The
    // element may move the top of rect down to where the content begins, which is why it is passed
    // by reference.
    std::vector<std::string> Paint(std::vector<std::pair<const char*, const char*>> attributes, YRect& rect)
    {
        StyleFixture::Set(*frame.FindSubItem(YString("normalcaption")), attributes);
        library = fixture.MakeLibrary();
        element.Load(frame, YStyleElementLoader(StyleFixture::MakeContext(*library)));
        element.Paint(window, drawer, style, rect, 1);
        return drawer.Take();
    }

    // Must stay ahead of frame: members are initialised in the order of their declaration, and
    // frame refers to a node inside the fixture.
    StyleFixture fixture;
    YDataNode& frame = fixture.Element("window");
    // Kept as a member so that the library outlives the call of Paint, since a test may paint the
    // loaded element again. Being declared before the element, it is also destroyed after it.
    std::unique_ptr<YResourceLibrary> library;
    YStyleCaptionElement element;
    YControl window{nullptr, YString("Window")};
    RecordingDrawer drawer{100, 80};
    BaseTestStyle style;
};

// The base test style with the control tests' fonts.
class FontStyle : public BaseTestStyle
{
public:
    // The tests take the expected text widths from this same font, so the painter's centring can
    // be compared to the pixel.
    YFont* GetStdFont(int32_t index, YControl* context, uint8_t state) override
    {
        return fonts.GetStdFont(index, context, state);
    }
    ControlTestStyle fonts;
};
} // namespace

TEST_F(CaptionPaint, AHighCaptionIsPaintedOverTheBackgroundAndCutOff)
{
    YRect rect{0, 0, 99, 79};
    const std::vector<std::string> calls = Paint({}, rect);
    ASSERT_GE(calls.size(), 4u);
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning of the call; the arguments after the rectangle are left open.
    EXPECT_EQ(calls.front().rfind("StretchBlt 0,0,99,79 ", 0), 0u) << calls.front();
    EXPECT_EQ(calls[1], "SetClipRect 0,0,99,23");
    // The caption image is stretched down to row 256, far below the caption's 24 rows; the clip
    // set just before it leaves rows 0 to 23 visible. Without that clip it would cover the
    // background painted first.
    EXPECT_EQ(calls[2].rfind("StretchBlt 0,0,99,256 ", 0), 0u) << calls[2];
    // The clip must be given back for the whole control, or what is painted next would be cut to
    // the caption.
    EXPECT_EQ(calls.back(), "SetClipRect 0,0,99,79");
    EXPECT_EQ(rect.top, 0);
}

// Here caption and background don't overlap, so two images suffice and no clip is set: the caption
// takes rows 0 to 23, the background rows 24 to 79, and the top of the rectangle moves to 24.
TEST_F(CaptionPaint, ABackgroundUnderTheCaptionStartsBelowIt)
{
    YRect rect{0, 0, 99, 79};
    const std::vector<std::string> calls = Paint({{"backgroundundercaption", "1"}}, rect);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("StretchBlt 0,0,99,23 ", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("StretchBlt 0,24,99,79 ", 0), 0u) << calls[1];
    EXPECT_EQ(rect.top, 24);

    // Collapsed, only the caption shows.
    window.SetCollapsed(true);
    // A new rectangle is needed because the first one now starts at 24.
    YRect collapsed{0, 0, 99, 79};
    // The node still has "backgroundundercaption" from the first call, so this is the same layout
    // with the control collapsed.
    EXPECT_EQ(Paint({}, collapsed).size(), 1u);
    EXPECT_EQ(collapsed.top, 0);
}

// Type 0 has no caption definition, so the background gets the full rectangle although the caption
// node is there.
TEST_F(CaptionPaint, NoCaptionTypePaintsTheBackgroundOnly)
{
    window.SetCaptionType(0);
    YRect rect{0, 0, 99, 79};
    const std::vector<std::string> calls = Paint({}, rect);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("StretchBlt 0,0,99,79 ", 0), 0u) << calls[0];
}

// The rectangle is 100 wide. A text of 60 leaves 40, so 20 go off each side: 10 + 20 = 30 and 109
// - 20 = 89. A text of 59 leaves 41, whose half is again 20, so the odd pixel stays in the result.
// A text wider than the rectangle leaves it unchanged instead of growing it.
TEST(CaptionPainter, CentringTakesHalfTheFreeWidthOffEachSide)
{
    EXPECT_EQ(RecordingDrawer::R(YCaptionPainter::CentreText(YRect{10, 0, 109, 19}, 60)), "30,0,89,19");
    EXPECT_EQ(RecordingDrawer::R(YCaptionPainter::CentreText(YRect{10, 0, 109, 19}, 59)), "30,0,89,19");
    EXPECT_EQ(RecordingDrawer::R(YCaptionPainter::CentreText(YRect{10, 0, 109, 19}, 120)), "10,0,109,19");
}

// Positions add up from area to panel to control: left 5 + 3 = 8, and top 2 + 0 plus the text
// offset 1 = 3. With a size of 100 x 16 this gives the clip 8,3,107,18.
TEST(CaptionPainter, PaintsTheTextCentredInTheTextArea)
{
    FontStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetSize(200, 60);
    window.SetCaptionType(2);
    window.SetCaption(YString("Hello"));
    YStyleCaption caption;
    caption.CaptionImageHeight = 20;
    caption.CaptionTextOffset = 1;
    // Decides the text colour: not inverted gives white here, while the inverted state in a later
    // test gives black.
    caption.element.states[YStyleElement::Normal].rectangle.inversion = YStyleNotInverted;
    RecordingDrawer drawer(200, 60);
    // Without a panel nothing is painted.
    YCaptionPainter::Paint(window, drawer, style, &caption);
    EXPECT_TRUE(drawer.Take().empty());

    // Creates the panel; before this there is none, so Find may be dereferenced only from here on.
    YCaptionButtons::Attach(window, &caption);
    YCaptionPanel& panel = *YCaptionButtons::Find(window)->GetPanel();
    panel.SetPosition(5, 2);
    panel.GetTextArea().SetPosition(3, 0);
    panel.GetTextArea().SetSize(100, 16);
    YCaptionPainter::Paint(window, drawer, style, nullptr);
    EXPECT_TRUE(drawer.Take().empty());
    YCaptionPainter::Paint(window, drawer, style, &caption);
    const int32_t width = style.GetStdFont(0, &window, 1)->GetTextWidth(YString("Hello").View());
    // The same rounded half is taken off both sides, so an odd free width leaves one pixel more
    // for the text.
    const int32_t half = (100 - width) / 2;
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "SetClipRect 8,3,107,18");
    EXPECT_EQ(calls[1], "AlignedTextOut " + RecordingDrawer::R(YRect{8 + half, 3, 107 - half, 18}) + " Hello 24 FFFFFFFF 1");
    EXPECT_EQ(calls[2], "SetClipRect 0,0,199,59");
    EXPECT_EQ(window.GetFontIndex(), 0);
}

TEST(CaptionTextArea, IsAsWideAsTheCaptionTextInTheCaptionFontAndTheMargin)
{
    ControlTestStyle style;
    YControl window(nullptr, YString("Window"));
    // GetContentExtent is handed no style, so the control itself has to carry one, unlike in the
    // painter tests.
    window.SetStyle(&style);
    window.SetSize(200, 60);
    window.SetCaptionType(2);
    window.SetCaption(YString("Hello"));
    YStyleCaption caption;
    caption.CaptionFont = 1;
    caption.ContentLeftBorder = 4;
    caption.ContentRightBorder = 6;
    YCaptionButtons::Attach(window, &caption);
    YCaptionPanel& panel = *YCaptionButtons::Find(window)->GetPanel();
    int32_t width = 0;
    int32_t height = 0;
    panel.GetTextArea().GetContentExtent(width, height);
    EXPECT_EQ(width, style.GetStdFont(1, &window, 1)->GetTextWidth(YString("Hello").View()) +
                         YCaptionTextArea::TextMargin);
    // Proves that the caption's font 1 was measured: if both fonts were equally wide, the check
    // above would also pass with the control's font 0.
    EXPECT_GT(width, style.GetStdFont(0, &window, 1)->GetTextWidth(YString("Hello").View()) +
                         YCaptionTextArea::TextMargin);

    int32_t minimumWidth = 10;
    int32_t minimumHeight = 3;
    // The content borders are added to what comes in: 10 + 4 + 6 = 20. The height stays at 3
    // because no vertical border was set.
    panel.AdjustMinimumSize(minimumWidth, minimumHeight);
    EXPECT_EQ(minimumWidth, 20);
    EXPECT_EQ(minimumHeight, 3);
}

// The control has font 3 and an upper case caption while the caption style uses other settings.
// After painting, the control must still report font 3, and the caption's upper case switch must
// not show up as upper case for its ordinary text.
TEST(CaptionPainter, AnInvertedCaptionStatePaintsTheTextBlackAndKeepsTheControlsSwitches)
{
    FontStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetSize(200, 60);
    window.SetCaptionType(2);
    window.SetCaption(YString("Hello"));
    window.SetFont(3);
    window.SetUpperCaseCaption(true);
    YStyleCaption caption;
    caption.CaptionImageHeight = 20;
    // Without centring the text gets the full area, 0 to 99, whatever its width.
    caption.CenterText = 0;
    caption.element.states[YStyleElement::Normal].rectangle.inversion = YStyleInverted;
    YCaptionButtons::Attach(window, &caption);
    YCaptionPanel& panel = *YCaptionButtons::Find(window)->GetPanel();
    panel.GetTextArea().SetSize(100, 16);
    RecordingDrawer drawer(200, 60);
    YCaptionPainter::Paint(window, drawer, style, &caption);
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "AlignedTextOut 0,0,99,15 Hello 24 FF000000 1");
    EXPECT_TRUE(panel.IsContentInverted());
    EXPECT_EQ(window.GetFontIndex(), 3);
    EXPECT_FALSE(window.HasUpperCaseText());
}

TEST_F(CaptionPaint, ClearingLeavesNoImagesAndNoStateDefined)
{
    YRect rect{0, 0, 99, 79};
    Paint({}, rect);
    // Makes sure there was something to clear; otherwise the zeros below would prove nothing.
    ASSERT_EQ(element.normal.element.states[0].defined, 1);
    element.Clear();
    for (const YStyleElement* cleared : {&element.base, &element.normal.element})
    {
        EXPECT_TRUE(cleared->states[0].images.empty());
        EXPECT_EQ(cleared->states[0].defined, 0);
    }
    // Only the caption's clip is set and given back; nothing is drawn.
    element.Paint(window, drawer, style, rect, 1);
    // The caption height of 24 survives Clear, hence the clip still ends at row 23.
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"SetClipRect 0,0,99,23", "SetClipRect 0,0,99,79"}));
}

TEST(CaptionPainter, ACaptionContentIsPaintedInTheCaptionFontAndColourCentred)
{
    FontStyle style;
    YControl window(nullptr, YString("Window"));
    window.SetSize(200, 60);
    window.SetCaptionType(2);
    // No plain caption is set, so "Hi" can only come from the content.
    window.SetCaptionContent(YItemContentRef::MakeText(YString("Hi")));
    YStyleCaption caption;
    caption.CaptionImageHeight = 20;
    caption.CaptionFont = 1;
    caption.element.states[YStyleElement::Normal].rectangle.inversion = YStyleNotInverted;
    YCaptionButtons::Attach(window, &caption);
    YCaptionTextArea& area = YCaptionButtons::Find(window)->GetPanel()->GetTextArea();
    area.SetSize(100, 16);
    RecordingDrawer drawer(200, 60);
    drawer.font = style.GetStdFont(1, &window, 1);
    YCaptionPainter::Paint(window, drawer, style, &caption);
    const std::vector<std::string> calls = drawer.Take();
    int32_t texts = 0;
    // Other kinds of calls are passed over; the count after the loop makes sure that the checks
    // inside it ran for exactly one text.
    for (const std::string& call : calls)
        if (call.rfind("AlignedTextOut ", 0) == 0)
        {
            ++texts;
            EXPECT_NE(call.find(" Hi "), std::string::npos) << call;
            EXPECT_NE(call.find(" FFFFFFFF "), std::string::npos) << call;
            // Centred: the text's rectangle leaves the area's left edge.
            EXPECT_NE(call.rfind("AlignedTextOut 0,", 0), 0u) << call;
        }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(window.GetFontIndex(), 0);
    EXPECT_EQ(window.GetCaptionContent().Get()->fontNumber, -1) << "the control's own content stays as it was";
}
