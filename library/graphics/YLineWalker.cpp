#include "graphics/YLineWalker.h"

#include <utility>

namespace
{
int32_t Outcode(const YRect& clip, int64_t x, int64_t y)
{
    return (x < clip.left ? 1 : 0) | (x > clip.right ? 2 : 0) | (y < clip.top ? 4 : 0) | (y > clip.bottom ? 8 : 0);
}
} // namespace

bool ClipLine(const YRect& clip, YPoint& p0, YPoint& p1)
{
    if (clip.right < clip.left || clip.bottom < clip.top)
        return false;
    int64_t x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    if (x0 > x1)
    {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // The points are written back at every exit: a caller sees them ordered, and as far
    // clipped as the clipper came, also on false.
    const auto store = [&](bool inside) {
        p0 = YPoint{int32_t(x0), int32_t(y0)};
        p1 = YPoint{int32_t(x1), int32_t(y1)};
        return inside;
    };
    int32_t code0 = Outcode(clip, x0, y0);
    int32_t code1 = Outcode(clip, x1, y1);
    if ((code0 & code1) != 0)
        return store(false);
    // Every clipped value lies between the two points or on the clip: the 64-bit
    // products of two differences of int32 values cannot overflow.
    if (((code0 | code1) & 1) != 0)
    {
        y0 += (y1 - y0) * (clip.left - x0) / (x1 - x0);
        x0 = clip.left;
    }
    if (((code0 | code1) & 2) != 0)
    {
        y1 -= (y1 - y0) * (x1 - clip.right) / (x1 - x0);
        x1 = clip.right;
    }
    code0 = Outcode(clip, x0, y0);
    code1 = Outcode(clip, x1, y1);
    if ((code0 & code1) != 0)
        return store(false);
    if (((code0 | code1) & 4) != 0)
    {
        if (y0 < clip.top)
        {
            x0 += (clip.top - y0) * (x1 - x0) / (y1 - y0);
            y0 = clip.top;
        }
        else
        {
            x1 += (x1 - x0) * (clip.top - y1) / (y1 - y0);
            y1 = clip.top;
        }
    }
    if (((code0 | code1) & 8) != 0)
    {
        if (y0 > clip.bottom)
        {
            x0 -= (x1 - x0) * (y0 - clip.bottom) / (y1 - y0);
            y0 = clip.bottom;
        }
        else
        {
            x1 -= (x1 - x0) * (y1 - clip.bottom) / (y1 - y0);
            y1 = clip.bottom;
        }
    }
    return store(true);
}
