#include "dialogs/YEditDialog.h"
#include "dialogs/YEditDialogEntry.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YOnScreenKeyboard.h"
#include "controls/YPasswordEdit.h"
#include "controls/YValueControl.h"
#include "core/YClipboard.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "params/YRangedValue.h"
#include "platform/YWindowMessages.h"

#include "controls/ControlTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "support/SystemExceptionRecorder.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// A module on the in-memory layer with an owner window "Owner" holding a control "Field"
// along its top. The user's part of a modal run is scripted: while the dialog waits, the
// script sees it (the owner's newest owned window) and types or clicks.
struct EditDialogWindows : WindowLifeTest
{
    void SetUp() override
    {
        RegisterAllModuleParts();
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        owner = new YControl(module->GetDesktopControl(), YString("Owner"));
        owner->SetFlag(Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{100, 100}, 400, 240, false);
        field = new YControl(owner, YString("Field"));
        field->SetMinClientSize(100, 20);
        YLayout::Create<YSideLayout>(*owner, int32_t(YSideLayout::Top)).Append(*field);
        owner->ShowWindow();
    }
    void TearDown() override
    {
        RunPosted();
        module->CloseYWindows();
        module.reset();
    }

    // While the modal run waits, the user does what the script says with the dialog.
    void WhenShown(std::function<void(YEditDialog&)> script)
    {
        whenIdle = [this, script] {
            const YArray<YControl*>& owned = owner->GetOwnedWindows();
            auto* dialog = owned.IsEmpty() ? nullptr : dynamic_cast<YEditDialog*>(owned[owned.GetCount() - 1]);
            ASSERT_NE(dialog, nullptr) << "the dialog is a window owned by the caller's window";
            EXPECT_TRUE(dialog->IsWindowShown());
            script(*dialog);
        };
    }
    // Keys as the window layer delivers them to the focused window, dispatched at once.
    void Type(const char16_t* text)
    {
        for (const char16_t* c = text; *c; ++c)
            layer.InjectChar(*c);
        system->ProcessPendingMessages();
    }
    void Press(uint32_t key)
    {
        layer.InjectKeyDown(key);
        layer.InjectKeyUp(key);
        system->ProcessPendingMessages();
    }
    static void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }

    ControlTestStyle* style = new ControlTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr; // the module's
    YControl* field = nullptr;
};

bool HasKeyboard(const YControl& dialog)
{
    for (const YControl* child : dialog.GetChildren())
        if (dynamic_cast<const YOnScreenKeyboard*>(child))
            return true;
    return false;
}
} // namespace

// The single-line dialog: the caption as title, the initial text selected as a whole so
// that typing replaces it, the main edit focused, "Ok" the default button beside "Cancel",
// and Enter confirms with the typed text.
TEST_F(EditDialogWindows, TypingReplacesTheSelectedTextAndEnterConfirmsIt)
{
    WhenShown([this](YEditDialog& dialog) {
        EXPECT_EQ(dialog.GetIdentifier().ToUtf8(), "EditDialog");
        EXPECT_EQ(dialog.GetCaption().ToUtf8(), "New folder");
        EXPECT_NE(dialog.GetCaptionType(), 0);
        YEdit& edit = *dialog.GetMainEdit();
        EXPECT_EQ(edit.GetIdentifier().ToUtf8(), "Editor");
        EXPECT_FALSE(edit.IsMultiLine());
        EXPECT_EQ(edit.GetSelectionAnchor(), 0);
        EXPECT_EQ(edit.GetSelectionEnd(), YEdit::SelectAllEnd);
        EXPECT_EQ(edit.GetKeyboardButton(), nullptr) << "the dialog shows the keyboard itself";
        auto* keyboard = dynamic_cast<YOnScreenKeyboard*>(dialog.GetClientLayoutControl());
        ASSERT_NE(keyboard, nullptr) << "the keyboard fills the rest of the window";
        EXPECT_EQ(keyboard->GetIdentifier().ToUtf8(), "Keyboard");
        EXPECT_EQ(dialog.GetSpacer()->GetParent(), &dialog);
        EXPECT_FALSE(dialog.HasFlag(Flag::SaveWindowSize));
        EXPECT_FALSE(dialog.HasFlag(Flag::SaveSubControlState));
        ASSERT_NE(dialog.GetCancelButton(), nullptr);
        EXPECT_EQ(dialog.GetOkButton()->GetModalValue(), 1);
        EXPECT_TRUE(dialog.GetOkButton()->IsDefault());
        EXPECT_EQ(dialog.GetCancelButton()->GetModalValue(), 2);
        EXPECT_FALSE(dialog.GetCancelButton()->IsDefault());
        EXPECT_EQ(windows->GetCursorOverride(), -1) << "no busy cursor over the dialog";
        Type(u"Bass");
        Press(VK_RETURN);
    });
    YString text("Untitled");
    windows->BeginWaitCursor();
    EXPECT_TRUE(ShowEditDialog(owner, YString("New folder"), text));
    EXPECT_EQ(text.ToUtf8(), "Bass");
    EXPECT_EQ(windows->GetCursorOverride(), 1) << "the busy cursor is back";
    windows->EndWaitCursor();
}

