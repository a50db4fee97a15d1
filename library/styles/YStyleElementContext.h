#pragma once

#include "core/YString.h"
#include "graphics/YColor.h"
#include "styles/YStyleColorization.h"

#include <cstdint>
#include <functional>

class YBitmap;
class YResourceLibrary;
class YStyle;

// What loading style elements takes from the style: its zoom and scaling, its main
// colours as used (after inversion), whether it inverts colours, and its images.
struct YStyleElementContext
{
    double zoom = 1.0;
    std::function<int32_t(int32_t)> scaleX = [](int32_t value) { return value; };
    std::function<int32_t(int32_t)> scaleY = [](int32_t value) { return value; };
    YColor mainColours[YStyleColorization::MainColourCount];
    bool invertColors = false;
    // Reads the named image of the style's resources without zoom resampling (a name
    // that is not found gives 1 x 1 transparent black).
    std::function<void(YBitmap&, const YString&)> loadBitmap;
    // The style's resource library; null when it has none.
    YResourceLibrary* library = nullptr;

    int32_t ScaleX(int32_t value) const { return scaleX(value); }
    int32_t ScaleY(int32_t value) const { return scaleY(value); }

    // The context of a loaded style.
    static YStyleElementContext For(YStyle& style);
};
