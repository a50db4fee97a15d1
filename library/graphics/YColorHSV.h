#pragma once

#include "graphics/YColor.h"

#include <cstdint>

// 8-bit hue, saturation and value of the blue, green and red bytes (alpha ignored):
// hue 0 red, 85 green, 170 blue; value is the largest channel.
void RGBToHSV(YColor color, uint8_t& hue, uint8_t& saturation, uint8_t& value);
// Writes blue, green and red from an 8-bit hue, saturation and value in six sectors of
// 256/6 hue steps; the alpha byte is kept.
void HSVToRGB(YColor& color, uint8_t hue, uint8_t saturation, uint8_t value);
