// The XY pad's input: relative drags (Alt locks one value by the half pressed), the
// right button's reset, the wheel, the keys, text entry and the cursor.
#include "controls/YXYPad.h"

#include "params/YValueObject.h"
#include "platform/YWindowMessages.h"

#include <algorithm>

namespace
{
constexpr uint8_t Ctrl = YControl::ModifierCtrl;
constexpr uint8_t Alt = YControl::ModifierAlt;
constexpr uint8_t Shift = YControl::ModifierShift;
// A drag moves a value across its whole range over at least this many pixels.
constexpr double LeastDragLength = 200;
// Ctrl (or the middle button) drags this much finer.
constexpr double FineDrag = 0.2;
constexpr int32_t WheelNotch = 120;
constexpr int32_t WheelSteps = 4;
constexpr int32_t KeySteps = 10;
} // namespace

YPoint YXYPad::ToControlPoint(const YControlEvent& event) const
{
    // Events carry window coordinates; subtracting the control's own window position makes points
    // comparable with GetPadRect.
    return YPoint{event.X - GetWindowX(), event.Y - GetWindowY()};
}

bool YXYPad::IsYHalf(YPoint point)
{
    return YXYPadGeometry(GetPadRect()).IsInUpperLeftHalf(point.x, point.y);
}

void YXYPad::StopDragging()
{
    padFlags &= ~Dragging;
}

void YXYPad::StorePadPosition(double x, double y)
{
    // The coordinates are the normalised values, with Y not turned for YUpwards. The circle is
    // centred on 0.5, so mirroring Y does not change which points lie inside. Clamping has to come
    // before the two stores, as it can change both coordinates.
    if (options & CircleMode)
        YXYPadGeometry::ClampToCircle(x, y);
    SetNormalizedValue(x, false);
    SetNormalizedValue(y, true);
}

