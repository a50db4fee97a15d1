// The edit's model, line table, scrolling, painting, description and state.
#include "controls/YEdit.h"

#include "controls/YButton.h"
#include "controls/YEditKeyboard.h"
#include "controls/YScrollBar.h"
#include "core/YEventDispatcher.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YFont.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <limits>

namespace
{
// Placeholder range for both bars until UpdateScrollBars writes the real numbers.
constexpr int32_t InitialBarMaximum = 100;
constexpr int32_t InitialBarPage = 10;
constexpr int32_t HintFont = 2;
// Painted with the Invert blend, for the caret as well as the selection.
constexpr YColor CaretColour{0xFFFFFFFF};

constexpr YHashedString TextKey = YHashedString::Constant("text");
constexpr YHashedString WrapLinesKey = YHashedString::Constant("wraplines");
constexpr YHashedString ReadOnlyKey = YHashedString::Constant("readonly");
constexpr YHashedString MultiLineKey = YHashedString::Constant("multiline");
constexpr YHashedString CenterTextKey = YHashedString::Constant("centertext");
constexpr YHashedString MaxLengthKey = YHashedString::Constant("maxlength");
constexpr YHashedString CursorPosKey = YHashedString::Constant("cursorpos");
constexpr YHashedString ShowCharKey = YHashedString::Constant("showchar");
constexpr YHashedString SelectionStartKey = YHashedString::Constant("selectionstart");
constexpr YHashedString SelectionEndKey = YHashedString::Constant("selectionend");
constexpr YHashedString FilterKey = YHashedString::Constant("filter");

// The keyboard symbol of the "Key" button: a key cap with three rows of keys and a
// bottom row with the space bar between two short keys.
constexpr int32_t KeyboardIconWidth = 19;
// Each row must be KeyboardIconWidth characters long, because MakeKeyboardButton reads that many
// from every one. A '#' becomes full coverage, anything else none.
constexpr const char* KeyboardIconArt[] = {
    " ################# ",
    "###################",
    "##.#.#.#.#.#.#.#.##",
    "###################",
    "##.#.#.#.#.#.#.#.##",
    "###################",
    "##.#.#.#.#.#.#.#.##",
    "###################",
    "##..#.........#..##",
    "###################",
    " ################# ",
};

// Null stands for a missing attribute, which the loading methods take as "keep the present
// setting".
const YVariant* FindValue(const YDataNode& node, const YHashedString& key)
{
    const YDataNode::Attribute* attribute = node.GetAttributes().Find(key);
    return attribute ? &attribute->Value : nullptr;
}

// count characters of the view from start, both kept inside it.
YTextView Slice(const YTextView& view, int32_t start, int32_t count)
{
    YTextView part = view.From(start);
    // From a view of 10 characters, start 8 and count 5 give the last 2. A negative count gives an
    // empty view.
    part.Length = std::clamp(count, 0, part.Length);
    return part;
}

int32_t WidthOf(const YFont* font, const YTextView& part)
{
    // Text measures 0 without a font, so callers may pass a null font.
    return font ? font->GetTextWidth(part) : 0;
}

const YCharFilter& FilterNamed(const YString& name)
{
    // Case is ignored. The result is one of the shared filter objects, so SetFilter can keep its
    // address and compare it; a name that is neither of the two lifts the restriction.
    if (CompareNoCase(name, YTextView("int"), 0x7FFFFFFF) == 0)
        return YCharFilter::IntegerCharacters;
    if (CompareNoCase(name, YTextView("float"), 0x7FFFFFFF) == 0)
        return YCharFilter::NumberCharacters;
    return YCharFilter::AnyCharacter;
}
} // namespace

