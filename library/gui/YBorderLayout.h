#pragma once

#include "gui/YLayout.h"

// Keeps margins free around the area (unscaled pixels, zoomed by the style) and places no
// children; Append takes nothing, so controls described inside it keep their own position.
class YBorderLayout : public YLayout
{
public:
    YBorderLayout(int32_t left_ = 0, int32_t top_ = 0, int32_t right_ = 0, int32_t bottom_ = 0);

    // Reads "x1" (left), "y1" (top), "x2" (right) and "y2" (bottom); without "y2" the
    // bottom margin is the top one. Negative margins count as 0.
    void Load(const YDataNode& node) override;
    void Append(YControl& /*child*/) override {}
    YRect Arrange(YControl& control, const YRect& rect) override;
    void ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& policy) override;

    int32_t GetLeft() const { return left; }
    int32_t GetTop() const { return top; }
    int32_t GetRight() const { return right; }
    int32_t GetBottom() const { return bottom; }

private:
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