int32_t YXYPad::ProcessEvent(YControlEvent& event)
{
    // The handlers below use both value objects without a null test, so a pad lacking one leaves
    // every event to the base class.
    if (!HasValues())
        return YControl::ProcessEvent(event);
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        return OnLeftPress(event);
    case YControlEventType::RightButtonDown:
    case YControlEventType::RightDoubleClick:
        // The press is only swallowed; the reset waits for the release in OnRightRelease.
        return 1;
    case YControlEventType::LeftButtonUp:
        return OnLeftRelease(event);
    case YControlEventType::RightButtonUp:
        return OnRightRelease(event);
    case YControlEventType::LeftDoubleClick:
        StopDragging();
        if (!HasValueFlag(TextEntryEnabled))
            return YControl::ProcessEvent(event);
        // The half under the pointer picks the value to type: Y above and left of the diagonal, X
        // otherwise.
        EditAsText(IsYHalf(ToControlPoint(event)));
        return 1;
    case YControlEventType::MouseMove:
        return (padFlags & Dragging) ? OnDrag(event) : YControl::ProcessEvent(event);
    case YControlEventType::MouseWheel:
        return OnWheel(event);
    case YControlEventType::KeyDown:
    case YControlEventType::KeyUp:
        return OnKey(event);
    case YControlEventType::FocusLost:
        StopDragging();
        return YControl::ProcessEvent(event);
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YXYPad::OnLeftPress(const YControlEvent& event)
{
    StopDragging();
    // With text entry enabled, a Shift press starts no drag. OnLeftRelease then finds Dragging
    // clear and opens the text entry.
    if (HasValueFlag(TextEntryEnabled) && (event.Modifiers & Shift))
        return 1;
    const YPoint point = ToControlPoint(event);
    // StopDragging clears only Dragging, so the locks of the previous drag have to be removed
    // here.
    padFlags = uint8_t((padFlags | Dragging) & ~(XLocked | YLocked));
    reference = point;
    // Kept for Escape and Backspace, which put these values back during the drag.
    savedX = GetValueObject()->GetNormalized();
    savedY = GetMaxValueObject()->GetNormalized();
    // The half pressed names the value that stays free: a press in Y's half locks X.
    if (event.Modifiers & Alt)
        padFlags |= IsYHalf(point) ? XLocked : YLocked;
    return 1;
}

int32_t YXYPad::OnLeftRelease(const YControlEvent& event)
{
    if (!HasFlag(Flag::LeftPressed))
        return 1;
    const YPoint point = ToControlPoint(event);
    SetCursorPos(point, point, event.TouchContact != 0);
    // Read before StopDragging clears the flag, since a release that ends a drag must not open the
    // text entry.
    const bool dragged = (padFlags & Dragging) != 0;
    StopDragging();
    if (!dragged && HasValueFlag(TextEntryEnabled) && (event.Modifiers & Shift))
        EditAsText(IsYHalf(point));
    return 1;
}

int32_t YXYPad::OnRightRelease(const YControlEvent& event)
{
    StopDragging();
    if (event.Modifiers & Ctrl)
    {
        // Ctrl alone resets both values; Ctrl with Alt resets just the one whose half the pointer
        // is in.
        if (!(event.Modifiers & Alt))
        {
            GetValueObject()->ResetToDefault();
            GetMaxValueObject()->ResetToDefault();
        }
        else
            (IsYHalf(ToControlPoint(event)) ? GetMaxValueObject() : GetValueObject())->ResetToDefault();
    }
    ExecuteOnChange();
    Actualise();
    return 1;
}

int32_t YXYPad::OnDrag(YControlEvent& event)
{
    // Movement counts from the reference, not from the handle, so the handle does not jump to the
    // pointer when a drag begins. On a pad 100 pixels wide the divisor is still 200: ten pixels to
    // the right give dx = -10 and raise X by 0.05, or by 0.01 with Ctrl.
    const YPoint point = ToControlPoint(event);
    double dx = reference.x - point.x;
    double dy = reference.y - point.y;
    if ((event.Modifiers & Ctrl) || HasFlag(Flag::MiddlePressed))
    {
        dx *= FineDrag;
        dy *= FineDrag;
    }
    const YRect pad = GetPadRect();
    const double width = std::max(double(pad.GetWidth()), LeastDragLength);
    const double height = std::max(double(pad.GetHeight()), LeastDragLength);
    double x = GetValueObject()->GetNormalized();
    double y = GetMaxValueObject()->GetNormalized();
    if (!(padFlags & XLocked))
        x -= dx / width;
    // Moving the pointer up makes dy positive. With YUpwards that raises Y, without it Y falls, so
    // the handle follows the pointer either way.
    if (!(padFlags & YLocked))
        y -= (options & YUpwards) ? -dy / height : dy / height;
    StorePadPosition(x, y);
    // The values already contain this movement, so the reference has to advance too; otherwise the
    // next event would add the same distance again.
    if (point != reference)
        reference = SetCursorPos(reference, point, event.TouchContact != 0);
    return 1;
}

int32_t YXYPad::OnWheel(YControlEvent& event)
{
    if (event.Modifiers & (Ctrl | Alt | Shift))
        return YControl::ProcessEvent(event);
    const int32_t delta = event.WheelDelta;
    // Deltas of a notch or more count whole notches with the rest cut off, so 300 gives 2 and 8
    // steps. A smaller one from a fine wheel counts as a full notch in its direction, and 0 as
    // none.
    const bool whole = delta >= WheelNotch || delta <= -WheelNotch;
    const int32_t notches = whole ? delta / WheelNotch : (delta > 0) - (delta < 0);
    StepValue(WheelSteps * notches, IsYHalf(ToControlPoint(event)));
    return 1;
}

int32_t YXYPad::OnKey(YControlEvent& event)
{
    // The keys handled here also swallow their KeyUp, but only KeyDown changes a value.
    const bool down = event.Type == YControlEventType::KeyDown;
    const int32_t steps = (event.Modifiers & Ctrl) ? 1 : KeySteps;
    switch (event.Key)
    {
    case VK_ESCAPE:
    case VK_BACK:
        // Without a drag there is nothing to take back, so the key stays available to the base
        // class.
        if (!(padFlags & Dragging))
            return YControl::ProcessEvent(event);
        if (down)
        {
            GetValueObject()->SetNormalized(savedX);
            GetMaxValueObject()->SetNormalized(savedY);
            ExecuteOnChange();
            Actualise();
        }
        return 1;
    case VK_END:
    case VK_HOME:
        if (down)
            SetNormalizedValue(event.Key == VK_END ? 1 : 0, IsYHalf(ToControlPoint(event)));
        return 1;
    case VK_LEFT:
    case VK_RIGHT:
        if (down)
            StepValue(event.Key == VK_LEFT ? -steps : steps, false);
        return 1;
    case VK_UP:
    case VK_DOWN:
        if (down)
            StepValue(event.Key == VK_UP ? steps : -steps, true);
        return 1;
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YXYPad::GetCursorShape(int32_t /*pointX*/, int32_t /*pointY*/, const void*& /*cursor*/)
{
    // No event is passed in, so Shift is read from the current key state. The hand announces that
    // a click would open the text entry; otherwise the pointer is hidden during a drag.
    const YControl* window = GetWindowControl();
    if (HasValueFlag(TextEntryEnabled) && window && window->HasFlag(Flag::HasNativeWindow) && (GetModifierKeys() & Shift))
        return YCursorKind::Hand;
    return (padFlags & Dragging) ? YCursorKind::Hidden : YCursorKind::Move;
}
