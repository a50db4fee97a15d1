// YControl: moving and resizing windows with the mouse, placing them on the screen, and
// the window commands of the caption.
#include "gui/YControl.h"

#include "gui/YCaptionCheckBox.h"
#include "gui/YWin32WindowSystem.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
constexpr uint8_t LeftBorder = 1;
constexpr uint8_t RightBorder = 2;
constexpr uint8_t TopBorder = 4;
constexpr uint8_t BottomBorder = 8;

// The grab offsets of the running resize: one drag at a time runs in the process, on the
// GUI thread.
YPoint resizeGrabOffsets;

int32_t ClampToInt32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The window system of a window control that has a native window; nullptr otherwise.
YWin32WindowSystem* NativeSystemOf(const YControl& window)
{
    return window.HasFlag(YControl::Flag::HasNativeWindow) ? window.GetWindowSystem() : nullptr;
}

// The window control takes its native window's position on the screen.
void TakeNativePosition(YControl& window)
{
    if (YWin32WindowSystem* system = NativeSystemOf(window))
    {
        YRect rect;
        system->GetWindowScreenRect(rect, &window);
        window.SetPosition(rect.left, rect.top);
    }
}

struct Span
{
    int32_t start = 0;
    int32_t length = 0;
};

// One axis of a resize with the pointer at point (control coordinates): the near border
// (left, top) keeps the far edge in place, also where a limit stops it; the far border
// follows the pointer by the grab offset. The length stays between the minimum and the
// upper limit: the maximum on a resizable axis, else the minimum.
Span DragSpan(Span span, int32_t point, bool nearDragged, bool farDragged, int32_t grabOffset, int32_t minimum,
              int32_t maximum, bool resizable)
{
    const int64_t upper = resizable ? maximum : minimum;
    const auto limit = [&](int64_t wanted) { return int32_t(std::max<int64_t>(minimum, std::min(wanted, upper))); };
    if (nearDragged)
    {
        const int32_t length = limit(int64_t(span.length) - point);
        return {ClampToInt32(int64_t(span.start) + span.length - length), length};
    }
    if (farDragged)
        return {span.start, limit(int64_t(grabOffset) + point)};
    return {span.start, limit(span.length)};
}
} // namespace

// ---------------------------------------------------------------------------------------
// Border hit test and the start of a drag

bool YControl::IsResizable(bool bothAxes) const
{
    if (IsCollapsed())
        return false;
    const bool across = HasFlag(Flag::ResizableX);
    const bool down = HasFlag(Flag::ResizableY);
    return bothAxes ? across && down : across || down;
}

uint8_t YControl::HitTestWindowBorder(int32_t pointX, int32_t pointY)
{
    if (!IsResizable(false) || IsWindowMaximized())
        return 0;
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    int64_t border = GetLook().ScaleX(GetResizingBorderSize());
    // The full border only in the corner squares, a quarter of it along the edges.
    if (border < std::min<int64_t>(pointX, int64_t(shownWidth) - pointX) ||
        border < std::min<int64_t>(pointY, int64_t(shownHeight) - pointY))
        border /= 4;
    // A window embedded in a host's window sits where the host put it: it grows only to
    // the right and downwards.
    const bool embedded = HasFlag(Flag::EmbeddedInNativeParent);
    uint8_t borders = 0;
    if (HasFlag(Flag::ResizableX))
    {
        if (pointX > shownWidth - border)
            borders |= RightBorder;
        else if (!embedded && pointX < border)
            borders |= LeftBorder;
    }
    if (HasFlag(Flag::ResizableY))
    {
        if (pointY > shownHeight - border)
            borders |= BottomBorder;
        else if (!embedded && pointY < border)
            borders |= TopBorder;
    }
    // A border never covers a control the user can work.
    return borders && !FindChildAt(pointX, pointY, true) ? borders : 0;
}

int32_t YControl::ProcessWindowEvent(YControlEvent& event)
{
    if (!IsWindowControl() || event.Type != YControlEventType::LeftButtonDown)
        return 0;
    if (const uint8_t borders = HitTestWindowBorder(event.X, event.Y))
    {
        BeginWindowDrag(event.X, event.Y, borders);
        return 1;
    }
    if (!HasFlag(Flag::MovableByBackground) || HasFlag(Flag::EmbeddedInNativeParent))
        return 0;
    if (HasFlag(Flag::StyleDecidesDragArea) && !GetLook().IsDragArea(*this, event.X, event.Y))
        return 0;
    ReleaseMouse();
    BeginWindowMove(event.X, event.Y);
    return 1;
}

