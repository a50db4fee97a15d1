#pragma once

#include "core/YString.h"
#include "graphics/YItemContent.h"

class YControl;

// The modal message and edit dialogs of the framework. Messages go through the message
// hook (core/YMessageHook.h); edit dialogs through a scripted answer while no window
// layer shows them.

// A modal error message; an empty caption shows "Error".
void ShowErrorBox(YControl* owner, const YItemContentRef& message, const YString& caption);
// A modal notice; an empty caption shows "Information".
void ShowInformationBox(YControl* owner, const YItemContentRef& message, const YString& caption);

// A modal dialog with a name field and an information field; true when confirmed, with
// both texts updated. Without a window layer the installed script answers, and without a
// script the dialog counts as cancelled.
bool EditDialogWithInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                        YString& info);

// The answer of an edit dialog: true to confirm with the texts as changed.
using YEditDialogScript = bool (*)(const YString& prompt, YString& name, YString& info);
// Installs the script that answers edit dialogs (tests); nullptr: every dialog cancels.
void SetEditDialogScript(YEditDialogScript script);
