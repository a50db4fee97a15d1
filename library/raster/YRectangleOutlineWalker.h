#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "raster/YBlendOperator.h"
#include "raster/YFillRectangleWalker.h"

#include <algorithm>
#include <cstdint>

// The outline of an ordered rectangle, one pixel wide at full coverage: the top edge,
// the bottom edge, then the left and right sides between them (only when at least one
// row lies between the edges). Each span is clipped by itself. A one-row rectangle
// visits its row twice, a one-column one its inner pixels twice, as the outline's
// spans overlap there.
template <typename Sink>
void WalkRectangleOutline(const YRect& clip, const YRect& rect, YColor colour, Sink& sink)
{
    const auto row = [&](int32_t y) {
        if (y < clip.top || y > clip.bottom)
            return;
        YRect span{rect.left, y, rect.right, y};
        WalkFillRectangle(clip, span, colour, sink);
    };
    const auto side = [&](int32_t x) {
        if (x < clip.left || x > clip.right)
            return;
        const int64_t lo = std::max<int64_t>(int64_t(rect.top) + 1, clip.top);
        const int64_t hi = std::min<int64_t>(int64_t(rect.bottom) - 1, clip.bottom);
        const uint32_t weight = ColourWeight(colour.GetAlpha(), 255);
        for (int64_t y = lo; y <= hi; ++y)
            sink.Pixel(x, int32_t(y), colour, weight);
    };
    row(rect.top);
    row(rect.bottom);
    if (int64_t(rect.bottom) - rect.top < 2)
        return;
    side(rect.left);
    side(rect.right);
}
