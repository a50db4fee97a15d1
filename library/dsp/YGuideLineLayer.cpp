#include "dsp/YGuideLineLayer.h"

#include "graphics/YDrawer.h"

#include <cmath>

YGuideLineLayer::YGuideLineLayer()
{
    SetColorIndex(2);
    SetFixedColor(YColor(0x00FFFFFFu));
    SetAlphaFactor(0.9f);
    SetValueRange(0.0, 1.0, 0.0, 1.0);
    SetEditable(false);
}

void YGuideLineLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    UpdateMapping(view);
    if (!Value || !GetMappingY().IsUsable() || !std::isfinite(*Value))
        return;
    const double y = std::rint(GetMappingY().ToPixel(*Value));
    if (y < view.Plot.top || y > view.Plot.bottom)
        return;
    drawer.FillRectangle(YRect{view.Plot.left, int32_t(y), view.Plot.right, int32_t(y)}, GetColor(drawer),
                         YBlendMode::AlphaBlend);
}
