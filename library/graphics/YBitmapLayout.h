#pragma once

#include <cstdint>

// How a bitmap part fills a rectangle (YDrawer::PaintBitmapLayout). Any value with the
// Disabled bit set draws nothing; other values above Pattern are invalid.
enum class YBitmapLayout : uint8_t
{
    Stretch = 0,  // scaled to the rectangle
    HPattern = 1, // stretched down, repeated across
    VPattern = 2, // stretched across, repeated down
    Pattern = 3,  // repeated both ways
    Disabled = 4
};

// Placement flags of YDrawer::StretchBltAspect and BitBltAspect; without a flag of one direction the picture
// is centred in it. Fill wins over left (top), left (top) over right (bottom).
enum YAspectPlacement : uint8_t
{
    PlaceLeft = 1,
    PlaceRight = 2,
    PlaceFillWidth = 4,
    PlaceTop = 8,
    PlaceBottom = 16,
    PlaceFillHeight = 32
};
