/*
 * Asks the user for a text in a dialog that is either modal or modeless. The modal Show functions
 * that return a text pack their arguments into a ModalRequest for RunModal, which builds the
 * dialog, waits, and copies the texts back only on "Ok". The modeless dialog reports through
 * OnText from NotifyClosed instead. Where no window can open, the modal functions turn to the
 * dialog hook. The constructor lays out the edits, keyboard and spacer by mode and adds the
 * buttons last.
 */
#include "dialogs/YEditDialog.h"

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "controls/YEditKeyboard.h"
#include "controls/YOnScreenKeyboard.h"
#include "controls/YPanel.h"
#include "controls/YPasswordEdit.h"
#include "core/YDialogHook.h"
#include "data/YModule.h"
#include "dialogs/YCursorOverrideGuard.h"
#include "dialogs/YEditDialogEntry.h"
#include "dialogs/YNoteEntryPlacement.h"
#include "gui/YBorderLayout.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"

#include <memory>

namespace
{
constexpr int32_t NoCaption = 0;
constexpr int32_t SmallCaption = 1;
constexpr int32_t EditBorder = 5;
constexpr int32_t BottomMargin = 8;
constexpr int32_t MultiLineRows = 5;
constexpr int32_t GrowsVertically = 100;
constexpr int32_t MainEditMinSize = 20;
constexpr int32_t MultiLineMinSize = 200;
// Both results differ from 0, which NotifyClosed reads as closed without a button.
constexpr int32_t OkResult = 1;
constexpr int32_t CancelResult = 2;

// While a module lives, value controls type their values into an edit dialog.
std::unique_ptr<YValueTextEntry> MakeTextEntry(const YValueTextRequest& request)
{
    return std::make_unique<YEditDialogEntry>(request);
}
void InstallValueTextEntry()
{
    YValueTextEntry::SetMaker(&MakeTextEntry);
    YEditDialogEntry::SetEntryControlsMaker(&YNoteEntryPlacement::Place);
}
void RemoveValueTextEntry()
{
    YValueTextEntry::SetMaker(nullptr);
    YEditDialogEntry::SetEntryControlsMaker(nullptr);
}

// The parent of top-level windows in the caller's module; none without module or GUI.
YControl* DesktopOf(const YControl* caller)
{
    return caller && caller->GetModule() ? caller->GetModule()->GetDesktopControl() : nullptr;
}

YButton* MakeButton(YControl& dialog, const char* text, int32_t modalValue)
{
    auto* button = new YButton(&dialog, YString(text), YItemContentRef::MakeText(YString(text)));
    button->SetModalValue(modalValue);
    return button;
}

// What a modal entry point asks for: the caller's texts and the dialog's settings.
struct ModalRequest
{
    YControl* caller;
    const char* identifier;
    const YString& caption;
    YString& text;
    YString* info;           // the dialog with information only
    // A reference like caption and filter, so a request must not outlive the call that builds it.
    // The empty YString() passed by the dialogs without information lives exactly as long as the
    // request.
    const YString& infoCaption;
    bool showCancel;
    const YCharFilter& filter;
    bool password;
    int32_t mode;
};

// Runs the dialog modally; true when it closed with "Ok", with the caller's texts then
// replaced. Without a window the edit script answers for both texts.
bool RunModal(const ModalRequest& asked)
{
    if (!YEditDialog::CanOpenWindow(asked.caller))
    {
        // Gives the hook an information text to write even when the caller has none; it is copied
        // back only after a confirmed answer.
        YString scriptInfo = asked.info ? *asked.info : YString();
        // The hook's own default: the installed entry is this dialog.
        if (!YDialogHook::GetDefaults().editDialogWithInfo(asked.caller, asked.caption, asked.text,
                                                            asked.infoCaption, scriptInfo))
            return false;
        if (asked.info)
            *asked.info = scriptInfo;
        return true;
    }
    YEditDialog dialog(asked.caller, YString(asked.identifier), asked.caption, asked.text, asked.showCancel,
                       asked.filter, asked.password, asked.mode, false);
    if (asked.info)
    {
        // Only WithInfo mode creates the information edit, so a request with info set must use
        // that mode or this pointer is null.
        dialog.GetInfoEdit()->SetCaption(asked.infoCaption, SmallCaption);
        // Replaces the main text, with which ArrangeStacked created this edit.
        dialog.GetInfoEdit()->SetText(*asked.info);
    }
    // Needs a name: an unnamed guard would be destroyed at the end of this statement, before the
    // dialog runs.
    const YCursorOverrideGuard noBusyCursor(asked.caller);
    if (dialog.ExecuteModal() != OkResult)
        return false;
    // The edits can still be read after closing because the dialog object lives until this
    // function returns.
    asked.text = dialog.GetMainEdit()->GetText();
    if (asked.info)
        *asked.info = dialog.GetInfoEdit()->GetText();
    return true;
}
} // namespace

