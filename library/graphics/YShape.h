#pragma once

#include "graphics/YBlendMode.h"
#include "graphics/YColor.h"
#include "graphics/YRect.h"

#include <cstdint>

// A framed shape for YDrawer::PaintShape: a solid or gradient fill inside a frame.
struct YShape
{
    YRect rect;
    YBlendMode borderMode = YBlendMode::AlphaBlend;
    YBlendMode fillMode = YBlendMode::AlphaBlend;
    int32_t borderWidth = 0;
    // Corner radius of kind 1, cut length of kind 9.
    int32_t cornerSize = 0;
    YColor borderColor; // alpha 0: no frame
    YColor fillColor;   // alpha 0: no fill
    // A colour word different from fillColor makes the fill a gradient of gradientType
    // (YDrawer::PaintGradientRect kinds).
    YColor fillColor2;
    int32_t gradientType = 0;
    // 0 square, 1 rounded, 2 rounded outer corners, 3-5 left/right/both side bars, 6-8
    // top/bottom/both bars, 9 cut corners, 10 bevelled, 11 and above fill only.
    int32_t kind = 0;
};
