#include "controls/YKeyboardWindow.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YEditKeyboard.h"
#include "controls/YPanel.h"
#include "controls/YPasswordEdit.h"
#include "core/YClipboard.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "platform/YSystemClipboard.h"
#include "platform/YWindowMessages.h"

#include "ControlTestStyle.h"
#include "EditTestSupport.h"
#include "gui/WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using Flag = YControl::Flag;

// A module on the in-memory layer whose style is the control test style, with an owner
// window "Owner" at (40, 30) holding an edit "Name" with its keyboard button at the top.
struct KeyboardWindows : WindowLifeTest
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        owner = new YControl(module->GetDesktopControl(), YString("Owner"));
        owner->SetFlag(Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{40, 30}, 400, 240, false);
        edit = MakeEdit(u"Hello", false);
        owner->ShowWindow();
    }
    void TearDown() override
    {
        RunPosted();
        module->CloseYWindows();
        module.reset();
    }

    YEdit* MakeEdit(const char16_t* text, bool multiLine)
    {
        auto* made = new YEdit(owner, YString("Name"), YString(text), true);
        made->SetMultiLine(multiLine);
        YLayout::Create<YSideLayout>(*owner, int32_t(YSideLayout::Top)).Append(*made);
        log.Watch(*made);
        return made;
    }
    // Clicks the edit's keyboard button and answers the window it opened.
    YKeyboardWindow& Open(YEdit& target)
    {
        target.GetKeyboardButton()->Click(0, 0);
        RunPosted();
        YEditKeyboard* keyboard = YEditKeyboard::Find(target);
        EXPECT_NE(keyboard, nullptr) << "every edit's button opens the keyboard";
        YKeyboardWindow* window = keyboard ? keyboard->GetKeyboardWindow() : nullptr;
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static void Close(YKeyboardWindow& window)
    {
        window.GetCloseButton().Click(0, 0);
        RunPosted();
    }
    static int32_t KeyDown(YControl& window, uint32_t key)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = YControlEventType::KeyDown;
        event.Key = key;
        return window.DispatchEvent(event);
    }
    // Clicks the keyboard's key of the code: a character key, or with special a key of the
    // special-key column (the Delete key's code 46 is also the '.' key's character).
    static void ClickKey(YControl& keyboard, uint32_t code, bool special = false)
    {
        YControl* column = keyboard.GetChild(keyboard.GetChildCount() - 1);
        for (YControl* child : keyboard.GetChildren())
            if (child->GetIdentifier().ToUtf8() == "SpecKeys2")
                column = child;
        if (!FindAndClick(special ? *column : keyboard, code))
            ADD_FAILURE() << "no key " << code;
    }
    static bool FindAndClick(YControl& control, uint32_t code)
    {
        for (YControl* child : control.GetChildren())
        {
            const YAttachedValue* value = child->GetAttachments().Get(YOnScreenKeyboard::KeyAttachment);
            if (auto* key = dynamic_cast<YButton*>(child); key && value && value->Number == code)
            {
                key->Click(0, 0);
                RunPosted();
                return true;
            }
            if (FindAndClick(*child, code))
                return true;
        }
        return false;
    }
    static void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }
    static std::string TextOf(const YEdit& target) { return target.GetText().ToUtf8(); }

    ControlTestStyle* style = new ControlTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr; // the module's
    YEdit* edit = nullptr;
    EditLog log;
};
} // namespace

