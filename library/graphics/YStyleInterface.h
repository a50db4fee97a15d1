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
    // Metric numbers that code outside the style asks for.
    enum Metric : int32_t
    {
        MetricDefLayoutSpace = 4,     // the gap layouts put between their children
        MetricDefGridLayoutSpace = 5, // the gap between grid columns
        MetricScrollerLayoutSpace = 6 // the gap around a scroller's bars
    };
    virtual int32_t GetMetric(int32_t index) = 0;
    virtual int32_t ScaleX(int32_t value) = 0;
    virtual int32_t ScaleY(int32_t value) = 0;
    virtual uint8_t GetTextShadowAlpha(YControl* control) = 0;
    // The frame of the control's look along an axis (0 horizontal, 1 vertical): taken off
    // an outer length, or added to a content length.
    virtual int32_t OuterToContent(YControl* control, int32_t length, int32_t axis) = 0;
    virtual int32_t ContentToOuter(YControl* control, int32_t length, int32_t axis) = 0;
};
