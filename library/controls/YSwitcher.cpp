/*
 * Turns clicks, wheel turns and arrow keys into steps of the bound value. The buttons, the wheel
 * and the Up and Down keys all end in StepBy, which refreshes the control and reports the change.
 * A left release or Return opens the value menu instead, and a right release goes to ResetValue.
 * Without a bound value no step is taken, and keys go on to the base class.
 */
#include "controls/YSwitcher.h"

#include "controls/YRepeatButton.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YLayout.h"
#include "gui/YLinearLayout.h"
#include "params/YValueObject.h"
#include "platform/YWindowMessages.h"

#include <cstdlib>

namespace
{
const char* const HelpLines[] = {
    "<control>Left mouse button</control> shows a menu with list of all possible values. This function might be "
    "unavailable in certain cases when the number of possible values is too high.",
    "<control>Right mouse button</control> shows a menu with additional options. Hold <control>ctrl/cmd</control> "
    "to select the default value.",
    "<control>Up</control> and <control>Down</control> arrow keys, <control>buttons</control> in the control and "
    "<control>mouse-wheel</control> increase or decrease the value."};

constexpr uint8_t KeyModifiers = YControl::ModifierCtrl | YControl::ModifierAlt | YControl::ModifierShift;
} // namespace

YSwitcher::YSwitcher(YControl* parent, const YString& identifier, YValueObject* value, bool owned, bool buttons)
    : YValueControl(parent, identifier, value, owned)
{
    SetFlag(Flag::TabStop, true);
    SetControlType(SwitcherLook);
    SetAlphaMetric(CaptionAlphaMetric);
    SetTintMetric(CaptionTintMetric);
    SetLayoutRatio(GetLayoutRatioX(), 0);
    // Both pointers stay null here, which is why LeavesPressesToOthers tests rightButton before
    // using it.
    if (!buttons)
        return;
    rightButton = AddButton("Right", RightIcon);
    rightButton->OnClick.Subscribe(this, &YSwitcher::RightClicked);
    leftButton = AddButton("Left", LeftIcon);
    leftButton->OnClick.Subscribe(this, &YSwitcher::LeftClicked);
}

YRepeatButton* YSwitcher::AddButton(const char* identifier, int32_t icon)
{
    auto* button = new YRepeatButton(this, YString(identifier), YItemContentRef::MakeIcon(icon));
    button->SetControlType(YButton::ControlTypeNoBackground);
    button->SetFlag(Flag::UseParentHelp, true);
    YLayout::Create<YSideLayout>(*this, YSideLayout::Right).Append(*button);
    return button;
}

int32_t YSwitcher::WheelSteps(int32_t delta)
{
    // Widened first because the absolute value of the lowest int32_t does not fit in 32 bits. The
    // division truncates toward zero: 300 gives 2 and -250 gives -2, while 30 gives 1 and -30
    // gives -1.
    if (std::abs(int64_t(delta)) >= 120)
        return delta / 120;
    return delta > 0 ? 1 : delta < 0 ? -1 : 0;
}

bool YSwitcher::StepBy(int32_t steps)
{
    YValueObject* value = GetValueObject();
    if (!value)
        return false;
    // OnChange runs only when Step reports a change; the result is true either way, so the caller
    // still treats the event as handled.
    if (steps != 0 && value->Step(steps, 0))
    {
        Actualise();
        ExecuteOnChange();
    }
    return true;
}

void YSwitcher::RightClicked(YControlPointArgs& /*args*/)
{
    StepBy(1);
}

void YSwitcher::LeftClicked(YControlPointArgs& /*args*/)
{
    StepBy(-1);
}

bool YSwitcher::IsInside(const YControlEvent& event) const
{
    const YRect& hit = GetControlRect();
    // The window position is subtracted in 64 bits so that extreme coordinates cannot overflow.
    // All four edges count as inside: with right at 99, x = 99 is a hit.
    const int64_t x = int64_t(event.X) - GetWindowX();
    const int64_t y = int64_t(event.Y) - GetWindowY();
    return x >= hit.left && x <= hit.right && y >= hit.top && y <= hit.bottom;
}

bool YSwitcher::LeavesPressesToOthers() const
{
    return rightButton && rightButton->IsVisible() && !GetValueObject();
}

int32_t YSwitcher::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftDoubleClick:
        // The press is only claimed; the menu waits for the release.
        return IsInside(event) && !LeavesPressesToOthers() ? 1 : 0;
    case YControlEventType::LeftButtonUp:
        if (!IsInside(event) || LeavesPressesToOthers())
            return 0;
        if (GetValueObject())
            ShowValueMenu();
        return 1;
    case YControlEventType::RightButtonUp:
        if (!IsInside(event))
            return 0;
        ResetValue(&event);
        return 1;
    case YControlEventType::MouseWheel:
        // A wheel turn with Ctrl, Alt or Shift is reported as unhandled at once, without asking
        // the base class.
        if (event.Modifiers & KeyModifiers)
            return 0;
        if (StepBy(WheelSteps(event.WheelDelta)))
            return 1;
        break;
    case YControlEventType::KeyDown:
        if (event.Key == VK_RETURN && GetValueObject())
        {
            ShowValueMenu();
            return 1;
        }
        // The key test comes first in each pair, so StepBy runs only for its own key. Without a
        // value it returns false and the key goes on to the base class.
        if ((event.Key == VK_UP && StepBy(1)) || (event.Key == VK_DOWN && StepBy(-1)))
            return 1;
        break;
    case YControlEventType::KeyUp:
        // Releases are claimed for the same keys whose presses were handled above, again only with
        // a value bound.
        if ((event.Key == VK_RETURN || event.Key == VK_UP || event.Key == VK_DOWN) && GetValueObject())
            return 1;
        break;
    default:
        break;
    }
    return YValueControl::ProcessEvent(event);
}

int32_t YSwitcher::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    if (GetValueObject())
        return YCursorKind::Hand;
    return YValueControl::GetCursorShape(pointX, pointY, cursor);
}

void YSwitcher::StoreHelpInfo(YDataNode& node)
{
    YValueControl::StoreHelpInfo(node);
    node.SetAttribute(YHashedString::Constant("controlname"), YVariant(YString("Switcher")));
    node.SetAttribute(YHashedString::Constant("control"),
                      YVariant(YString("Switcher is an alternative to a tracker or knob control, but it has a "
                                       "limited set of values.")));
    for (const char* line : HelpLines)
        node.AddSubItem(YString("controlitem"))->SetValue(YVariant(YString(line)));
}