YEdit::YEdit(YControl* parent, const YString& identifier, const YString& initialText, bool withKeyboardButton)
    : YControl(parent, identifier), caretTimer([this] { BlinkCaret(); }), text(initialText)
{
    verticalBar = new YScrollBar(this, YString("VScrollBar"), YScrollBar::Vertical, 0, InitialBarMaximum, 0,
                                 InitialBarPage);
    YLayout::Create<YSideLayout>(*this, YSideLayout::Right).Append(*verticalBar);
    horizontalBar = new YScrollBar(this, YString("HScrollBar"), YScrollBar::Horizontal, 0, InitialBarMaximum, 0,
                                   InitialBarPage);
    YLayout::Create<YSideLayout>(*this, YSideLayout::Bottom).Append(*horizontalBar);
    for (YScrollBar* bar : {verticalBar, horizontalBar})
    {
        bar->OnChange.Subscribe(this, &YEdit::OnScrollBarChange);
        // Both start hidden. UpdateScrollBars shows them when the edit is multi-line.
        bar->SetVisible(false);
    }
    SetLayoutRatio(GetLayoutRatioX(), 0);
    SetFlag(Flag::RepaintOnMouseState, true);
    // Focus changes start and stop the caret, which repaints.
    SetRepaintOnFocusChange(false);
    SetControlType(ControlTypeEdit);
    if (withKeyboardButton)
        MakeKeyboardButton();
}

YEdit::~YEdit()
{
    // The timer's callback captures this edit, so no tick may come once its members start to go.
    caretTimer.Stop();
}

void YEdit::MakeKeyboardButton()
{
    const int32_t height = int32_t(std::size(KeyboardIconArt));
    keyboardIcon.SetSize(KeyboardIconWidth, height);
    // Coverage is stored row by row: the pixel at x 3, y 2 is element 2 * 19 + 3 = 41.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < KeyboardIconWidth; ++x)
            keyboardIcon.GetCoverage()[y * KeyboardIconWidth + x] = KeyboardIconArt[y][x] == '#' ? 255 : 0;
    // The content is given the address of keyboardIcon, a member that lives as long as the edit.
    keyboardButton = new YButton(this, YString("Key"), YItemContentRef::MakeBitmapCell(&keyboardIcon, 0, 0));
    keyboardButton->SetControlType(YButton::ControlTypeNoBackground);
    // Tab passes over the button, so the edit and its button make a single stop.
    keyboardButton->SetFlag(Flag::TabStop, false);
    YLayout::Create<YSideLayout>(*this, YSideLayout::Right).Append(*keyboardButton);
    // The button opens the on-screen keyboard's window.
    YEditKeyboard::Attach(*this);
}

// --- Text and settings ---------------------------------------------------------------

void YEdit::SetText(const YString& newText)
{
    // Exact: a text that differs only in an accent is another text.
    if (text == newText)
        return;
    // The text must be replaced first: the caret is clamped to its length, the lines are cut from
    // it, and ClearSelection then puts the anchor at the clamped caret. No change event is posted
    // here; that is left to PostChange.
    text = newText;
    // Setting the caret to itself clamps it: a caret at 8 moves to 5 when the new text has 5
    // characters.
    SetCaretPos(caret);
    RebuildLines();
    ClearSelection();
    Invalidate();
}

const YString& YEdit::GetDisplayText() const
{
    // The mask has one character for each character of the text, so caret and selection positions
    // fit both strings. It applies to single-line edits only. The masked string is a member that
    // the next call fills again, so the reference should not be kept across a change of the text.
    if (multiLine || maskCharacter == 0)
        return text;
    const int32_t length = text.GetLength();
    displayText.SetLength(length);
    std::fill_n(displayText.GetBuffer(), length, maskCharacter);
    return displayText;
}

void YEdit::SetReadOnly(bool on)
{
    readOnly = on;
    if (keyboardButton)
        keyboardButton->SetVisible(!on);
}

void YEdit::SetWrapLines(bool on)
{
    if (wrapLines == on)
        return;
    wrapLines = on;
    // Before the window is laid out there is no width to wrap at. UpdateGeometry rebuilds the
    // lines later, so only the setting is stored.
    const YControl* window = GetWindowControl();
    if (window && window->HasFlag(Flag::LaidOut))
    {
        RebuildLines();
        Invalidate();
    }
}

void YEdit::SetMaxLength(int32_t length)
{
    // A negative length counts as 0, which empties the text.
    maxLength = std::max(length, 0);
    if (text.GetLength() <= maxLength)
        return;
    text.SetLength(maxLength);
    // Brings the caret back inside the shortened text. The selection is left as it was, since
    // GetSelectionRange clamps it when it is used.
    SetCaretPos(caret);
    RebuildLines();
    Invalidate();
}

