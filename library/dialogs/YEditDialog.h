#pragma once

#include "core/YString.h"

class YControl;

// The multi-line text dialog over an owner window: shows the text under the title and
// lets the user read (and copy) it. Until the dialog window exists it is the dialog
// hook's default (core/YDialogHook.h): the text goes to the user through the message
// hook; it is returned unchanged.
void ShowEditDialogMultiLine(YControl* owner, const YString& title, YString& text);
