/*
 * Turns mouse, wheel and key events into steps of a bound value. ProcessEvent converts the pointer
 * to control coordinates and picks a handler by event type; most of what the handlers decline goes
 * on to YValueControl. StartDrag records the start point and value, DragStep measures each move
 * against them and carries the leftover in remainder, and EndDrag clears the Dragging bit. The
 * step divisor depends on the bound value, so it is computed again when a value is set or a
 * description is loaded.
 */
#include "controls/YDragValueControl.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YControlEvent.h"
#include "gui/YWin32WindowSystem.h"
#include "params/YValueObject.h"
#include "platform/YWindowMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr YHashedString VerticalDraggingKey = YHashedString::Constant("verticaldragging");
constexpr uint8_t HeldKeys = YControl::ModifierCtrl | YControl::ModifierAlt | YControl::ModifierShift;

const char* const HelpLines[] = {
    "<control>Click and drag using the left mouse button</control> to change the value.",
    "<control>Right mouse button</control> shows a menu with additional options. Hold <control>ctrl/cmd</control> "
    "to select the default value.",
    "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using <control>middle mouse "
    "button</control> or using <control>left mouse button while holding Ctrl</control> modifies the value more "
    "precisely.",
    "<control>Home key</control> configures the minimal possible value, conversely <control>end key</control> "
    "setups the maximal one.",
    "<control>Esc or Backspace keys</control> restore the original value when either one is pressed during "
    "dragging."};
const char* const TextEntryHelpLine =
    "<control>Shift + left mouse button</control> or <control>double-click using left mouse button</control> lets "
    "you edit the value as text. You can use the virtual keyboard or type on your computer keyboard. In some cases "
    "this shows a menu with all possible values instead.";
const char* const TapHelpLine =
    "<control>Alt + press then release</control> measures the time between the press and the release and applies it "
    "as time/frequency tap. Usable only for certain values of course.";

} // namespace

YDragValueControl::YDragValueControl(YControl* parent, const YString& identifier, YValueObject* value, bool owned)
    : YValueControl(parent, identifier, value, owned), stepDivisor(ComputeStepDivisor(value))
{
    SetValueFlag(HorizontalBar, true);
}

int32_t YDragValueControl::ComputeStepDivisor(const YValueObject* value)
{
    // Five positions give 1000 / 5 = 200 quarter pixels a step and 500 give 2, while 501 give 1
    // because the quotient drops below 2. No value or a count of 0 also gives 1, so the result can
    // be divided by.
    const int32_t count = value ? value->GetStepCount() : 0;
    return count > 0 && DivisorRange / count >= 2 ? DivisorRange / count : 1;
}

void YDragValueControl::SetStepDivisor(int32_t divisor)
{
    // DragStep divides by this number, so zero must not get in.
    if (divisor < 1)
        throw YException(YString("The step divisor of a drag control must be 1 or more."));
    stepDivisor = divisor;
    remainder = 0;
}

void YDragValueControl::SetValueObject(YValueObject* newValue, bool owned)
{
    stepDivisor = ComputeStepDivisor(newValue);
    // A leftover counted against the old divisor means nothing under the new one.
    remainder = 0;
    YValueControl::SetValueObject(newValue, owned);
}

void YDragValueControl::LoadProperties(const YDataNode& element)
{
    YValueControl::LoadProperties(element);
    // A true attribute clears HorizontalDrag and a false one sets it; a missing one leaves the
    // direction alone.
    if (const YDataNode::Attribute* vertical = element.GetAttributes().Find(VerticalDraggingKey))
        dragState = uint8_t(vertical->Value.ToBool() ? dragState & ~HorizontalDrag : dragState | HorizontalDrag);
    // A value the description binds was not there when the control was made.
    stepDivisor = ComputeStepDivisor(GetValueObject());
    remainder = 0;
}

void YDragValueControl::StoreHelpInfo(YDataNode& node)
{
    YValueControl::StoreHelpInfo(node);
    for (const char* line : HelpLines)
        AddHelpItem(node, line);
    if (HasValueFlag(TextEntryEnabled))
        AddHelpItem(node, TextEntryHelpLine);
    AddHelpItem(node, TapHelpLine);
}

