// The edit's keys, mouse, clipboard and right-click menu.
#include "controls/YEdit.h"

#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YScrollBar.h"
#include "core/YAccentFolding.h"
#include "core/YBuffer.h"
#include "core/YClipboard.h"
#include "core/YDialogHook.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "graphics/YFont.h"
#include "platform/YSystemClipboard.h"
#include "platform/YWindowMessages.h"

#include <algorithm>

namespace
{
using EventType = YControlEventType;

// The built-in icons of the clipboard menu's rows.
constexpr int32_t CopyIcon = 63;
constexpr int32_t PasteIcon = 64;
constexpr int32_t CutIcon = 13;
constexpr int32_t ClearIcon = 50;
constexpr int32_t SelectAllIcon = 49;

// Letters (accented ones by their base letter) and digits; the underscore is none.
bool IsWordCharacter(char16_t c)
{
    const char16_t base = FoldAccentedChar(c);
    return (base >= u'A' && base <= u'Z') || (base >= u'a' && base <= u'z') || (base >= u'0' && base <= u'9');
}

void ShowClipboardError(YControl* owner, const YException& error)
{
    YDialogHook::ShowErrorBox(owner, error.GetMessage(), YString());
}
} // namespace

// A return of 1 means the edit has taken the event. Focus changes do their caret work and still go
// on to the base, while mouse and key events go to a helper that decides itself whether the base
// sees them.
int32_t YEdit::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case EventType::FocusGained:
        StartCaret();
        return YControl::ProcessEvent(event);
    case EventType::FocusLost:
        // The caret is switched off before the repaint and the timer stopped after it, so an edit
        // without focus shows no caret. The selection is left as it is.
        caretShown = false;
        Invalidate();
        caretTimer.Stop();
        return YControl::ProcessEvent(event);
    case EventType::LeftButtonDown:
    case EventType::RightButtonDown:
    case EventType::MouseMove:
    case EventType::LeftDoubleClick:
    case EventType::MouseWheel:
    case EventType::RightButtonUp:
        return ProcessMouse(event);
    case EventType::KeyDown:
        return ProcessKeyDown(event);
    case EventType::KeyUp:
        return ProcessKeyUp(event);
    case EventType::Char:
        // Codes below 32 are dropped here because Enter, Tab and Backspace are already acted on as
        // key presses. A refused character still counts as taken and doesn't reach the base.
        if (!readOnly && HasRoom() && event.Character >= 32 && filter->Accept(event.Character))
            InsertChar(event.Character);
        return 1;
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YEdit::ProcessMouse(YControlEvent& event)
{
    // Event positions are relative to the window, but HitTest expects control coordinates.
    const int32_t x = event.X - GetWindowX();
    const int32_t y = event.Y - GetWindowY();
    switch (event.Type)
    {
    case EventType::LeftButtonDown:
        StartCaret();
        MoveCaret(HitTest(x, y), (event.Modifiers & ModifierShift) != 0);
        return 1;
    case EventType::RightButtonDown:
        return 1;
    case EventType::MouseMove:
        // A move is a drag only while LeftPressed is set; any other move is left to the base.
        if (!HasFlag(Flag::LeftPressed))
            return YControl::ProcessEvent(event);
        // HitTest may answer a position outside the text. SetCaretPos clamps it first, and the
        // selection's end is then taken from the caret, not from the raw hit. The anchor stays
        // put, so the selection can run backwards.
        SetCaretPos(HitTest(x, y));
        SetSelection(selectionAnchor, caret);
        EnsureCaretVisible();
        return 1;
    case EventType::LeftDoubleClick:
        // The clamped caret is passed on, not the hit itself, because SelectWordAt indexes the
        // text around the position without checking it.
        SetCaretPos(HitTest(x, y));
        SelectWordAt(caret);
        return 1;
    case EventType::MouseWheel:
        if (multiLine && !(event.Modifiers & (ModifierCtrl | ModifierAlt | ModifierShift)))
            return verticalBar->ProcessEvent(event);
        return YControl::ProcessEvent(event);
    default: // the right release
        clipboardMenu.ShowContextMenu(this);
        return 1;
    }
}

// --- Keys ----------------------------------------------------------------------------

