#pragma once

#include "core/YCharFilter.h"
#include "core/YEvent.h"
#include "core/YString.h"
#include "gui/YControl.h"

#include <cstdint>
#include <type_traits>

class YButton;
class YEdit;
class YEditDialog;
class YModulePart;

// Value controls type their values into edit dialogs (YValueTextEntry, with the note
// entries' placement) while any module lives (RegisterDialogModuleParts).
extern const YModulePart ValueTextEntryPart;

// The argument of YEditDialog::OnText: the dialog and the text it closed with.
struct YEditDialogTextArgs : YEventArgs
{
    using IsTriviallyRelocatable = std::true_type; // a dispatcher pointer, a pointer and a text
    YEditDialog* Dialog = nullptr;
    YString Text;
};

// The window that asks the user for a text: a main edit (single- or multi-line), in one
// mode a second multi-line information edit, the on-screen keyboard, a spacer for further
// entry controls, "Ok" (modal value 1) and, when asked for, "Cancel" (2). Closing with the
// result 1 runs OnText at once with the main edit's text. A dialog called from a control
// inside a window opens centred below that control. Without a window system (or caller)
// no window is built and the modal entry points take the dialog hook's answers
// (core/YDialogHook.h). Like every window of a module, an open dialog is deleted when the
// module closes its windows; a holder watches OnDestroy.
class YEditDialog : public YControl
{
public:
    enum Mode : int32_t
    {
        SingleLine = 0, // "EditDialog": the main edit along the top, the keyboard filling the rest
        MultiLine = 1,  // "EditDialogMultiLine": main edit, keyboard, spacer in a column
        WithInfo = 2    // "EditDialogWithInfo": main edit, information edit, keyboard, spacer
    };
    static constexpr char16_t PasswordMask = u'#';

    // The caller gives the module, the owner window and the placement; an empty caption
    // gives a window without caption bar. A viewer shows the text read-only without
    // keyboard. The filter stays the caller's.
    YEditDialog(YControl* caller, const YString& identifier, const YString& caption, const YString& text,
                bool showCancel, const YCharFilter& filter, bool password, int32_t mode, bool viewer);
    // Whether a dialog called from the control gets a window: a caller and a window system.
    static bool CanOpenWindow(const YControl* caller);

    YButton* GetOkButton() const { return okButton; }
    YButton* GetCancelButton() const { return cancelButton; }
    // Where callers put further entry controls (the note entries of the value text entry).
    YControl* GetSpacer() const { return spacer; }
    YEdit* GetMainEdit() const { return mainEdit; }
    YEdit* GetInfoEdit() const { return infoEdit; }
    bool IsViewer() const { return viewer; }

    // The base's close notice, then OnText when the result is 1.
    void NotifyClosed() override;

    // Runs at once when the dialog closed with the result 1; a subscriber's exception is
    // reported and the next subscriber still called.
    YEvent<YEditDialogTextArgs> OnText;

private:
    YEdit* MakeEdit(const YString& text, bool multiLine, bool password);
    void AddButtons(bool showCancel);
    void ArrangeSingleLine(const YString& text, bool password);
    void ArrangeStacked(const YString& text, bool password, int32_t mode);
    void ReportText();

    const YCharFilter* filter;
    bool viewer;
    YButton* okButton = nullptr;
    YButton* cancelButton = nullptr;
    YControl* spacer = nullptr;
    YEdit* mainEdit = nullptr;
    YEdit* infoEdit = nullptr;
};

// The modal single-line dialog: true when the user confirmed, with text replaced by the
// entered one; otherwise the text stays as it was. Without a window system the edit
// script answers.
bool ShowEditDialog(YControl* caller, const YString& caption, YString& text, bool showCancel = true,
                    const YCharFilter& filter = YCharFilter::AnyCharacter, bool password = false);
// The same with a multi-line edit.
bool ShowEditDialogMultiLine(YControl* caller, const YString& caption, YString& text, bool showCancel = true,
                             const YCharFilter& filter = YCharFilter::AnyCharacter, bool password = false);
// The single-line dialog with a multi-line information field under its caption; when
// confirmed both texts are written back.
bool ShowEditDialogWithInfo(YControl* caller, const YString& caption, YString& text, const YString& infoCaption,
                            YString& info, bool showCancel = true,
                            const YCharFilter& filter = YCharFilter::AnyCharacter, bool password = false);
// The text read-only under the caption, with "Ok" only; the text is not changed. Without
// a window system it goes to the user through the dialog hook.
void ShowTextViewer(YControl* caller, const YString& caption, const YString& text);
// A single-line dialog shown modelessly; the subscriber gets OnText when the user confirms.
// The caller owns (and deletes) the dialog, unless the module's close deleted it first.
// Without a window it shows nothing and reports nothing.
YEditDialog* OpenEditDialog(YControl* caller, const YString& caption, const YString& text,
                            const YEventHandler<YEditDialogTextArgs>& subscriber, bool showCancel = true,
                            const YCharFilter& filter = YCharFilter::AnyCharacter, bool password = false);
