#include "modules/YShaperCurveLayer.h"

#include "graphics/YColorPair.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "modules/YSaturatorModule.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Tolerance = 1e-10;
constexpr YPoint NoOffset{0, 0};
} // namespace

const YPointArray& YShaperCurveLayer::ComputeCurve(int32_t left, int32_t right)
{
    while (points.GetCount() > 0)
        points.RemoveAt(points.GetCount() - 1, false, false);
    if (!module)
        return points;
    const double threshold = module->GetThreshold().GetProcessing();
    shaper.SetShape(module->GetMode().GetValue().GetIndex(), threshold * threshold, false);
    shaper.Mix = 1.0f;
    shaper.EvenHarmonics = 0.0f;
    for (int32_t x = left; x < right; ++x)
    {
        const double u = mappingX.ToValue(x);
        const double v = shaper.ProcessSample(history, float(u));
        points.Add(YPointF{double(x), mappingY.ToPixel(std::clamp(v, 0.0, 1.0))});
    }
    return points;
}

void YShaperCurveLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    UpdateMapping(view);
    if (!mappingX.IsUsable() || !mappingY.IsUsable())
        return;
    const bool fill = FillAlpha > Tolerance, line = LineAlpha > Tolerance;
    if (!fill && !line)
        return;
    const YRect visible = YDrawerClipGuard::Intersect(view.Plot, drawer.GetClipRect());
    ComputeCurve(visible.left, visible.right + 1);
    if (points.GetCount() == 0)
        return;
    const YColor colour = GetColor(drawer);
    if (fill)
    {
        YColorPair area(colour);
        area.ScaleAlpha(FillAlpha);
        const int32_t base = int32_t(std::lround(std::clamp(mappingY.ToPixel(FillBase), -1e9, 1e9)));
        drawer.PaintHorizontalGraph(points, base, area, YBlendMode::AlphaBlend, NoOffset);
    }
    if (line)
    {
        YColor stroke = colour;
        stroke.SetAlpha(uint8_t(std::clamp(LineAlpha * colour.GetAlpha(), 0.0, 255.0)));
        const int32_t width = LineWidth >= 2 ? drawer.ScaleX(LineWidth) : LineWidth;
        drawer.PaintHorizontalPolyLine(points, YLinePaint{stroke, width, int32_t(YBlendMode::AlphaBlend)}, NoOffset);
    }
    clip.Restore();
}
