#pragma once

#include "dsp/YGraphLayer.h"

#include <cstdint>

// The write cursor of a time graph: a short gradient that ends at the column the graph
// writes next, fading in from the left over 5 pixels (scaled), at most at alpha 120 of
// the layer's colour. The time-graph writer moves Column.
class YTimeCursorLayer : public YGraphLayer
{
public:
    YTimeCursorLayer();

    void Paint(const YGraphView& view, YDrawer& drawer) override;

    // Pixels from the plot's left edge.
    int32_t Column = 0;
};
