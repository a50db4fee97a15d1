/*
 * Keeps a page-sized window inside an integer range and turns mouse, wheel and key input into
 * moves of that window. ProcessEvent hands input to the mouse, wheel or key logic, and their moves
 * end in MoveTo, which clamps, repaints and notifies only on a real change. New ranges from
 * SetRange and LoadState go through ApplyRange instead. Hit tests and dragging read the thumb
 * pixels that UpdateThumb last stored, so it has to run after a change before they match the
 * model.
 */
#include "controls/YScrollBar.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "platform/YWindowMessages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr YHashedString MinimumKey = YHashedString::Constant("mmin");
constexpr YHashedString MaximumKey = YHashedString::Constant("mmax");
constexpr YHashedString StoredPositionKey = YHashedString::Constant("pos");
constexpr YHashedString PageKey = YHashedString::Constant("pagesize");
// The description names the position in full, the stored state shortly.
constexpr YHashedString DescribedPositionKey = YHashedString::Constant("position");
constexpr YHashedString VerticalKey = YHashedString::Constant("vertical");
constexpr int32_t WheelNotch = 120;

void ReadInt(const YDataNode& node, const YHashedString& key, int32_t& target)
{
    if (const YDataNode::Attribute* attribute = node.GetAttributes().Find(key))
        target = attribute->Value.ToInt();
}