// The keyboard button opens a window "Keyboard" under the desktop, owned by the edit's
// window, without caption bar or state saving and closing when deactivated: the keys, a
// copy "Edit" of the edit that has the focus and that the keys type into, and "Close".
TEST_F(KeyboardWindows, TheButtonOpensAKeyboardWindowWithACopyOfTheEdit)
{
    edit->SetCaretPos(5);
    edit->SetSelection(4, 1);
    YKeyboardWindow& window = Open(*edit);
    EXPECT_EQ(window.GetIdentifier().ToUtf8(), "Keyboard");
    EXPECT_EQ(window.GetParent(), nullptr);
    EXPECT_EQ(window.GetModule(), module.get());
    EXPECT_TRUE(window.IsWindowControl());
    EXPECT_EQ(window.GetControlType(), YKeyboardWindow::ControlTypeWindow);
    EXPECT_EQ(window.GetCaptionType(), 0);
    EXPECT_EQ(window.GetCaption().ToUtf8(), "Keyboard");
    EXPECT_EQ(window.GetOwnerWindow(), owner);
    EXPECT_FALSE(window.HasFlag(Flag::AutoSaveState));
    EXPECT_TRUE(window.HasFlag(Flag::CloseWhenDeactivated));
    EXPECT_TRUE(window.IsWindowShown());
    EXPECT_TRUE(window.HasFlag(Flag::Modeless));

    YEdit& copy = window.GetCopy();
    EXPECT_EQ(copy.GetIdentifier().ToUtf8(), "Edit");
    EXPECT_EQ(copy.GetParent(), &window);
    EXPECT_EQ(copy.GetKeyboardButton(), nullptr);
    EXPECT_EQ(TextOf(copy), "Hello");
    EXPECT_EQ(copy.GetCaretPos(), 5);
    EXPECT_EQ(copy.GetSelectionAnchor(), 4);
    EXPECT_EQ(copy.GetSelectionEnd(), 1);
    EXPECT_EQ(copy.GetLayoutRatioY(), 0);
    EXPECT_EQ(window.GetFocusedControl(), &copy);
    EXPECT_EQ(window.GetTargetEdit(), &copy);
    EXPECT_EQ(window.GetEditArea().GetChildren()[0], &copy);
    EXPECT_EQ(window.GetButtonRow().GetChildren()[0], &window.GetCloseButton());
    EXPECT_EQ(window.GetCloseButton().GetContentRef()->GetText().ToUtf8(), "Close");
    EXPECT_FALSE(window.GetCloseButton().HasFlag(Flag::TabStop));
    EXPECT_EQ(YEditKeyboard::Attach(*edit).GetKeyboardEdit(), &copy);

    // Placed centred below the edit, on the work area.
    YNativeRect shown;
    ASSERT_TRUE(layer.GetWindowRect(HandleOf(window), shown));
    const YNativeRect area = layer.GetMonitors().front().workArea;
    EXPECT_GE(shown.left, area.left);
    EXPECT_GE(shown.top, area.top);
    EXPECT_LE(shown.right, area.right);
    EXPECT_LE(shown.bottom, area.bottom);
    YNativeRect ownerRect;
    ASSERT_TRUE(layer.GetWindowRect(HandleOf(*owner), ownerRect));
    EXPECT_EQ(shown.top, ownerRect.top + edit->GetWindowY() + edit->GetHeight());
    EXPECT_EQ(shown.left, ownerRect.left + edit->GetWindowX() + edit->GetWidth() / 2 - window.GetWidth() / 2);
}

// What was typed into the copy, its caret and selection go back when the window closes;
// OnChange and OnEnter are posted once each, after the window closed.
TEST_F(KeyboardWindows, ClosingCopiesTheTextCaretAndSelectionBack)
{
    edit->SetCaretPos(5);
    YKeyboardWindow& window = Open(*edit);
    ClickKey(window, u' ');
    ClickKey(window, u'W');
    window.GetCopy().SetSelection(1, 3);
    RunPosted();
    EXPECT_EQ(TextOf(*edit), "Hello") << "nothing goes back while the window is open";
    EXPECT_EQ(log.changes, 0);

    Close(window);
    RunPosted();
    EXPECT_FALSE(window.IsWindowShown());
    EXPECT_EQ(TextOf(*edit), "Hello w");
    EXPECT_EQ(edit->GetCaretPos(), 7);
    EXPECT_EQ(edit->GetSelectionAnchor(), 1);
    EXPECT_EQ(edit->GetSelectionEnd(), 3);
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.enters, 1);
}

// An unchanged text still posts OnChange and OnEnter; so does a window closed because
// another window was activated.
TEST_F(KeyboardWindows, UnchangedTextStillPostsChangeAndEnter)
{
    Close(Open(*edit));
    RunPosted();
    EXPECT_EQ(TextOf(*edit), "Hello");
    EXPECT_EQ(log.changes, 1);
    EXPECT_EQ(log.enters, 1);

    YKeyboardWindow& second = Open(*edit);
    ClickKey(second, u'X');
    YControlEvent deactivated;
    deactivated.Control = &second;
    deactivated.Type = YControlEventType::WindowActivation;
    deactivated.Activated = 0;
    second.ProcessEvent(deactivated);
    RunPosted();
    RunPosted();
    EXPECT_FALSE(second.IsWindowShown());
    EXPECT_EQ(TextOf(*edit), "XHello") << "the caret was at 0";
    EXPECT_EQ(log.changes, 2);
    EXPECT_EQ(log.enters, 2);
}