// --- Input ---

bool YDragValueControl::WantsTextEntry(uint8_t modifiers, YPoint point)
{
    return HasValueFlag(TextEntryEnabled) && ((modifiers & ModifierShift) || IsTextEntryPoint(point));
}

void YDragValueControl::StartDrag(YPoint point)
{
    dragState |= Dragging;
    dragStart = point;
    remainder = 0;
    // Kept so that Escape or Backspace can restore it while the drag runs.
    if (const YValueObject* value = GetValueObject())
        dragStartValue = value->GetNormalized();
}

void YDragValueControl::DragStep(const YControlEvent& event, YPoint point)
{
    // Right and up count as positive. Screen y grows downwards, so the vertical difference is
    // taken the other way round.
    const int64_t moved = (dragState & HorizontalDrag) ? int64_t(point.x) - dragStart.x
                                                        : int64_t(dragStart.y) - point.y;
    double scale = 1.0;
    if (YWin32WindowSystem* system = GetWindowSystem())
        scale = system->GetScale(GetWindowControl());
    // Written as a negated test so that a NaN scale is replaced too.
    if (!(scale > 0))
        scale = 1.0;
    // In unscaled quarter pixels, with what the last steps left over.
    const int64_t total = int64_t(std::llrint(double(moved * 4) / scale)) + remainder;
    // With a divisor of 200, a move of 130 pixels at scale 1 is 520 quarter pixels: 2 steps, and
    // 120 kept for the next move. The division truncates towards zero, so moves in the negative
    // direction leave a negative remainder.
    int64_t steps = total / stepDivisor;
    remainder = int32_t(total - steps * stepDivisor);
    // At divisor 1 a pixel is already 4 steps; the coarse factor makes it 16, or 8 with
    // HalfCoarse.
    if (!(event.Modifiers & ModifierCtrl) && stepDivisor <= 1 && !HasFlag(Flag::MiddlePressed))
        steps *= (dragState & HalfCoarse) ? 2 : 4;
    if (steps != 0)
        StepValue(int32_t(std::clamp<int64_t>(steps, INT32_MIN, INT32_MAX)), false);
    if (point == dragStart)
        return;
    // Back to the drag start, so the pointer stands still and never meets the screen's
    // edge; where it cannot be moved the drag measures from where it is.
    dragStart = event.TouchContact != 0 ? point : SetCursorPos(dragStart, point, false);
}

void YDragValueControl::OpenTextEntry()
{
    // A value with a maximum object gets the text entry even when it is discrete, since the list
    // is offered only without one.
    if (stepDivisor >= 2 && GetValueObject() && !GetMaxValueObject() && HasValueFlag(ValueListEntry) &&
        IsDiscrete())
        ShowValueMenu();
    else
        EditValueAsText(false);
}

int32_t YDragValueControl::ProcessWheel(int32_t delta, uint8_t modifiers)
{
    // ProcessEvent returns this 0 directly, so a wheel turn with a modifier held does not reach
    // the base class from here.
    if (modifiers & HeldKeys)
        return 0;
    StepValue(4 * YValueControl::WheelNotches(delta), false);
    return 1;
}

int32_t YDragValueControl::ProcessKeyDown(const YControlEvent& event)
{
    const int32_t fine = (event.Modifiers & ModifierCtrl) ? 1 : 10;
    switch (event.Key)
    {
    case VK_BACK:
    case VK_ESCAPE:
        if (!IsDragging())
            return 0;
        // The drag goes on from here.
        if (YValueObject* value = GetValueObject())
            value->SetNormalized(dragStartValue);
        // The value object was set directly rather than through the control, so the control
        // announces the change and refreshes itself here.
        ExecuteOnChange();
        Actualise();
        return 1;
    case VK_END:
        SetNormalizedValue(1.0, false);
        return 1;
    case VK_HOME:
        SetNormalizedValue(0.0, false);
        return 1;
    case VK_LEFT:
    case VK_DOWN:
        StepValue(-fine, false);
        return 1;
    case VK_UP:
    case VK_RIGHT:
        StepValue(fine, false);
        return 1;
    default:
        return 0;
    }
}

