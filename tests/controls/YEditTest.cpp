#include "controls/YEdit.h"

#include "controls/YButton.h"
#include "controls/YScrollBar.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

#include "EditTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using LineList = std::vector<std::pair<int32_t, int32_t>>;
using EditModel = EditFixture;

constexpr YColor Background{0xFFF0F0F0};

YBitmap Painted(YEdit& edit, YStyleInterface& style)
{
    YBitmap target(edit.GetWidth(), edit.GetHeight());
    target.Fill(Background);
    PaintControlInto(edit, style, target);
    return target;
}

// Whether any pixel differs from the background inside (or, with outside, outside) the
// rectangle.
bool PaintedWithin(const YBitmap& picture, const YRect& rect, bool outside)
{
    for (int32_t y = 0; y < picture.GetHeight(); ++y)
        for (int32_t x = 0; x < picture.GetWidth(); ++x)
        {
            const bool inside = x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
            if (inside != outside && picture.GetPixel(x, y) != Background)
                return true;
        }
    return false;
}

std::unique_ptr<YDataNode> Element(std::initializer_list<std::pair<const char*, YVariant>> attributes)
{
    auto node = std::make_unique<YDataNode>(YString("edit"));
    for (const auto& [key, value] : attributes)
        node->SetAttribute(YHashedString(YString(key)), value);
    return node;
}
} // namespace

// The line records of multi-line texts, wrapped and not: every line starts after the
// newline that ended the one before; a text ending in a newline has an empty last line,
// an empty text one empty line.
TEST_F(EditModel, LinesEndAtNewlines)
{
    struct Case
    {
        const char16_t* text;
        LineList records;
    };
    const Case cases[] = {
        {u"ab\n", {{0, 2}, {3, 0}}},
        {u"", {{0, 0}}},
        {u"a\n\nbc", {{0, 1}, {2, 0}, {3, 2}}},
        {u"\n", {{0, 0}, {1, 0}}},
    };
    for (bool wrap : {true, false})
        for (const Case& c : cases)
        {
            YEdit& edit = Make(c.text, true, 300, 80);
            edit.SetWrapLines(wrap);
            edit.RebuildLines();
            EXPECT_EQ(Records(edit), c.records) << YString(c.text).ToUtf8() << " wrap " << wrap;
        }
}

// Two words in a width that holds one: the first line takes the blank between them.
TEST_F(EditModel, AWrappedSplitKeepsTheBlankOnTheFirstLine)
{
    YEdit& edit = Make(u"hello world", true);
    SetAreaWidth(edit, TextWidth(u"hello w") - 1, 80);
    ASSERT_LT(TextWidth(u"hello "), edit.GetControlRect().GetWidth());
    EXPECT_EQ(Records(edit), (LineList{{0, 6}, {6, 5}}));
    EXPECT_EQ(edit.GetVerticalScrollBar()->IsVisible(), true);
    EXPECT_FALSE(edit.GetHorizontalScrollBar()->IsVisible()) << "wrapped lines need no horizontal bar";
}

// A glyph wider than the edit still takes a line of its own: the rebuild ends.
TEST_F(EditModel, EveryLineTakesAtLeastOneCharacter)
{
    for (int32_t areaWidth : {1, 3})
    {
        YEdit& edit = Make(u"WWW", true);
        SetAreaWidth(edit, areaWidth, 80);
        EXPECT_EQ(Records(edit), (LineList{{0, 1}, {1, 1}, {2, 1}})) << areaWidth;
    }
}

// A text area of no width has nothing to wrap at: the lines end at the newlines, and the
// line keys move along them as in a wider edit.
TEST_F(EditModel, ATextAreaOfNoWidthKeepsTheLinesOfTheNewlines)
{
    for (int32_t areaWidth : {0, -4})
        for (bool wrap : {true, false})
        {
            YEdit& edit = Make(u"ab\ncde", true, 200, 80);
            edit.SetWrapLines(wrap);
            SetAreaWidth(edit, areaWidth, 80);
            ASSERT_EQ(edit.GetControlRect().GetWidth(), areaWidth);
            EXPECT_EQ(Records(edit), (LineList{{0, 2}, {3, 3}})) << areaWidth << " wrap " << wrap;
            edit.SetCaretPos(0);
            Key(edit, VK_END);
            EXPECT_EQ(edit.GetCaretPos(), 2) << areaWidth << " wrap " << wrap;
            Key(edit, VK_DOWN);
            EXPECT_EQ(edit.GetCaretLine(), 1) << areaWidth << " wrap " << wrap;
            Key(edit, VK_END);
            EXPECT_EQ(edit.GetCaretPos(), 6) << areaWidth << " wrap " << wrap;
        }
}

