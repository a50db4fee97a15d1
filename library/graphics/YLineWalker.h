#pragma once

#include "graphics/YBlendOperator.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <cstdlib>

// The integer line clipper: p0 and p1 are ordered left to right (a vertical segment keeps
// its order) and cut to the inclusive clip by outcodes, first at the left and right
// sides, then at the top and bottom. Products of coordinate differences are formed in
// 64 bits and divided truncating toward zero, so any int32 coordinates give the exact
// truncated intersection. False when nothing lies inside; the points are changed in
// place either way.
bool ClipLine(const YRect& clip, YPoint& p0, YPoint& p1);

// One pixel of a line: drawn through the sink when it lies inside the clip, with the
// weight of the colour's alpha scaled by the coverage.
template <typename Sink>
inline void LinePixel(const YRect& clip, int64_t x, int64_t y, YColor colour, uint32_t coverage, Sink& sink)
{
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom)
        return;
    sink.Pixel(int32_t(x), int32_t(y), colour, ColourWeight(colour.GetAlpha(), coverage));
}

// The one-pixel line from a to b: clipped by ClipLine, then walked along its major axis
// with an integer error term. Each step draws the pixel nearest to the exact line with
// coverage 255 - |B| and, when B is not 0, its neighbour on the side of the exact line
// with |B|, B being 256 times the signed minor distance to the line. The end pixel is
// drawn at 255. A segment and its reverse draw the same pixels.
template <typename Sink>
void WalkLine(const YRect& clip, YPoint a, YPoint b, YColor colour, Sink& sink)
{
    if (!ClipLine(clip, a, b))
        return;
    const int64_t dx = int64_t(b.x) - a.x;
    const int64_t dy = int64_t(b.y) - a.y;
    const bool majorX = std::llabs(dx) > std::llabs(dy);
    const int64_t major = majorX ? std::llabs(dx) : std::llabs(dy);
    const int64_t minor = majorX ? std::llabs(dy) : std::llabs(dx);
    const int64_t majorStep = majorX ? (dx > 0) - (dx < 0) : (dy > 0) - (dy < 0);
    const int64_t minorDelta = majorX ? dy : dx;
    const int64_t minorStep = minorDelta < 0 ? -1 : 1;
    int64_t along = majorX ? a.x : a.y;
    int64_t across = majorX ? a.y : a.x;
    const int64_t end = majorX ? b.x : b.y;
    const auto draw = [&](int64_t u, int64_t v, uint32_t coverage) {
        if (majorX)
            LinePixel(clip, u, v, colour, coverage, sink);
        else
            LinePixel(clip, v, u, colour, coverage, sink);
    };
    int64_t error = -major;
    while (along != end)
    {
        const int64_t offset = (256 * (error + major)) / (2 * major);
        draw(along, across, uint32_t(255 - std::llabs(offset)));
        if (offset > 0)
            draw(along, across + minorStep, uint32_t(offset));
        else if (offset < 0)
            draw(along, across - minorStep, uint32_t(-offset));
        error += 2 * minor;
        if (error >= 0)
        {
            error -= 2 * major;
            across += minorStep;
        }
        along += majorStep;
    }
    LinePixel(clip, b.x, b.y, colour, 255, sink);
}
