#pragma once

#include "graphics/YStyleInterface.h"

// A style that answers every query neutrally (no masks, bitmaps or fonts, colour 0,
// metric 0, lengths unscaled): what painting tests of elements whose figures come from
// the element itself hand the software drawer.
class NeutralStyle : public YStyleInterface
{
public:
    YAlphaMask* GetStdBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return nullptr; }
    YBitmap* GetStyleBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return nullptr; }
    YFont* GetStdFont(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return nullptr; }
    YColor GetStdColor(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) override { return YColor(); }
    YColor AdjustColor(YColor colour, YControl* /*context*/, uint8_t /*state*/) override { return colour; }
    int32_t GetMetric(int32_t /*index*/) override { return 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    uint8_t GetTextShadowAlpha(YControl* /*control*/) override { return 0; }
};