// Without wrapping a long line scrolls sideways: the widest line is measured and the
// horizontal bar shows.
TEST_F(EditModel, UnwrappedLinesKeepTheirWidth)
{
    YEdit& edit = Make(u"short\na much longer line of text", true, 100, 80);
    edit.SetWrapLines(false);
    edit.RebuildLines();
    EXPECT_EQ(Records(edit), (LineList{{0, 5}, {6, 26}}));
    EXPECT_EQ(edit.GetWidestLine(), TextWidth(u"a much longer line of text"));
    EXPECT_TRUE(edit.GetHorizontalScrollBar()->IsVisible());

    YEdit& single = Make(u"one line");
    EXPECT_FALSE(single.GetVerticalScrollBar()->IsVisible());
    EXPECT_FALSE(single.GetHorizontalScrollBar()->IsVisible());
}

TEST_F(EditModel, TheCaretIsClampedToTheText)
{
    YEdit& edit = Make(u"abc");
    for (const auto& [wanted, expected] : {std::pair{-5, 0}, {1000, 3}, {2, 2}})
    {
        edit.SetCaretPos(wanted);
        EXPECT_EQ(edit.GetCaretPos(), expected) << wanted;
    }
}

// A caret at the end of a wrapped line belongs to that line.
TEST_F(EditModel, TheCaretLineOfAWrappedText)
{
    YEdit& edit = Make(u"hello world", true);
    SetAreaWidth(edit, TextWidth(u"hello w") - 1, 80);
    for (const auto& [caret, line] : {std::pair{0, 0}, {6, 0}, {7, 1}, {11, 1}})
    {
        edit.SetCaretPos(caret);
        EXPECT_EQ(edit.GetCaretLine(), line) << caret;
    }
}

// SetText takes any text that differs in a code unit, an accent included; an equal text
// changes nothing, a new one clears the selection and keeps the caret inside it.
TEST_F(EditModel, SetTextComparesExactly)
{
    YEdit& edit = Make(u"caf\u0065s");
    edit.SetSelection(1, 3);
    edit.SetText(YString(u"caf\u0065s"));
    EXPECT_EQ(edit.GetSelectionEnd(), 3) << "the same text is not set again";

    edit.SetCaretPos(5);
    edit.SetText(YString(u"caf\u00E9s"));
    EXPECT_EQ(TextOf(edit), "caf\xC3\xA9s") << "an accent makes another text";
    EXPECT_FALSE(edit.HasSelection());
    edit.SetText(YString(u"ab"));
    EXPECT_EQ(edit.GetCaretPos(), 2);
    EXPECT_EQ(log.changes, 0) << "SetText posts nothing";
}

TEST_F(EditModel, AMaximumLengthCutsALongerText)
{
    YEdit& edit = Make(u"abcdef");
    edit.SetCaretPos(6);
    edit.SetMaxLength(3);
    EXPECT_EQ(TextOf(edit), "abc");
    EXPECT_EQ(edit.GetCaretPos(), 3);
    edit.SetMaxLength(-4);
    EXPECT_EQ(edit.GetMaxLength(), 0);
    EXPECT_EQ(TextOf(edit), "");
}

// The description's filter names select a shared filter, without regard to case.
TEST_F(EditModel, TheFilterAttributeNamesAFilter)
{
    struct Case
    {
        const char* name;
        const YCharFilter* filter;
    };
    const Case cases[] = {{"INT", &YCharFilter::IntegerCharacters},
                          {"int", &YCharFilter::IntegerCharacters},
                          {"Float", &YCharFilter::NumberCharacters},
                          {"integer", &YCharFilter::AnyCharacter},
                          {"", &YCharFilter::AnyCharacter}};
    for (const Case& c : cases)
    {
        YEdit& edit = Make(u"");
        edit.SetFilter(&YCharFilter::Alphanumeric);
        edit.LoadProperties(*Element({{"filter", YVariant(YString(c.name))}}));
        EXPECT_EQ(edit.GetFilter(), c.filter) << c.name;
    }
}

