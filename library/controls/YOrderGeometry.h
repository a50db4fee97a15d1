#pragma once

#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <span>

// The arithmetic of an order control's row (or column) of items: where each position
// lies, where a dragged item is drawn, and how much room the items ask for.
class YOrderGeometry
{
public:
    // The rectangles of the positions, one per entry of rects, side by side in the hit
    // rectangle (one above the other when vertical) with the spacing between them. The
    // length left after the gaps is shared out by integer division, so the lengths differ
    // by at most one pixel and the longer ones come last; each spans the cross axis.
    static void ArrangeItems(const YRect& hit, int32_t spacing, bool vertical, std::span<YRect> rects);
    // Where a dragged item is drawn: its leading edge (left, or top when vertical) at the
    // drag position, its size kept, then moved back inside the hit rectangle (first away
    // from the far edge, then off the near edge), on both axes.
    static YRect PlaceDragged(const YRect& rect, int32_t dragPosition, const YRect& hit, bool vertical);
    // The room count items ask for, each the largest content plus the frame, with the gaps
    // between them along the main axis and one gap across it.
    static YPoint ComputeExtent(int32_t count, YPoint largestContent, int32_t frame, YPoint gap, bool vertical);
};
