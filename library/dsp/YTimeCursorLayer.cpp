#include "dsp/YTimeCursorLayer.h"

#include "graphics/YDrawer.h"

YTimeCursorLayer::YTimeCursorLayer()
{
    SetColorIndex(1);
    SetFixedColor(YColor(0x00FFFFFFu));
    SetAlphaFactor(1.0f);
    SetEditable(false);
}

void YTimeCursorLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    const YColor colour = GetColor(drawer);
    const int32_t a = colour.GetAlpha(); // at least 1
    YColor clear = colour;
    clear.SetAlpha(0);
    YColor end = colour;
    end.SetAlpha(uint8_t(((a + 1) * 120) / 256));
    const int32_t x = view.Plot.left + Column;
    drawer.FillRectangleGradient(YRect{x - drawer.ScaleX(5), view.Plot.top, x, view.Plot.bottom}, clear, end, 1,
                                 YBlendMode::AlphaBlend);
}
