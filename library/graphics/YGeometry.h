#pragma once

#include "core/YArray.h"
#include "graphics/YColor.h"

#include <cstdint>

// A pixel position.
struct YPoint
{
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const YPoint&) const = default;
};

// A position between pixels, for anti-aliased drawing.
struct YPointF
{
    double x = 0;
    double y = 0;

    constexpr bool operator==(const YPointF&) const = default;
};

// A rectangle between pixels; it is rounded to whole pixels where it is drawn.
struct YRectF
{
    double left = 0;
    double top = 0;
    double right = -1;
    double bottom = -1;

    constexpr bool operator==(const YRectF&) const = default;
};

// How the line operations draw: colour, width (used by the OpenGL drawer only; the
// software drawer draws one-pixel lines) and blend mode (a YBlendMode value).
struct YLinePaint
{
    YColor colour;
    int32_t width = 1;
    int32_t mode = 0;
};

// The floating-point point lists of the polygon and graph operations.
using YPointArray = YArray<YPointF, 32, YHeapKind::Plain>;