int32_t YEdit::ProcessKeyDown(YControlEvent& event)
{
    const bool ctrl = (event.Modifiers & ModifierCtrl) != 0;
    const bool shift = (event.Modifiers & ModifierShift) != 0;
    // The caret's line, or -1 for a single-line edit or an empty line table. Home and End take -1
    // to mean the whole text, and the vertical moves then do nothing.
    const int32_t line = multiLine ? GetCaretLine() : -1;
    switch (event.Key)
    {
    // In the cases below, break hands the key to the base at the end of the method, while return 1
    // keeps it.
    case VK_BACK:
    case VK_DELETE:
        if (readOnly)
            break;
        EraseAtCaret(event.Key == VK_DELETE);
        return 1;
    case VK_TAB:
        // Only Ctrl+Tab inserts a tab; a plain Tab goes to the base. In a full edit Ctrl+Tab is
        // still taken but inserts nothing.
        if (readOnly || !ctrl)
            break;
        if (HasRoom())
            InsertChar(u'\t');
        return 1;
    case VK_RETURN:
        if (readOnly)
            break;
        if (ProcessEnter())
            return 1;
        break;
    case VK_PRIOR:
    case VK_UP:
        if (!multiLine)
            break;
        MoveCaretUp(line, event.Key == VK_UP ? 1 : visibleLines, shift);
        return 1;
    case VK_NEXT:
    case VK_DOWN:
        if (!multiLine)
            break;
        MoveCaretDown(line, event.Key == VK_DOWN ? 1 : visibleLines, shift);
        return 1;
    case VK_END:
        // A line's length leaves out its newline, so End stops in front of it: in "ab\ncd" the
        // first line has start 0 and length 2, and the caret goes to 2.
        MoveCaret(line >= 0 ? lines[line].start + lines[line].length : text.GetLength(), shift);
        return 1;
    case VK_HOME:
        MoveCaret(line >= 0 ? lines[line].start : 0, shift);
        return 1;
    case VK_LEFT:
        // At the start of the text this passes -1, which SetCaretPos clamps to 0; Right at the end
        // of the text relies on the same clamp.
        MoveCaretSideways(ctrl ? FindWordLeft() : caret - 1, shift, false);
        return 1;
    case VK_RIGHT:
        MoveCaretSideways(ctrl ? FindWordRight() : caret + 1, shift, true);
        return 1;
    // The letter is taken even without Ctrl, since the typed character arrives separately as a
    // Char event.
    case 'A':
        if (ctrl)
            SelectAll();
        return 1;
    case 'C':
        if (ctrl)
            Copy();
        return 1;
    case 'V':
        if (ctrl && !readOnly)
            Paste();
        return 1;
    case VK_ESCAPE:
        break;
    default:
        // Typed characters come as character events; no shortcut of the window fires.
        if (!readOnly)
            return 1;
        break;
    }
    return YControl::ProcessEvent(event);
}

// Backspace lowers the caret before deleting, so one step both finds the character and moves the
// caret: "abc" with the caret at 2 becomes "ac" with the caret at 1. Delete leaves the caret where
// it is.
void YEdit::EraseAtCaret(bool forwards)
{
    if (HasSelection())
        DeleteSelection();
    else if (forwards && caret < text.GetLength())
        text.Delete(caret, 1);
    else if (!forwards && caret >= 1)
        text.Delete(--caret, 1);
    FinishTextChange();
}

bool YEdit::ProcessEnter()
{
    if (multiLine)
    {
        if (HasRoom())
            InsertChar(u'\n');
        return true;
    }
    YControlEventArgs entered;
    entered.Control = this;
    // Without subscribers Enter goes on to the window (its default button).
    return OnEnter.Post(&GlobalEventDispatcher(), entered);
}

void YEdit::MoveCaretUp(int32_t line, int32_t count, bool extend)
{
    if (line > 0)
        MoveCaretToLine(std::max(line - count, 0), extend);
}

void YEdit::MoveCaretDown(int32_t line, int32_t count, bool extend)
{
    // Without line records this is -1, and the test below then fails for every line.
    const int32_t last = lines.GetCount() - 1;
    if (line >= 0 && line < last)
        MoveCaretToLine(std::min(line + count, last), extend);
}

void YEdit::MoveCaretToLine(int32_t lineIndex, bool extend)
{
    // The pixel column is measured afresh from the current caret on each move and not remembered,
    // so passing through a short line loses the former column.
    MoveCaret(GetColumnPosition(lineIndex, GetCaretX()), extend);
}

