#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "raster/YRasterClip.h"

#include <cstdint>

// One run of a row, x0..x1 (inclusive, inside the clip), at full coverage.
template <typename Sink>
void FullCoverageRow(int32_t x0, int32_t x1, int32_t y, YColor colour, Sink& sink)
{
    sink.ColourRow(x0, y, int32_t(int64_t(x1) - x0 + 1), colour);
}

// The filled rectangle: rect (ordered, inclusive) cut to the clip, then every row from
// the top handed to the sink as colour rows at full coverage, left to right. rect is
// left holding the clipped block.
template <typename Sink>
void WalkFillRectangle(const YRect& clip, YRect& rect, YColor colour, Sink& sink)
{
    if (ClipRectTo(clip, rect))
        return;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        FullCoverageRow(rect.left, rect.right, y, colour, sink);
}
