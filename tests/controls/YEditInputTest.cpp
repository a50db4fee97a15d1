#include "controls/YEdit.h"

#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "controls/YScrollBar.h"
#include "core/YClipboard.h"
#include "core/YMessageHook.h"
#include "platform/YSystemClipboard.h"

#include "EditTestSupport.h"
#include "gui/WindowLifeFixture.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YEDIT_TEST_MALLOC_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace
{
#ifdef YEDIT_TEST_MALLOC_HOOKS
// AddressSanitizer's runtime reports every heap block (malloc, aligned new) here; the
// counter's own operator new sees only plain new.
std::atomic<int64_t> g_heapBlocks{0};
void OnHeapBlock(const volatile void* /*block*/, size_t /*size*/)
{
    g_heapBlocks.fetch_add(1);
}
void OnHeapRelease(const volatile void* /*block*/) {}
const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnHeapBlock, OnHeapRelease);
int64_t HeapAllocations()
{
    return g_heapBlocks.load();
}
#else
int64_t HeapAllocations()
{
    return CountedAllocations();
}
#endif

using EventType = YControlEventType;
constexpr uint8_t Ctrl = YControl::ModifierCtrl;
constexpr uint8_t Shift = YControl::ModifierShift;

// Error boxes shown while it lives, by their text.
struct ErrorBoxes
{
    ErrorBoxes()
    {
        shown().clear();
        YMessageHook::SetHandler([](const YUserMessage& message) {
            shown().push_back(message.text.ToUtf8());
            return 0;
        });
    }
    ~ErrorBoxes() { YMessageHook::SetHandler(nullptr); }
    static std::vector<std::string>& shown()
    {
        static std::vector<std::string> messages;
        return messages;
    }
};

struct EditInput : EditFixture
{
    EditInput() { YSystemClipboard::Empty(); }
    ~EditInput() override { YSystemClipboard::Empty(); }
    static void Offer(const std::u16string& text) { YSystemClipboard::SetText(text); }
    static std::string OnClipboard() { return YClipboard::GetText().ToUtf8(); }
};
} // namespace

// --- Clipboard ---------------------------------------------------------------------

TEST_F(EditInput, APasteInsertsAtMost65536Characters)
{
    YEdit& edit = Make(u"", true, 300, 80);
    Offer(std::u16string(100000, u'x'));
    EXPECT_EQ(Key(edit, 'V', Ctrl), 1);
    EXPECT_EQ(edit.GetText().GetLength(), 65536);
    EXPECT_EQ(edit.GetCaretPos(), 65536);
    RunPosted();
    EXPECT_EQ(log.changes, 1);
}

// Newlines and tabs become spaces in a single-line edit and stay in a multi-line one;
// the filter keeps only what it accepts; the maximum length cuts the rest.
TEST_F(EditInput, APasteIsFitToTheEdit)
{
    struct Case
    {
        bool multiLine;
        const YCharFilter* filter;
        int32_t maxLength;
        const char16_t* offered;
        const char* expected;
    };
    const Case cases[] = {
        {false, &YCharFilter::AnyCharacter, YEdit::Unlimited, u"one\ntwo\tthree", "one two three"},
        {true, &YCharFilter::AnyCharacter, YEdit::Unlimited, u"one\ntwo", "one\ntwo"},
        {false, &YCharFilter::IntegerCharacters, YEdit::Unlimited, u"a1-b2c", "1-2"},
        {false, &YCharFilter::AnyCharacter, 4, u"abcdef", "abcd"},
    };
    for (const Case& c : cases)
    {
        YEdit& edit = Make(u"", c.multiLine, 300, 80);
        edit.SetFilter(c.filter);
        edit.SetMaxLength(c.maxLength);
        Offer(c.offered);
        edit.Paste();
        EXPECT_EQ(TextOf(edit), c.expected) << YString(c.offered).ToUtf8();
    }
}

