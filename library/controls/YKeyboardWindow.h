#pragma once

#include "controls/YOnScreenKeyboard.h"

#include <cstdint>

class YButton;
class YEdit;

// The keyboard window of an edit: an on-screen keyboard in a window of its own ("Keyboard",
// no caption bar) next to the edit, typing into a copy of the edit ("Edit", with the
// edit's text and settings) above a "Close" button. The window saves no state and closes
// when another window is activated. Escape closes it as cancelled: its owner then takes
// nothing back from the copy.
class YKeyboardWindow : public YOnScreenKeyboard
{
public:
    static constexpr int32_t ControlTypeWindow = 2;

    // The window under the desktop control of the edit's module, owned by the edit's
    // window and placed below (or over) the edit, not shown yet.
    explicit YKeyboardWindow(YEdit& source);

    YEdit& GetCopy() const { return *copy; }
    YButton& GetCloseButton() const { return *closeButton; }
    // Whether Escape closed the window.
    bool WasCancelled() const { return cancelled; }

    // Escape, wherever the focus is in the window, closes it as cancelled.
    int32_t PreviewEvent(YControl* child, YControlEvent& event) override;

private:
    YEdit* copy = nullptr;
    YButton* closeButton = nullptr;
    bool cancelled = false;
};
