#include "editors/YGeneratorStepDisplay.h"

#include "generators/YSignalGenerator.h"
#include "graphics/YBlendMode.h"
#include "graphics/YColorPair.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t FillAlphaFactor = 100;
constexpr int32_t LineWidth = 2;
} // namespace

YGeneratorStepDisplay::YGeneratorStepDisplay() : cycle(CycleLength) {}

void YGeneratorStepDisplay::Paint(const YGraphView& view, YDrawer& drawer)
{
    if (!generator)
    {
        YStepValueDisplay::Paint(view, drawer);
        return;
    }
    const YRect& plot = view.Plot;
    const double spanY = view.EndY - view.StartY;
    if (GetCount() <= 0 || !(spanY > 0) || plot.IsEmpty())
        return;
    generator->RenderSteps(generator->Edited, cycle.data(), 1.0);
    YDrawerClipGuard clip(drawer, plot, true);
    if (clip.IsEmpty())
        return;
    YColor colour = GetColor(drawer);
    const int32_t alpha = std::max<int32_t>(colour.GetAlpha(), 1);

    const double pixelsPerLevel = (plot.bottom - plot.top) / spanY;
    const int32_t baseline = int32_t(std::lround(plot.bottom + (view.StartY - 0.5) * pixelsPerLevel));
    const YRect area = drawer.GetClipRect();
    const int64_t width = int64_t(plot.right) - plot.left + 1;
    while (points.GetCount() > 0)
        points.RemoveAt(points.GetCount() - 1, false, false);
    int64_t previous = -1;
    for (int32_t x = area.left; x <= area.right; ++x)
    {
        const int64_t s = std::clamp<int64_t>((int64_t(x) - plot.left) * CycleLength / width, 0, CycleLength - 1);
        float v = cycle[size_t(s)];
        if (previous >= 0 && s > previous)
            v = *std::max_element(cycle.begin() + (previous + 1), cycle.begin() + (s + 1));
        previous = s;
        const double level = std::clamp(double(v), -1.0, 1.0);
        points.Add(YPointF{double(x), plot.bottom + (view.StartY - (1.0 + level) / 2.0) * pixelsPerLevel});
    }
    colour.SetAlpha(uint8_t(((alpha + 1) * FillAlphaFactor) >> 8));
    const YColorPair fill(colour);
    drawer.PaintHorizontalGraph(points, baseline, fill, YBlendMode::AlphaBlend, YPoint{0, 0});
    colour.SetAlpha(uint8_t(alpha));
    drawer.PaintHorizontalPolyLine(points, YLinePaint{colour, drawer.ScaleX(LineWidth), int32_t(YBlendMode::AlphaBlend)},
                                   YPoint{0, 0});
}
