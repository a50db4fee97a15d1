#pragma once

#include "core/YEvent.h"
#include "dsp/YMeterSettings.h"
#include "window/YControlEventArgs.h"

class YControlInterface;

// A meter display: the settings of a meter with the control that shows them. The meters
// build the control in their meter panel; the control belongs to that panel and goes with
// its window, which then calls ReleaseControls.
class YMeterDisplay : public YMeterSettings
{
public:
    using YMeterSettings::YMeterSettings;

    // Builds the display's control under the parent; null: none.
    virtual YControlInterface* CreateControl(YControlInterface& parent) = 0;
    // The controls are gone: forget them, so that updates touch nothing.
    virtual void ReleaseControls() {}
    // The control built, while it exists.
    virtual YControlInterface* GetControl() const { return nullptr; }

    // Re-sends what the display's controls report.
    YEvent<YControlEventArgs> Changed;
};
