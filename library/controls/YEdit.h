#pragma once

#include "controls/YContextMenuOwner.h"
#include "core/YArray.h"
#include "core/YCharFilter.h"
#include "core/YEvent.h"
#include "core/YString.h"
#include "graphics/YAlphaMask.h"
#include "gui/YControl.h"
#include "window/YControlEventArgs.h"
#include "window/YTimer.h"

#include <cstdint>

class YButton;
class YDataNode;
class YFont;
class YScrollBar;

// The text field: one UTF-16 text that the user types, selects, copies and pastes. A
// single-line edit scrolls its text sideways behind the caret; a multi-line edit breaks
// it into lines (wrapped at the edit's width, or at newlines only with a horizontal
// scroll bar) and scrolls them with a vertical bar. Input is limited by a maximum length
// and a character filter; a mask character can stand for every character of a
// single-line edit. The edit paints its text, an inverted selection and a blinking caret
// in the style's font; a small button can open an on-screen keyboard.
//
// Changes the user makes post OnChange (and Enter in a single-line edit OnEnter); setters
// called from code post nothing. Positions are character indexes, the caret sits between
// characters (0 .. text length). Edits live on the GUI thread only. A keystroke allocates
// only when the text or the line table outgrows its storage.
class YEdit : public YControl
{
public:
    static constexpr int32_t ControlTypeEdit = 17;
    static constexpr int32_t Unlimited = 0x7FFFFFFF;
    // Select all puts the selection's end here; every use clamps it to the text.
    static constexpr int32_t SelectAllEnd = 0x7FFFFFFF;
    // The most characters one paste inserts.
    static constexpr int32_t MaxPasteLength = 65536;
    static constexpr uint32_t CaretBlinkMs = 200;
    // The clipboard menu's commands and the built-in icons of its rows.
    enum MenuCommand : int64_t
    {
        CopyCommand = 0,
        PasteCommand = 1,
        CutCommand = 2,
        ClearCommand = 3,
        SelectAllCommand = 4
    };

    // One line of a multi-line edit: its first character and the characters it shows (a
    // newline that ends it belongs to no line).
    struct Line
    {
        int32_t start = 0;
        int32_t length = 0;
    };
    // The line records, 32-byte aligned, grown by powers of two and never shrunk by a
    // rebuild.
    class LineTable : public YArray<Line, 0, YHeapKind::Aligned>
    {
    public:
        void Clear() { DropTail(0); }
    };

    // An edit showing the text; with keyboardButton a "Key" button at its right edge.
    YEdit(YControl* parent, const YString& identifier, const YString& text, bool keyboardButton);
    ~YEdit() override;

    // --- Text and settings ---
    YString GetText() const { return text; }
    // Takes a text that differs from the current one in any code unit: the caret is kept
    // within it, the lines are rebuilt and the selection cleared. Applies no maximum
    // length, filter or control-character replacement, and posts nothing.
    void SetText(const YString& newText);
    // The text as painted and hit-tested: a single-line edit with a mask character shows
    // that character for every character of its text.
    const YString& GetDisplayText() const;
    bool IsReadOnly() const { return readOnly; }
    // A read-only edit hides its keyboard button.
    void SetReadOnly(bool on);
    bool IsMultiLine() const { return multiLine; }
    // Takes effect at the next line rebuild.
    void SetMultiLine(bool on) { multiLine = on; }
    bool WrapsLines() const { return wrapLines; }
    // A change rebuilds the lines of a laid-out edit.
    void SetWrapLines(bool on);
    bool IsCentered() const { return centered; }
    void SetCentered(bool on) { centered = on; }
    int32_t GetMaxLength() const { return maxLength; }
    // A negative length counts as 0; a longer text is cut to it.
    void SetMaxLength(int32_t length);
    const YCharFilter* GetFilter() const { return filter; }
    // The filter stays the caller's; a change asks for a new layout.
    void SetFilter(const YCharFilter* newFilter);
    char16_t GetMaskCharacter() const { return maskCharacter; }
    void SetMaskCharacter(char16_t character) { maskCharacter = character; }
    // Painted in place of an empty text while the edit has not the focus.
    const YString& GetHintText() const { return hintText; }
    void SetHintText(const YString& hint) { hintText = hint; }
    int32_t GetRows() const { return rows; }
    void SetRows(int32_t count) { rows = count; }
    int32_t GetTextColor() const { return textColor; }
    void SetTextColor(int32_t number) { textColor = number; }

