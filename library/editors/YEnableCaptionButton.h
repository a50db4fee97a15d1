#pragma once

#include "gui/YCaptionButton.h"

#include <cstdint>

// The "Enable" toggle of a panel's caption: it switches a bool (bound to an outside
// value, or its own) and the linked control's look with it: in EnableMode the control
// is enabled or disabled, in DrawStateMode its children are drawn as enabled or not.
class YEnableCaptionButton : public YCaptionButton
{
public:
    enum Mode : uint8_t
    {
        EnableMode = 0,
        DrawStateMode = 1
    };

    // The linked control (may be null) takes the current value at once.
    YEnableCaptionButton(const YValueBinding<uint8_t>& enabled, YControl* linked, uint8_t mode,
                         const YItemContentRef& content);

    // Applies the value to the linked control, without a new layout.
    virtual void UpdateLinkedControl();
    YControl* GetLinkedControl() const { return linkedControl; }
    uint8_t GetMode() const { return mode; }

private:
    // After a click: the value applied, then the linked control laid out again.
    void OnSwitched(YControlEventArgs& args);

    YControl* linkedControl;
    uint8_t mode;
};