// Ok on the unchanged text writes it back; Cancel and Escape leave the caller's text.
TEST_F(EditDialogWindows, OkConfirmsCancelAndEscapeKeepTheOriginal)
{
    const struct
    {
        const char* name;
        std::function<void(EditDialogWindows&, YEditDialog&)> user;
        bool confirmed;
        const char* expected;
    } cases[] = {
        {"Ok unchanged", [](EditDialogWindows&, YEditDialog& d) { d.GetOkButton()->Click(0, 0); }, true, "Kick"},
        {"Cancel after typing",
         [](EditDialogWindows& t, YEditDialog& d) {
             t.Type(u"Snare");
             d.GetCancelButton()->Click(0, 0);
         },
         false, "Kick"},
        {"Escape after typing",
         [](EditDialogWindows& t, YEditDialog&) {
             t.Type(u"Snare");
             t.Press(VK_ESCAPE);
         },
         false, "Kick"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WhenShown([this, &c](YEditDialog& dialog) { c.user(*this, dialog); });
        YString text("Kick");
        EXPECT_EQ(ShowEditDialog(owner, YString("Rename"), text), c.confirmed);
        EXPECT_EQ(text.ToUtf8(), c.expected);
    }
}

// A password shows one '#' a character and answers the real text; the filter decides
// what the edit takes.
TEST_F(EditDialogWindows, PasswordShowsHashesAndReturnsTheRealText)
{
    WhenShown([this](YEditDialog& dialog) {
        ASSERT_NE(dynamic_cast<YPasswordEdit*>(dialog.GetMainEdit()), nullptr);
        Type(u"s3cr3t");
        EXPECT_EQ(dialog.GetMainEdit()->GetDisplayText().ToUtf8(), "######");
        Press(VK_RETURN);
    });
    YString text;
    EXPECT_TRUE(ShowEditDialog(owner, YString("Password"), text, true, YCharFilter::AnyCharacter, true));
    EXPECT_EQ(text.ToUtf8(), "s3cr3t");

    WhenShown([this](YEditDialog& dialog) {
        EXPECT_EQ(dialog.GetMainEdit()->GetDisplayText().ToUtf8(), "12") << "no mask without the flag";
        Type(u"x-4");
        dialog.GetOkButton()->Click(0, 0);
    });
    YString number("12");
    EXPECT_TRUE(ShowEditDialog(owner, YString("Number"), number, true, YCharFilter::IntegerCharacters));
    EXPECT_EQ(number.ToUtf8(), "-4");
}

// The multi-line dialog: a growing multi-line edit in which Enter starts a new line, so
// "Ok" confirms.
TEST_F(EditDialogWindows, MultiLineTakesNewlinesAndOkConfirms)
{
    WhenShown([this](YEditDialog& dialog) {
        EXPECT_EQ(dialog.GetIdentifier().ToUtf8(), "EditDialogMultiLine");
        YEdit& edit = *dialog.GetMainEdit();
        EXPECT_TRUE(edit.IsMultiLine());
        EXPECT_EQ(edit.GetLayoutRatioY(), 100);
        EXPECT_TRUE(HasKeyboard(dialog));
        EXPECT_EQ(dialog.GetInfoEdit(), nullptr);
        Type(u"line 1");
        Press(VK_RETURN);
        Type(u"line 2");
        EXPECT_TRUE(dialog.IsWindowShown()) << "Enter stays in the edit";
        dialog.GetOkButton()->Click(0, 0);
    });
    YString text("old");
    EXPECT_TRUE(ShowEditDialogMultiLine(owner, YString("Edit preset information"), text));
    EXPECT_EQ(text.ToUtf8(), "line 1\nline 2");
}

// The dialog with information: the information edit starts with the caller's information
// text under its small caption; Ok writes back both texts, Cancel neither.
TEST_F(EditDialogWindows, WithInfoWritesBackBothTextsOnlyWhenConfirmed)
{
    WhenShown([this](YEditDialog& dialog) {
        EXPECT_EQ(dialog.GetIdentifier().ToUtf8(), "EditDialogWithInfo");
        ASSERT_NE(dialog.GetInfoEdit(), nullptr);
        EXPECT_TRUE(dialog.GetInfoEdit()->IsMultiLine());
        EXPECT_FALSE(dialog.GetMainEdit()->IsMultiLine());
        EXPECT_EQ(dialog.GetInfoEdit()->GetText().ToUtf8(), "Warm tone");
        EXPECT_EQ(dialog.GetInfoEdit()->GetCaption().ToUtf8(), "Information");
        EXPECT_EQ(dialog.GetInfoEdit()->GetCaptionType(), 1);
        Type(u"Fat");
        dialog.GetInfoEdit()->SetText(YString("Warm and round"));
        dialog.GetOkButton()->Click(0, 0);
    });
    YString name("Preset 1");
    YString info("Warm tone");
    EXPECT_TRUE(ShowEditDialogWithInfo(owner, YString("Rename preset"), name, YString("Information"), info));
    EXPECT_EQ(name.ToUtf8(), "Fat");
    EXPECT_EQ(info.ToUtf8(), "Warm and round");

    WhenShown([this](YEditDialog& dialog) {
        Type(u"Thin");
        dialog.GetInfoEdit()->SetText(YString("gone"));
        dialog.GetCancelButton()->Click(0, 0);
    });
    EXPECT_FALSE(ShowEditDialogWithInfo(owner, YString("Rename preset"), name, YString("Information"), info));
    EXPECT_EQ(name.ToUtf8(), "Fat");
    EXPECT_EQ(info.ToUtf8(), "Warm and round");
}

// The text viewer: read-only, no keyboard, only "Ok", at least a quarter of the work area
// wide; typing changes nothing.
TEST_F(EditDialogWindows, TheTextViewerShowsTheTextReadOnly)
{
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    owner->GetScreenSize(screenWidth, screenHeight);
    WhenShown([this, screenWidth](YEditDialog& dialog) {
        EXPECT_TRUE(dialog.IsViewer());
        EXPECT_TRUE(dialog.GetMainEdit()->IsReadOnly());
        EXPECT_TRUE(dialog.GetMainEdit()->IsMultiLine());
        EXPECT_FALSE(HasKeyboard(dialog));
        EXPECT_EQ(dialog.GetCancelButton(), nullptr);
        EXPECT_EQ(dialog.GetMinClientWidth(), screenWidth / 4);
        EXPECT_GE(dialog.GetWidth(), screenWidth / 4);
        Type(u"xyz");
        EXPECT_EQ(dialog.GetMainEdit()->GetText().ToUtf8(), "Backup done.\n3 presets");
        EXPECT_EQ(windows->GetCursorOverride(), -1);
        dialog.GetOkButton()->Click(0, 0);
    });
    windows->BeginWaitCursor();
    ShowTextViewer(owner, YString("Backup"), YString("Backup done.\n3 presets"));
    EXPECT_TRUE(owner->GetOwnedWindows().IsEmpty()) << "the viewer has gone";
    EXPECT_EQ(windows->GetCursorOverride(), 1);
    windows->EndWaitCursor();
}

// An empty caption gives a window without caption bar; a dialog called from a control
// inside a window opens centred below it, inside the work area.
TEST_F(EditDialogWindows, CaptionAndPlacement)
{
    owner->UpdateLayout();
    WhenShown([this](YEditDialog& dialog) {
        EXPECT_EQ(dialog.GetCaptionType(), 0);
        YNativeRect shown;
        ASSERT_TRUE(layer.GetWindowRect(HandleOf(dialog), shown));
        const YNativeRect area = layer.GetMonitors().front().workArea;
        EXPECT_TRUE(shown.left >= area.left && shown.top >= area.top && shown.right <= area.right &&
                    shown.bottom <= area.bottom);
        YNativeRect ownerRect;
        ASSERT_TRUE(layer.GetWindowRect(HandleOf(*owner), ownerRect));
        EXPECT_EQ(shown.top, ownerRect.top + field->GetWindowY() + field->GetHeight());
        EXPECT_EQ(shown.left, ownerRect.left + field->GetWindowX() + field->GetWidth() / 2 - dialog.GetWidth() / 2);
        dialog.GetOkButton()->Click(0, 0);
    });
    YString text("a");
    EXPECT_TRUE(ShowEditDialog(field, YString(), text));
}

// The modeless dialog: "Ok" runs the subscriber once with the text; "Cancel" and Escape
// run nothing. Closing does not delete the dialog.
TEST_F(EditDialogWindows, OpenEditDialogReportsTheTextOnlyOnOk)
{
    struct Log : YEventSubscriber
    {
        void Text(YEditDialogTextArgs& args)
        {
            texts.push_back(args.Text.ToUtf8());
            dialogs.push_back(args.Dialog);
        }
        std::vector<std::string> texts;
        std::vector<YEditDialog*> dialogs;
    } log;
    const YEventHandler<YEditDialogTextArgs> handler = YEventHandler<YEditDialogTextArgs>::Make(&log, &Log::Text);

    struct Changes : YEventSubscriber
    {
        void Changed(YControlEventArgs& args) { controls.push_back(args.Control); }
        std::vector<YControl*> controls;
    } changes;
    std::unique_ptr<YEditDialog> dialog(OpenEditDialog(owner, YString("Value"), YString("1"), handler));
    EXPECT_TRUE(dialog->IsWindowShown());
    EXPECT_TRUE(dialog->HasFlag(Flag::Modeless));
    dialog->OnChange.Subscribe(&changes, &Changes::Changed);
    Type(u"42");
    RunPosted();
    RunPosted(); // the passed-on changes are posted again
    EXPECT_EQ(changes.controls, (std::vector<YControl*>{dialog->GetMainEdit(), dialog->GetMainEdit()}))
        << "the dialog passes on every change of its edit";
    dialog->GetOkButton()->Click(0, 0);
    RunPosted();
    EXPECT_FALSE(dialog->IsWindowShown());
    EXPECT_EQ(log.texts, std::vector<std::string>{"42"});
    EXPECT_EQ(log.dialogs, std::vector<YEditDialog*>{dialog.get()});

    dialog.reset(OpenEditDialog(owner, YString("Value"), YString("1"), handler));
    dialog->GetCancelButton()->Click(0, 0);
    RunPosted();
    EXPECT_EQ(dialog->GetModalResult(), 2);
    dialog.reset(OpenEditDialog(owner, YString("Value"), YString("1"), handler));
    Press(VK_ESCAPE);
    RunPosted();
    EXPECT_FALSE(dialog->IsWindowShown());
    EXPECT_EQ(dialog->GetModalResult(), 2) << "closing without Ok cancels";
    EXPECT_EQ(log.texts.size(), 1u) << "Cancel and Escape report nothing";
}

// A value control's text entry is this dialog as a window: "ValueByText" below the
// control, and the confirmed text becomes the value.
TEST_F(EditDialogWindows, AValueControlTypesItsValueThroughTheDialogWindow)
{
    YValueParameter gain{YValueRef<double>(0.25), 0.0, 1.0};
    auto* control = new YValueControl(owner, YString("Gain"), &gain, false);
    control->SetMinClientSize(40, 20);
    owner->GetLayouts()[0]->Append(*control);
    owner->UpdateLayout();
    control->EditValueAsText(false);
    auto* entry = dynamic_cast<YEditDialogEntry*>(control->GetTextEntry());
    ASSERT_NE(entry, nullptr);
    YEditDialog* dialog = entry->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetIdentifier().ToUtf8(), "ValueByText");
    EXPECT_TRUE(dialog->IsWindowShown());
    EXPECT_EQ(dialog->GetOwnerWindow(), owner);
    EXPECT_NE(dialog->GetSpacer(), nullptr) << "where the note entries go";
    Type(u"0.75");
    Press(VK_RETURN);
    RunPosted();
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.75);
    EXPECT_FALSE(dialog->IsWindowShown());
}

