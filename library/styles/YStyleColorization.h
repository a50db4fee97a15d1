#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "graphics/YColorize.h"

#include <cstdint>

class YDataNode;

// How an image, a shape colour or a knob text is recoloured: at load by the style's five
// main colours (an amount of each), at paint time by the control's colourise colour.
struct YStyleColorization
{
    static constexpr int32_t MainColourCount = 5;

    uint8_t mainAmounts[MainColourCount] = {};
    uint8_t rectangleAmounts[MainColourCount] = {};
    // Amount (low byte) of the control's colourise colour; 0 or less: not colourised.
    int32_t changeColorByColorize = 0;
    int32_t changeRectColorByColorize = 0;
    uint8_t mainSaturation = 1;
    uint8_t controlSaturation = 1;
    uint8_t colorizeWithBrightness = 1;
    int32_t algorithm = YColorizeFullBrightness;

    // Reads the keys, each behind the prefix ("" for states and images, "label" and
    // "units" for knob texts); absent keys keep the defaults' values. An absent or
    // negative colourise amount becomes the largest of main (rectangle) amounts 0 to 3.
    void Load(YDataNode& node, const YStyleColorization& defaults, const YString& prefix);

    // The colour taken through every main colour whose amount of the set (0: main,
    // 1: rectangle) is not 0, in index order.
    YColor MapColor(YColor colour, int32_t set, const YColor (&mainColours)[MainColourCount]) const;
    // The colour recoloured by the control's colourise colour at the amount's low byte,
    // with the control saturation flag; unchanged for an amount of 0 or less or a
    // colourise colour of alpha 0.
    YColor ColorizeByControl(YColor colour, YColor colorize, int32_t amount) const;
    // The whole-bitmap record that recolours toward the source at the amount (0..255).
    YColorizeSettings MakeBitmapSettings(YColor source, int32_t amount, bool saturation) const;

    // The source colour with the mixing alpha ((source alpha + 1) * amount) >> 8.
    static YColor WithAmount(YColor source, int32_t amount);
};
