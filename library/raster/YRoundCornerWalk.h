#pragma once

#include "graphics/YBlendOperator.h"
#include "graphics/YColor.h"
#include "graphics/YRect.h"

#include <cmath>
#include <cstdint>

// Round shapes (circles and rounded rectangles) are held to this radius: above it the
// squares of their walks leave 32 bits, and a larger radius would only run a walk of
// billions of steps that the clip then throws away.
inline constexpr int32_t YMaxRoundRadius = 46340;

// One pixel of a round shape, tested on its own against the clip; positions are 64-bit
// so that a centre near the int32 limits cannot wrap into the clip.
template <typename Sink>
void PlotRoundPixel(const YRect& clip, int64_t x, int64_t y, YColor colour, uint32_t coverage, Sink& sink)
{
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
        return;
    sink.Pixel(int32_t(x), int32_t(y), colour, ColourWeight(colour.GetAlpha(), coverage));
}

// The anti-aliased quarter-circle walk shared by the circle and the rounded outline, for
// 1 <= r <= YMaxRoundRadius. The corners are centred on the columns xl (left) and xr
// (right) and the rows yt (top) and yb (bottom); a circle has xl = xr and yt = yb. At
// column offset v the curve lies at row offset e = sqrt(r^2 - v^2); the pixel beyond it
// (offset u = floor(e) + 1) takes the fractional part of e, the one inside the rest.
// Each step draws its offsets mirrored into four corners and both octants; the walk
// ends on the diagonal. Single precision throughout, as the coverages are defined by it.
template <typename Sink>
void WalkRoundCorners(const YRect& clip, int64_t xl, int64_t xr, int64_t yt, int64_t yb, int32_t r, YColor colour,
                      Sink& sink)
{
    const auto plot = [&](int64_t x, int64_t y, uint32_t coverage) {
        PlotRoundPixel(clip, x, y, colour, coverage, sink);
    };
    const auto outer = [&](int64_t v, int64_t u, uint32_t coverage, bool mirrored) {
        plot(xr + v, yb + u, coverage);
        plot(xr + v, yt - u, coverage);
        plot(xl - v, yb + u, coverage);
        plot(xl - v, yt - u, coverage);
        if (!mirrored)
            return;
        plot(xr + u, yb + v, coverage);
        plot(xr + u, yt - v, coverage);
        plot(xl - u, yb + v, coverage);
        plot(xl - u, yt - v, coverage);
    };
    const auto offsetAt = [&](int64_t v, int32_t& u) {
        const float e = std::sqrt(float(int64_t(r) * r - v * v));
        u = int32_t(e + 1.0f);
        const float frac = std::fabs(float(u) - e);
        return uint32_t(int32_t(255.0f - frac * 255.0f)) & 0xFFu;
    };

    int32_t u = 0;
    int32_t v = 1;
    uint32_t coverage = offsetAt(v, u);
    while (v + 1 < u)
    {
        outer(v, u, coverage, true);
        if (coverage != 255)
            outer(v, u - 1, 255 - coverage, true);
        ++v;
        coverage = offsetAt(v, u);
    }
    if (v < u)
    {
        outer(v, u, coverage, true);
        if (coverage != 255)
            outer(v, u - 1, 255 - coverage, false);
    }
    else
        outer(v, u, coverage, false);
}