void YControl::BeginWindowMove(int32_t pointX, int32_t pointY)
{
    if (IsWindowMaximized())
        return;
    TakeNativePosition(*this);
    dragGrabX = pointX;
    dragGrabY = pointY;
    SetFlag(Flag::WindowDragActive, true);
    SetFlag(Flag::WindowDragRunning, true);
    CaptureMouse();
}

void YControl::BeginWindowDrag(int32_t pointX, int32_t pointY, uint8_t borders)
{
    ReleaseMouse();
    if (YControl* const hovered = std::exchange(hoverChild, nullptr))
        hovered->EndHover();
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    resizeGrabOffsets.x = borders & (LeftBorder | RightBorder) ? ClampToInt32(int64_t(shownWidth) - pointX) : 0;
    resizeGrabOffsets.y = borders & (TopBorder | BottomBorder) ? ClampToInt32(int64_t(shownHeight) - pointY) : 0;
    if (windowControl && windowControl->IsWindowMaximized())
        return;
    TakeNativePosition(*this);
    dragBorders = borders;
    ComputeResizeRect(pointX, pointY);
    SetFlag(Flag::WindowDragRunning, true);
    CaptureMouse();
}

YPoint YControl::GetResizeGrabOffsets()
{
    return resizeGrabOffsets;
}

YControl::DragRect YControl::ComputeResizeRect(int32_t pointX, int32_t pointY)
{
    const Span across = DragSpan({x, width}, pointX, dragBorders & LeftBorder, dragBorders & RightBorder,
                                 resizeGrabOffsets.x, minWidth, maxWidth, HasFlag(Flag::ResizableX));
    const Span down = DragSpan({y, height}, pointY, dragBorders & TopBorder, dragBorders & BottomBorder,
                               resizeGrabOffsets.y, minHeight, maxHeight, HasFlag(Flag::ResizableY));
    resizeRect = DragRect{across.start, down.start, across.length, down.length};
    return resizeRect;
}

// ---------------------------------------------------------------------------------------
// The running drag

bool YControl::TrackWindowDrag(int32_t pointX, int32_t pointY)
{
    if (HasFlag(Flag::WindowDragActive))
    {
        if (YWin32WindowSystem* system = NativeSystemOf(*this))
        {
            const YPoint pointer = GetScreenCursorPos();
            system->SetPosition(this, YPoint{ClampToInt32(int64_t(pointer.x) - dragGrabX),
                                             ClampToInt32(int64_t(pointer.y) - dragGrabY)});
        }
        return true;
    }
    if (dragBorders == 0)
        return false;
    ApplyResizeStep(pointX, pointY);
    return true;
}

bool YControl::EndWindowDrag(int32_t pointX, int32_t pointY)
{
    const bool moving = HasFlag(Flag::WindowDragActive);
    if (!moving && dragBorders == 0)
        return false;
    if (!moving)
    {
        ApplyResizeStep(pointX, pointY);
        Invalidate();
        YWin32WindowSystem* system = NativeSystemOf(*this);
        if (system && HasFlag(Flag::LaidOut))
        {
            FlushInvalidRect();
            system->UpdateNativeWindow(this);
        }
    }
    ClearWindowDrag();
    // The release ends the press that started the drag; the window's own handling never
    // sees it.
    SetFlag(Flag::LeftPressed, false);
    ReleaseMouse();
    return true;
}

void YControl::ApplyResizeStep(int32_t pointX, int32_t pointY)
{
    const DragRect rect = ComputeResizeRect(pointX, pointY);
    int32_t newWidth = rect.width;
    int32_t newHeight = rect.height;
    ConstrainSize(newWidth, newHeight);
    if (HasFlag(Flag::EmbeddedInNativeParent))
    {
        SetSize(newWidth, newHeight);
        return;
    }
    SetPosition(rect.x, rect.y);
    SetSize(newWidth, newHeight);
    UpdateNativeWindowRect();
}

void YControl::ClearWindowDrag()
{
    dragBorders = 0;
    SetFlag(Flag::WindowDragActive, false);
    SetFlag(Flag::WindowDragRunning, false);
}

// ---------------------------------------------------------------------------------------
// Placement

void YControl::MoveWindowTo(YPoint screenPoint)
{
    YRect area;
    if (YWin32WindowSystem* system = GetWindowSystem())
        system->GetWorkAreaAt(area, &screenPoint);
    else
        GetWorkArea(area);
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    // Only the corner is taken: a window larger than the area gets the area's left or top
    // edge there, as it would with its own size.
    const YRect fitted = FitIntoArea(screenPoint.x, screenPoint.y, shownWidth, shownHeight, area);
    SetPosition(fitted.left, fitted.top);
    if (YWin32WindowSystem* system = NativeSystemOf(*this))
        system->SetPosition(this, YPoint{x, y});
}

