#pragma once

#include "controls/YDragValueControl.h"

// The vertical slider of the "vtracker" description element: a drag value control that
// the style paints as a vertical track with its value-text area at the bottom, where a
// left click opens text entry. It is dragged like a knob, not by following the pointer.
class YVTracker : public YDragValueControl
{
public:
    static constexpr int32_t VTrackerLook = 12;
    static constexpr int32_t MinimumClientHeight = 80;

    // Made without a value; the description binds it.
    YVTracker(YControl* parent, const YString& identifier);

    // In the style's value-text area.
    bool IsTextEntryPoint(YPoint point) override;
    uint8_t GetPlasticAxes() override { return 1; }
    // The drag control's usage lines, then the slider's name and description.
    void StoreHelpInfo(YDataNode& node) override;
};