// The nearest integer (halves to even), held inside int32.
int32_t RoundToInt32(double value)
{
    return int32_t(std::clamp(std::nearbyint(value), double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

// The number of units from min to max, both included (0 or less for an empty range).
int64_t UnitCount(int32_t min, int32_t max)
{
    // Widened before subtracting, because the full int32 range holds 2^32 units. A range of 0 to
    // 99 gives 100, and 0 to -1 gives 0.
    return int64_t(max) - min + 1;
}
} // namespace

YScrollBar::YScrollBar(YControl* parent, const YString& identifier, int32_t orientation, int32_t min, int32_t max,
                       int32_t startPosition, int32_t startPage)
    : YControl(parent, identifier), page(startPage), minimum(min), maximum(max)
{
    SetOrientation(orientation != Horizontal);
    SetFlag(Flag::TabStop, false);
    SetFlag(Flag::UseParentHelp, true);
    SetFlag(Flag::RepaintOnMouseState, true);
    SetLayoutPlacement(0);
    SetOffset(0, 0, true);
    // Clamped last, since ClampPosition reads the page, minimum and maximum set by the
    // initialisers.
    position = ClampPosition(startPosition);
}

void YScrollBar::SetOrientation(bool vertical)
{
    // The control type is the only record of the orientation; IsVertical reads it back.
    SetControlType(vertical ? VerticalLook : HorizontalLook);
    SetLayoutRatio(vertical ? 0 : 100, vertical ? 100 : 0);
}

int32_t YScrollBar::GetLineStep() const
{
    // A page of 100 steps by 6; a page of 10 would give 0 and steps by 1.
    return std::max(1, page / 16);
}

int32_t YScrollBar::GetLength() const
{
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    return IsVertical() ? shownHeight : shownWidth;
}

void YScrollBar::GetMetrics(int32_t& arrowLength, int32_t& minimumThumbLength)
{
    GetLook().GetScrollBarMetrics(*this, IsVertical() ? 1 : 0, arrowLength, minimumThumbLength);
}

// ---------------------------------------------------------------------------------------
// The model

int64_t YScrollBar::GetFittedPage() const
{
    // The outer max wins, so a page of 0 or an empty range yields 1. A page of 200 over 0 to 99
    // yields 100.
    return std::max<int64_t>(1, std::min<int64_t>(page, UnitCount(minimum, maximum)));
}

int32_t YScrollBar::ClampPosition(int64_t wanted) const
{
    // The last start lies inside min .. max for a non-empty range; an empty one keeps min.
    const int64_t lastStart = int64_t(maximum) - GetFittedPage() + 1;
    // With 0 to 99 and a page of 10 the last start is 90, so a wanted 95 becomes 90. The minimum
    // is applied last and therefore wins over a last start below it. Taking 64 bits lets callers
    // pass position plus or minus page unchecked.
    return int32_t(std::max<int64_t>(std::min(wanted, lastStart), minimum));
}

void YScrollBar::ApplyRange(int32_t min, int32_t max, int32_t wantedPosition, int32_t wantedPage)
{
    minimum = min;
    maximum = max;
    page = wantedPage;
    // The raw page must be stored first, because GetFittedPage reads the member and the new range.
    // The position follows, as its clamp depends on the fitted page.
    page = int32_t(GetFittedPage());
    position = ClampPosition(wantedPosition);
    // Over 0 to 99 a page of 100 disables the bar (100 <= 99 fails), while a page of 99 enables
    // it.
    SetEnabled(int64_t(page) + minimum <= maximum);
    Invalidate();
}

void YScrollBar::SetRange(int32_t min, int32_t max, int32_t wantedPosition, int32_t wantedPage, bool notify)
{
    ApplyRange(min, max, wantedPosition, wantedPage);
    if (notify)
        ExecuteOnChange();
}

void YScrollBar::ResetRange(bool notify)
{
    SetRange(0, 100, 0, 100, notify);
    // Needed after SetRange: 0 to 100 is 101 units, one more than the page of 100, so ApplyRange
    // has just enabled the bar.
    SetEnabled(false);
}

void YScrollBar::EnsureVisible(int32_t from, int32_t to, bool notify)
{
    const int64_t lastShown = int64_t(position) + page - 1;
    if (position <= from && lastShown >= to)
        return;
    // With units 10 to 14 in view (page 5), showing 16 to 17 ends the view at 17 and moves to 13.
    // Showing 16 to 22 cannot fit, so the view starts at 16.
    const bool startsView = from < position || int64_t(to) - from + 1 >= page;
    MoveTo(startsView ? from : int64_t(to) - page + 1, notify);
}

bool YScrollBar::SetPosition(int32_t wanted, bool notify)
{
    return MoveTo(wanted, notify);
}

void YScrollBar::PageUp(bool notify)
{
    // May go below the minimum, as from 5 with a page of 10; MoveTo then stops at the minimum.
    MoveTo(int64_t(position) - page, notify);
}

void YScrollBar::PageDown(bool notify)
{
    MoveTo(int64_t(position) + page, notify);
}

void YScrollBar::ScrollHome(bool notify)
{
    MoveTo(minimum, notify);
}

void YScrollBar::ScrollEnd(bool notify)
{
    MoveTo(int64_t(maximum) - page + 1, notify);
}

bool YScrollBar::MoveTo(int64_t wanted, bool notify)
{
    // Compared after clamping, so pushing against either end neither repaints nor notifies.
    const int32_t clamped = ClampPosition(wanted);
    if (clamped == position)
        return false;
    // Stored before notifying, so that OnChange handlers read the new position.
    position = clamped;
    Invalidate();
    if (notify)
        ExecuteOnChange();
    return true;
}

// ---------------------------------------------------------------------------------------
// Thumb and mouse

void YScrollBar::UpdateThumb(int32_t arrowLength, int32_t minimumThumbLength)
{
    // An empty range keeps these defaults, and the thumb fills the track.
    double start = 0;
    double end = 1;
    if (maximum >= minimum)
    {
        const double units = double(UnitCount(minimum, maximum));
        // Both shares are clamped because a loaded position or page may not fit the range yet.
        start = std::clamp((double(position) - minimum) / units, 0.0, 1.0);
        end = std::clamp((double(position) + page - minimum) / units, 0.0, 1.0);
    }
    // The offset of the track's last pixel, not its pixel count. With length 120 and arrows of 10
    // it is 99; position 50 and page 25 over 0 to 99 then give offsets 49.5 and 74.25, stored as
    // pixels 60 and 84.
    const double track = double(GetLength()) - 2.0 * arrowLength - 1;
    start *= track;
    end *= track;
    // The 1 is there because the first and last pixel both belong to the thumb.
    const double missing = minimumThumbLength - (end - start + 1);
    if (missing > 0)
    {
        start -= missing / 2;
        end += missing / 2;
    }
    if (start < 0)
    {
        // Start is negative here, so this pushes the end right by the overshoot. It must come
        // before start is set to 0.
        end -= start;
        start = 0;
    }
    if (end > track)
    {
        // Moves the thumb back as a whole. If the shortest length exceeds the track, start stops
        // at 0 and the thumb is cut to the track.
        start = std::max(0.0, start - (end - track));
        end = track;
    }
    thumbStart = RoundToInt32(arrowLength + start);
    thumbEnd = RoundToInt32(arrowLength + end);
}

YRect YScrollBar::GetThumbRect() const
{
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    return IsVertical() ? YRect{0, thumbStart, shownWidth - 1, thumbEnd}
                        : YRect{thumbStart, 0, thumbEnd, shownHeight - 1};
}

int64_t YScrollBar::GetAlongAxis(int64_t windowX, int64_t windowY) const
{
    return IsVertical() ? windowY - GetWindowY() : windowX - GetWindowX();
}

void YScrollBar::ProcessMouse(int32_t arrowLength, const YControlEvent& event)
{
    const int64_t length = GetLength();
    // During a drag the pointer can leave the bar, so it is pinned to the bar's pixels. The outer
    // max gives 0 for a bar of no length.
    const int64_t p = std::max<int64_t>(0, std::min(GetAlongAxis(event.X, event.Y), length - 1));
    const bool press = event.Type == YControlEventType::LeftButtonDown;
    // Tested before the arrows, so a drag that passes over an arrow goes on as a drag.
    if (dragging)
        Drag(arrowLength, event.Type, p);
    else if (p < arrowLength)
    {
        if (press)
            MoveTo(int64_t(position) - GetLineStep(), true);
    }
    else if (p > length - arrowLength)
    {
        if (press)
            MoveTo(int64_t(position) + GetLineStep(), true);
    }
    else if (p >= thumbStart && p <= thumbEnd)
        Drag(arrowLength, event.Type, p);
    else
    {
        dragOffset = -1;
        if (press)
            MoveTo(p < thumbStart ? int64_t(position) - page : int64_t(position) + page, true);
    }
}

void YScrollBar::Drag(int32_t arrowLength, int32_t type, int64_t p)
{
    switch (type)
    {
    case YControlEventType::LeftButtonDown:
        // Remembers where the thumb was grabbed, so it does not jump to put its start under the
        // pointer.
        dragOffset = p - thumbStart;
        dragging = true;
        break;
    case YControlEventType::LeftButtonUp:
        dragOffset = -1;
        dragging = false;
        break;
    case YControlEventType::MouseMove:
    {
        // A bar no longer than its two arrows has no track to drag along.
        const int64_t span = GetLength() - 2 * int64_t(arrowLength);
        // A move can arrive here over the thumb although the press began elsewhere, for example on
        // the track. The offset is then -1 and nothing moves.
        if (dragOffset < 0 || span <= 0)
            return;
        const double units = double(UnitCount(minimum, maximum));
        // Turns pixels into units. With a span of 100, range 0 to 99, arrows of 10 and a grab
        // offset of 5, p = 75 gives (75 - 5 - 10) * 100 / 100 = 60.
        const double wanted = minimum + std::trunc(double(p - dragOffset - arrowLength) * units / double(span));
        // The inner max keeps the clamp's bounds in order for an empty range, which std::clamp
        // requires. MoveTo then lowers the result to the last start.
        MoveTo(int64_t(std::clamp(wanted, double(minimum), double(std::max(minimum, maximum)))), true);
        break;
    }
    default:
        break;
    }
}

int32_t YScrollBar::GetCursorKind(int32_t arrowLength, YPoint point) const
{
    if (dragging)
        return YCursorKind::Move;
    // The point is already relative to the control, unlike the window coordinates ProcessMouse
    // converts.
    const int64_t q = IsVertical() ? point.y : point.x;
    if (q < arrowLength || q > int64_t(GetLength()) - arrowLength)
        return YCursorKind::Hand;
    return q >= thumbStart && q <= thumbEnd ? YCursorKind::Move : YCursorKind::Arrow;
}

int32_t YScrollBar::GetCursorShape(int32_t pointX, int32_t pointY, const void*& /*cursor*/)
{
    int32_t arrowLength = 0;
    int32_t minimumThumbLength = 0;
    GetMetrics(arrowLength, minimumThumbLength);
    return GetCursorKind(arrowLength, YPoint{pointX, pointY});
}

// ---------------------------------------------------------------------------------------
// Events

int32_t YScrollBar::ProcessEvent(YControlEvent& event)
{
    switch (event.Type)
    {
    case YControlEventType::MouseMove:
        // Moves without the left button held are left to the base; held ones share the path of
        // presses and releases.
        if (!HasFlag(Flag::LeftPressed))
            return YControl::ProcessEvent(event);
        [[fallthrough]];
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftButtonUp:
    {
        int32_t arrowLength = 0;
        int32_t minimumThumbLength = 0;
        GetMetrics(arrowLength, minimumThumbLength);
        ProcessMouse(arrowLength, event);
        return 1;
    }
    case YControlEventType::MouseWheel:
        return ProcessWheel(event.WheelDelta);
    case YControlEventType::KeyDown:
    case YControlEventType::KeyUp:
        if (const int32_t handled = ProcessKey(event))
            return handled;
        return YControl::ProcessEvent(event);
    default:
        return YControl::ProcessEvent(event);
    }
}

int32_t YScrollBar::ProcessWheel(int32_t delta)
{
    // Rolling away from the user (a positive delta) scrolls a vertical bar up.
    double notches = delta > 0 ? 1 : delta < 0 ? -1 : 0;
    // A delta smaller than a notch counts as a whole one, so 30 moves a full line step. Larger
    // ones scale: 180 is 1.5 notches, or 9 units at a line step of 6.
    if (delta >= WheelNotch || delta <= -WheelNotch)
        notches = double(delta) / WheelNotch;
    const int64_t amount = std::llrint(notches * GetLineStep());
    MoveTo(IsVertical() ? int64_t(position) - amount : int64_t(position) + amount, true);
    return 1;
}

int32_t YScrollBar::ProcessKey(const YControlEvent& event)
{
    // Releases of the navigation keys are claimed too but move nothing, so the base sees neither
    // half of the stroke.
    const bool down = event.Type == YControlEventType::KeyDown;
    switch (event.Key)
    {
    case VK_PRIOR:
        if (down)
            PageUp(true);
        return 1;
    case VK_NEXT:
        if (down)
            PageDown(true);
        return 1;
    case VK_END:
        if (down)
            ScrollEnd(true);
        return 1;
    case VK_HOME:
        if (down)
            ScrollHome(true);
        return 1;
    // Left and Up move towards the minimum, Right and Down towards the maximum, on either
    // orientation.
    case VK_LEFT:
    case VK_UP:
        if (down)
            MoveTo(int64_t(position) - GetLineStep(), true);
        return 1;
    case VK_RIGHT:
    case VK_DOWN:
        if (down)
            MoveTo(int64_t(position) + GetLineStep(), true);
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Description and stored state

void YScrollBar::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    const YDataNode::Attribute* vertical = element.GetAttributes().Find(VerticalKey);
    // Runs even without the attribute, so loading turns a bar built as horizontal into a vertical
    // one unless the description says false.
    SetOrientation(!vertical || vertical->Value.ToBool());
    // These go straight into the members, so their order does not matter, and neither the clamp
    // nor the enabled state is updated here.
    ReadInt(element, MinimumKey, minimum);
    ReadInt(element, MaximumKey, maximum);
    ReadInt(element, PageKey, page);
    ReadInt(element, DescribedPositionKey, position);
}

bool YScrollBar::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    node.SetAttribute(MinimumKey, YVariant(minimum));
    node.SetAttribute(MaximumKey, YVariant(maximum));
    node.SetAttribute(StoredPositionKey, YVariant(position));
    node.SetAttribute(PageKey, YVariant(page));
    return true;
}

void YScrollBar::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    // Starting from the current values lets absent keys keep them. All four are collected before
    // ApplyRange, because clamping against a half-read range could shift the position.
    int32_t storedPage = page;
    int32_t storedPosition = position;
    int32_t storedMaximum = maximum;
    int32_t storedMinimum = minimum;
    ReadInt(node, PageKey, storedPage);
    ReadInt(node, StoredPositionKey, storedPosition);
    ReadInt(node, MaximumKey, storedMaximum);
    ReadInt(node, MinimumKey, storedMinimum);
    ApplyRange(storedMinimum, storedMaximum, storedPosition, storedPage);
}
