#pragma once

#include <cstdint>

// A rectangle of pixels with all four edges inclusive: the width is right - left + 1.
// It is empty when right < left or bottom < top; (0, 0, -1, -1) is the empty rectangle
// that every reset writes.
struct YRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;

    constexpr bool IsEmpty() const { return right < left || bottom < top; }
    constexpr int32_t GetWidth() const { return right - left + 1; }
    constexpr int32_t GetHeight() const { return bottom - top + 1; }
    constexpr bool operator==(const YRect&) const = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
constexpr YRect YRectUnion(const YRect& a, const YRect& b)
{
    if (b.IsEmpty())
        return a;
    if (a.IsEmpty())
        return b;
    return YRect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                 a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// The common part; empty (not necessarily (0, 0, -1, -1)) when there is none.
constexpr YRect YRectIntersection(const YRect& a, const YRect& b)
{
    return YRect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                 a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}

// Whether inner lies wholly inside outer; an empty inner lies inside anything.
constexpr bool YRectContains(const YRect& outer, const YRect& inner)
{
    return inner.IsEmpty() || (!outer.IsEmpty() && inner.left >= outer.left && inner.top >= outer.top &&
                               inner.right <= outer.right && inner.bottom <= outer.bottom);
}

constexpr YRect YRectOffset(const YRect& rect, int32_t dx, int32_t dy)
{
    return YRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// Whether the point lies in the rectangle, edges included.
constexpr bool YRectContainsPoint(const YRect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}
