#include "editors/YGraphEditor.h"

#include "controls/YScrollBar.h"
#include "controls/YZoomer.h"
#include "dsp/YGraphLayer.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr double Tolerance = 1e-10;
constexpr uint8_t CtrlKey = YModifierKeys::Ctrl, AltKey = YModifierKeys::Alt, ShiftKey = YModifierKeys::Shift;
constexpr uint32_t KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40;

// Writes the value into the zoomer's bound variable and lets it clamp when it changed.
void MoveZoomer(YValueBinding<double>& binding, YZoomer& zoomer, double value)
{
    if (binding.Get() == value)
        return;
    binding.Set(value);
    zoomer.Synchronise(false);
}
} // namespace

bool YGraphEditor::InPlot(YPoint point) const
{
    return point.x >= plot.left && point.x <= plot.right && point.y >= plot.top && point.y <= plot.bottom;
}

int32_t YGraphEditor::ProcessDrag(YControlEvent& event, YPoint point)
{
    const uint8_t keys = event.Modifiers;
    const bool alt = keys & AltKey, ctrl = keys & CtrlKey, shift = keys & ShiftKey;
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        if (!alt || shift || !InPlot(point))
            return 0;
        StartDrag(point, ctrl);
        return 1;
    case YControlEventType::LeftButtonUp:
        return FinishDrag();
    case YControlEventType::LeftDoubleClick:
    case YControlEventType::RightDoubleClick:
        if ((keys & (AltKey | CtrlKey | ShiftKey)) != AltKey || !InPlot(point))
            return 0;
        if (event.Type == YControlEventType::LeftDoubleClick)
            ZoomOutAt(point, 3);
        else
            ZoomInAt(point, 3);
        return 1;
    case YControlEventType::MouseMove:
        return TrackDrag(point);
    default:
        return 0;
    }
}

void YGraphEditor::StartDrag(YPoint point, bool scroll)
{
    zoomRect[0] = zoomRect[2] = FractionX(point.x);
    zoomRect[1] = zoomRect[3] = FractionY(point.y);
    SetOption(scroll ? ScrollDragActive : ZoomDragActive, true);
    Invalidate();
}

int32_t YGraphEditor::FinishDrag()
{
    Invalidate();
    SetOption(ScrollDragActive, false);
    if (!HasOption(ZoomDragActive))
        return 0;
    SetOption(ZoomDragActive | ScrollDragActive, false);
    ZoomToRect();
    return 1;
}

void YGraphEditor::ZoomToRect()
{
    double& x1 = zoomRect[0];
    double& y1 = zoomRect[1];
    double& x2 = zoomRect[2];
    double& y2 = zoomRect[3];
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x2 - x1 >= Tolerance && y2 - y1 >= Tolerance)
    {
        zoomerX->Size().Set(x2 - x1);
        zoomerX->Position().Set(x1);
        zoomerX->Synchronise(false);
        zoomerY->Size().Set(y2 - y1);
        zoomerY->Position().Set(1.0 - y2);
        zoomerY->Synchronise(false);
        OnZoomerChanged();
    }
}

int32_t YGraphEditor::TrackDrag(YPoint point)
{
    if (HasOption(ValueInfo | CrosshairX | CrosshairY))
        Invalidate();
    if (HasOption(ScrollDragActive))
    {
        ScrollWithPointer(point);
        return 1;
    }
    if (HasOption(ZoomDragActive))
    {
        zoomRect[2] = FractionX(point.x);
        zoomRect[3] = FractionY(point.y);
        Invalidate();
        return 1;
    }
    return 0;
}

void YGraphEditor::ScrollWithPointer(YPoint point)
{
    const double width = std::max(1, plot.right - plot.left), height = std::max(1, plot.bottom - plot.top);
    const double spanX = view->MaxX - view->MinX, spanY = view->MaxY - view->MinY;
    MoveZoomer(zoomerX->Position(), *zoomerX,
               zoomRect[0] + (zoomerX->Position().Get() - view->MinX) - spanX * (point.x - plot.left) / width);
    MoveZoomer(zoomerY->Position(), *zoomerY,
               zoomerY->Position().Get() + view->MinY - zoomRect[1] + spanY * (plot.bottom - point.y) / height);
    OnZoomerChanged();
    zoomRect[0] = FractionX(point.x);
    zoomRect[1] = FractionY(point.y);
}

