#pragma once

#include "graphics/YColor.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YControl;
class YFont;

// The look of the GUI: standard masks, bitmaps, fonts, colours, metrics and zoom, asked
// for by the drawers on behalf of the control they paint (context, may be null) in its
// draw state. This base answers with nothing: no masks, bitmaps or fonts, colour 0,
// metric 0, no zoom and no text shadow; styles override what they provide.
class YStyle
{
public:
    YStyle() = default;
    YStyle(const YStyle&) = delete;
    YStyle& operator=(const YStyle&) = delete;
    virtual ~YStyle() = default;

    virtual YAlphaMask* GetStdBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) { return nullptr; }
    virtual YBitmap* GetStyleBitmap(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) { return nullptr; }
    virtual YFont* GetStdFont(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) { return nullptr; }
    virtual YColor GetStdColor(int32_t /*index*/, YControl* /*context*/, uint8_t /*state*/) { return YColor(); }
    virtual YColor AdjustColor(YColor colour, YControl* /*context*/, uint8_t /*state*/) { return colour; }
    virtual int32_t GetMetric(int32_t /*index*/) { return 0; }
    virtual int32_t ScaleX(int32_t value) { return value; }
    virtual int32_t ScaleY(int32_t value) { return value; }
    virtual uint8_t GetTextShadowAlpha(YControl* /*control*/) { return 0; }
};
