#pragma once

#include "graphics/YDrawer.h"

// Something to look at in a window of 320 x 200: a gradient, a half-transparent panel, a
// circle and a frame.
inline void PaintTestPicture(YDrawer& drawer)
{
    drawer.FillRectangleGradient(YRect{0, 0, 319, 199}, YColor(0xFF203040), YColor(0xFF6080C0), 1, YBlendMode::Copy);
    drawer.FillRectangle(YRect{20, 20, 139, 99}, YColor(0x80FFFFFF), YBlendMode::Copy);
    drawer.FillCircle(YPoint{230, 110}, 60, YColor(0xFFE0A020), YBlendMode::AlphaBlend);
    drawer.Rectangle(YRect{0, 0, 319, 199}, YColor(0xFF000000), YBlendMode::Copy);
}