// A subscriber's exception is reported (a YException not as a system exception) and the
// next subscriber is still called.
TEST_F(EditDialogWindows, ASubscribersExceptionDoesNotStopTheOthers)
{
    struct Throwing : YEventSubscriber
    {
        void System(YEditDialogTextArgs& /*args*/) { throw std::runtime_error("broken"); }
        void Own(YEditDialogTextArgs& /*args*/) { throw YException(YString("refused")); }
    } throwing;
    struct Log : YEventSubscriber
    {
        void Text(YEditDialogTextArgs& args) { texts.push_back(args.Text.ToUtf8()); }
        std::vector<std::string> texts;
    } log;
    SystemExceptionRecorder recorder;
    std::unique_ptr<YEditDialog> dialog(OpenEditDialog(
        owner, YString("Value"), YString("7"), YEventHandler<YEditDialogTextArgs>::Make(&throwing, &Throwing::System)));
    dialog->OnText.Subscribe(&throwing, &Throwing::Own);
    dialog->OnText.Subscribe(&log, &Log::Text);
    dialog->GetOkButton()->Click(0, 0);
    RunPosted();
    EXPECT_EQ(log.texts, std::vector<std::string>{"7"});
    std::vector<std::string> systemExceptions;
    for (const std::string& text : recorder.GetTexts())
        if (text.find("SYSTEM EXCEPTION!") != std::string::npos)
            systemExceptions.push_back(text);
    ASSERT_EQ(systemExceptions.size(), 1u);
    EXPECT_NE(systemExceptions[0].find("YEvent::ExecuteImmediately"), std::string::npos);
}

