#include "editors/YThresholdMarkerLayer.h"

#include "core/YNumberTexts.h"
#include "gui/YControlEvent.h"
#include "params/YNumericParameter.h"

#include <algorithm>
#include <cmath>

YThresholdMarkerLayer::YThresholdMarkerLayer()
{
    Value = &shown;
    SetColorIndex(MarkerColorIndex);
    ShowValueWhileDragging = true;
}

void YThresholdMarkerLayer::Bind(YNumericParameter* bound, Kind markerKind, const YString& markerCaption,
                                 double display)
{
    parameter = bound;
    kind = markerKind;
    SetName(markerCaption);
    LabelPosition = display;
    SetHorizontal(kind == LevelLine);
    // A level line spans -80 to 0 dB; an amplitude line the threshold's range.
    DragMinimum = kind == LevelLine ? 0.0 : 0.01;
    DragMaximum = 1.0;
    FollowParameter();
}

double YThresholdMarkerLayer::ValueToPosition(double v) const
{
    if (kind == AmplitudeLine)
        return std::clamp(v, 0.01, 1.0);
    return 1.0 + std::log(v * v) * 0.10857362047581297;
}

double YThresholdMarkerLayer::PositionToValue(double position) const
{
    if (kind == AmplitudeLine)
        return std::clamp(position, 0.01, 1.0);
    return std::sqrt(std::exp(position * 9.210340371976182 - 9.210340371976182));
}

YString YThresholdMarkerLayer::ValueText(double v) const
{
    if (kind == AmplitudeLine && parameter)
        return parameter->GetValue().NormalizedToText(parameter->GetValue().ValueToNormalized(v));
    return FormatGainDb(v * v);
}

void YThresholdMarkerLayer::FollowParameter()
{
    if (parameter && !IsDragging())
        shown = parameter->GetValue().GetValue();
}

void YThresholdMarkerLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    FollowParameter();
    YParameterDisplayItem::Paint(view, drawer);
}

int32_t YThresholdMarkerLayer::ProcessEvent(YGraphLayerOwner& editor, YControlEvent& event)
{
    FollowParameter();
    const bool wasDragging = IsDragging();
    const int32_t handled = YParameterDisplayItem::ProcessEvent(editor, event);
    if (!wasDragging && IsDragging())
        Touch(YParameterTouchArgs::Pressed, event);
    else if (wasDragging && !IsDragging())
        Touch(YParameterTouchArgs::Released, event);
    return handled;
}

void YThresholdMarkerLayer::Touch(int32_t touchKind, const YControlEvent& event)
{
    if (!parameter)
        return;
    YParameterTouchArgs args;
    args.ControlEvent = &event;
    args.Kind = touchKind;
    args.Keys = event.Modifiers;
    args.X = event.X;
    args.Y = event.Y;
    parameter->OnControlEvent(args);
}

void YThresholdMarkerLayer::OnValueDragged()
{
    if (!parameter)
        return;
    const YValueParameter& range = parameter->GetValue();
    parameter->SetNormalized(range.ValueToNormalized(std::clamp(shown, range.GetMin(), range.GetMax())));
}