// Releases follow much the same split as presses, so that a key the edit took isn't half seen by
// the base. Help opens on the release of F1, and a read-only edit passes all releases on.
int32_t YEdit::ProcessKeyUp(YControlEvent& event)
{
    if (readOnly)
        return YControl::ProcessEvent(event);
    switch (event.Key)
    {
    case VK_RETURN:
        return multiLine || OnEnter.GetHandlerCount() > 0 ? 1 : YControl::ProcessEvent(event);
    case VK_ESCAPE:
        return YControl::ProcessEvent(event);
    case VK_UP:
    case VK_DOWN:
        return multiLine ? 1 : YControl::ProcessEvent(event);
    case VK_F1:
        ShowControlHelp(*this);
        return 1;
    default:
        return 1;
    }
}

void YEdit::MoveCaret(int32_t position, bool extend)
{
    // The caret must be set first, because the selection's end is read from its clamped value.
    SetCaretPos(position);
    if (extend)
        SetSelection(selectionAnchor, caret);
    else
        ClearSelection();
    EnsureCaretVisible();
}

void YEdit::MoveCaretSideways(int32_t position, bool extend, bool towardsEnd)
{
    if (!extend && HasSelection())
    {
        // The anchor may lie after the end when the selection was made backwards. With anchor 5
        // and end 2, Left goes to 2 and Right to 5, and the position passed in is dropped, a Ctrl
        // word jump included. An end of SelectAllEnd is clamped later by SetCaretPos.
        const int32_t low = std::min(selectionAnchor, selectionEnd);
        const int32_t high = std::max(selectionAnchor, selectionEnd);
        position = towardsEnd ? high : low;
    }
    MoveCaret(position, extend);
}

int32_t YEdit::FindWordLeft() const
{
    // Looking two characters back skips a blank directly before the caret, so repeated jumps make
    // progress. In "ab cd" a caret at 5 goes to 3, just after the space, and from 3 to 0. Only
    // codes up to 32 separate words here, so punctuation belongs to a word, unlike in
    // SelectWordAt.
    for (int32_t p = caret; p >= 2; --p)
        if (text[p - 2] <= 32)
            return p - 1;
    return 0;
}

int32_t YEdit::FindWordRight() const
{
    const int32_t length = text.GetLength();
    // The search starts one past the caret so that a caret already at a blank moves on. It stops
    // before the blank: in "ab cd" 0 goes to 2, then 2 to 5.
    for (int32_t p = caret + 1; p < length; ++p)
        if (text[p] <= 32)
            return p;
    return length;
}

void YEdit::SelectWordAt(int32_t position)
{
    int32_t anchor = position;
    int32_t end = position;
    while (anchor > 0 && IsWordCharacter(text[anchor - 1]))
        --anchor;
    while (end < text.GetLength() && IsWordCharacter(text[end]))
        ++end;
    // Both are caret positions, so the end lies one past the last letter: position 4 in "ab cd"
    // gives 3 and 5. Away from a word both are equal, and the selection holds no character. The
    // caret stays at the clicked place.
    selectionAnchor = anchor;
    selectionEnd = end;
    EnsureCaretVisible();
    Invalidate();
}

void YEdit::SelectAll()
{
    selectionAnchor = 0;
    SetCaretPos(text.GetLength());
    SetSelection(0, caret);
    Invalidate();
}

// --- Editing -------------------------------------------------------------------------

void YEdit::InsertChar(char16_t character)
{
    // Room, filter and read-only state are not checked here; callers do that first.
    if (HasSelection())
        DeleteSelection();
    const int32_t at = std::min(caret, text.GetLength());
    text.Replace(at, 0, YTextView(&character, 1, true));
    caret = at + 1;
    selectionAnchor = caret;
    // The line table must match the new text before EnsureCaretVisible looks up the caret's line
    // in it.
    RebuildLines();
    EnsureCaretVisible();
    Invalidate();
    PostChange();
}

void YEdit::DeleteSelection()
{
    if (!HasSelection())
        return;
    int32_t first = 0;
    int32_t last = -1;
    GetSelectionRange(first, last);
    // The last index is inclusive, hence the 1 added: 2 to 4 deletes three characters. An empty
    // range deletes nothing but still clears the selection.
    if (last >= first)
        text.Delete(first, last - first + 1);
    caret = std::min(first, text.GetLength());
    ClearSelection();
    RebuildLines();
}

void YEdit::FinishTextChange()
{
    ClearSelection();
    RebuildLines();
    EnsureCaretVisible();
    Invalidate();
    PostChange();
}

