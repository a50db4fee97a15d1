#pragma once

#include "graphics/YDrawerStyleContext.h"
#include "graphics/YOffsetDrawer.h"

class YControlInterface;
class YStyleInterface;

// The offset drawer that a window's painter makes for one control: it paints in the
// control's coordinates into the window's drawer, and answers the style queries itself
// from the control, its draw state and its style. Made without an inner drawer it serves
// only the style queries and measuring.
class YControlDrawer : public YOffsetDrawer
{
public:
    YControlDrawer(YDrawer* inner, int32_t originX, int32_t originY, int32_t fixedWidth, int32_t fixedHeight,
                   YControlInterface* control, YStyleInterface* style);

    YAlphaMask* GetStdBitmap(int32_t index) override { return styleQueries.GetStdBitmap(index); }
    YBitmap* GetStyleBitmap(int32_t index) override { return styleQueries.GetStyleBitmap(index); }
    YFont* GetStdFont(int32_t index) override { return styleQueries.GetStdFont(index); }
    YColor GetStdColor(int32_t index) override { return styleQueries.GetStdColor(index); }
    YColor AdjustColor(YColor colour) override { return styleQueries.AdjustColor(colour); }
    int32_t GetMetric(int32_t index) override { return styleQueries.GetMetric(index); }
    int32_t ScaleX(int32_t value) override { return styleQueries.ScaleX(value); }
    int32_t ScaleY(int32_t value) override { return styleQueries.ScaleY(value); }
    uint8_t GetStateFlags() override { return styleQueries.drawState; }
    void SetStateFlags(uint8_t state) override { styleQueries.drawState = state; }

private:
    YDrawerStyleContext styleQueries;
};