void YEdit::SetFilter(const YCharFilter* newFilter)
{
    // Null means no restriction, so filter is not set to null here and the comparison below works
    // by address.
    if (!newFilter)
        newFilter = &YCharFilter::AnyCharacter;
    if (newFilter == filter)
        return;
    filter = newFilter;
    UpdateLayout();
}

// --- Caret and selection -------------------------------------------------------------

void YEdit::SetCaretPos(int32_t position)
{
    // Positions lie between characters, so the text's length is a valid one: 5 characters have the
    // 6 positions 0 to 5.
    position = std::clamp(position, 0, text.GetLength());
    if (position == caret)
        return;
    caret = position;
    Invalidate();
}

void YEdit::SetSelection(int32_t anchor, int32_t end)
{
    if (anchor == selectionAnchor && end == selectionEnd)
        return;
    selectionAnchor = anchor;
    selectionEnd = end;
    Invalidate();
}

void YEdit::GetSelectionRange(int32_t& first, int32_t& last) const
{
    // The stored end lies one past the selection, whichever way it was made, while the answer
    // includes both ends. Anchor 5 and end 2 in a text of 10 characters give first 2 and last 4.
    // For an empty text first is 0 and last is negative, which the painting code takes as nothing
    // to mark.
    const int32_t lastIndex = text.GetLength() - 1;
    first = std::max(0, std::min(std::min(selectionAnchor, selectionEnd), lastIndex));
    last = std::min(std::max(selectionAnchor, selectionEnd) - 1, lastIndex);
}

void YEdit::ClearSelection()
{
    // An end of -1 marks that there is no selection. The anchor goes to the caret, where a new
    // selection would begin.
    if (selectionEnd != -1)
        Invalidate();
    selectionEnd = -1;
    selectionAnchor = caret;
}