// A paste puts at most YEdit::MaxPasteLength characters into the dialog's edit.
TEST_F(EditDialogWindows, PastedTextIsLengthLimited)
{
    const std::string longText(YEdit::MaxPasteLength + 100, 'a');
    YClipboard::SetText(YString(longText.c_str(), int32_t(longText.size())));
    WhenShown([](YEditDialog& dialog) {
        dialog.GetMainEdit()->Paste();
        dialog.GetOkButton()->Click(0, 0);
    });
    YString text("short");
    EXPECT_TRUE(ShowEditDialog(owner, YString("Name"), text));
    EXPECT_EQ(text.GetLength(), YEdit::MaxPasteLength);
}

// The installed maker puts further entry controls into the value text dialog's spacer
// before it shows.
TEST_F(EditDialogWindows, TheEntryControlsMakerFillsTheSpacer)
{
    static std::string seenTitle;
    YEditDialogEntry::SetEntryControlsMaker([](YEditDialog& dialog, const YValueTextRequest& request) {
        seenTitle = request.Title.ToUtf8();
        new YControl(dialog.GetSpacer(), YString("Notes"));
    });
    YValueTextRequest request;
    request.Owner = owner;
    request.WindowIdentifier = YString("ValueByText");
    request.Title = YString("Enter new value : Pitch");
    request.Text = YString("440");
    YEditDialogEntry entry(request);
    entry.ShowModeless();
    YEditDialogEntry::SetEntryControlsMaker(nullptr);
    ASSERT_NE(entry.GetDialog(), nullptr);
    EXPECT_EQ(seenTitle, "Enter new value : Pitch");
    ASSERT_EQ(entry.GetDialog()->GetSpacer()->GetChildCount(), 1);
    EXPECT_EQ(entry.GetDialog()->GetSpacer()->GetChild(0)->GetIdentifier().ToUtf8(), "Notes");
    EXPECT_TRUE(entry.GetDialog()->IsWindowShown());
}
