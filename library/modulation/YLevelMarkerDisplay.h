#pragma once

#include "core/YString.h"
#include "dsp/YGuideLineLayer.h"
#include "params/YNumericParameter.h"

// A line in a modulator's time graph at one of its level settings ("Level Min" and
// "Level Max" of the follower, "On" and "Off" of the envelope's thresholds), in the
// highlight colour: -80 dB to 0 dB span the graph from 0 to 1, as the level curve does.
class YLevelMarkerDisplay : public YGuideLineLayer
{
public:
    YLevelMarkerDisplay(const char* name, const YNumericParameter& level);

    static double ValueToPosition(double decibels) { return decibels * 0.0125 + 1; }
    static double PositionToValue(double position) { return 80 * position - 80; }

    // Where the line stands now: the setting's current value.
    double GetPosition() const { return ValueToPosition(level.GetValue().GetValue()); }

    // The line at the setting's value at the time of painting.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

private:
    const YNumericParameter& level;
    double position = 0.0;
};