// What cannot be inserted leaves the selection: a full edit, a text the filter empties,
// a clipboard that fails. A paste that fits replaces the selection.
TEST_F(EditInput, APasteThatCannotBeInsertedKeepsTheSelection)
{
    ErrorBoxes boxes;
    YEdit& edit = Make(u"12345");
    edit.SetFilter(&YCharFilter::IntegerCharacters);
    edit.SetSelection(1, 3);
    Offer(u"abc");
    edit.Paste();
    EXPECT_EQ(TextOf(edit), "12345");
    EXPECT_EQ(edit.GetSelectionEnd(), 3);

    edit.SetMaxLength(3);
    EXPECT_EQ(TextOf(edit), "123");
    edit.SetSelection(0, 1);
    Offer(u"98");
    edit.Paste();
    EXPECT_EQ(TextOf(edit), "923") << "room for one once the selection goes";

    edit.SetSelection(0, 2);
    YSystemClipboard::FailNextCall(YSystemClipboard::OpenFailed, EBUSY);
    edit.Paste();
    EXPECT_EQ(TextOf(edit), "923");
    EXPECT_EQ(edit.GetSelectionEnd(), 2);
    EXPECT_EQ(boxes.shown().size(), 1u) << "the failure is shown";
    RunPosted();
    EXPECT_EQ(log.changes, 1);
}

TEST_F(EditInput, CopyPutsTheSelectionOnTheClipboard)
{
    YEdit& edit = Make(u"hello world");
    edit.SetSelection(6, YEdit::SelectAllEnd);
    EXPECT_TRUE(edit.Copy());
    EXPECT_EQ(OnClipboard(), "world") << "the end is clamped to the text";
    edit.SetSelection(3, -1);
    EXPECT_FALSE(edit.Copy()) << "nothing selected";
    EXPECT_EQ(OnClipboard(), "world");
}

// Cut deletes the selection only once the clipboard holds it.
TEST_F(EditInput, CutDeletesOnlyWhatWasCopied)
{
    ErrorBoxes boxes;
    YEdit& edit = Make(u"keep this");
    edit.SetSelection(4, 9);
    YSystemClipboard::FailNextCall(YSystemClipboard::OpenFailed, EBUSY);
    edit.ExecuteMenuCommand(YEdit::CutCommand);
    EXPECT_EQ(TextOf(edit), "keep this");
    EXPECT_EQ(boxes.shown().size(), 1u);
    RunPosted();
    EXPECT_EQ(log.changes, 0);

    edit.ExecuteMenuCommand(YEdit::CutCommand);
    EXPECT_EQ(TextOf(edit), "keep");
    EXPECT_EQ(OnClipboard(), " this");
    EXPECT_FALSE(edit.HasSelection());
    RunPosted();
    EXPECT_EQ(log.changes, 1);
}

// Select all puts the end at 2147483647 and leaves the caret; Clear empties the text.
TEST_F(EditInput, TheMenuCommandsSelectAllAndClear)
{
    YEdit& edit = Make(u"abc");
    edit.SetCaretPos(1);
    edit.ExecuteMenuCommand(YEdit::SelectAllCommand);
    EXPECT_EQ(edit.GetSelectionAnchor(), 0);
    EXPECT_EQ(edit.GetSelectionEnd(), 2147483647);
    EXPECT_EQ(edit.GetCaretPos(), 1);
    int32_t first = 0;
    int32_t last = 0;
    edit.GetSelectionRange(first, last);
    EXPECT_EQ(last, 2);
    RunPosted();
    EXPECT_EQ(log.changes, 0) << "selecting changes nothing";
    edit.ExecuteMenuCommand(YEdit::ClearCommand);
    EXPECT_EQ(TextOf(edit), "");
    RunPosted();
    EXPECT_EQ(log.changes, 1);
}

// --- Keys and characters --------------------------------------------------------------

// With the selection 2..5 and the caret at 5: Left collapses to 2, Shift+Left moves the
// caret to 4 and keeps the anchor.
TEST_F(EditInput, LeftCollapsesOrShrinksTheSelection)
{
    YEdit& edit = Make(u"abcdefgh");
    edit.SetCaretPos(5);
    edit.SetSelection(2, 5);
    Key(edit, VK_LEFT);
    EXPECT_EQ(edit.GetCaretPos(), 2);
    EXPECT_FALSE(edit.HasSelection());

    edit.SetCaretPos(5);
    edit.SetSelection(2, 5);
    Key(edit, VK_LEFT, Shift);
    EXPECT_EQ(edit.GetCaretPos(), 4);
    EXPECT_EQ(edit.GetSelectionAnchor(), 2);
    EXPECT_EQ(edit.GetSelectionEnd(), 4);
    Key(edit, VK_RIGHT);
    EXPECT_EQ(edit.GetCaretPos(), 4) << "Right collapses to the right end";
}

