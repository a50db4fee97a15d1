#pragma once

#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include <cstdint>

// A black target of the size and the software drawer on it: what an element paints into
// in the tests.
struct ElementCanvas
{
    ElementCanvas(int32_t width, int32_t height)
    {
        target.SetSize(width, height);
        target.Fill(YColor::FromRGBA(0, 0, 0));
    }
    YBitmap target;
    YDrawerToYBitmap drawer{&target, nullptr, nullptr};
};
