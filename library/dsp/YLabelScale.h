#pragma once

#include "graphics/YRect.h"

#include <cstdint>

class YDrawer;
struct YScaleLabelLayout;
struct YScaleLabelOptions;

// What a graph editor asks of the scale of one axis: which labels of the visible part get
// their text, and where the others get grid marks. Label scales, table scales and the
// meter scale set answer it.
class YLabelScale
{
public:
    virtual ~YLabelScale() = default;

    // Lays the labels out along the axis rectangle (orientation 1 horizontal, else
    // vertical) for the view viewStart..viewEnd of the full axis into the empty layout;
    // font -1 leaves each label's font. True when the labels are worth drawing.
    virtual bool PaintLabels(YDrawer& drawer, const YRect& axisRect, int32_t orientation, YScaleLabelLayout& layout,
                             const YScaleLabelOptions& options, double viewStart, double viewEnd, int32_t font) = 0;
};
