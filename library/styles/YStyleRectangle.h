#pragma once

#include "graphics/YColor.h"

#include <cstdint>

class YDataNode;

// A state's size and the shape painted over its images: fill and outline colours,
// gradient, corners, insets, and how the control's content inversion follows it.
struct YStyleRectangle
{
    int32_t width = 0;
    int32_t height = 0;
    uint8_t minimalSizeByCorners = 0;
    int32_t cornerSize = 0;
    int32_t lineWidth = 1;
    // YBlendMode of the images and the shape.
    int32_t op = 1;
    // Opacity of the images.
    uint8_t alpha = 255;
    YColor color;
    YColor rectangleColor;
    int32_t rectangleBorderX = 0;
    int32_t rectangleBorderY = 0;
    int32_t rectangleOfsX = 0;
    int32_t rectangleOfsY = 0;
    int32_t gradient = 16;
    int32_t gradientType = 2;
    int32_t cornerType = 1;
    int32_t inversion = 3;

    // Reads the keys; absent keys keep the defaults' values. Colours read here are
    // value-inverted when invertColors is set (kept ones were inverted when first read).
    void Load(YDataNode& node, bool invertColors, const YStyleRectangle& defaults);
};
