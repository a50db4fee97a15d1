#pragma once

#include "controls/YValueControl.h"

#include <cstdint>

class YRepeatButton;
struct YControlPointArgs;

// The value control for a value with a few values: it shows the current one as text, a
// left click opens the list of all values, the wheel, the Up and Down keys and, when
// asked for, two small repeat buttons at its right side step through them, and the right
// button offers reset and help.
class YSwitcher : public YValueControl
{
public:
    // The look ("switcher") and the style metrics of the caption's alpha and tint.
    static constexpr int32_t SwitcherLook = 18;
    static constexpr int32_t CaptionAlphaMetric = 44;
    static constexpr int32_t CaptionTintMetric = 3;
    // The built-in icons of the "Right" and "Left" buttons.
    static constexpr int32_t RightIcon = 8;
    static constexpr int32_t LeftIcon = 9;

    // A switcher bound to the value (owned: deleted with it); with buttons it has the
    // "Right" (one value up) and "Left" (one value down) repeat buttons at its right side.
    YSwitcher(YControl* parent, const YString& identifier, YValueObject* value, bool owned, bool buttons);

    YRepeatButton* GetRightButton() const { return rightButton; }
    YRepeatButton* GetLeftButton() const { return leftButton; }

    // The wheel's steps for a delta: whole notches (truncated), a part of one counts as one.
    static int32_t WheelSteps(int32_t delta);

    // --- YControl ---
    // Plastic horizontally only.
    uint8_t GetPlasticAxes() override { return 1; }
    // "controlname", "control" and the lines of the switcher's help ("controlitem").
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    int32_t ProcessEvent(YControlEvent& event) override;
    // The hand while a value is bound.
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;

private:
    // Steps the value by that many values; when it changed, the control actualises and
    // OnChange runs at once. True when a value is bound.
    bool StepBy(int32_t steps);
    void RightClicked(YControlPointArgs& args);
    void LeftClicked(YControlPointArgs& args);
    // A button that shows the icon, uses the switcher's help and has a side layout of its
    // own at the switcher's right.
    YRepeatButton* AddButton(const char* identifier, int32_t icon);
    // Whether the event's point lies in the hit rectangle.
    bool IsInside(const YControlEvent& event) const;
    // Presses and releases are left to others while the buttons show and no value is bound.
    bool LeavesPressesToOthers() const;

    YRepeatButton* rightButton = nullptr;
    YRepeatButton* leftButton = nullptr;
};
