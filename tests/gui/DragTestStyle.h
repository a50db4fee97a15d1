#pragma once

#include "graphics/YStyleInterface.h"

// A look that scales its lengths by a whole factor and whose caption, the top
// CaptionHeight pixels of a window, is the area a press may move the window by.
class DragTestStyle : public YStyleInterface
{
public:
    static constexpr int32_t CaptionHeight = 30;

    YAlphaMask* GetStdBitmap(int32_t, YControl*, uint8_t) override { return nullptr; }
    YBitmap* GetStyleBitmap(int32_t, YControl*, uint8_t) override { return nullptr; }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return nullptr; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(); }
    YColor AdjustColor(YColor colour, YControl*, uint8_t) override { return colour; }
    int32_t GetMetric(int32_t) override { return 0; }
    int32_t ScaleX(int32_t value) override { return value * scale; }
    int32_t ScaleY(int32_t value) override { return value * scale; }
    uint8_t GetTextShadowAlpha(YControl*) override { return 0; }
    bool IsDragArea(YControl&, int32_t, int32_t pointY) override { return pointY < CaptionHeight; }

    int32_t scale = 1;
};