// Home, End and the word moves of Ctrl+Left and Ctrl+Right, with Shift selecting from
// the caret's position before the first Shift move.
TEST_F(EditInput, CaretKeysMoveByCharacterWordAndLine)
{
    YEdit& edit = Make(u"one two  three");
    struct Step
    {
        uint32_t key;
        uint8_t modifiers;
        int32_t caret;
    };
    // Word left looks two characters back: from a word start after two blanks it stops
    // between them.
    const Step steps[] = {{VK_END, 0, 14},    {VK_LEFT, Ctrl, 9},  {VK_LEFT, Ctrl, 8},  {VK_LEFT, Ctrl, 4},
                          {VK_LEFT, Ctrl, 0}, {VK_LEFT, Ctrl, 0},  {VK_RIGHT, Ctrl, 3}, {VK_RIGHT, Ctrl, 7},
                          {VK_RIGHT, Ctrl, 8}, {VK_RIGHT, Ctrl, 14}, {VK_HOME, 0, 0},    {VK_RIGHT, 0, 1},
                          {VK_LEFT, 0, 0},    {VK_LEFT, 0, 0}};
    for (const Step& step : steps)
    {
        EXPECT_EQ(Key(edit, step.key, step.modifiers), 1);
        EXPECT_EQ(edit.GetCaretPos(), step.caret) << step.key;
    }
    Key(edit, VK_RIGHT, Ctrl | Shift);
    Key(edit, VK_END, Shift);
    EXPECT_EQ(edit.GetSelectionAnchor(), 0);
    EXPECT_EQ(edit.GetSelectionEnd(), 14);
}

// Up, Down, Page Up and Page Down keep the caret's pixel column; a page key stops at the
// first or last line, and there they do nothing; a single-line edit passes them on.
TEST_F(EditInput, LineKeysKeepThePixelColumn)
{
    YEdit& edit = Make(u"abcdef\nab\nabcdef\nabcdef", true, 200, 0);
    Place(edit, 200, style.normal.GetLineHeight() * 2);
    ASSERT_EQ(edit.GetVisibleLineCount(), 2);
    edit.SetCaretPos(4);
    Key(edit, VK_DOWN);
    EXPECT_EQ(edit.GetCaretPos(), 9) << "the end of the short line";
    Key(edit, VK_DOWN);
    EXPECT_EQ(edit.GetCaretPos(), 12);
    Key(edit, VK_UP, Shift);
    EXPECT_EQ(edit.GetCaretPos(), 9);
    EXPECT_EQ(edit.GetSelectionEnd(), 9);
    Key(edit, VK_NEXT);
    EXPECT_EQ(edit.GetCaretPos(), 19);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 2);
    EXPECT_EQ(Key(edit, VK_NEXT), 1);
    EXPECT_EQ(edit.GetCaretPos(), 19);
    Key(edit, VK_PRIOR);
    EXPECT_EQ(edit.GetCaretPos(), 9);
    Key(edit, VK_UP);
    Key(edit, VK_UP);
    EXPECT_EQ(edit.GetCaretPos(), 2);
    Key(edit, VK_END);
    EXPECT_EQ(edit.GetCaretPos(), 6) << "the end of the caret's line";
    edit.SetCaretPos(9);
    Key(edit, VK_PRIOR);
    EXPECT_EQ(edit.GetCaretPos(), 2) << "a page up stops at the first line";
    edit.SetCaretPos(12);
    Key(edit, VK_NEXT);
    EXPECT_EQ(edit.GetCaretPos(), 19) << "a page down stops at the last line";

    YEdit& single = Make(u"abc");
    single.SetCaretPos(2);
    Key(single, VK_UP);
    Key(single, VK_NEXT);
    EXPECT_EQ(single.GetCaretPos(), 2) << "passed on to the window";
}

