#pragma once

#include "core/YString.h"

#include <cstdint>

class YControl;

// A modal message over an owner window: the text under the title with an acknowledging
// "OK" button (the default) and one extra button. Answers 1 when the extra button was
// chosen, else 0 (also for Escape). Without a window system it is the dialog hook's
// (core/YDialogHook.h): the message goes to the user through the message hook.
int32_t ShowMessageDialog(YControl* owner, const YString& text, const YString& title, const YString& extraButton);
