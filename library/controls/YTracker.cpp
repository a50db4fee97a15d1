#include "controls/YTracker.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YControlEvent.h"
#include "gui/YWin32WindowSystem.h"
#include "params/YValueObject.h"
#include "platform/YWindowMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr uint8_t HeldKeys = YControl::ModifierCtrl | YControl::ModifierAlt | YControl::ModifierShift;

// A help line; text-entry lines only while text entry is enabled.
struct HelpLine
{
    bool textEntry;
    const char* text;
};

const HelpLine SingleHelp[] = {
    {false, "<control>Click and drag using the left mouse button</control> to change the value."},
    {false, "<control>Right mouse button</control> shows a menu with additional options. Hold "
            "<control>ctrl/cmd</control> to select the default value."},
    {false, "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using <control>middle "
            "mouse button</control> or using <control>left mouse button while holding Ctrl</control> modifies the "
            "value more precisely."},
    {false, "<control>Home key</control> configures the minimal possible value, conversely <control>end "
            "key</control> setups the maximal one."},
    {false, "<control>Esc or Backspace keys</control> restore the original value when either one is pressed during "
            "dragging."},
    {true, "<control>Shift + left mouse button or double-click</control> lets you edit the value as text. You can use "
           "the virtual keyboard or type on your computer keyboard."},
    {false, "<control>Alt + press then release</control> measures the time between the press and the release and "
            "applies it as a time/frequency tap. Usable only for certain values of course."}};

const HelpLine IntervalHelp[] = {
    {false, "<control>Click and drag using the left mouse button</control> to change the bottom limit."},
    {true, "<control>Shift + left mouse button or double-click</control> lets you edit the bottom value as text. You "
           "can use the virtual keyboard or type on your computer keyboard."},
    {false, "<control>Click and drag using the right mouse button</control> to change the top limit."},
    {true, "<control>Shift + right mouse button or double-click</control> lets you edit the top value as text. You "
           "can use the virtual keyboard or type on your computer keyboard."},
    {false, "<control>Mouse wheel</control>, <control>arrow keys</control> and vertical drag using <control>middle "
            "mouse button</control> or using <control>left mouse button while holding Ctrl</control> modifies the "
            "bottom limit more precisely."},
    {false, "<control>Esc or Backspace keys</control> restore the original value when either one is pressed during "
            "dragging."},
    {false, "<control>Home key</control> configures the minimal possible value, conversely <control>End key</control> "
            "sets the maximal one to the bottom limit. Hold <control>Alt key</control> to apply remarked tasks to the "
            "top limit."},
    {false, "<control>Alt + press then release</control> measures the time between the press and the release and "
            "applies it as time/frequency tap. Usable only for certain values of course."}};

const char* const Description =
    "Slider is an alternative to knob control, which is used by dragging the handle horizontally. This way it is "
    "quicker to set the value roughly, but fine tuning is needed to get higher accuracy.";

// Alt without Ctrl and without Shift: the tap of the top limit.
bool TapsTop(uint8_t modifiers)
{
    return (modifiers & (YControl::ModifierAlt | YControl::ModifierCtrl | YControl::ModifierShift)) ==
           YControl::ModifierAlt;
}

} // namespace

YTracker::YTracker(YControl* parent, const YString& identifier, YValueObject* value, bool owned,
                   YValueObject* maxValue, bool maxOwned)
    : YValueControl(parent, identifier, value, owned, maxValue, maxOwned)
{
    SetControlType(TrackerLook);
    SetFlag(Flag::RepaintOnMouseState, true);
    SetLayoutRatio(GetLayoutRatioX(), 0);
    SetAlphaMetric(AlphaMetric);
    SetTintMetric(TintMetric);
}

void YTracker::StoreHelpInfo(YDataNode& node)
{
    YValueControl::StoreHelpInfo(node);
    SetHelpPurpose(node, Description);
    SetHelpName(node, IsInterval() ? "Interval tracker" : "Tracker");
    const bool textEntry = HasValueFlag(TextEntryEnabled);
    auto write = [&](const auto& lines) {
        for (const HelpLine& line : lines)
            if (textEntry || !line.textEntry)
                AddHelpItem(node, line.text);
    };
    if (IsInterval())
        write(IntervalHelp);
    else
        write(SingleHelp);
}

