#pragma once

#include "core/YString.h"
#include "editors/YParameterDisplayItem.h"

#include <cstdint>

class YNumericParameter;

// A marker that shows and edits a threshold parameter (a stored value v whose square is
// the level) on a graph: as a horizontal line on a -80 to 0 dB level axis, or as a
// vertical line at the amplitude v itself. It draws and is dragged as a parameter
// display item; a drag writes the parameter's value, then runs ChangeEvent, and its press
// and release touch the parameter, so that a host hears one gesture per drag.
class YThresholdMarkerLayer : public YParameterDisplayItem
{
public:
    enum Kind : int32_t
    {
        LevelLine = 0,    // position = dB / 80 + 1 of v squared
        AmplitudeLine = 1 // position = v within 0.01 .. 1
    };
    // The standard colour of the markers.
    static constexpr int32_t MarkerColorIndex = 2;

    YThresholdMarkerLayer();

    // The caption is the label of a level line; the display value places it along the
    // line (0 at the start, 1 at the end).
    void Bind(YNumericParameter* bound, Kind markerKind, const YString& markerCaption, double display);

    double ValueToPosition(double v) const;
    double PositionToValue(double position) const;
    // The level in decibels of v squared, or the bound parameter's own text.
    YString ValueText(double v) const;

    double ValueToGraph(double value) const override { return ValueToPosition(value); }
    double GraphToValue(double graph) const override { return PositionToValue(graph); }
    YString GetValueText(double value) const override { return ValueText(value); }
    // Both show the parameter's current value.
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    int32_t ProcessEvent(YGraphLayerOwner& editor, YControlEvent& event) override;

    Kind GetKind() const { return kind; }
    const YString& GetCaption() const { return GetName(); }
    double GetDisplayValue() const { return LabelPosition; }
    YNumericParameter* GetParameter() const { return parameter; }

protected:
    void OnValueDragged() override;

private:
    // The parameter's stored value into the shown one (not while dragging).
    void FollowParameter();
    void Touch(int32_t kind, const YControlEvent& event);

    YNumericParameter* parameter = nullptr;
    Kind kind = LevelLine;
    double shown = 0.01;
};
