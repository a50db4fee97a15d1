/*
 * Cuts a segment to a rectangle, changing the caller's points directly. Each end gets a bit code
 * of the sides it lies beyond: a bit shared by both ends rejects the segment, any other bit
 * selects a cut.
 */
#include "graphics/YLineFWalker.h"

#include <utility>

namespace
{
int32_t Outcode(const YRectF& rect, YPointF p)
{
    // Strict comparisons: a point exactly on an edge has code 0 and counts as inside.
    return (p.x < rect.left ? 1 : 0) | (p.x > rect.right ? 2 : 0) | (p.y < rect.top ? 4 : 0) |
           (p.y > rect.bottom ? 8 : 0);
}
} // namespace

bool ClipLineF(const YRectF& rect, YPointF& a, YPointF& b)
{
    constexpr double tolerance = 1e-10;
    if (rect.right <= rect.left + tolerance || rect.bottom <= rect.top + tolerance)
        return false;
    if (a.x > b.x)
        std::swap(a, b);
    int32_t codeA = Outcode(rect, a);
    int32_t codeB = Outcode(rect, b);
    if ((codeA & codeB) != 0)
        return false;
    if (((codeA | codeB) & 1) != 0)
    {
        // Only a can be left of the rectangle here, so b.x is greater than a.x and the divisor is
        // not 0.
        a.y += (b.y - a.y) * (rect.left - a.x) / (b.x - a.x);
        a.x = rect.left;
    }
    if (((codeA | codeB) & 2) != 0)
    {
        b.y += (a.y - b.y) * (b.x - rect.right) / (b.x - a.x);
        b.x = rect.right;
    }
    // The side cuts moved y, so the codes are stale: in a 0..10 square, (-4, 8) to (4, 16) now
    // starts at (0, 12), and both ends lie below.
    codeA = Outcode(rect, a);
    codeB = Outcode(rect, b);
    if ((codeA & codeB) != 0)
        return false;
    if (((codeA | codeB) & 4) != 0)
    {
        if (a.y < rect.top)
        {
            a.x += (rect.top - a.y) * (b.x - a.x) / (b.y - a.y);
            a.y = rect.top;
        }
        else
        {
            b.x += (b.x - a.x) * (rect.top - b.y) / (b.y - a.y);
            b.y = rect.top;
        }
    }
    if (((codeA | codeB) & 8) != 0)
    {
        if (a.y > rect.bottom)
        {
            a.x += (b.x - a.x) * (a.y - rect.bottom) / (a.y - b.y);
            a.y = rect.bottom;
        }
        else
        {
            b.x += (b.x - a.x) * (b.y - rect.bottom) / (a.y - b.y);
            b.y = rect.bottom;
        }
    }
    return true;
}