// Escape cancels: the window closes, the edit keeps its text, caret and selection, and
// nothing is posted.
TEST_F(KeyboardWindows, EscapeClosesTheWindowAndCopiesNothingBack)
{
    edit->SetCaretPos(2);
    YKeyboardWindow& window = Open(*edit);
    ClickKey(window, u'Z');
    EXPECT_EQ(TextOf(window.GetCopy()), "Hezllo");
    EXPECT_EQ(KeyDown(window, VK_ESCAPE), 1);
    RunPosted();
    EXPECT_TRUE(window.WasCancelled());
    EXPECT_FALSE(window.IsWindowShown());
    EXPECT_EQ(TextOf(*edit), "Hello");
    EXPECT_EQ(edit->GetCaretPos(), 2);
    EXPECT_EQ(log.changes, 0);
    EXPECT_EQ(log.enters, 0);
}

// A multi-line edit gives a copy that grows vertically and keeps the rows, the maximum
// length and the filter, whose key groups the keyboard shows; the maximum length holds
// for the keyboard's Enter and Tab.
TEST_F(KeyboardWindows, AMultiLineCopyKeepsRowsMaximumLengthAndFilter)
{
    YEdit* lines = MakeEdit(u"123", true);
    lines->SetRows(5);
    lines->SetMaxLength(4);
    lines->SetFilter(&YCharFilter::IntegerCharacters);
    lines->SetCaretPos(3);
    owner->RelayoutWindow();
    YKeyboardWindow& window = Open(*lines);
    YEdit& copy = window.GetCopy();
    EXPECT_TRUE(copy.IsMultiLine());
    EXPECT_EQ(copy.GetLayoutRatioY(), 100);
    EXPECT_EQ(copy.GetRows(), 5);
    EXPECT_EQ(copy.GetMaxLength(), 4);
    EXPECT_EQ(copy.GetFilter(), &YCharFilter::IntegerCharacters);
    std::vector<std::string> blocks;
    for (YControl* child : window.GetChildren())
        blocks.push_back(child->GetIdentifier().ToUtf8());
    EXPECT_EQ(blocks, (std::vector<std::string>{"Numbers", "", "SpecKeys2", "Edit", "Close"}));

    ClickKey(window, VK_RETURN, true);
    ClickKey(window, VK_TAB, true);
    ClickKey(window, u'7');
    EXPECT_EQ(TextOf(copy), "123\n") << "Enter fills the edit; Tab and 7 find no room";
    Close(window);
    EXPECT_EQ(TextOf(*lines), "123\n");
}

// A second click replaces the open window (the first one is deleted); the edit's
// destruction deletes the last one.
TEST_F(KeyboardWindows, ANewWindowReplacesTheLastOneAndGoesWithTheEdit)
{
    LifeLog life;
    YKeyboardWindow& first = Open(*edit);
    first.OnDestroy.Subscribe(&life, &LifeLog::Destroyed);
    YKeyboardWindow& second = Open(*edit);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(life.entries, (std::vector<std::string>{"destroyed Keyboard"}));
    second.OnDestroy.Subscribe(&life, &LifeLog::Destroyed);
    Close(second);
    delete edit;
    EXPECT_EQ(life.entries.size(), 2u);
    RunPosted();
}

// The module's shutdown deletes the open keyboard window with the other windows; the edit
// that goes afterwards does not delete it again.
TEST_F(KeyboardWindows, TheModulesShutdownDeletesTheWindowOnce)
{
    LifeLog life;
    Open(*edit).OnDestroy.Subscribe(&life, &LifeLog::Destroyed);
    module->CloseYWindows();
    EXPECT_EQ(life.entries, (std::vector<std::string>{"destroyed Keyboard"}));
}

// A read-only edit shows no keyboard button.
TEST_F(KeyboardWindows, AReadOnlyEditHidesItsButton)
{
    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->GetKeyboardButton()->IsVisible());
    edit->SetReadOnly(false);
    EXPECT_TRUE(edit->GetKeyboardButton()->IsVisible());
}

// A keyboard made for the edit in another control types straight into the edit.
TEST_F(KeyboardWindows, CreateKeyboardTypesIntoTheEdit)
{
    auto* panel = new YPanel(owner, YString("Panel"), false);
    edit->SetCaretPos(5);
    YOnScreenKeyboard* keyboard = YEditKeyboard::CreateKeyboard(*edit, *panel);
    EXPECT_EQ(keyboard->GetParent(), panel);
    EXPECT_EQ(keyboard->GetIdentifier().ToUtf8(), "Keyboard");
    EXPECT_EQ(keyboard->GetTargetEdit(), edit);
    ClickKey(*keyboard, u'S');
    EXPECT_EQ(TextOf(*edit), "Hellos");
    RunPosted();
    EXPECT_EQ(log.changes, 1);
}

