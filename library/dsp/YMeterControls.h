#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"

#include <cstdint>

class YControlInterface;
class YLevelDisplay;

// What the meters and their displays ask of the GUI that shows them: building a level
// display's panel, placing it, the view's visibility, texts and layout ratios of the
// controls built, and a window's style colour. The layer of the bar meters implements
// it; the meters' owner hands it over with the meter panel. Without it the meters stay
// data only.
class YMeterControls
{
public:
    virtual ~YMeterControls() = default;

    // Builds the display's panel under the parent and records its controls in the display;
    // returns the panel.
    virtual YControlInterface* CreateLevelPanel(YLevelDisplay& display, YControlInterface& parent) = 0;
    // Appends a display's control to the parent's last layout, followed by an empty spacer
    // that takes no room.
    virtual void AppendToPanel(YControlInterface& parent, YControlInterface& control) = 0;
    // A display goes before its control: the control lets go of it.
    virtual void ReleaseControl(YControlInterface& control) = 0;
    // Whether the control and its ancestors are visible and its extent (collapse-aware) is
    // at least one pixel each way.
    virtual bool IsShownWithExtent(YControlInterface& control) = 0;
    // The layout ratio along one axis.
    virtual void SetLayoutRatio(YControlInterface& control, bool vertical, int32_t ratio) = 0;
    // The centred text of a value button, or of a channel meter's value label.
    virtual void SetValueText(YControlInterface& control, const YString& text) = 0;
    // Style colour 1 of the control's window.
    virtual YColor GetStyleColor(YControlInterface& control) = 0;
};
