#pragma once

#include "controls/YDragValueControl.h"

// The small field that shows a value as text over its value bar and changes it by
// dragging, the wheel and the keys like a knob; a click on it drags (Shift-click and a
// double click still open text entry). The style paints the button, the value control the
// bar and the softened text.
class YValueButton : public YDragValueControl
{
public:
    static constexpr int32_t ValueButtonLook = 19;
    static constexpr uint8_t ValueButtonTextAlpha = 180;
    // The style metrics of the caption's alpha ("UnitAlphaValueButton") and tint
    // ("UnitColorizeValueButton").
    static constexpr int32_t AlphaMetric = 43;
    static constexpr int32_t TintMetric = 47;

    YValueButton(YControl* parent, const YString& identifier, YValueObject* value = nullptr, bool owned = false);

    uint8_t GetPlasticAxes() override { return 1; }
    // The drag control's usage lines, then the value button's name and description.
    void StoreHelpInfo(YDataNode& node) override;
};
