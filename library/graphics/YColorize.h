#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"

#include <cstdint>

struct YStoreContext;

// How ColorizePixel recomputes the brightness of a pixel.
enum YColorizeAlgorithm : int32_t
{
    YColorizeFullBrightness = 0,
    YColorizeLinearBrightness = 1,
    YColorizeBrightnessOnlySaturated = 2
};

// Recolours the pixel with the hue of the colour, mixed in by the colour's alpha; the
// pixel's alpha is kept. colour receives the computed colour (pass a copy).
void ColorizePixel(YColor& pixel, YColor& colour, bool colourSaturation, bool adjustValue, int32_t algorithm);

// The colourise-and-adjust settings of an image or GUI element.
struct YColorizeSettings
{
    static constexpr uint32_t DefaultColour = 0xFF800000u;

    bool enabled = false;
    YColor colour{DefaultColour};
    double brightness = 0;
    double contrast = 1;
    double saturation = 0;
    double hue = 0;
    bool colorizeSaturation = false;
    bool colorizeBrightness = false;
    int32_t algorithm = YColorizeFullBrightness;

    // Saves the values that differ from their defaults, or loads all nine (absent ones
    // become defaults; the algorithm is stored by name).
    void Store(YStoreContext& context);
    // The text naming a colourised image: the colour's eight digits, then, when enabled,
    // the adjustments, flags and algorithm that are not at their defaults.
    void GetKey(YString& key) const;
    // Whether any of brightness, contrast, saturation and hue differs from its default.
    bool HasAdjustments() const;
};