// The extern declaration in the header gives this const object external linkage, so other sources
// can register it.
const YModulePart ValueTextEntryPart(&InstallValueTextEntry, &RemoveValueTextEntry);

// The filter is kept by address and must outlive the dialog. This matters most for OpenEditDialog,
// whose dialog outlasts the call that made it.
YEditDialog::YEditDialog(YControl* caller, const YString& identifier, const YString& caption, const YString& text,
                         bool showCancel, const YCharFilter& filter_, bool password, int32_t mode, bool viewer_)
    : YControl(DesktopOf(caller), identifier), filter(&filter_), viewer(viewer_)
{
    const bool windowed = CanOpenWindow(caller);
    if (windowed)
        CreateWindow(caller, caption, false, YPoint{0, 0}, 0, 0, false);
    else
        SetCaption(caption);
    SetFlag(Flag::CloseOnEscape, true);
    if (viewer)
    {
        int32_t screenWidth = 0;
        int32_t screenHeight = 0;
        GetScreenSize(screenWidth, screenHeight);
        // A viewer is at least a quarter of the screen wide, for example 480 on a screen of 1920.
        SetMinClientSize(screenWidth / 4, GetMinClientHeight());
    }
    else
        SetFlag(Flag::SaveWindowSize, false);
    SetFlag(Flag::SaveSubControlState, false);
    if (caption.IsEmpty())
        SetCaptionType(NoCaption);

    // AddButtons fetches this layout as GetLayouts()[0], so no other layout may be created before
    // it.
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom));
    YLayout::Create<YBorderLayout>(*this, 0, 0, 0, BottomMargin);
    // Any mode other than SingleLine is stacked, and there any value other than WithInfo is laid
    // out as MultiLine.
    if (mode == SingleLine)
        ArrangeSingleLine(text, password);
    else
        ArrangeStacked(text, password, mode);

    if (viewer)
        mainEdit->SetReadOnly(true);
    else
        mainEdit->SetSelection(0, YEdit::SelectAllEnd);
    AddButtons(showCancel);
    if (windowed)
    {
        mainEdit->SetFocus();
        // The caller is not null here, since windowed implies that CanOpenWindow found one. A
        // caller that is itself a window gets no placement beside it.
        if (!caller->IsWindowControl())
            PlaceNextTo(*caller, true);
    }
}

bool YEditDialog::CanOpenWindow(const YControl* caller)
{
    const YWindows* windows = YWindows::GetGlobal();
    // The constructor and the modal functions share this test, so they agree on whether a window
    // exists.
    return caller && windows && windows->GetWindowSystem();
}

YEdit* YEditDialog::MakeEdit(const YString& text, bool multiLine, bool password)
{
    // The password flag counts only for a single-line edit. In WithInfo mode both edits get the
    // identifier "Editor", so tell them apart by GetMainEdit and GetInfoEdit.
    YEdit* edit = password && !multiLine ? new YPasswordEdit(this, YString("Editor"), text, false)
                                         : new YEdit(this, YString("Editor"), text, false);
    if (multiLine)
    {
        edit->SetMultiLine(true);
        edit->SetRows(MultiLineRows);
        // Spare height goes to the multi-line edits, as ArrangeStacked gives the keyboard, the
        // spacer and a single-line main edit the vertical ratio 0.
        edit->SetLayoutRatio(edit->GetLayoutRatioX(), GrowsVertically);
    }
    edit->SetLayoutBorder(EditBorder, EditBorder);
    // A change in either edit comes out through the dialog's own OnChange.
    edit->OnChange.Subscribe(&OnChange, &YEvent<YControlEventArgs>::ForwardEventArgument);
    return edit;
}

void YEditDialog::ArrangeSingleLine(const YString& text, bool password)
{
    mainEdit = MakeEdit(text, false, password);
    mainEdit->SetFilter(filter);
    // The keyboard is made for the main edit, which therefore has to exist first.
    SetClientLayoutControl(YEditKeyboard::CreateKeyboard(*mainEdit, *this));
    spacer = new YPanel(this, YString(), false);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Bottom)).Append(*spacer);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top)).Append(*mainEdit);
}