// --- Input ---

bool YTracker::IsOnText(YPoint point)
{
    return YRectContainsPoint(GetLook().GetTrackerValueButtonRect(*this), point.x, point.y);
}

bool YTracker::WantsTextEntry(uint8_t modifiers, YPoint point)
{
    return HasValueFlag(TextEntryEnabled) && ((modifiers & ModifierShift) || IsOnText(point));
}

double YTracker::TrackPosition(YPoint point)
{
    int32_t width = 0;
    int32_t height = 0;
    GetCollapseAwareSize(width, height);
    return GetLook().GetTrackerPositionValue(*this, point.x, width);
}

void YTracker::StartRelativeDrag(YPoint point)
{
    trackState |= RelativeDrag;
    referencePoint = point;
}

void YTracker::MoveRelative(const YControlEvent& event, YPoint point)
{
    double scale = 1.0;
    if (YWin32WindowSystem* system = GetWindowSystem())
        scale = system->GetScale(GetWindowControl());
    if (!(scale > 0))
        scale = 1.0;
    const double steps = std::rint(double(int64_t(referencePoint.y) - point.y) * 4 / scale);
    if (steps != 0)
        StepValue(int32_t(std::clamp(steps, double(INT32_MIN), double(INT32_MAX))), TargetsMax(event.Modifiers));
    if (point == referencePoint)
        return;
    // Back to the reference point; where the pointer cannot go back it becomes the point.
    referencePoint = event.TouchContact != 0 ? point : SetCursorPos(referencePoint, point, false);
}

int32_t YTracker::PressLeft(const YControlEvent& event, YPoint point)
{
    trackState &= uint8_t(~RelativeDrag);
    if (event.Modifiers & ModifierAlt)
    {
        TapTempo(true, false);
        return 1;
    }
    if (const YValueObject* value = GetValueObject())
        savedValue = value->GetNormalized();
    if (const YValueObject* top = GetMaxValueObject())
        savedMaxValue = top->GetNormalized();
    if (event.Modifiers & ModifierCtrl)
        StartRelativeDrag(point);
    else if (!WantsTextEntry(event.Modifiers, point)) // else the release opens text entry
    {
        trackState |= AbsoluteDrag;
        SetNormalizedValue(TrackPosition(point), false);
    }
    return 1;
}

int32_t YTracker::PressRight(YControlEvent& event, YPoint point)
{
    trackState &= uint8_t(~RelativeDrag);
    if (TapsTop(event.Modifiers))
    {
        TapTempo(true, true);
        return 1;
    }
    if (WantsTextEntry(event.Modifiers, point))
        return 1;
    if (!IsInterval())
    {
        ResetValue(&event); // never a drag
        return 1;
    }
    savedMaxValue = GetMaxValueObject()->GetNormalized();
    trackState = uint8_t((trackState & ~(RelativeDrag | AbsoluteDrag)) | AbsoluteDrag);
    SetNormalizedValue(TrackPosition(point), true);
    return 1;
}

int32_t YTracker::ReleaseLeft(const YControlEvent& event, YPoint point)
{
    const bool alt = (event.Modifiers & ModifierAlt) != 0;
    if (trackState & AbsoluteDrag)
        trackState &= uint8_t(~(AbsoluteDrag | RelativeDrag));
    else if (trackState & RelativeDrag)
    {
        if (alt)
            TapTempo(false, false);
    }
    else if (WantsTextEntry(event.Modifiers, point))
        EditValueAsText(false);
    else if (alt)
        TapTempo(false, false);
    trackState &= uint8_t(~RelativeDrag);
    return 1;
}

int32_t YTracker::ReleaseRight(const YControlEvent& event, YPoint point)
{
    // A single-value tracker decided at the press (reset or menu); its release is no
    // request for the help popup.
    if (!IsInterval())
        return 1;
    const bool dragged = (trackState & AbsoluteDrag) != 0;
    trackState &= uint8_t(~RelativeDrag);
    if (dragged)
        trackState &= uint8_t(~(AbsoluteDrag | RelativeDrag));
    else if (TapsTop(event.Modifiers))
        TapTempo(false, true);
    else if (WantsTextEntry(event.Modifiers, point))
        EditValueAsText(true);
    return 1;
}

