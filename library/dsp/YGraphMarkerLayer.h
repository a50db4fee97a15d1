#pragma once

#include "dsp/YGraphLayer.h"

#include <cstdint>
#include <vector>

// A graph layer that draws vertical markers across the plot at x values, mapped through
// its x range: its own values, or count values it reads through a pointer (its owner's,
// such as a level the audio path keeps up to date). Markers outside the plot or not
// numbers are left out.
class YGraphMarkerLayer : public YGraphLayer
{
public:
    YGraphMarkerLayer();

    void SetValues(std::vector<double> values);
    // Not owned; null with count 0 goes back to the own values.
    void SetSource(const double* values, int32_t count);
    int32_t GetCount() const;
    double GetValue(int32_t index) const;

    // One line of the layer's colour per marker, within the plot and the drawer's clip.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

private:
    std::vector<double> own;
    const double* source = nullptr;
    int32_t sourceCount = 0;
};