// Backspace at 0 deletes nothing and still posts a change; Delete removes the character
// at the caret; both delete a selection.
TEST_F(EditInput, BackspaceAndDeleteAlwaysPostAChange)
{
    YEdit& edit = Make(u"abcd");
    edit.SetCaretPos(0);
    EXPECT_EQ(Key(edit, VK_BACK), 1);
    EXPECT_EQ(TextOf(edit), "abcd");
    RunPosted();
    EXPECT_EQ(log.changes, 1);
    Key(edit, VK_DELETE);
    EXPECT_EQ(TextOf(edit), "bcd");
    edit.SetCaretPos(3);
    Key(edit, VK_BACK);
    EXPECT_EQ(TextOf(edit), "bc");
    edit.SetSelection(0, 2);
    Key(edit, VK_DELETE);
    EXPECT_EQ(TextOf(edit), "");
    RunPosted();
    EXPECT_EQ(log.changes, 4);
}

// Typed characters pass the maximum length and the filter; typing over a selection
// replaces it; at the maximum length nothing more goes in, Enter and Ctrl+Tab included.
TEST_F(EditInput, TypingHonoursFilterAndMaximumLength)
{
    YEdit& edit = Make(u"", true, 200, 60);
    edit.SetFilter(&YCharFilter::IntegerCharacters);
    Type(edit, u"1a2-b");
    EXPECT_EQ(TextOf(edit), "12-");
    edit.SetSelection(0, 2);
    Type(edit, u"7");
    EXPECT_EQ(TextOf(edit), "7-");
    Key(edit, VK_END);
    EXPECT_EQ(Key(edit, VK_RETURN), 1);
    EXPECT_EQ(Key(edit, VK_TAB, Ctrl), 1);
    EXPECT_EQ(TextOf(edit), "7-\n\t") << "Enter and Ctrl+Tab insert past the filter";
    edit.SetMaxLength(4);
    for (uint32_t key : {VK_RETURN, VK_TAB})
        EXPECT_EQ(Key(edit, key, key == VK_TAB ? Ctrl : 0), 1);
    Type(edit, u"5");
    EXPECT_EQ(TextOf(edit), "7-\n\t") << "the maximum length holds for every key";
    edit.SetMaxLength(10);
    Key(edit, VK_TAB);
    EXPECT_EQ(TextOf(edit), "7-\n\t") << "Tab alone moves the focus on";
    RunPosted();
    EXPECT_EQ(log.changes, 6);
}

// Enter in a single-line edit posts OnEnter and is handled when somebody listens; else it
// goes on to the window (a dialog's default button).
TEST_F(EditInput, EnterReachesTheWindowWithoutListeners)
{
    auto* quiet = new YEdit(&window, YString("Quiet"), YString(), false);
    Place(*quiet, 100, 24);
    EXPECT_EQ(Key(*quiet, VK_RETURN), 0);
    EXPECT_EQ(Send(*quiet, EventType::KeyUp, VK_RETURN), 0);

    YEdit& edit = Make(u"x");
    EXPECT_EQ(Key(edit, VK_RETURN), 1);
    EXPECT_EQ(Send(edit, EventType::KeyUp, VK_RETURN), 1);
    EXPECT_EQ(log.enters, 0) << "posted";
    RunPosted();
    EXPECT_EQ(log.enters, 1);
    EXPECT_EQ(log.changes, 0);
}

// A read-only edit moves its caret and copies, and hands editing keys to the window.
TEST_F(EditInput, AReadOnlyEditKeepsCopyAndCaretKeys)
{
    YEdit& edit = Make(u"fixed text", true, 200, 60);
    edit.SetReadOnly(true);
    edit.SetCaretPos(0);
    EXPECT_EQ(Key(edit, VK_RIGHT), 1);
    EXPECT_EQ(Key(edit, VK_END, Shift), 1);
    EXPECT_EQ(edit.GetCaretPos(), 10);
    EXPECT_EQ(Key(edit, VK_HOME), 1);
    EXPECT_EQ(edit.GetCaretPos(), 0);
    edit.SetSelection(0, 5);
    EXPECT_EQ(Key(edit, 'C', Ctrl), 1);
    EXPECT_EQ(OnClipboard(), "fixed");
    for (uint32_t key : {VK_BACK, VK_DELETE, VK_RETURN, uint32_t('Q')})
        EXPECT_EQ(Key(edit, key), 0) << key << " goes to the window";
    Key(edit, VK_TAB, Ctrl);
    Type(edit, u"zz");
    Offer(u"pasted");
    Key(edit, 'V', Ctrl);
    EXPECT_EQ(TextOf(edit), "fixed text");
    RunPosted();
    EXPECT_EQ(log.changes, 0);
}

