#pragma once

#include "graphics/YBitmap.h"

#include <cstdint>

// The topmost row of the column of a preset's picture that its curve covers, or -1 (the
// frame's rows left out).
inline int32_t CurveRow(const YBitmap& picture, int32_t x)
{
    for (int32_t y = 1; y + 1 < picture.GetHeight(); ++y)
        if (picture.GetPixel(x, y).GetAlpha() > 64)
            return y;
    return -1;
}
