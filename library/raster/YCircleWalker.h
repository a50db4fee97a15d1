#pragma once

#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"
#include "raster/YDiscTable.h"
#include "raster/YFillRectangleWalker.h"
#include "raster/YRoundCornerWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The anti-aliased one-pixel circle around centre: the four axis points at full
// coverage, then the walk of one eighth mirrored onto all eight. A negative radius draws
// as its magnitude (the bounding-box test included); radius 0 plots the centre four
// times; radii above YMaxRoundRadius draw nothing. Every plot is clipped on its own.
template <typename Sink>
void WalkCircle(const YRect& clip, YPoint centre, int32_t radius, YColor colour, Sink& sink)
{
    const int64_t r = radius < 0 ? -int64_t(radius) : radius;
    const int64_t cx = centre.x, cy = centre.y;
    if (r > YMaxRoundRadius || cx - r > clip.right || cx + r < clip.left || cy - r > clip.bottom ||
        cy + r < clip.top)
        return;
    PlotRoundPixel(clip, cx, cy + r, colour, 255, sink);
    PlotRoundPixel(clip, cx, cy - r, colour, 255, sink);
    PlotRoundPixel(clip, cx + r, cy, colour, 255, sink);
    PlotRoundPixel(clip, cx - r, cy, colour, 255, sink);
    if (r > 0)
        WalkRoundCorners(clip, cx, cx, cy, cy, int32_t(r), colour, sink);
}

// The anti-aliased filled disc, one span per row from the first clip row to the last:
// inner pixels at full coverage through the colour rows, the span's two ends (and every
// pixel of the first row above the centre and of the last row) at their own coverage.
// A radius of 0 or less, or above YMaxRoundRadius, draws nothing.
template <typename Sink>
void WalkFilledCircle(const YRect& clip, YPoint centre, int32_t r, YColor colour, Sink& sink)
{
    const int64_t cx = centre.x, cy = centre.y;
    if (r <= 0 || r > YMaxRoundRadius || cx - r > clip.right || cx + r < clip.left || cy - r > clip.bottom ||
        cy + r < clip.top)
        return;
    const int64_t y0 = std::max<int64_t>(-r, clip.top - cy);
    const int64_t y1 = std::min<int64_t>(r, clip.bottom - cy);
    const YDiscTable* table = r <= YDiscTable::MaxRadius ? &YDiscTable::Of(r) : nullptr;
    const auto pixel = [&](int64_t x, int64_t y) {
        const uint32_t coverage = table ? table->Coverage(x, y) : DiscCoverage(r, x, y);
        sink.Pixel(int32_t(cx + x), int32_t(cy + y), colour, ColourWeight(colour.GetAlpha(), coverage));
    };
    for (int64_t y = y0; y <= y1; ++y)
    {
        const int64_t h = table ? table->HalfWidth(y) : DiscHalfWidth(r, y);
        const int64_t xl = std::max<int64_t>(-h, clip.left - cx);
        const int64_t xr = std::min<int64_t>(h, clip.right - cx);
        if (xl > xr)
            continue;
        if (y == y1 || (y == y0 && y0 < 0))
        {
            for (int64_t x = xl; x <= xr; ++x)
                pixel(x, y);
            continue;
        }
        pixel(xl, y);
        if (xr - xl > 1)
            FullCoverageRow(int32_t(cx + xl + 1), int32_t(cx + xr - 1), int32_t(cy + y), colour, sink);
        if (xr > xl)
            pixel(xr, y);
    }
}