TEST_F(EditInput, CtrlASelectsTheWholeText)
{
    YEdit& edit = Make(u"all of it");
    EXPECT_EQ(Key(edit, 'A', Ctrl), 1);
    EXPECT_EQ(edit.GetSelectionAnchor(), 0);
    EXPECT_EQ(edit.GetSelectionEnd(), 9);
    EXPECT_EQ(edit.GetCaretPos(), 9);
    Type(edit, u"new");
    EXPECT_EQ(TextOf(edit), "new");
}

// A keystroke, with the repaint of its lines, allocates only when the text or the line
// table outgrows its storage.
TEST_F(EditInput, AKeystrokeAllocatesOnlyWhenItsStorageGrows)
{
    YEdit& edit = Make(u"", true, 160, 200);
    edit.SetFocus();
    YBitmap target(edit.GetWidth(), edit.GetHeight());
    YDrawerToYBitmap drawer(&target, &edit, &style);
    Type(edit, u"warm up the glyphs: abcdefghijklmnopqrstuvwxyz ");
    edit.PaintContents(drawer);
    edit.SetText(YString());
    RunPosted();
    int32_t quiet = 0;
    for (int32_t i = 0; i < 400; ++i)
    {
        const int32_t textBlock = edit.GetText().GetBlockSize();
        const int32_t lineCapacity = edit.GetLines().GetCapacity();
        const int64_t before = HeapAllocations();
        Send(edit, EventType::Char, 0, 0, i % 9 == 8 ? u' ' : char16_t(u'a' + i % 26));
        edit.PaintContents(drawer);
        const int64_t allocated = HeapAllocations() - before;
        if (edit.GetText().GetBlockSize() == textBlock && edit.GetLines().GetCapacity() == lineCapacity)
        {
            EXPECT_EQ(allocated, 0) << "keystroke " << i;
            ++quiet;
        }
        RunPosted();
    }
    EXPECT_GT(quiet, 350);
    EXPECT_GT(edit.GetLines().GetCount(), 4);
}

// --- Mouse -------------------------------------------------------------------------

// A click puts the caret before the character under it, a drag selects, Shift+click
// extends; a centred edit keeps its caret; a double click selects the word (accented
// letters belong to it, the underscore ends it).
TEST_F(EditInput, ClicksPlaceTheCaretAndDragsSelect)
{
    YEdit& edit = Make(u"caf\u00E9 au_lait");
    const int32_t left = edit.GetControlRect().left;
    Point(edit, EventType::LeftButtonDown, left + TextWidth(u"ca") + 1, 10);
    EXPECT_EQ(edit.GetCaretPos(), 2);
    EXPECT_TRUE(edit.IsCaretBlinking());
    edit.SetFlag(YControl::Flag::LeftPressed, true);
    Point(edit, EventType::MouseMove, left + TextWidth(u"caf\u00E9 a") + 1, 10);
    EXPECT_EQ(edit.GetSelectionAnchor(), 2);
    EXPECT_EQ(edit.GetSelectionEnd(), 6);
    Point(edit, EventType::LeftButtonDown, left + TextWidth(u"caf\u00E9 au_") + 1, 10, Shift);
    EXPECT_EQ(edit.GetSelectionEnd(), 8);

    Point(edit, EventType::LeftDoubleClick, left + TextWidth(u"c") + 1, 10);
    EXPECT_EQ(edit.GetSelectionAnchor(), 0);
    EXPECT_EQ(edit.GetSelectionEnd(), 4) << "the accented letter belongs to the word";
    Point(edit, EventType::LeftDoubleClick, left + TextWidth(u"caf\u00E9 a") + 1, 10);
    EXPECT_EQ(edit.GetSelectionAnchor(), 5);
    EXPECT_EQ(edit.GetSelectionEnd(), 7) << "the underscore ends the word";

    edit.SetCentered(true);
    edit.SetCaretPos(3);
    Point(edit, EventType::LeftButtonDown, left + 1, 10);
    EXPECT_EQ(edit.GetCaretPos(), 3);
}

