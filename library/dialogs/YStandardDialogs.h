#pragma once

#include "core/YDialogHook.h"
#include "core/YString.h"
#include "graphics/YItemContent.h"

class YControl;

// The modal message and edit dialogs of the framework. Until their windows exist, the
// error box and the edit dialog are the dialog hook's defaults (core/YDialogHook.h):
// messages go through the message hook (core/YMessageHook.h), edit dialogs through
// the scripted answer (SetEditDialogScript).

// A modal error message; an empty caption shows "Error".
void ShowErrorBox(YControl* owner, const YItemContentRef& message, const YString& caption);
// A modal notice with a "Close" button in an information window over the owner (the
// message fitted into a scrolling viewer); without a window system it goes to the user
// through the message hook. An empty caption shows "Information".
void ShowInformationBox(YControl* owner, const YItemContentRef& message, const YString& caption);

// A modal dialog with a name field and an information field; true when confirmed, with
// both texts updated. Without a window layer the installed script answers, and without a
// script the dialog counts as cancelled.
bool EditDialogWithInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                        YString& info);