int32_t YTracker::ProcessKeyDown(const YControlEvent& event)
{
    const bool max = TargetsMax(event.Modifiers);
    const int32_t fine = (event.Modifiers & ModifierCtrl) ? 1 : 10;
    switch (event.Key)
    {
    case VK_BACK:
    case VK_ESCAPE:
    {
        if (!(trackState & (RelativeDrag | AbsoluteDrag)))
            return 0;
        // Alt restores the top limit from its own saved position.
        if (YValueObject* target = GetTarget(max))
            target->SetNormalized(max ? savedMaxValue : savedValue);
        ExecuteOnChange();
        Actualise();
        return 1;
    }
    case VK_END:
        SetNormalizedValue(1.0, max);
        return 1;
    case VK_HOME:
        SetNormalizedValue(0.0, max);
        return 1;
    case VK_LEFT:
    case VK_DOWN:
        StepValue(-fine, max);
        return 1;
    case VK_UP:
    case VK_RIGHT:
        StepValue(fine, max);
        return 1;
    default:
        return 0;
    }
}

int32_t YTracker::ProcessEvent(YControlEvent& event)
{
    const YPoint point{event.X - GetWindowX(), event.Y - GetWindowY()};
    const bool textEntry = HasValueFlag(TextEntryEnabled);
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        return PressLeft(event, point);
    case YControlEventType::RightButtonDown:
        return PressRight(event, point);
    case YControlEventType::MiddleButtonDown:
        StartRelativeDrag(point);
        return 1;
    case YControlEventType::LeftButtonUp:
        return ReleaseLeft(event, point);
    case YControlEventType::RightButtonUp:
        return ReleaseRight(event, point);
    case YControlEventType::MiddleButtonUp:
        trackState &= uint8_t(~RelativeDrag);
        return 1;
    case YControlEventType::LeftDoubleClick:
        trackState &= uint8_t(~RelativeDrag);
        if (event.Modifiers & ModifierAlt)
            TapTempo(true, false);
        else if (textEntry)
            EditValueAsText(false);
        else
            return PressLeft(event, point);
        return 1;
    case YControlEventType::RightDoubleClick:
        trackState &= uint8_t(~RelativeDrag);
        if ((event.Modifiers & HeldKeys) == ModifierAlt)
            TapTempo(true, true);
        else if (textEntry)
            EditValueAsText(true);
        else
            return PressRight(event, point);
        return 1;
    case YControlEventType::MouseMove:
        if (trackState & RelativeDrag)
        {
            MoveRelative(event, point);
            return 1;
        }
        if (trackState & AbsoluteDrag)
        {
            if (HasFlag(Flag::LeftPressed))
                SetNormalizedValue(TrackPosition(point), false);
            else if (HasFlag(Flag::RightPressed) && IsInterval())
                SetNormalizedValue(TrackPosition(point), true);
            else
                break;
            return 1;
        }
        break;
    case YControlEventType::MouseWheel:
        if (event.Modifiers & HeldKeys)
            break;
        StepValue(4 * YValueControl::WheelNotches(event.WheelDelta), false);
        return 1;
    case YControlEventType::KeyDown:
        if (ProcessKeyDown(event))
            return 1;
        break;
    case YControlEventType::KeyUp:
        if ((event.Key >= VK_END && event.Key <= VK_DOWN) ||
            ((event.Key == VK_BACK || event.Key == VK_ESCAPE) && (trackState & RelativeDrag)))
            return 1;
        break;
    default:
        break;
    }
    return YValueControl::ProcessEvent(event);
}

int32_t YTracker::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    if (WantsTextEntry(GetModifierKeys(), YPoint{pointX, pointY}))
        return YCursorKind::Hand;
    if (trackState & RelativeDrag)
        return YCursorKind::Hidden;
    if (trackState & AbsoluteDrag)
        return YCursorKind::Arrow;
    return YValueControl::GetCursorShape(pointX, pointY, cursor);
}
