#include "controls/YOrderGeometry.h"

#include <algorithm>

namespace
{
// Moves the span first .. last back inside low .. high: first away from high, then off low.
void ShiftInto(int32_t& first, int32_t& last, int32_t low, int32_t high)
{
    if (last > high)
    {
        first -= last - high;
        last = high;
    }
    if (first < low)
    {
        last += low - first;
        first = low;
    }
}
} // namespace

void YOrderGeometry::ArrangeItems(const YRect& hit, int32_t spacing, bool vertical, std::span<YRect> rects)
{
    const int32_t n = int32_t(rects.size());
    if (n == 0)
        return;
    int32_t rest = (vertical ? hit.GetHeight() : hit.GetWidth()) - (n - 1) * spacing;
    int32_t start = vertical ? hit.top : hit.left;
    for (int32_t p = 0; p < n; ++p)
    {
        const int32_t length = rest / (n - p);
        rects[size_t(p)] = vertical ? YRect{hit.left, start, hit.right, start + length - 1}
                                    : YRect{start, hit.top, start + length - 1, hit.bottom};
        rest -= length;
        start += length + spacing;
    }
}

YRect YOrderGeometry::PlaceDragged(const YRect& rect, int32_t dragPosition, const YRect& hit, bool vertical)
{
    // The item ends inside the hit rectangle whatever the pointer says, so a far pointer
    // is first brought near it (the shift below gives the same place) to keep the
    // arithmetic in range.
    YRect placed = rect;
    if (vertical)
    {
        const int32_t length = rect.bottom - rect.top;
        const int32_t top = std::clamp(dragPosition, hit.top - length, std::max(hit.top - length, hit.bottom));
        placed = YRect{rect.left, top, rect.right, top + length};
    }
    else
    {
        const int32_t length = rect.right - rect.left;
        const int32_t left = std::clamp(dragPosition, hit.left - length, std::max(hit.left - length, hit.right));
        placed = YRect{left, rect.top, left + length, rect.bottom};
    }
    ShiftInto(placed.left, placed.right, hit.left, hit.right);
    ShiftInto(placed.top, placed.bottom, hit.top, hit.bottom);
    return placed;
}

YPoint YOrderGeometry::ComputeExtent(int32_t count, YPoint largestContent, int32_t frame, YPoint gap, bool vertical)
{
    const int32_t gaps = std::max(count - 1, 0);
    const int32_t itemWidth = largestContent.x + frame;
    const int32_t itemHeight = largestContent.y + frame;
    if (vertical)
        return YPoint{itemWidth + gap.x, count * itemHeight + gaps * gap.y};
    return YPoint{count * itemWidth + gaps * gap.x, itemHeight + gap.y};
}
