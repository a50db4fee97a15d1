#pragma once

#include "core/YString.h"
#include "graphics/YItemContent.h"

#include <cstdint>

class YButton;
class YControl;

// The buttons that end dialogs, added to a control (usually a window control).

// A button with the caption and the modal value, at least 24 units high, appended to the
// control's last layout; a default button is drawn bold and clicked by Enter anywhere in
// the window.
YButton* AddButton(YControl& control, const YItemContentRef& caption, int32_t modalValue, bool isDefault);
// AddButton with a centred text caption.
YButton* AddModalButton(YControl& control, const YString& text, int32_t modalValue, bool isDefault);

// Which of the "Ok" and "Cancel" buttons is the default button.
enum class YDefaultChoice : int32_t
{
    Ok = 0,
    Cancel = 1,
    None = 2
};

// An "Ok" (modal value 1) and a "Cancel" (2) button in a row along the bottom edge: the
// row's layout becomes the control's first, so it takes the bottom before the others. A
// content that shows something replaces the button's caption. ok, when given, receives
// the "Ok" button; answers the "Cancel" button.
YButton* AddOkCancelButtons(YControl& control, YDefaultChoice defaultChoice, YButton** ok = nullptr,
                            const YItemContentRef& okContent = {}, const YItemContentRef& cancelContent = {});
// A "Close" button (modal value 1, the default button) along the bottom edge.
YButton* AddCloseButton(YControl& control, const YItemContentRef& content = {});
