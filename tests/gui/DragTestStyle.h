#pragma once

#include "styles/YPlainStyle.h"

// A look that scales its lengths by a whole factor and whose caption, the top
// CaptionHeight pixels of a window, is the area a press may move the window by.
class DragTestStyle : public YPlainStyle
{
public:
    static constexpr int32_t CaptionHeight = 30;

    int32_t ScaleX(int32_t value) override { return value * scale; }
    int32_t ScaleY(int32_t value) override { return value * scale; }
    bool IsDragArea(YControl&, int32_t, int32_t pointY) override { return pointY < CaptionHeight; }

    int32_t scale = 1;
};