    // --- Caret and selection ---
    int32_t GetCaretPos() const { return caret; }
    // Clamps the position to 0 .. text length; a change repaints.
    void SetCaretPos(int32_t position);
    int32_t GetSelectionAnchor() const { return selectionAnchor; }
    // Negative: no selection.
    int32_t GetSelectionEnd() const { return selectionEnd; }
    bool HasSelection() const { return selectionEnd >= 0; }
    // Stores both as given (clamped where they are used); a change repaints.
    void SetSelection(int32_t anchor, int32_t end);
    // The first and last selected character, both within the text; last < first when
    // nothing of the text is selected.
    void GetSelectionRange(int32_t& first, int32_t& last) const;
    bool IsCaretShown() const { return caretShown; }
    bool IsCaretBlinking() const { return caretTimer.IsRunning(); }

    // --- Lines and scrolling ---
    const LineTable& GetLines() const { return lines; }
    // The record that holds the caret (a caret at the end of a wrapped line belongs to it);
    // -1 without records.
    int32_t GetCaretLine() const;
    int32_t GetFirstVisibleLine() const { return firstVisibleLine; }
    int32_t GetVisibleLineCount() const { return visibleLines; }
    // Single-line: the first visible character; multi-line without wrapping: the pixels
    // the text is shifted to the left.
    int32_t GetHorizontalScroll() const { return horizontalScroll; }
    int32_t GetWidestLine() const { return widestLine; }
    YScrollBar* GetVerticalScrollBar() const { return verticalBar; }
    YScrollBar* GetHorizontalScrollBar() const { return horizontalBar; }
    YButton* GetKeyboardButton() const { return keyboardButton; }
    // Rebuilds the line table for the text area's width (multi-line), then the bars.
    void RebuildLines();
    void UpdateScrollBars();
    // Scrolls a multi-line edit so that the caret's line (and without wrapping its pixel)
    // is in view.
    void EnsureCaretVisible();
    // The character position at the point (control coordinates); a centred edit answers
    // its caret. May lie outside the text: callers clamp through SetCaretPos.
    int32_t HitTest(int32_t pointX, int32_t pointY);
    // The edit's font for its font number and draw state; none without one.
    YFont* GetEditFont();

    // --- Editing (what the keys and the menu do) ---
    // Replaces the selection, if any, by the character; posts OnChange.
    void InsertChar(char16_t character);
    // Deletes the selection and puts the caret at its start; posts nothing.
    void DeleteSelection();
    // Puts the selected text on the clipboard; false (after telling the user of a
    // clipboard failure) when nothing was copied.
    bool Copy();
    // Replaces the selection by the clipboard's text, cut to MaxPasteLength and the room
    // the maximum length leaves, newlines and tabs of a single-line edit as spaces,
    // passed through the filter. What cannot be inserted leaves text and selection alone.
    void Paste();
    // Whether the text is shown masked: a single-line edit with a mask character.
    bool IsMasked() const { return !multiLine && maskCharacter != 0; }
    // Whether the selection may go to the clipboard: never while the text is masked, so a
    // secret that the edit hides cannot be copied out of it (nor out of its keyboard
    // window's copy, which takes the mask).
    bool CanCopy() const { return !IsMasked(); }
    // The clipboard menu of a right click, while it is open.
    YContextMenu* GetClipboardMenu() const { return clipboardMenu.GetCurrentMenu(); }
    // Acts on a command of the clipboard menu.
    void ExecuteMenuCommand(int64_t command);

    // Posted with the edit when Enter is pressed in a single-line edit.
    YEvent<YControlEventArgs> OnEnter;

    // --- Virtual operations ---
    // The rectangle the text is laid out, painted and hit-tested in: the given rectangle.
    virtual void GetTextRect(YRect& rect, const YRect& controlRectangle);
    // "wraplines", "readonly", "multiline", "centertext", "maxlength", "text", "cursorpos",
    // "showchar", "selectionstart", "selectionend" and "filter" after the common ones.
    void LoadProperties(const YDataNode& element) override;
    // Rows times the line height of the edit's font; the width stays.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // Both axes for a multi-line edit, else the horizontal one.
    uint8_t GetPlasticAxes() override;
    // The base's geometry, then the lines for the new width.
    void UpdateGeometry() override;
    void PaintContents(YDrawer& drawer) override;
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    // Keys, characters, the mouse, the wheel and focus changes.
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // The base's state and the text ("text").
    bool StoreState(YDataNode& node) override;
    // The base's state and the text; the lines are rebuilt and caret and selection kept
    // within the new text; OnStateLoaded runs at once.
    void LoadState(YDataNode& node) override;

private:
    // The clipboard menu: Copy, Paste, Cut, Clear and Select all, as far as they apply.
    class ClipboardMenu : public YContextMenuOwner
    {
    public:
        explicit ClipboardMenu(YEdit& edit_) : edit(edit_) {}