void YEdit::PostChange()
{
    YControlEventArgs changed;
    changed.Control = this;
    // Posted to the global dispatcher, whereas LoadState runs its own event at once.
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

// --- Lines and scrolling -------------------------------------------------------------

void YEdit::GetTextRect(YRect& rect, const YRect& controlRectangle)
{
    rect = controlRectangle;
}

YRect YEdit::GetTextArea()
{
    YRect area;
    GetTextRect(area, GetControlRect());
    return area;
}

YFont* YEdit::GetEditFont()
{
    uint8_t state = 0;
    GetDrawState(state);
    return GetLook().GetStdFont(GetFontIndex(), this, state);
}

int32_t YEdit::GetLineHeight()
{
    const YFont* font = GetEditFont();
    return font ? font->GetLineHeight() : 0;
}

void YEdit::RebuildLines()
{
    // Single-line edits have no line table; all there is to do is hide the bars.
    if (!multiLine)
    {
        UpdateScrollBars();
        return;
    }
    lines.Clear();
    const YRect area = GetTextArea();
    // Rectangles include their right and bottom edges: left 0 and right 99 make a width of 100.
    const int32_t width = area.right - area.left + 1;
    const YFont* font = GetEditFont();
    // A text area of no width has nothing to wrap at: its lines end at the newlines, so
    // that the line keys still find every line.
    if (wrapLines && font && font->HasFace() && width > 0)
        BuildWrappedLines(font, width);
    else
        BuildNewlineLines(font);
    // An empty text still has one empty line. It gives the caret a place and keeps the upper bound
    // of the clamp below from being negative.
    if (lines.IsEmpty())
        lines.Add(Line{0, 0});
    firstVisibleLine = std::clamp(firstVisibleLine, 0, lines.GetCount() - 1);
    const int32_t lineHeight = font ? font->GetLineHeight() : 0;
    // Whole lines only: an area 100 high holds 6 lines of height 15. With no line height the count
    // is 0, which UpdateScrollBars raises to a page of 1.
    visibleLines = lineHeight > 0 ? (area.bottom - area.top + 1) / lineHeight : 0;
    UpdateScrollBars();
}

void YEdit::BuildWrappedLines(const YFont* font, int32_t width)
{
    const YTextView all = text.View();
    for (int32_t start = 0; start < all.Length;)
    {
        int32_t used = 0;
        // Every line takes at least one character, even one wider than the edit.
        const int32_t taken = std::clamp(font->GetLineBreak(all.From(start), width - 1, used), 1, all.Length - start);
        // A newline is consumed but left out of the line's length. With room enough, "ab", a
        // newline and "cd" give the lines {0, 2} and {3, 2}.
        const bool endsWithNewline = all[start + taken - 1] == u'\n';
        lines.Add(Line{start, taken - (endsWithNewline ? 1 : 0)});
        start += taken;
    }
    // A newline at the very end opens one more, empty line, so that the caret can stand below it:
    // "ab" and a newline give {0, 2} and {3, 0}.
    if (all.Length > 0 && all[all.Length - 1] == u'\n')
        lines.Add(Line{all.Length, 0});
}

void YEdit::BuildNewlineLines(const YFont* font)
{
    const YTextView all = text.View();
    // Measured only for unwrapped lines, because the horizontal bar that uses it is hidden while
    // lines wrap.
    widestLine = 0;
    const auto add = [&](int32_t start, int32_t length) {
        lines.Add(Line{start, length});
        widestLine = std::max(widestLine, WidthOf(font, Slice(all, start, length)));
    };
    int32_t start = 0;
    for (int32_t i = 0; i < all.Length; ++i)
        if (all[i] == u'\n')
        {
            add(start, i - start);
            start = i + 1;
        }
    // After a final newline start equals the length, and this adds the empty last line. An empty
    // text adds nothing here; RebuildLines supplies its line.
    if (all.Length > 0)
        add(start, all.Length - start);
}

void YEdit::UpdateScrollBars()
{
    if (!multiLine)
    {
        verticalBar->SetVisible(false);
        horizontalBar->SetVisible(false);
        return;
    }
    horizontalBar->SetVisible(!wrapLines);
    if (!wrapLines)
    {
        const YRect area = GetTextArea();
        const int32_t textWidth = area.right - area.left;
        YScrollBar& bar = *horizontalBar;
        bar.minimum = 0;
        bar.maximum = widestLine;
        // With a widest line of 500 and a text width of 200, the page is 200 and the position goes
        // up to 301. With a widest line of 100, the page is 101, the position 0 and the bar
        // disabled, since everything fits.
        bar.page = std::max(1, std::min(SaturateInt32(int64_t(widestLine) + 1), textWidth));
        bar.position = std::max(0, std::min(SaturateInt32(int64_t(widestLine) + 1 - bar.page), horizontalScroll));
        bar.SetEnabled(bar.page <= widestLine);
        bar.Invalidate();
        // The clamped position is written back, so that the view follows when the text gets
        // narrower or the area wider.
        horizontalScroll = bar.position;
    }
    verticalBar->SetVisible(true);
    YScrollBar& bar = *verticalBar;
    const int32_t count = lines.GetCount();
    bar.minimum = 0;
    bar.maximum = count - 1;
    // Counted in lines: 30 lines with 10 visible give a maximum of 29, a page of 10 and a last
    // position of 20.
    bar.page = std::max(1, std::min(count, visibleLines));
    bar.position = std::max(0, std::min(count - bar.page, firstVisibleLine));
    bar.SetEnabled(count > bar.page);
    bar.Invalidate();
    // Taken back for the same reason: deleting lines must not leave the view past the end.
    firstVisibleLine = bar.position;
}

void YEdit::OnScrollBarChange(YControlEventArgs& /*args*/)
{
    // Both bars share this handler, so both positions are read whichever one moved.
    firstVisibleLine = verticalBar->position;
    horizontalScroll = horizontalBar->position;
    Invalidate();
}

int32_t YEdit::GetCaretLine() const
{
    const int32_t count = lines.GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t offset = caret - lines[i].start;
        // The end of a line belongs to that line. With wrapped lines {0, 5} and {5, 4}, a caret at
        // 5 is found on the first, not at the start of the second. The last line takes any caret
        // at or after its start.
        if (offset >= 0 && (i == count - 1 || offset <= lines[i].length))
            return i;
    }
    // Reached when the table is empty; callers test for a negative line.
    return -1;
}

