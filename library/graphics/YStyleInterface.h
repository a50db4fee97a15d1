#pragma once

#include "graphics/YColor.h"

#include <cstdint>

class YAlphaMask;
class YBitmap;
class YControl;
class YFont;

// The style queries of the drawers: standard masks, bitmaps, fonts, colours, metrics and
// zoom, asked for on behalf of the control being painted (context, may be null) in its
// draw state. YStyle implements it.
class YStyleInterface
{
public:
    virtual ~YStyleInterface() = default;

    virtual YAlphaMask* GetStdBitmap(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YBitmap* GetStyleBitmap(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YFont* GetStdFont(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YColor GetStdColor(int32_t index, YControl* context, uint8_t state) = 0;
    virtual YColor AdjustColor(YColor colour, YControl* context, uint8_t state) = 0;
    virtual int32_t GetMetric(int32_t index) = 0;
    virtual int32_t ScaleX(int32_t value) = 0;
    virtual int32_t ScaleY(int32_t value) = 0;
    virtual uint8_t GetTextShadowAlpha(YControl* control) = 0;
};