void YControl::PlaceNextTo(YControl& anchor, bool below)
{
    SetFlag(Flag::MoveToScreenCenter, false);
    SetFlag(Flag::SaveWindowPos, false);
    Layout();
    // The anchor window's client origin on the screen; (0, 0) without native window, as
    // both pointer positions are then (0, 0).
    const YPoint screenPointer = anchor.GetScreenCursorPos();
    const YPoint windowPointer = anchor.GetWindowCursorPos();
    int32_t anchorWidth = 0;
    int32_t anchorHeight = 0;
    anchor.GetCollapseAwareSize(anchorWidth, anchorHeight);
    int32_t shownWidth = 0;
    int32_t shownHeight = 0;
    GetCollapseAwareSize(shownWidth, shownHeight);
    const int64_t left = int64_t(screenPointer.x) - windowPointer.x + anchor.GetWindowX() + anchorWidth / 2 -
                         shownWidth / 2;
    const int64_t top =
        int64_t(screenPointer.y) - windowPointer.y + anchor.GetWindowY() + (below ? anchorHeight : 0);
    YRect area;
    YControl* const anchorWindow = anchor.GetWindowControl() ? anchor.GetWindowControl() : &anchor;
    if (YWin32WindowSystem* system = anchorWindow->GetWindowSystem())
        system->GetWorkArea(area, anchorWindow);
    else
        GetWorkArea(area);
    // The window keeps its size. Measuring the placement's extent from the exclusive edge
    // x + width against the area's inclusive right edge would make it one pixel wider and
    // taller than it is whenever it fits; so the area's edges count inclusive here as
    // wherever windows are fitted, and a window that fits ends on the area's last pixel
    // at the most. A window larger than the area is cut to it by the native rectangle.
    const YRect fitted = FitIntoArea(left, top, shownWidth, shownHeight, area);
    SetPosition(fitted.left, fitted.top);
    UpdateNativeWindowRect();
}

// ---------------------------------------------------------------------------------------
// Caption commands

bool YControl::IsWindowMaximized() const
{
    YWin32WindowSystem* system = NativeSystemOf(*this);
    return system && system->IsMaximized(const_cast<YControl*>(this));
}

bool YControl::ReachesEmbeddedWindow(bool modalRunsOnly) const
{
    const YControl* window = windowControl ? windowControl : this;
    while (window)
    {
        if (window->HasFlag(Flag::EmbeddedInNativeParent))
            return true;
        const bool goesUp = modalRunsOnly ? window->RunsModally() : window->HasFlag(Flag::Modal);
        window = goesUp ? window->ownerWindow : nullptr;
    }
    return false;
}

bool YControl::CanMinimize() const
{
    return !ReachesEmbeddedWindow(false);
}

void YControl::SetMaximized(bool on)
{
    YWin32WindowSystem* system = NativeSystemOf(*this);
    if (!system || !IsResizable(false))
        return;
    system->SetMouseCapture(this, false);
    if (on)
        system->Maximize(this);
    else
        system->Restore(this);
    ClearWindowDrag();
}

void YControl::ToggleMaximized()
{
    SetMaximized(!IsWindowMaximized());
}

void YControl::MaximizeWindow()
{
    SetMaximized(true);
}

void YControl::RestoreWindow()
{
    SetMaximized(false);
}

void YControl::MinimizeWindow()
{
    YWin32WindowSystem* system = NativeSystemOf(*this);
    if (!system || ReachesEmbeddedWindow(true))
        return;
    system->SetMouseCapture(this, false);
    // A modal run goes down together with the window it blocks.
    for (YControl* window = this; window; window = window->RunsModally() ? window->ownerWindow : nullptr)
        system->Minimize(window);
    ClearWindowDrag();
}

void YControl::ToggleCollapsed()
{
    if (NativeSystemOf(*this))
        SetCollapsed(!IsCollapsed());
}

void YControl::OnCaptionCheckBox(YControl& checkBox, bool on)
{
    if (!NativeSystemOf(*this))
        return;
    const YAttachedValue* attached = checkBox.GetAttachments().Get(YCaptionCheckBoxRecord::AttachmentKey);
    if (!attached || !attached->Pointer)
        return;
    auto* const record = static_cast<YCaptionCheckBoxRecord*>(attached->Pointer);
    record->Set = true;
    if (record->Value)
        *record->Value = on;
    YCaptionCheckBoxArgs changed;
    changed.Window = this;
    changed.Record = record;
    record->OnChange.ExecuteImmediately(changed);
}
