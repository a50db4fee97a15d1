#pragma once

#include "graphics/YBlendOperator.h"
#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "raster/YFillRectangleWalker.h"

#include <algorithm>
#include <cstdint>

// The column x from min(y0, y1) to max(y0, y1), cut to the clip, top to bottom at full
// coverage; nothing when x lies outside the clip's columns.
template <typename Sink>
void WalkVerticalSpan(const YRect& clip, int32_t x, int32_t y0, int32_t y1, YColor colour, Sink& sink)
{
    if (x < clip.left || x > clip.right)
        return;
    const int32_t lo = std::max(std::min(y0, y1), clip.top);
    const int32_t hi = std::min(std::max(y0, y1), clip.bottom);
    const uint32_t weight = ColourWeight(colour.GetAlpha(), 255);
    for (int64_t y = lo; y <= hi; ++y)
        sink.Pixel(x, int32_t(y), colour, weight);
}

// The outline of an ordered rectangle, one pixel wide at full coverage: the top edge,
// the bottom edge, then the left and right sides between them (only when at least one
// row lies between the edges), each side drawn by side(x, y0, y1). Each span is clipped
// by itself. A one-row rectangle visits its row twice, a one-column one its inner pixels
// twice, as the outline's spans overlap there.
template <typename Sink, typename Side>
void WalkRectangleOutline(const YRect& clip, const YRect& rect, YColor colour, Sink& sink, Side&& side)
{
    const auto row = [&](int32_t y) {
        if (y < clip.top || y > clip.bottom)
            return;
        YRect span{rect.left, y, rect.right, y};
        WalkFillRectangle(clip, span, colour, sink);
    };
    row(rect.top);
    row(rect.bottom);
    if (int64_t(rect.bottom) - rect.top < 2)
        return;
    side(rect.left, rect.top + 1, rect.bottom - 1);
    side(rect.right, rect.top + 1, rect.bottom - 1);
}

// The outline with its sides walked as vertical spans into the same sink.
template <typename Sink>
void WalkRectangleOutline(const YRect& clip, const YRect& rect, YColor colour, Sink& sink)
{
    WalkRectangleOutline(clip, rect, colour, sink,
                         [&](int32_t x, int32_t y0, int32_t y1) { WalkVerticalSpan(clip, x, y0, y1, colour, sink); });
}
