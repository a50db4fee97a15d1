#pragma once

#include "graphics/YColor.h"

#include <cstdint>

struct YStoreContext;

// How one analyser curve slot (or the comparison curve) is drawn; stored in the slot's
// subitem. Colour 0 draws the first of two signals, colour 1 the second or a single one;
// a colour with alpha 0 leaves the curve its automatic colour.
struct YAnalyzerCurveStyle
{
    YAnalyzerCurveStyle() = default;
    YAnalyzerCurveStyle(float fill, int32_t lineWidth, bool peaks, bool showColorValues, YColor color0, YColor color1)
        : Fill(fill), LineWidth(lineWidth), Peaks(peaks), ShowColorValues(showColorValues), Color0(color0),
          Color1(color1), DefaultColor0(color0), DefaultColor1(color1)
    {
    }

    // Saves or loads "Fill", "Line", "LineWidth", "Peaks", "ShowColorValues",
    // "ShowColorValuesFill", "Color0", "Color1". Loaded opacities are limited to 0..1
    // (not finite: 1) and the line width to 0..64.
    void Store(YStoreContext& context);

    float Fill = 1.0f;
    float Line = 1.0f;
    int32_t LineWidth = 1;
    bool Peaks = false;
    bool ShowColorValues = false;
    bool ShowColorValuesFill = false;
    YColor Color0;
    YColor Color1;
    YColor DefaultColor0;
    YColor DefaultColor1;
};