// The other attributes, in the order the loader reads them: the caret is placed in the
// text just loaded, the selection is stored as given and clamped where it is used.
TEST_F(EditModel, TheDescriptionSetsTextModesAndSelection)
{
    auto* edit = new YEdit(&window, YString("Edit"), YString(), true);
    Place(*edit, 200, 60);
    edit->LoadProperties(*Element({{"multiline", YVariant(true)},
                                  {"wraplines", YVariant(false)},
                                  {"centertext", YVariant(true)},
                                  {"maxlength", YVariant(int32_t(8))},
                                  {"text", YVariant(YString("one\ntwo"))},
                                  {"cursorpos", YVariant(int32_t(99))},
                                  {"showchar", YVariant(YString("*?"))},
                                  {"selectionstart", YVariant(int32_t(-3))},
                                  {"selectionend", YVariant(int32_t(50))},
                                  {"readonly", YVariant(true)}}));
    EXPECT_TRUE(edit->IsMultiLine());
    EXPECT_FALSE(edit->WrapsLines());
    EXPECT_TRUE(edit->IsCentered());
    EXPECT_EQ(edit->GetMaxLength(), 8);
    EXPECT_EQ(TextOf(*edit), "one\ntwo");
    EXPECT_EQ(edit->GetCaretPos(), 7);
    EXPECT_EQ(edit->GetMaskCharacter(), u'*');
    EXPECT_EQ(edit->GetSelectionAnchor(), -3);
    EXPECT_EQ(edit->GetSelectionEnd(), 50);
    int32_t first = 0;
    int32_t last = 0;
    edit->GetSelectionRange(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 6);
    EXPECT_TRUE(edit->IsReadOnly());
    ASSERT_NE(edit->GetKeyboardButton(), nullptr);
    EXPECT_FALSE(edit->GetKeyboardButton()->IsVisible()) << "a read-only edit has no keyboard";
    edit->SetReadOnly(false);
    EXPECT_TRUE(edit->GetKeyboardButton()->IsVisible());
    edit->LoadProperties(*Element({{"showchar", YVariant(YString())}}));
    EXPECT_EQ(edit->GetMaskCharacter(), u'*') << "an empty value keeps the mask";
}

// A mask shows in single-line edits only; hit tests measure the masked text.
TEST_F(EditModel, TheMaskShowsInSingleLineEditsOnly)
{
    YEdit& single = Make(u"iii");
    single.SetMaskCharacter(u'#');
    EXPECT_EQ(single.GetDisplayText().ToUtf8(), "###");
    EXPECT_EQ(TextOf(single), "iii");
    const int32_t left = single.GetControlRect().left;
    EXPECT_EQ(single.HitTest(left + TextWidth(u"##") + 1, 10), 2) << "two masks wide";
    YEdit& multi = Make(u"iii", true, 200, 60);
    multi.SetMaskCharacter(u'#');
    EXPECT_EQ(multi.GetDisplayText().ToUtf8(), "iii");
}

// Clicks land before the character whose advance does not fit; a centred edit keeps
// its caret.
TEST_F(EditModel, HitTestsFindTheCharacterUnderThePoint)
{
    YEdit& edit = Make(u"one\ntwo three", true, 200, 80);
    const YRect area = edit.GetControlRect();
    const int32_t lineHeight = style.normal.GetLineHeight();
    EXPECT_EQ(edit.HitTest(area.left + TextWidth(u"tw") + 1, area.top + lineHeight + 2), 6);
    EXPECT_EQ(edit.HitTest(area.left - 20, area.top + 2), 0);
    EXPECT_EQ(edit.HitTest(area.right, area.top + 2), 3) << "stops at the newline";
    EXPECT_EQ(edit.HitTest(area.left + 2, area.bottom + 200), 4) << "the last line";
    edit.SetCentered(true);
    edit.SetCaretPos(2);
    EXPECT_EQ(edit.HitTest(area.left + 2, area.top + 2), 2);
}

// Many lines in a short edit: the caret's line scrolls into view and the bar follows.
TEST_F(EditModel, TheCaretLineScrollsIntoView)
{
    YEdit& edit = Make(u"1\n2\n3\n4\n5\n6\n7\n8\n9", true, 200, 0);
    const int32_t lineHeight = style.normal.GetLineHeight();
    Place(edit, 200, lineHeight * 3);
    ASSERT_EQ(edit.GetVisibleLineCount(), 3);
    edit.SetCaretPos(12);
    edit.EnsureCaretVisible();
    EXPECT_EQ(edit.GetFirstVisibleLine(), 4);
    EXPECT_EQ(edit.GetVerticalScrollBar()->position, 4);
    EXPECT_EQ(edit.GetVerticalScrollBar()->maximum, 8);
    EXPECT_EQ(edit.GetVerticalScrollBar()->page, 3);
    edit.SetCaretPos(0);
    edit.EnsureCaretVisible();
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
}