    protected:
        void FillContextMenu(YMenu& menu) override;
        void ExecuteContextMenu(YMenu& menu, int64_t chosenValue, YControl* control) override;

    private:
        YEdit& edit;
    };

    void OnScrollBarChange(YControlEventArgs& args);
    void BlinkCaret();
    void StartCaret();
    // The text area: GetTextRect of the control's rectangle.
    YRect GetTextArea();
    int32_t GetLineHeight();
    void BuildWrappedLines(const YFont* font, int32_t width);
    void BuildNewlineLines(const YFont* font);
    void PaintMultiLine(YDrawer& drawer, YFont& font, YColor colour, const YRect& area);
    void PaintSingleLine(YDrawer& drawer, YFont& font, YColor colour, const YRect& area);
    // Moves the first visible character of a single-line edit so that the caret shows.
    void ScrollSingleLine(const YFont& font, const YRect& area);
    // Paints a part of the text (a copy in the reused line buffer) into the rectangle.
    void PaintPart(YDrawer& drawer, YFont& font, const YTextView& part, YRect rect, YTextFlags flags, YColor colour);
    void ClearSelection();
    void PostChange();
    // The common end of Backspace, Delete and Cut: no selection, lines, caret in view,
    // repaint, OnChange.
    void FinishTextChange();
    // Moves the caret to the position and, with Shift, extends the selection to it, else
    // clears it; then the caret is kept in view.
    void MoveCaret(int32_t position, bool extend);
    // Left and Right: without Shift a selection collapses to its left or right end.
    void MoveCaretSideways(int32_t position, bool extend, bool towardsEnd);
    // Up and Page Up (Down and Page Down) by the count of lines, kept within the text.
    void MoveCaretUp(int32_t line, int32_t count, bool extend);
    void MoveCaretDown(int32_t line, int32_t count, bool extend);
    // To the caret's pixel column in the line.
    void MoveCaretToLine(int32_t lineIndex, bool extend);
    // The character position of the pixel x in the line (multi-line key moves).
    int32_t GetColumnPosition(int32_t lineIndex, int32_t x);
    // The pixel width of the text from the caret line's start to the caret.
    int32_t GetCaretX();
    int32_t FindWordLeft() const;
    int32_t FindWordRight() const;
    void SelectWordAt(int32_t position);
    void SelectAll();
    // Whether a character more fits under the maximum length (before a selection goes).
    bool HasRoom() const { return text.GetLength() < maxLength; }
    int32_t ProcessKeyDown(YControlEvent& event);
    // Backspace (backwards) and Delete: the selection, else the character beside the caret.
    void EraseAtCaret(bool forwards);
    // Enter: a new line in a multi-line edit, else OnEnter; whether the edit took the key.
    bool ProcessEnter();
    int32_t ProcessKeyUp(YControlEvent& event);
    int32_t ProcessMouse(YControlEvent& event);
    void LoadSelection(const YDataNode& element);
    void MakeKeyboardButton();

    YTimer caretTimer;
    LineTable lines;
    int32_t caret = 0;
    int32_t horizontalScroll = 0;
    int32_t firstVisibleLine = 0;
    int32_t visibleLines = 0;
    int32_t widestLine = 0;
    bool caretShown = false;
    YString text;
    mutable YString displayText;
    YString lineBuffer;
    int32_t selectionAnchor = 0;
    int32_t selectionEnd = -1;
    YScrollBar* verticalBar = nullptr;
    YScrollBar* horizontalBar = nullptr;
    int32_t maxLength = Unlimited;
    const YCharFilter* filter = &YCharFilter::AnyCharacter;
    char16_t maskCharacter = 0;
    YString hintText;
    int32_t rows = 1;
    YAlphaMask keyboardIcon;
    YButton* keyboardButton = nullptr;
    int32_t textColor = 0;
    bool wrapLines = true;
    bool readOnly = false;
    bool multiLine = false;
    bool centered = false;
    ClipboardMenu clipboardMenu{*this};
};

// Every character of the text with a code of 32 or less becomes a space.
void ReplaceControlCharacters(YString& text);
