#include "editors/YPositionGraph.h"

#include "graphics/YBlendMode.h"
#include "graphics/YDrawer.h"

#include <cmath>

namespace
{
constexpr int32_t LineWidthMetric = 3;
} // namespace

void YPositionGraph::Paint(const YGraphView& view, YDrawer& drawer)
{
    YPositionGraphEventArgs args;
    args.Layer = this;
    OnBeforePaint.ExecuteImmediately(args);
    if (markCount != 1)
        return;
    const double v = GetPosition();
    const double x0 = view.StartX, x1 = view.EndX;
    if (!(x0 <= v && v <= x1) || !(x1 > x0))
        return;
    const YRect& plot = view.Plot;
    const double px = plot.left + (v - x0) * (plot.right - plot.left) / (x1 - x0);
    const YColor colour = GetColor(drawer);
    const int32_t width = thickLine ? drawer.GetMetric(LineWidthMetric) : 1;
    const auto line = [&](double x, YColor shade) {
        const YLinePaint paint{shade, width, int32_t(YBlendMode::AlphaBlend)};
        if (roundToPixels)
        {
            const int32_t column = int32_t(std::lround(x));
            drawer.Line(YPoint{column, plot.top}, YPoint{column, plot.bottom}, paint);
        }
        else
            drawer.Line(YPointF{x, double(plot.top)}, YPointF{x, double(plot.bottom)}, paint);
    };
    line(px, colour);
    for (int32_t side = -1; side <= 1; side += 2)
        for (int32_t k = 1; k < (side < 0 ? fadeLeft : fadeRight); ++k)
        {
            YColor faded = colour;
            faded.SetAlpha(uint8_t(colour.GetAlpha() / (k + 1)));
            line(px + side * k, faded);
        }
}
