#pragma once

#include "graphics/YColor.h"
#include "graphics/YRect.h"
#include "raster/YCircleWalker.h"
#include "raster/YFillRectangleWalker.h"
#include "raster/YRoundCornerWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The corner radius of an ordered rectangle: at most half of each side (by integer
// division) and YMaxRoundRadius; a negative radius is 0, so no side reaches past the
// rectangle.
inline int32_t RoundRectangleRadius(const YRect& rect, int32_t radius)
{
    const int64_t halfWidth = (int64_t(rect.right) - rect.left) / 2;
    const int64_t halfHeight = (int64_t(rect.bottom) - rect.top) / 2;
    return int32_t(std::clamp<int64_t>(std::min({int64_t(radius), halfWidth, halfHeight}), 0, YMaxRoundRadius));
}

namespace YRoundRectangleDetail
{
// Full-coverage pixels x0..x1 of row y, cut to the clip.
template <typename Sink>
void ClippedRow(const YRect& clip, int64_t x0, int64_t x1, int64_t y, YColor colour, Sink& sink)
{
    if (y < clip.top || y > clip.bottom)
        return;
    x0 = std::max<int64_t>(x0, clip.left);
    x1 = std::min<int64_t>(x1, clip.right);
    if (x0 <= x1)
        FullCoverageRow(int32_t(x0), int32_t(x1), int32_t(y), colour, sink);
}

// Full-coverage pixels y0..y1 of column x, cut to the clip.
template <typename Sink>
void ClippedColumn(const YRect& clip, int64_t x, int64_t y0, int64_t y1, YColor colour, Sink& sink)
{
    if (x < clip.left || x > clip.right)
        return;
    const uint32_t weight = ColourWeight(colour.GetAlpha(), 255);
    for (int64_t y = std::max<int64_t>(y0, clip.top); y <= std::min<int64_t>(y1, clip.bottom); ++y)
        sink.Pixel(int32_t(x), int32_t(y), colour, weight);
}

// How many columns a filled corner reaches out from its centre column in the row at
// offset d (single precision).
inline int64_t CornerExtent(int32_t r, int64_t d)
{
    const float edge = float(std::abs(d)) - 0.5f;
    const float s = float(int64_t(r) * r) - edge * edge;
    return int64_t(std::sqrt(s) + 0.99f);
}
} // namespace YRoundRectangleDetail

// The one-pixel outline of an ordered rectangle with quarter-circle corners: the four
// straight sides at full coverage, each from one corner's axis point to the next, then
// the corner walk. With a radius of 1 or more no pixel is visited twice; with radius 0
// the rectangle's corner pixels are visited twice.
template <typename Sink>
void WalkRoundRectangleOutline(const YRect& clip, const YRect& rect, int32_t radius, YColor colour, Sink& sink)
{
    using namespace YRoundRectangleDetail;
    const int32_t a = RoundRectangleRadius(rect, radius);
    const int64_t xl = int64_t(rect.left) + a, xr = int64_t(rect.right) - a;
    const int64_t yt = int64_t(rect.top) + a, yb = int64_t(rect.bottom) - a;
    ClippedRow(clip, xl, xr - 1, rect.top, colour, sink);
    ClippedRow(clip, xl, xr - 1, rect.bottom, colour, sink);
    ClippedColumn(clip, rect.left, yt, yb - 1, colour, sink);
    ClippedColumn(clip, rect.right, yt, yb - 1, colour, sink);
    PlotRoundPixel(clip, xr, rect.bottom, colour, 255, sink);
    PlotRoundPixel(clip, xr, rect.top, colour, 255, sink);
    PlotRoundPixel(clip, rect.right, yb, colour, 255, sink);
    PlotRoundPixel(clip, rect.left, yb, colour, 255, sink);
    if (a > 0)
        WalkRoundCorners(clip, xl, xr, yt, yb, a, colour, sink);
}

// The filled rounded rectangle (ordered): three bands at full coverage (top between the
// corners, bottom between the corners, the whole-width middle), then the corner rows,
// whose outermost pixels carry the disc coverage; the first and last rows take a
// coverage at every corner pixel. No pixel is visited twice.
template <typename Sink>
void WalkFillRoundRectangle(const YRect& clip, const YRect& rect, int32_t radius, YColor colour, Sink& sink)
{
    using namespace YRoundRectangleDetail;
    const int32_t r = RoundRectangleRadius(rect, radius);
    const int64_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const auto band = [&](int64_t top, int64_t bottom, int64_t left, int64_t right) {
        for (int64_t y = std::max<int64_t>(top, clip.top); y <= std::min<int64_t>(bottom, clip.bottom); ++y)
            ClippedRow(clip, left, right, y, colour, sink);
    };
    band(T, T + r - 1, L + r, R - r - 1);
    band(B - r, B, r == 0 ? L : L + r, r == 0 ? R : R - r - 1);
    band(T + r, B - r - 1, L, R);
    if (r == 0)
        return;

    const auto plot = [&](int64_t x, int64_t y, uint32_t coverage) {
        PlotRoundPixel(clip, x, y, colour, coverage, sink);
    };
    const auto capRow = [&](int64_t y) {
        if (y < clip.top || y > clip.bottom)
            return;
        const int64_t n = CornerExtent(r, r);
        for (int64_t dx = -n; dx <= -1; ++dx)
            plot(L + r + dx, y, DiscCoverage(r, dx, r));
        for (int64_t dx = 0; dx <= n; ++dx)
            plot(R - r + dx, y, DiscCoverage(r, dx, r));
    };
    const auto cornerRow = [&](int64_t y, int64_t d) {
        if (y < clip.top || y > clip.bottom)
            return;
        const int64_t U = CornerExtent(r, d);
        const uint32_t edge = DiscCoverage(r, U, d);
        plot(L + r - U, y, edge);
        ClippedRow(clip, L + r - U + 1, L + r - 1, y, colour, sink);
        ClippedRow(clip, R - r, R - r + U - 1, y, colour, sink);
        plot(R - r + U, y, edge);
    };
    capRow(T);
    for (int64_t d = 1 - r; d <= -1; ++d)
        cornerRow(T + r + d, d);
    for (int64_t d = 0; d <= r - 1; ++d)
        cornerRow(B - r + d, d);
    capRow(B);
}