bool YGraphEditor::ReadPointerEvent(const YControlEvent& event, YGraphPointerEvent& pointer) const
{
    pointer.Type = event.Type;
    pointer.X = event.X - GetWindowX();
    pointer.Y = event.Y - GetWindowY();
    pointer.Keys = event.Modifiers;
    return true;
}

int32_t YGraphEditor::ProcessEvent(YControlEvent& event)
{
    const YPoint point{event.X - GetWindowX(), event.Y - GetWindowY()};
    if (HasOption(ShowZoomerX | ShowZoomerY) && event.Type >= YControlEventType::LeftButtonDown &&
        event.Type <= YControlEventType::MouseMove)
        if (const int32_t handled = ProcessDrag(event, point))
            return handled;
    if (!plot.IsEmpty())
        for (YGraphLayer* layer : std::vector<YGraphLayer*>(layers))
            if (layer->TakesInput())
                if (const int32_t handled = layer->ProcessEvent(*this, event))
                    return handled;
    if (event.Type == YControlEventType::MouseWheel && !(event.Modifiers & AltKey))
    {
        const int32_t delta = event.WheelDelta;
        const int32_t steps = std::abs(delta) >= 120 ? delta / 120 : (delta > 0) - (delta < 0);
        if (event.Modifiers & ShiftKey)
            zoomerX->Scroll(steps, true);
        else if (event.Modifiers & CtrlKey)
            zoomerY->Scroll(steps, true);
        else if (steps < 0)
            ZoomOutAt(point, 3);
        else
            ZoomInAt(point, 3);
        return 1;
    }
    if ((event.Type == YControlEventType::KeyDown || event.Type == YControlEventType::KeyUp) && event.Key >= KeyLeft &&
        event.Key <= KeyDown)
    {
        if (event.Type == YControlEventType::KeyUp)
            return 1;
        YZoomer* zoomer = event.Key == KeyLeft || event.Key == KeyRight ? zoomerX : zoomerY;
        if (YScrollBar* bar = zoomer ? zoomer->GetScrollBar() : nullptr)
        {
            const int32_t step = bar->GetLineStep();
            const bool back = event.Key == KeyLeft || event.Key == KeyUp;
            bar->SetPosition(int32_t(std::clamp<int64_t>(int64_t(bar->position) + (back ? -step : step),
                                                         INT32_MIN, INT32_MAX)),
                             true);
            return 1;
        }
    }
    return YControl::ProcessEvent(event);
}

int32_t YGraphEditor::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    if (HasOption(ScrollDragActive))
        return YCursorKind::Move;
    if (HasOption(ZoomDragActive))
        return YCursorKind::Cross;
    for (YGraphLayer* layer : layers)
        if (layer->TakesInput())
        {
            const int32_t shape = layer->GetCursorShape(*this, pointX, pointY);
            if (shape != -1)
                return shape;
        }
    const uint8_t keys = YModifierKeys::Get();
    if ((keys & AltKey) && !(keys & ShiftKey))
    {
        const bool ctrl = keys & CtrlKey;
        if (HasOption(ShowZoomerX) && ctrl)
            return YCursorKind::Move;
        if (HasOption(ShowZoomerX) && HasOption(ShowZoomerY))
            return YCursorKind::Cross;
        if (!HasOption(ShowZoomerX) && ctrl && HasOption(ShowZoomerY))
            return YCursorKind::Move;
    }
    if (pointX < plot.left)
        return YCursorKind::VerticalResize;
    if (pointY > plot.bottom)
        return YCursorKind::HorizontalResize;
    return YControl::GetCursorShape(pointX, pointY, cursor);
}