int32_t YEdit::GetCaretX()
{
    const int32_t line = GetCaretLine();
    if (line < 0)
        return 0;
    const int32_t start = lines[line].start;
    // Measured from the start of the line, without the horizontal scroll taken off.
    return WidthOf(GetEditFont(), Slice(text.View(), start, caret - start));
}

int32_t YEdit::GetColumnPosition(int32_t lineIndex, int32_t x)
{
    // The index must be a line of the table, as it is not checked here. The answer is a position
    // in the whole text, not a column.
    const Line& line = lines[lineIndex];
    const YFont* font = GetEditFont();
    int32_t used = 0;
    return line.start + (font ? font->GetFittingLength(Slice(text.View(), line.start, line.length), x, used) : 0);
}

void YEdit::EnsureCaretVisible()
{
    if (!multiLine)
        return;
    const int32_t line = GetCaretLine();
    if (line < 0)
        return;
    int32_t first = firstVisibleLine;
    if (line < first)
        first = line;
    else if (line >= first + visibleLines)
        first = line - visibleLines + 1;
    if (first != firstVisibleLine)
    {
        firstVisibleLine = first;
        // Clamps the new first line and passes it to the bar; the horizontal scroll below goes the
        // same way.
        UpdateScrollBars();
        Invalidate();
    }
    // Wrapped lines are broken to the width of the area, so there is nothing to scroll sideways.
    if (wrapLines)
        return;
    const int32_t x = GetCaretX();
    const YRect area = GetTextArea();
    const int32_t width = area.right - area.left + 1;
    int32_t scroll = horizontalScroll;
    // In pixels: with a width of 200 and no scroll, a caret at 250 needs a scroll of 51, which
    // puts it in the last visible column.
    if (x < horizontalScroll)
        scroll = std::max(x, 0);
    else if (int64_t(x) >= int64_t(horizontalScroll) + width)
        scroll = std::max(x - width + 1, 0);
    if (scroll != horizontalScroll)
    {
        horizontalScroll = scroll;
        UpdateScrollBars();
        Invalidate();
    }
}

int32_t YEdit::HitTest(int32_t pointX, int32_t pointY)
{
    // Centred text is not measured; the answer is the present caret, so a hit leaves it where it
    // is.
    if (centered)
        return caret;
    const YTextView shown = GetDisplayText().View();
    const YFont* font = GetEditFont();
    const YRect area = GetTextArea();
    int32_t used = 0;
    if (multiLine)
    {
        const int32_t count = lines.GetCount();
        if (count == 0)
            return 0;
        const int32_t lineHeight = font ? font->GetLineHeight() : 0;
        const int64_t row =
            lineHeight > 0 ? (int64_t(pointY) + int64_t(lineHeight) * firstVisibleLine - area.top) / lineHeight : 0;
        const Line& line = lines[int32_t(std::clamp<int64_t>(row, 0, count - 1))];
        const int32_t column =
            font ? font->GetFittingLength(Slice(shown, line.start, line.length),
                                          SaturateInt32(int64_t(pointX) + horizontalScroll - area.left), used)
                 : 0;
        return line.start + std::max(column, 0);
    }
    // In a single-line edit the scroll is a number of characters, not pixels, so it serves as the
    // index of the first one shown.
    const int32_t first = std::clamp(horizontalScroll, 0, shown.Length);
    if (pointX > area.left)
        return first + (font ? font->GetFittingLength(shown.From(first), pointX - area.left, used) : 0);
    // Left of the area: back over the characters scrolled out of view.
    int64_t distance = int64_t(pointX) - area.left;
    int32_t position = first;
    // Each character stepped over gives back its width until the distance is covered. A point 12
    // left of the area, over characters 8 wide, goes back 2 of them.
    while (distance < 0 && position > 0)
    {
        --position;
        distance += font ? font->GetGlyphWidth(font->GetCharGlyph(shown[position])) : 0;
        // Without a font the distance would not shrink and the loop would run to the start of the
        // text, so it stops after one character.
        if (!font)
            break;
    }
    return position;
}

// --- Painting ------------------------------------------------------------------------

