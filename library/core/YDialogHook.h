#pragma once

#include "core/YString.h"

#include <cstdint>

class YControl;

// The dialogs that code beneath the GUI asks for, each over an owner control (may be
// null). The dialogs layer installs its dialog windows here; until it does, messages go
// to the user through the message hook and edit dialogs take the edit script's answer.
class YDialogHook
{
public:
    // The dialogs that take over from the defaults, installed as one table.
    struct Dialogs
    {
        int32_t (*showMessageDialog)(YControl* owner, const YString& text, const YString& title,
                                     const YString& extraButton);
        void (*showErrorBox)(YControl* owner, const YString& message, const YString& caption);
        void (*showEditDialogMultiLine)(YControl* owner, const YString& title, YString& text);
        bool (*editDialogWithInfo)(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                                   YString& info);
    };

    // A modal message: the text under the title with an acknowledging button ("OK") and
    // one extra button. Answers 1 when the extra button was chosen, else 0.
    static int32_t ShowMessageDialog(YControl* owner, const YString& text, const YString& title,
                                     const YString& extraButton);
    // A modal error message; an empty caption shows "Error".
    static void ShowErrorBox(YControl* owner, const YString& message, const YString& caption);
    // A multi-line text under the title for the user to read (and copy); the text comes
    // back unchanged. By default it goes to the user as a message.
    static void ShowEditDialogMultiLine(YControl* owner, const YString& title, YString& text);
    // A modal dialog with a name field and an information field; true when confirmed,
    // with both texts updated. By default the edit script answers, and without a script
    // the dialog counts as cancelled.
    static bool EditDialogWithInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                                   YString& info);

    // Installs the dialogs; the table must outlive its installation. A null entry keeps
    // that dialog's default; nullptr restores all defaults.
    static void SetDialogs(const Dialogs* dialogs);
    // The defaults, for installed dialogs that cannot show a window.
    static const Dialogs& GetDefaults();
};

// The answer of an edit dialog that no window shows: true to confirm with the texts as
// changed.
using YEditDialogScript = bool (*)(const YString& prompt, YString& name, YString& info);
// Installs the script that answers edit dialogs (tests); nullptr: every dialog cancels.
void SetEditDialogScript(YEditDialogScript script);
