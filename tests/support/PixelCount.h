#pragma once

#include "graphics/YBitmap.h"

#include <cstdint>

// The pixels of the rectangle (inclusive) of exactly the colour.
inline int32_t CountColour(const YBitmap& picture, const YRect& rect, YColor colour)
{
    int32_t count = 0;
    for (int32_t y = rect.top; y <= rect.bottom; ++y)
        for (int32_t x = rect.left; x <= rect.right; ++x)
            count += picture.GetPixel(x, y) == colour;
    return count;
}

// Whether two bitmaps have the same size and pixels.
inline bool SamePixels(const YBitmap& a, const YBitmap& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}