void YEdit::PaintContents(YDrawer& drawer)
{
    const YString& shown = GetDisplayText();
    if (shown.IsEmpty())
        ClearSelection();
    YFont* font = drawer.GetStdFont(GetFontIndex());
    if (!font)
        return;
    const YColor colour = drawer.GetStdColor(textColor);
    const YRect area = GetTextArea();
    YDrawerClipGuard clip(drawer, area, true);
    if (clip.IsEmpty())
        return;
    // The hint shows only while the edit is empty and without focus. A focused empty edit goes on
    // to the normal painting, which draws its caret.
    if (shown.IsEmpty() && !IsFocusedControl())
    {
        YFont* hintFont = drawer.GetStdFont(HintFont);
        if (!hintText.IsEmpty() && hintFont)
        {
            YRect rect = area;
            drawer.AlignedTextOut(*hintFont, rect, hintText,
                                  YTextFlags(TextVCenter | TextSingleLine | (centered ? TextHCenter : 0)), colour,
                                  YBlendMode::AlphaBlend);
        }
        return;
    }
    if (multiLine)
        PaintMultiLine(drawer, *font, colour, area);
    else
        PaintSingleLine(drawer, *font, colour, area);
}

void YEdit::PaintPart(YDrawer& drawer, YFont& font, const YTextView& part, YRect rect, YTextFlags flags,
                      YColor colour)
{
    // One buffer for every line, so that painting allocates only when a line grows.
    lineBuffer.SetLength(part.Length);
    // The drawer is given a whole string, while a line is only a stretch of one, so the stretch is
    // copied out first.
    part.CopyTo(lineBuffer.GetBuffer(), 0, part.Length);
    drawer.AlignedTextOut(font, rect, lineBuffer, flags, colour, YBlendMode::AlphaBlend);
}

void YEdit::PaintMultiLine(YDrawer& drawer, YFont& font, YColor colour, const YRect& area)
{
    const int32_t lineHeight = font.GetLineHeight();
    // The loop below ends when a line's top passes the bottom of the area, which needs lines of
    // some height.
    if (lineHeight <= 0)
        return;
    const YTextView all = GetDisplayText().View();
    const int32_t left = SaturateInt32(int64_t(area.left) - horizontalScroll);
    const YTextFlags flags = YTextFlags(TextSingleLine | (centered ? TextHCenter : 0));
    // First 0 and last -1 make an empty range: b then falls below a on every line, and nothing is
    // marked.
    int32_t first = 0;
    int32_t last = -1;
    if (HasSelection())
        GetSelectionRange(first, last);
    const YLinePaint caretPaint{CaretColour, 1, int32_t(YBlendMode::Invert)};
    const int32_t count = lines.GetCount();
    for (int32_t i = std::max(firstVisibleLine, 0); i < count; ++i)
    {
        // Computed in 64 bits and compared with the bottom before it is narrowed, so a large line
        // index cannot wrap round.
        const int64_t top = int64_t(area.top) + int64_t(i - firstVisibleLine) * lineHeight;
        if (top > area.bottom)
            break;
        const Line& line = lines[i];
        const YTextView shown = Slice(all, line.start, line.length);
        const YRect rect{left, int32_t(top), area.right, int32_t(top) + lineHeight - 1};
        PaintPart(drawer, font, shown, rect, flags, colour);
        // The selected columns of this line, both ends included. A selection from 3 to 12 on a
        // line that starts at 10 and has 8 characters gives a 0 and b 2.
        const int32_t a = std::max(first - line.start, 0);
        const int32_t b = std::min(last - line.start, line.length - 1);
        if (b >= a)
        {
            const int32_t x = left + WidthOf(&font, Slice(shown, 0, a));
            drawer.FillRectangle(YRect{x, rect.top, x + WidthOf(&font, Slice(shown, a, b - a + 1)) - 1, rect.bottom},
                                 CaretColour, YBlendMode::Invert);
        }
        const int32_t offset = caret - line.start;
        if (caretShown && !readOnly && offset >= 0 && (offset <= line.length || i == count - 1))
        {
            const int32_t x = left + WidthOf(&font, Slice(shown, 0, offset));
            drawer.Line(YPoint{x, rect.top}, YPoint{x, rect.bottom}, caretPaint);
        }
    }
}