void YEditDialog::ArrangeStacked(const YString& text, bool password, int32_t mode)
{
    YLayout& stack = YLayout::Create<YStackLayout>(*this, int32_t(YStackLayout::Vertical));
    if (mode == WithInfo)
    {
        mainEdit = MakeEdit(text, false, password);
        mainEdit->SetMinClientSize(MainEditMinSize, MainEditMinSize);
        mainEdit->SetLayoutRatio(mainEdit->GetLayoutRatioX(), 0);
        stack.Append(*mainEdit);
        // The main text is only a first filling; RunModal puts the information text in its place.
        // This edit is not masked even when the main one is.
        infoEdit = MakeEdit(text, true, false);
        infoEdit->SetMinClientSize(MultiLineMinSize, MultiLineMinSize);
        infoEdit->SetFilter(filter);
        stack.Append(*infoEdit);
    }
    else
    {
        mainEdit = MakeEdit(text, true, password);
        mainEdit->SetMinClientSize(MultiLineMinSize, MultiLineMinSize);
        stack.Append(*mainEdit);
    }
    // A viewer takes no input, so it gets neither filter nor keyboard.
    if (!viewer)
    {
        mainEdit->SetFilter(filter);
        YOnScreenKeyboard* keyboard = YEditKeyboard::CreateKeyboard(*mainEdit, *this);
        keyboard->SetLayoutRatio(keyboard->GetLayoutRatioX(), 0);
        stack.Append(*keyboard);
    }
    // Both arrangements create a spacer, so GetSpacer is not null in any mode.
    spacer = new YPanel(this, YString(), false);
    spacer->SetLayoutRatio(spacer->GetLayoutRatioX(), 0);
    stack.Append(*spacer);
}

void YEditDialog::AddButtons(bool showCancel)
{
    YLayout& row = *GetLayouts()[0];
    okButton = MakeButton(*this, "Ok", OkResult);
    okButton->SetMinClientSize(okButton->GetMinClientWidth(), YButton::DialogMinHeight);
    okButton->SetDefault();
    row.Append(*okButton);
    // Without "Cancel" GetCancelButton stays null, yet Escape still closes the dialog, and
    // NotifyClosed turns that into the cancel result.
    if (!showCancel)
        return;
    cancelButton = MakeButton(*this, "Cancel", CancelResult);
    row.Append(*cancelButton);
}

void YEditDialog::NotifyClosed()
{
    YControl::NotifyClosed();
    // A modeless dialog closed other than by a button (Escape, the caption) is cancelled.
    if (GetModalResult() == 0)
        SetModalResult(CancelResult);
    // Tested after the result is settled: "Ok" leaves 1 and reports the text, while Escape turns 0
    // into 2 and reports nothing.
    if (GetModalResult() == OkResult)
        ReportText();
}

void YEditDialog::ReportText()
{
    YEditDialogTextArgs entered;
    entered.Dialog = this;
    entered.Text = mainEdit->GetText();
    OnText.ExecuteImmediately(entered);
}

bool ShowEditDialog(YControl* caller, const YString& caption, YString& text, bool showCancel,
                    const YCharFilter& filter, bool password)
{
    // The null info makes RunModal skip each step that touches the information edit, which this
    // mode does not create.
    return RunModal({caller, "EditDialog", caption, text, nullptr, YString(), showCancel, filter, password,
                     YEditDialog::SingleLine});
}

bool ShowEditDialogMultiLine(YControl* caller, const YString& caption, YString& text, bool showCancel,
                             const YCharFilter& filter, bool password)
{
    return RunModal({caller, "EditDialogMultiLine", caption, text, nullptr, YString(), showCancel, filter, password,
                     YEditDialog::MultiLine});
}

bool ShowEditDialogWithInfo(YControl* caller, const YString& caption, YString& text, const YString& infoCaption,
                            YString& info, bool showCancel, const YCharFilter& filter, bool password)
{
    // The address of info and the mode WithInfo belong together, because RunModal uses the
    // information edit whenever info is set.
    return RunModal({caller, "EditDialogWithInfo", caption, text, &info, infoCaption, showCancel, filter, password,
                     YEditDialog::WithInfo});
}

void ShowTextViewer(YControl* caller, const YString& caption, const YString& text)
{
    if (!YEditDialog::CanOpenWindow(caller))
    {
        // The hook takes a text it may write to, so it gets a copy and the caller's text stays
        // unchanged.
        YString shown = text;
        YDialogHook::GetDefaults().showEditDialogMultiLine(caller, caption, shown);
        return;
    }
    // Bypasses RunModal because no text comes back; the modal result is ignored.
    YEditDialog dialog(caller, YString("EditDialogMultiLine"), caption, text, false, YCharFilter::AnyCharacter, false,
                       YEditDialog::MultiLine, true);
    const YCursorOverrideGuard noBusyCursor(caller);
    dialog.ExecuteModal();
}

YEditDialog* OpenEditDialog(YControl* caller, const YString& caption, const YString& text,
                            const YEventHandler<YEditDialogTextArgs>& subscriber, bool showCancel,
                            const YCharFilter& filter, bool password)
{
    auto* dialog = new YEditDialog(caller, YString("EditDialog"), caption, text, showCancel, filter, password,
                                   YEditDialog::SingleLine, false);
    // Subscribed before the dialog is shown, so that no confirmation can be missed.
    dialog->OnText.Subscribe(subscriber);
    if (dialog->HasFlag(YControl::Flag::HasNativeWindow))
        dialog->ShowModeless();
    // Returned even when no window was made, so the caller has a dialog to delete in that case
    // too.
    return dialog;
}