bool YEdit::Copy()
{
    if (!HasSelection() || !CanCopy())
        return false;
    int32_t first = 0;
    int32_t last = -1;
    GetSelectionRange(first, last);
    YBuffer block;
    text.Mid(first, std::max(last - first + 1, 0)).ToWideBuffer(block, true);
    try
    {
        ClipboardSetData(YSystemClipboard::UnicodeText, std::move(block));
    }
    catch (const YException& error)
    {
        ShowClipboardError(this, error);
        // Cut relies on this result to keep the text when the clipboard refused it.
        return false;
    }
    return true;
}

void YEdit::Paste()
{
    YString pasted;
    try
    {
        pasted = ClipboardGetText();
    }
    catch (const YException& error)
    {
        ShowClipboardError(this, error);
        return;
    }
    // The cut comes before the other steps, so they work on a bounded text. Control characters
    // become spaces before the filter runs, so the filter judges the spaces. It may shorten the
    // text, so the room is compared only afterwards.
    if (pasted.GetLength() > MaxPasteLength)
        pasted.SetLength(MaxPasteLength);
    if (!multiLine)
        ReplaceControlCharacters(pasted);
    pasted.Filter(*filter);
    // These starting values give a selected length of 0 when there is no selection.
    int32_t first = 0;
    int32_t last = -1;
    if (HasSelection())
        GetSelectionRange(first, last);
    // The room the maximum length leaves once the selection has gone.
    const int64_t room = int64_t(maxLength) - (text.GetLength() - std::max(last - first + 1, 0));
    // With a maximum of 10, a text of 8 and 3 selected characters, the room is 10 - (8 - 3) = 5.
    // It can be negative, since SetText ignores the maximum. Leaving here, before DeleteSelection,
    // keeps the selection.
    if (room <= 0 || pasted.IsEmpty())
        return;
    if (pasted.GetLength() > room)
        pasted.SetLength(int32_t(room));
    DeleteSelection();
    const int32_t at = std::min(caret, text.GetLength());
    text.Replace(at, 0, pasted.View());
    // This must follow the insertion, because SetCaretPos clamps to the current text length.
    SetCaretPos(at + pasted.GetLength());
    selectionAnchor = caret;
    RebuildLines();
    EnsureCaretVisible();
    Invalidate();
    PostChange();
}

void YEdit::ExecuteMenuCommand(int64_t command)
{
    switch (command)
    {
    case CopyCommand:
        Copy();
        break;
    case PasteCommand:
        if (!readOnly)
            Paste();
        break;
    case CutCommand:
        // The text goes only once the clipboard holds it.
        if (!readOnly && Copy())
        {
            // DeleteSelection neither repaints nor posts; FinishTextChange adds both.
            DeleteSelection();
            FinishTextChange();
        }
        break;
    case ClearCommand:
        if (!readOnly)
        {
            // SetText posts nothing, so the change made by the user is posted here.
            SetText(YString());
            Invalidate();
            PostChange();
        }
        break;
    case SelectAllCommand:
        // Unlike SelectAll, this leaves the caret and the scroll position alone.
        SetSelection(0, SelectAllEnd);
        Invalidate();
        break;
    default: // nothing chosen
        break;
    }
}

void YEdit::ClipboardMenu::FillContextMenu(YMenu& menu)
{
    const bool selected = edit.HasSelection();
    const auto add = [&menu](const char* caption, int32_t icon, int64_t command, bool enabled) {
        // The command number becomes the item's value and comes back through ExecuteContextMenu as
        // the chosen value.
        auto* item = new YMenuItem(YString(caption), icon, command, false);
        item->SetEnabled(enabled);
        menu.AddItem(item);
    };
    // A masked edit gets no Copy or Cut row at all, whereas a missing selection only disables
    // them. ExecuteMenuCommand and Copy test the same conditions again, so the menu is not the
    // only guard.
    if (edit.CanCopy())
        add("Copy", CopyIcon, CopyCommand, selected);
    if (!edit.readOnly)
    {
        add("Paste", PasteIcon, PasteCommand, true);
        if (edit.CanCopy())
            add("Cut", CutIcon, CutCommand, selected);
        add("Clear", ClearIcon, ClearCommand, !edit.text.IsEmpty());
    }
    add("Select all", SelectAllIcon, SelectAllCommand, true);
}

void YEdit::ClipboardMenu::ExecuteContextMenu(YMenu& /*menu*/, int64_t chosenValue, YControl* /*control*/)
{
    edit.ExecuteMenuCommand(chosenValue);
}