// For a single line horizontalScroll is the index of the first character shown, unlike the pixel
// distance of a multi-line edit. It is settled while painting, which is why EnsureCaretVisible has
// nothing to do for a single line.
void YEdit::ScrollSingleLine(const YFont& font, const YRect& area)
{
    const YTextView shown = GetDisplayText().View();
    const int32_t areaWidth = area.right - area.left;
    // A text that fits is shown from its start, even if it was scrolled while it was longer.
    if (font.GetTextWidth(shown) < areaWidth)
    {
        if (horizontalScroll != 0)
        {
            horizontalScroll = 0;
            UpdateScrollBars();
        }
        return;
    }
    if (caret < horizontalScroll)
    {
        horizontalScroll = std::max(caret, 0);
        return;
    }
    // Leading characters are dropped until the stretch up to the caret fits. With characters 10
    // wide, an area of 50 and the caret at 8, the width goes from 80 to 50 and the scroll from 0
    // to 3.
    int64_t width = font.GetTextWidth(Slice(shown, horizontalScroll, caret - horizontalScroll));
    while (width > areaWidth && horizontalScroll < shown.Length)
        width -= font.GetGlyphWidth(font.GetCharGlyph(shown[horizontalScroll++]));
}

void YEdit::PaintSingleLine(YDrawer& drawer, YFont& font, YColor colour, const YRect& area)
{
    // Must come first, since everything below measures from the scroll it leaves.
    ScrollSingleLine(font, area);
    // The view starts at the first character shown, so text positions need first taken off before
    // they index it.
    const YTextView shown = GetDisplayText().View().From(horizontalScroll);
    const int32_t first = horizontalScroll;
    PaintPart(drawer, font, shown, area, YTextFlags(TextVCenter | TextSingleLine | (centered ? TextHCenter : 0)),
              colour);
    if (HasSelection())
    {
        int32_t firstSelected = 0;
        int32_t lastSelected = -1;
        GetSelectionRange(firstSelected, lastSelected);
        // A selection wholly scrolled out to the left shows nothing.
        if (lastSelected >= firstSelected && lastSelected >= first)
        {
            // A selection that begins left of the view is marked from its edge: characters 2 to 6
            // with first 4 give a 0 and b 2.
            const int32_t a = std::max(firstSelected - first, 0);
            const int32_t b = lastSelected - first;
            const int32_t x = area.left + font.GetTextWidth(Slice(shown, 0, a));
            drawer.FillRectangle(
                YRect{x, area.top, x + font.GetTextWidth(Slice(shown, a, b - a + 1)) - 1, area.bottom}, CaretColour,
                YBlendMode::Invert);
        }
    }
    if (caretShown && !readOnly && caret >= first)
    {
        const int32_t x = area.left + font.GetTextWidth(Slice(shown, 0, caret - first));
        drawer.Line(YPoint{x, area.top}, YPoint{x, area.bottom}, YLinePaint{CaretColour, 1, int32_t(YBlendMode::Invert)});
    }
}

void YEdit::StartCaret()
{
    // Shown at once, so the caret stays visible for a whole interval before its first blink.
    caretShown = true;
    Invalidate();
    caretTimer.Start(CaretBlinkMs);
}

void YEdit::BlinkCaret()
{
    caretShown = !caretShown;
    // At once, so that the caret blinks in step with its timer.
    RepaintNow();
}

// --- Geometry ------------------------------------------------------------------------

void YEdit::GetContentExtent(int32_t& /*contentWidth*/, int32_t& contentHeight)
{
    // The height is that of the configured number of rows, whatever the text; the width is left as
    // the caller set it.
    contentHeight = SaturateInt32(int64_t(rows) * GetLineHeight());
}

uint8_t YEdit::GetPlasticAxes()
{
    return multiLine ? 3 : 1;
}

void YEdit::UpdateGeometry()
{
    // The base goes first, because the lines are wrapped to the area it settles.
    YControl::UpdateGeometry();
    RebuildLines();
}

int32_t YEdit::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    return YCursorKind::TextBeam;
}

// --- Description, help and state -----------------------------------------------------