void YDragValueControl::ProcessLeftButton(const YControlEvent& event, YPoint point)
{
    const bool alt = (event.Modifiers & ModifierAlt) != 0;
    switch (event.Type)
    {
    // A press that asks for text entry starts no drag, which is how the release below can tell
    // that it should open the entry.
    case YControlEventType::LeftButtonDown:
        dragState &= uint8_t(~Dragging);
        if (alt)
            TapTempo(true, false);
        else if (!WantsTextEntry(event.Modifiers, point))
            StartDrag(point);
        return;
    case YControlEventType::LeftButtonUp:
        // The drag is tested first: Alt pressed in the middle of a drag does not turn its release
        // into a tap.
        if (IsDragging())
            EndDrag();
        else if (alt)
            TapTempo(false, false);
        else if (WantsTextEntry(event.Modifiers, point))
            OpenTextEntry();
        return;
    default: // the double click
        EndDrag();
        // The second press of a double click arrives as this event instead of a button-down, so a
        // tap or a drag has to be able to start here too.
        if (alt)
            TapTempo(true, false);
        else if (HasValueFlag(TextEntryEnabled))
            OpenTextEntry();
        else
            StartDrag(point);
        return;
    }
}

bool YDragValueControl::ProcessRightButton(const YControlEvent& event)
{
    if (event.Type == YControlEventType::RightButtonUp)
    {
        if (event.Modifiers & ModifierAlt)
            TapTempo(false, true);
        else
            ResetValue(&event);
        return true;
    }
    EndDrag();
    // The mask makes this true for Alt alone; Alt with Ctrl or Shift goes on to the base like a
    // plain press.
    if ((event.Modifiers & HeldKeys) != ModifierAlt || !GetMaxValueObject())
        return false;
    TapTempo(true, true);
    return true;
}

bool YDragValueControl::TakesKeyUp(uint32_t key) const
{
    // The virtual-key codes from VK_END to VK_DOWN are consecutive: End, Home, Left, Up, Right,
    // Down.
    return ((key == VK_BACK || key == VK_ESCAPE) && IsDragging()) || (key >= VK_END && key <= VK_DOWN);
}

int32_t YDragValueControl::ProcessEvent(YControlEvent& event)
{
    // Event positions are relative to the window, while the handlers and IsTextEntryPoint expect
    // control coordinates.
    const YPoint point{event.X - GetWindowX(), event.Y - GetWindowY()};
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftButtonUp:
    case YControlEventType::LeftDoubleClick:
        ProcessLeftButton(event, point);
        return 1;
    case YControlEventType::RightButtonDown:
    case YControlEventType::RightDoubleClick:
    case YControlEventType::RightButtonUp:
        if (ProcessRightButton(event))
            return 1;
        break;
    case YControlEventType::MiddleButtonDown:
        StartDrag(point);
        return 1;
    case YControlEventType::MiddleButtonUp:
        EndDrag();
        return 1;
    case YControlEventType::MouseMove:
        if (!IsDragging())
            break;
        DragStep(event, point);
        return 1;
    case YControlEventType::MouseWheel:
        return ProcessWheel(event.WheelDelta, event.Modifiers);
    case YControlEventType::MouseLeave: // the capture went
    case YControlEventType::FocusLost:
        // The event still goes on to the base after the drag has ended.
        EndDrag();
        break;
    case YControlEventType::KeyDown:
        if (ProcessKeyDown(event))
            return 1;
        break;
    case YControlEventType::KeyUp:
        if (TakesKeyUp(event.Key))
            return 1;
        break;
    default:
        break;
    }
    return YValueControl::ProcessEvent(event);
}

int32_t YDragValueControl::GetCursorShape(int32_t pointX, int32_t pointY, const void*& /*cursor*/)
{
    if (WantsTextEntry(GetModifierKeys(), YPoint{pointX, pointY}))
        return YCursorKind::Hand;
    // DragStep keeps putting the pointer back at the drag start, so it is hidden meanwhile.
    if (IsDragging())
        return YCursorKind::Hidden;
    return (dragState & HorizontalDrag) ? YCursorKind::HorizontalResize : YCursorKind::VerticalResize;
}
