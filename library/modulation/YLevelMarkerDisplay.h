#pragma once

#include "core/YString.h"
#include "params/YNumericParameter.h"

// A line in a modulator's meter graph at one of its level settings ("Level Min" and
// "Level Max" of the follower, "On" and "Off" of the envelope's thresholds): -80 dB to
// 0 dB span the graph from 0 to 1.
class YLevelMarkerDisplay
{
public:
    YLevelMarkerDisplay(const char* name, const YNumericParameter& level) : name(YString::FromUtf8(name)), level(level)
    {
    }

    static double ValueToPosition(double decibels) { return decibels * 0.0125 + 1; }
    static double PositionToValue(double position) { return 80 * position - 80; }

    const YString& GetName() const { return name; }
    // Where the line stands now: the setting's current value.
    double GetPosition() const { return ValueToPosition(level.GetValue().GetValue()); }

private:
    YString name;
    const YNumericParameter& level;
};