void YEdit::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    if (const YVariant* value = FindValue(element, WrapLinesKey))
        SetWrapLines(value->ToBool());
    if (const YVariant* value = FindValue(element, ReadOnlyKey))
        SetReadOnly(value->ToBool());
    // Set before the text, so that SetText builds the line table for the right mode.
    if (const YVariant* value = FindValue(element, MultiLineKey))
        multiLine = value->ToBool();
    if (const YVariant* value = FindValue(element, CenterTextKey))
        centered = value->ToBool();
    if (const YVariant* value = FindValue(element, MaxLengthKey))
        SetMaxLength(value->ToInt());
    if (const YVariant* value = FindValue(element, TextKey))
        SetText(value->ToText());
    // Follows the text, because the position is clamped to the text's length.
    if (const YVariant* value = FindValue(element, CursorPosKey))
        SetCaretPos(value->ToInt());
    if (const YVariant* value = FindValue(element, ShowCharKey))
    {
        const YString shown = value->ToText();
        // Only the first character counts; an empty attribute keeps the present mask.
        if (!shown.IsEmpty())
            maskCharacter = shown[0];
    }
    // Has to come after the text, as SetText clears the selection when the text changes.
    LoadSelection(element);
    if (const YVariant* value = FindValue(element, FilterKey))
        SetFilter(&FilterNamed(value->ToText()));
}

void YEdit::LoadSelection(const YDataNode& element)
{
    // A missing attribute keeps its current value; given ones are stored unchanged and
    // clamped where they are used.
    int32_t anchor = selectionAnchor;
    int32_t end = selectionEnd;
    if (const YVariant* value = FindValue(element, SelectionStartKey))
        anchor = value->ToInt();
    if (const YVariant* value = FindValue(element, SelectionEndKey))
        end = value->ToInt();
    SetSelection(anchor, end);
}

void YEdit::StoreHelpInfo(YDataNode& node)
{
    YControl::StoreHelpInfo(node);
    SetHelpName(node, "Edit");
    SetHelpPurpose(node, "Edit control provides a standard way to specify any kind of text or numeric "
                         "string. It can have a limited length or a limited set of allowed characters.");
    for (const char* line :
         {"<control>Shift+arrows/Home/End</control> modifies selection.",
          "<control>Ctrl+C</control> copies the selected text to the system clipboard.",
          "<control>Ctrl+V</control> pastes text from the system clipboard replacing the selected text or inserting "
          "it at the current cursor position.",
          "<control>Ctrl+A</control> selects the whole text.",
          "<control>Ctrl+Tab</control> inserts a tabulation character. This combination is provided because the Tab "
          "key alone moves the keyboard focus to the next control."})
        AddHelpItem(node, line);
}

bool YEdit::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    // Caret, selection and scroll are not stored by the edit, so LoadState fits the present ones
    // to the loaded text.
    node.SetAttribute(TextKey, YVariant(text));
    return true;
}

void YEdit::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    // Assigned directly, since SetText would clear the selection and return early for an equal
    // text, while the steps below are wanted in either case.
    if (const YVariant* value = FindValue(node, TextKey))
        text = value->ToText();
    // The stored text may be shorter than the one before: positions stay inside it.
    const int32_t length = text.GetLength();
    caret = std::clamp(caret, 0, length);
    selectionAnchor = std::clamp(selectionAnchor, 0, length);
    // The -1 that marks no selection must survive the clamp; as 0 it could turn into a selection
    // from the start of the text.
    selectionEnd = selectionEnd < 0 ? -1 : std::min(selectionEnd, length);
    RebuildLines();
    Invalidate();
    YControlEventArgs loaded;
    loaded.Control = this;
    // Runs before LoadState returns, when text, caret and lines already agree.
    OnStateLoaded.ExecuteImmediately(loaded);
}

void ReplaceControlCharacters(YString& text)
{
    const int32_t length = text.GetLength();
    // The buffer is asked for only at the first character to replace, so a text without any is
    // merely read.
    char16_t* characters = nullptr;
    for (int32_t i = 0; i < length; ++i)
        if (text[i] <= 32 && text[i] != u' ')
        {
            if (!characters)
                characters = text.GetBuffer();
            characters[i] = u' ';
        }
}