// The settings that go over, as they are (no clamping); a text that differs only in an
// accent is taken.
TEST_F(KeyboardWindows, CopySettingsToTakesTheTextAndEverySetting)
{
    auto* source = new YEdit(owner, YString("Source"), YString(u"caf\u00e9"), false);
    source->SetFont(3);
    source->SetCaretPos(2);
    source->SetSelection(1, 4);
    source->SetMaxLength(10);
    source->SetFilter(&YCharFilter::Alphanumeric);
    source->SetMaskCharacter(u'*');
    source->SetHintText(YString("Name"));
    source->SetRows(3);
    source->SetMultiLine(true);
    source->SetWrapLines(false);
    source->SetCentered(true);
    source->SetMinClientSize(120, 40);
    auto* target = new YEdit(owner, YString("Target"), YString("cafe"), false);
    YEditKeyboard::CopySettingsTo(*source, *target);
    EXPECT_EQ(target->GetText(), source->GetText());
    EXPECT_EQ(target->GetText()[3], u'\u00e9');
    EXPECT_EQ(target->GetFontIndex(), 3);
    EXPECT_EQ(target->GetCaretPos(), 2);
    EXPECT_EQ(target->GetSelectionAnchor(), 1);
    EXPECT_EQ(target->GetSelectionEnd(), 4);
    EXPECT_EQ(target->GetMaxLength(), 10);
    EXPECT_EQ(target->GetFilter(), &YCharFilter::Alphanumeric);
    EXPECT_EQ(target->GetMaskCharacter(), u'*');
    EXPECT_EQ(target->GetHintText().ToUtf8(), "Name");
    EXPECT_EQ(target->GetRows(), 3);
    EXPECT_TRUE(target->IsMultiLine());
    EXPECT_FALSE(target->WrapsLines());
    EXPECT_TRUE(target->IsCentered());
    EXPECT_EQ(target->GetMinClientWidth(), 120);
    EXPECT_EQ(target->GetMinClientHeight(), 40);
}

// A masked text never reaches the clipboard, whichever edit shows it masked and whichever
// way it is asked to copy: a password edit, the copy in its keyboard window (which takes
// the mask), and a plain edit with a mask character. Shown in clear, it may be copied.
TEST_F(KeyboardWindows, AMaskedTextNeverReachesTheClipboard)
{
    auto* password = new YPasswordEdit(owner, YString("Password"), YString("secret"), true);
    YLayout::Create<YSideLayout>(*owner, int32_t(YSideLayout::Top)).Append(*password);
    auto* masked = MakeEdit(u"secret", false);
    masked->SetMaskCharacter(u'*');
    YEdit& copy = Open(*password).GetCopy();
    ASSERT_EQ(copy.GetDisplayText().ToUtf8(), "######");
    const struct Case
    {
        const char* what;
        YEdit* edit;
    } cases[] = {{"password edit", password}, {"its keyboard copy", &copy}, {"masked edit", masked}};
    const auto selectAll = [](YEdit& target) {
        target.SetFocus();
        EditFixture::Key(target, 'A', YControl::ModifierCtrl);
    };
    for (const Case& c : cases)
    {
        YSystemClipboard::Empty();
        YClipboard::SetText(YString("before"));
        selectAll(*c.edit);
        ASSERT_EQ(c.edit->GetSelectionEnd() - c.edit->GetSelectionAnchor(), 6) << c.what;
        EXPECT_FALSE(c.edit->CanCopy()) << c.what << ": no Copy or Cut in the clipboard menu";
        EditFixture::Key(*c.edit, 'C', YControl::ModifierCtrl);
        EXPECT_EQ(YClipboard::GetText().ToUtf8(), "before") << c.what << ": Ctrl+C";
        c.edit->ExecuteMenuCommand(YEdit::CopyCommand);
        EXPECT_EQ(YClipboard::GetText().ToUtf8(), "before") << c.what << ": Copy";
        selectAll(*c.edit);
        c.edit->ExecuteMenuCommand(YEdit::CutCommand);
        EXPECT_EQ(YClipboard::GetText().ToUtf8(), "before") << c.what << ": Cut";
        EXPECT_EQ(TextOf(*c.edit), "secret") << c.what << ": Cut takes nothing";
    }
    masked->SetMaskCharacter(0);
    selectAll(*masked);
    EditFixture::Key(*masked, 'C', YControl::ModifierCtrl);
    EXPECT_EQ(YClipboard::GetText().ToUtf8(), "secret") << "shown in clear, the text is copied";
    YSystemClipboard::Empty();
}