TEST_F(EditModel, SizeAndPlasticAxesFollowTheMode)
{
    YEdit& edit = Make(u"");
    edit.SetRows(5);
    int32_t width = 77;
    int32_t height = 0;
    edit.GetContentExtent(width, height);
    EXPECT_EQ(width, 77);
    EXPECT_EQ(height, 5 * style.normal.GetLineHeight());
    EXPECT_EQ(edit.GetPlasticAxes(), 1);
    edit.SetMultiLine(true);
    EXPECT_EQ(edit.GetPlasticAxes(), 3);
}

// An empty edit shows its hint while it has not the focus; with the focus it shows only
// its caret.
TEST_F(EditModel, TheHintShowsWhenUnfocused)
{
    YEdit& edit = Make(u"");
    const YBitmap blank = Painted(edit, style);
    edit.SetHintText(YString("Search"));
    EXPECT_NE(FirstDifference(Painted(edit, style), blank), "") << "the hint is painted";

    edit.SetFocus();
    ASSERT_TRUE(edit.IsFocusedControl());
    ASSERT_TRUE(edit.IsCaretShown());
    const YBitmap focused = Painted(edit, style);
    edit.SetHintText(YString());
    EXPECT_EQ(FirstDifference(focused, Painted(edit, style)), "") << "no hint while focused";
    EXPECT_NE(FirstDifference(focused, blank), "") << "the caret is painted";
}

// Selection and caret invert pixels only inside the text rectangle.
TEST_F(EditModel, SelectionAndCaretStayInsideTheTextRectangle)
{
    YEdit& edit = Make(u"first line\nsecond line\nthird", true, 160, 60);
    const YRect area = edit.GetControlRect();
    const YBitmap plain = Painted(edit, style);
    edit.SetFocus();
    edit.SetSelection(3, 17);
    edit.SetCaretPos(17);
    const YBitmap selected = Painted(edit, style);
    EXPECT_NE(FirstDifference(selected, plain), "");
    for (int32_t y = 0; y < selected.GetHeight(); ++y)
        for (int32_t x = 0; x < selected.GetWidth(); ++x)
            if (selected.GetPixel(x, y) != plain.GetPixel(x, y))
            {
                EXPECT_TRUE(x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) << x << "," << y;
            }
    // Select all's end is clamped to the text when painted.
    edit.SetSelection(0, YEdit::SelectAllEnd);
    EXPECT_TRUE(PaintedWithin(Painted(edit, style), area, false));
    EXPECT_FALSE(PaintedWithin(Painted(edit, style), area, true));
}

// The state holds the text; a shorter loaded text rebuilds the lines and keeps caret
// and selection inside it; OnStateLoaded runs at once.
TEST_F(EditModel, StoredStateRoundTripsAndLoadsClamped)
{
    YEdit& edit = Make(u"one\ntwo\nthree", true, 200, 80);
    YDataNode stored(YString("Edit"));
    EXPECT_TRUE(edit.StoreState(stored));
    EXPECT_EQ(stored.GetAttributeText(YHashedString::Constant("text"), YString()).ToUtf8(), "one\ntwo\nthree");

    edit.SetCaretPos(13);
    edit.SetSelection(9, 13);
    int32_t loadedEvents = 0;
    struct Counter : YEventSubscriber
    {
        int32_t* count;
        void Loaded(YControlEventArgs& /*args*/) { ++*count; }
    } counter;
    counter.count = &loadedEvents;
    edit.OnStateLoaded.Subscribe(&counter, &Counter::Loaded);
    YDataNode shorter(YString("Edit"));
    shorter.SetAttribute(YHashedString::Constant("text"), YVariant(YString("ab")));
    edit.LoadState(shorter);
    EXPECT_EQ(TextOf(edit), "ab");
    EXPECT_EQ(Records(edit), (LineList{{0, 2}}));
    EXPECT_EQ(edit.GetCaretPos(), 2);
    EXPECT_EQ(edit.GetSelectionAnchor(), 2);
    EXPECT_EQ(edit.GetSelectionEnd(), 2);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(log.changes, 0) << "loading notifies no change";
}

TEST_F(EditModel, TheHelpListsTheKeys)
{
    YEdit& edit = Make(u"");
    YDataNode help(YString("help"));
    edit.StoreHelpInfo(help);
    EXPECT_EQ(help.GetAttributeText(YHashedString::Constant("controlname"), YString()).ToUtf8(), "Edit");
    EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 5);
}
