#pragma once

#include "dsp/YGraphLayer.h"

#include <array>

// A horizontal guide line across a graph's plot at the value it is bound to (0 to 1 on
// the vertical axis), in style colour 2 at 90 % of its alpha unless it has a colour of
// its own. Unbound it paints nothing.
class YGuideLineLayer : public YGraphLayer
{
public:
    YGuideLineLayer();

    void Paint(const YGraphView& view, YDrawer& drawer) override;

    // Not owned; null: no line.
    const double* Value = nullptr;
};

// The four guide lines of the meters' time graph, line k bound to guide k.
struct YMeterGuideLayers
{
    explicit YMeterGuideLayers(const std::array<double, 4>& guides)
    {
        for (size_t k = 0; k < lines.size(); ++k)
            lines[k].Value = &guides[k];
    }

    std::array<YGuideLineLayer, 4> lines;
};
