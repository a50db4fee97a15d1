#pragma once

#include "graphics/YColor.h"

#include <algorithm>
#include <cstdint>

// Inline, so that whole-bitmap loops (colourising, adjustments) keep the conversions in
// registers.

// 8-bit hue, saturation and value of the blue, green and red bytes (alpha ignored):
// hue 0 red, 85 green, 170 blue; value is the largest channel.
inline void RGBToHSV(YColor color, uint8_t& hue, uint8_t& saturation, uint8_t& value)
{
    const int32_t r = color.GetRed(), g = color.GetGreen(), b = color.GetBlue();
    const int32_t high = std::max({r, g, b});
    const int32_t low = std::min({r, g, b});
    value = uint8_t(high);
    if (high == low)
    {
        hue = 0;
        saturation = 0;
        return;
    }
    const int32_t d = high - low;
    saturation = uint8_t((d * 255) / high);
    int32_t h;
    if (r == high)
        h = ((g - b) * 255) / (6 * d);
    else if (g == high)
        h = 85 + ((b - r) * 255) / (6 * d);
    else
        h = 170 + ((r - g) * 255) / (6 * d);
    hue = uint8_t(h); // modulo 256: a red maximum with blue above green lands just below 256
}

// Writes blue, green and red from an 8-bit hue, saturation and value in six sectors of
// 256/6 hue steps; the alpha byte is kept.
inline void HSVToRGB(YColor& color, uint8_t hue, uint8_t saturation, uint8_t value)
{
    const uint32_t v = value;
    uint32_t r, g, b;
    if (saturation == 0)
        r = g = b = v;
    else
    {
        const uint32_t t = uint32_t(hue) * 6;
        const uint32_t sector = t >> 8;
        const uint32_t f = t & 0xFF;
        const uint32_t s = saturation;
        const uint32_t p = ((255 - s) * (v + 1)) >> 8;
        const uint32_t q = ((255 - (((s + 1) * f) >> 8)) * (v + 1)) >> 8;
        const uint32_t u = ((255 - (((s + 1) * (255 - f)) >> 8)) * (v + 1)) >> 8;
        switch (sector)
        {
        case 0: r = v, g = u, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = u; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = u, g = p, b = v; break;
        default: r = v, g = p, b = q; break;
        }
    }
    color.value = (color.value & 0xFF000000u) | r << 16 | g << 8 | b;
}

// The colour's value inverted with hue and saturation kept: the largest channel m becomes
// 255 - m, the others keep their proportion to it; black turns white. Alpha is kept.
inline YColor InvertColorValue(YColor colour)
{
    const uint32_t m = std::max({colour.GetRed(), colour.GetGreen(), colour.GetBlue()});
    if (m == 0)
        return YColor(colour.value | 0x00FFFFFFu);
    const auto scale = [m](uint32_t channel) { return uint8_t(channel * (255 - m) / m); };
    return YColor::FromRGBA(scale(colour.GetRed()), scale(colour.GetGreen()), scale(colour.GetBlue()),
                            colour.GetAlpha());
}

// The opaque colour that tells item i of a list from its neighbours: hue 255 − 47 i
// (modulo 256), with the saturation and value given.
inline YColor IndexColor(int32_t index, uint8_t saturation = 128, uint8_t value = 128)
{
    YColor colour(0xFF000000u);
    HSVToRGB(colour, uint8_t((uint32_t(std::max(index, 0)) * 47u) ^ 255u), saturation, value);
    return colour;
}