// The wheel scrolls a multi-line edit through its bar; with a modifier it goes on.
TEST_F(EditInput, TheWheelScrollsTheLines)
{
    YEdit& edit = Make(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18", true, 200, 0);
    Place(edit, 200, style.normal.GetLineHeight() * 4);
    EXPECT_EQ(Point(edit, EventType::MouseWheel, 10, 10, 0, -120), 1);
    EXPECT_GT(edit.GetFirstVisibleLine(), 0);
    EXPECT_EQ(edit.GetFirstVisibleLine(), edit.GetVerticalScrollBar()->position);
    EXPECT_EQ(Point(edit, EventType::MouseWheel, 10, 10, Ctrl, -120), 0);
}

// The caret blinks while the edit has the focus: shown at once, toggled by its timer,
// stopped and hidden when the focus goes.
TEST_F(EditInput, TheCaretBlinksWhileFocused)
{
    YEdit& edit = Make(u"text");
    auto* other = new YEdit(&window, YString("Other"), YString(), false);
    Place(*other, 100, 24);
    edit.SetFocus();
    EXPECT_TRUE(edit.IsCaretShown());
    EXPECT_TRUE(edit.IsCaretBlinking());
    other->SetFocus();
    EXPECT_FALSE(edit.IsCaretShown());
    EXPECT_FALSE(edit.IsCaretBlinking());
    EXPECT_TRUE(other->IsCaretBlinking());
    RunPosted();
    EXPECT_EQ(log.changes, 0) << "focus changes post nothing";
}

// --- The clipboard menu --------------------------------------------------------------

namespace
{
struct EditMenu : WindowLifeTest
{
    EditMenu()
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetStyle(&style);
        owner->ShowWindow();
        edit = new YEdit(owner.get(), YString("Edit"), YString("some text"), false);
        edit->SetSize(200, 24);
        edit->UpdateGeometry();
    }
    ~EditMenu() override { owner.reset(); }

    // The rows of the menu a right click opens: caption and whether enabled.
    std::vector<std::string> Rows()
    {
        YControlEvent release;
        release.Control = owner.get();
        release.Type = YControlEventType::RightButtonUp;
        EXPECT_EQ(edit->ProcessEvent(release), 1);
        std::vector<std::string> rows;
        YContextMenu* menu = edit->GetClipboardMenu();
        if (!menu)
            return rows;
        EXPECT_TRUE(menu->IsWindowShown());
        for (int32_t i = 0; i < menu->GetItemCount(); ++i)
        {
            const YMenuItem* item = menu->GetMenuItem(i);
            rows.push_back(std::to_string(item->GetValue()) + (item->IsEnabled() ? "" : " off"));
        }
        return rows;
    }
    void Choose(int64_t command)
    {
        YContextMenu* menu = edit->GetClipboardMenu();
        for (int32_t i = 0; i < menu->GetItemCount(); ++i)
            if (menu->GetMenuItem(i)->GetValue() == command)
                menu->SetSelection(i, false);
        menu->ExecuteSelected();
        GlobalEventDispatcher().ExecutePendingEvents();
    }

    ControlTestStyle style;
    std::unique_ptr<YControl> owner;
    YEdit* edit = nullptr;
};
} // namespace

// Copy, Paste, Cut, Clear and Select all, enabled as they apply; a read-only edit offers
// Copy and Select all. A chosen row runs once the menu has closed.
TEST_F(EditMenu, TheRightClickMenuOffersWhatApplies)
{
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0 off", "1", "2 off", "3", "4"}));
    Choose(YEdit::SelectAllCommand);
    EXPECT_EQ(edit->GetSelectionEnd(), YEdit::SelectAllEnd);
    EXPECT_EQ(edit->GetClipboardMenu(), nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    Choose(YEdit::CutCommand);
    EXPECT_EQ(edit->GetText().ToUtf8(), "");
    EXPECT_EQ(YClipboard::GetText().ToUtf8(), "some text");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0 off", "1", "2 off", "3 off", "4"}));
    Choose(YEdit::PasteCommand);
    EXPECT_EQ(edit->GetText().ToUtf8(), "some text");

    edit->SetReadOnly(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0 off", "4"}));
}
