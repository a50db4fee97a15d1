#pragma once

#include "gui/YLayout.h"

// Puts one child at a time over the whole area, the first visible one (pages of which one
// is shown), and is as large as its largest child, shown or not.
class YOverlayLayout : public YLayout
{
public:
    YRect Arrange(YControl& control, const YRect& rect) override;
    void ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& policy) override;
    uint8_t GetPlasticAxes() override;
};
