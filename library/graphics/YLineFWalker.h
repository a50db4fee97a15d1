#pragma once

#include "graphics/YBlendOperator.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cmath>
#include <cstdint>
#include <utility>

// The floating-point line clipper on a rectangle whose right and bottom are the last
// pixel's coordinates (no + 1): a and b are ordered by x, then cut at the sides and at
// the top and bottom. False for a rectangle not wider or higher than 1e-10, or a segment
// outside it; the points are changed in place as far as the clipper came.
bool ClipLineF(const YRectF& rect, YPointF& a, YPointF& b);

// One sample of an anti-aliased line spread over the 2 x 2 pixels at and after it by
// 8-bit bilinear products; a product below 256 or a pixel outside the clip is skipped.
template <typename Sink>
void SplatSample(const YRect& clip, double x, double y, YColor colour, Sink& sink)
{
    const int32_t ix = int32_t(x);
    const int32_t iy = int32_t(y);
    const uint32_t fx = uint32_t(int32_t((x - ix) * 255.0)) & 0xFF;
    const uint32_t fy = uint32_t(int32_t((y - iy) * 255.0)) & 0xFF;
    const struct
    {
        int64_t x, y;
        uint32_t product;
    } pixels[] = {{int64_t(ix) + 1, int64_t(iy) + 1, (fx + 1) * fy},
                  {int64_t(ix) + 1, iy, (fx + 1) * (255 - fy)},
                  {ix, int64_t(iy) + 1, (256 - fx) * fy},
                  {ix, iy, (256 - fx) * (255 - fy)}};
    for (const auto& p : pixels)
        if (p.product >= 256 && p.x >= clip.left && p.x <= clip.right && p.y >= clip.top && p.y <= clip.bottom)
            sink.Pixel(int32_t(p.x), int32_t(p.y), colour, ColourWeight(colour.GetAlpha(), p.product >> 8));
}

// The anti-aliased line from a to b: clipped by ClipLineF to the clip's pixel
// coordinates, then sampled at unit steps from its left end (a steep segment from its
// upper end) by repeated addition, each sample splatted. Non-finite points, and clipped
// points that are not finite (extreme inputs), draw nothing, so every walk ends.
template <typename Sink>
void WalkLineF(const YRect& clip, YPointF a, YPointF b, YColor colour, Sink& sink)
{
    const auto finite = [](YPointF p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!finite(a) || !finite(b))
        return;
    const YRectF bounds{double(clip.left), double(clip.top), double(clip.right), double(clip.bottom)};
    if (!ClipLineF(bounds, a, b) || !finite(a) || !finite(b))
        return;
    const auto inside = [&](YPointF p) {
        return p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.top && p.y <= bounds.bottom;
    };
    if (!inside(a) || !inside(b))
        return;
    // Rounding in the clipper can reorder nearly vertical ends; the walk needs a left of b.
    if (a.x > b.x)
        std::swap(a, b);
    constexpr double endTolerance = double(1.2e-38f);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    double sx = 1, sy = dy;
    if (length != 0)
    {
        const double r = 1 / length;
        sx = dx * r;
        sy = dy * r;
    }
    if (std::fabs(sx) >= 0.001)
    {
        for (double x = a.x, y = a.y;; x += sx, y += sy)
        {
            SplatSample(clip, x, y, colour, sink);
            if (x + sx > b.x + endTolerance)
                break;
        }
        return;
    }
    YPointF p = a;
    if (b.y < a.y)
    {
        p = b;
        sx = -sx;
        sy = -sy;
    }
    const double end = std::fmax(a.y, b.y) + endTolerance;
    for (double x = p.x, y = p.y;; x += sx, y += sy)
    {
        SplatSample(clip, x, y, colour, sink);
        if (y + sy > end)
            break;
    }
}
