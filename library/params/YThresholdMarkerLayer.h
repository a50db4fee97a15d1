#pragma once

#include "core/YString.h"

#include <cstdint>

class YNumericParameter;

// A marker that shows and edits a threshold parameter (a stored value v whose square is
// the level) on a graph: as a horizontal line on a -80 to 0 dB level axis, or as a
// vertical line at the amplitude v itself. The mappings between the parameter's value
// and the marker's position; the drawing comes with the parameter display layer.
class YThresholdMarkerLayer
{
public:
    enum Kind : int32_t
    {
        LevelLine = 0,    // position = dB / 80 + 1 of v squared
        AmplitudeLine = 1 // position = v within 0.01 .. 1
    };

    YThresholdMarkerLayer() = default;
    YThresholdMarkerLayer(const YThresholdMarkerLayer&) = delete;
    YThresholdMarkerLayer& operator=(const YThresholdMarkerLayer&) = delete;

    void Bind(YNumericParameter* bound, Kind markerKind, const YString& markerCaption, double display)
    {
        parameter = bound;
        kind = markerKind;
        caption = markerCaption;
        displayValue = display;
    }

    double ValueToPosition(double v) const;
    double PositionToValue(double position) const;
    // The level in decibels of v squared, or the bound parameter's own text.
    YString ValueText(double v) const;

    Kind GetKind() const { return kind; }
    const YString& GetCaption() const { return caption; }
    double GetDisplayValue() const { return displayValue; }
    YNumericParameter* GetParameter() const { return parameter; }
    bool Visible = false;

private:
    YNumericParameter* parameter = nullptr;
    Kind kind = LevelLine;
    YString caption;
    double displayValue = 0.0;
};
