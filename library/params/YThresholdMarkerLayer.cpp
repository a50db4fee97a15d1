/*
 * Maps a threshold to its place on a graph and back, with one pair of formulas per kind of marker.
 */
#include "params/YThresholdMarkerLayer.h"

#include "core/YNumberTexts.h"
#include "params/YNumericParameter.h"

#include <algorithm>
#include <cmath>

double YThresholdMarkerLayer::ValueToPosition(double v) const
{
    if (kind == AmplitudeLine)
        return std::clamp(v, 0.01, 1.0);
    // A v of 0.1 squares to 0.01, which is -40 dB and position 0.5. Nothing is limited here, so
    // levels below -80 dB give negative positions.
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
    // An amplitude line without a bound parameter falls through to decibels.
    if (kind == AmplitudeLine && parameter)
        return parameter->GetValue().NormalizedToText(parameter->GetValue().ValueToNormalized(v));
    return FormatGainDb(v * v);
}
