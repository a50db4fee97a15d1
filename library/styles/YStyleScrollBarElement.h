#pragma once

#include "styles/YStyleElement.h"

#include <cstdint>

class YDataNode;
class YStyleElementLoader;

// The style group of horizontal and vertical scroll bars: bar and locator (the thumb) in
// a plain variant and a dark one for dark parents, the arrow zone at each end, the
// shortest locator and the bar's thickness, all zoomed.
class YStyleScrollBarElement
{
public:
    static constexpr int32_t DefaultArrowSize = 16;
    static constexpr int32_t MinimumLocatorSize = 16;
    static constexpr int32_t DefaultScrollBarSize = 12;

    void Clear();
    // Reads, zoomed, "image" and "locator", "imagedark" and "locatordark" (copies of the
    // plain ones when absent), "arrowsize" (absent: 16), the locator's natural size (at
    // least 16 each way) and "scrollbarsize" (absent: 12).
    void Load(YDataNode& node, const YStyleElementLoader& loader);

    // Along the bar's axis (0 horizontal, 1 vertical): the arrow length and the shortest
    // locator.
    int32_t GetArrowLength(int32_t axis) const { return axis == 0 ? arrowsizex : arrowsizey; }
    int32_t GetMinimumLocatorLength(int32_t axis) const { return axis == 0 ? minlocatorx : minlocatory; }

    YStyleElement image;
    YStyleElement locator;
    YStyleElement imagedark;
    YStyleElement locatordark;
    int32_t arrowsizex = DefaultArrowSize;
    int32_t arrowsizey = DefaultArrowSize;
    int32_t minlocatorx = MinimumLocatorSize;
    int32_t minlocatory = MinimumLocatorSize;
    int32_t scrollbarsize = DefaultScrollBarSize;
};
