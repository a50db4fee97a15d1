#include "modules/YShaperCurveLayer.h"

#include "modules/YSaturatorModule.h"

#include <algorithm>

void YShaperCurveLayer::UpdateMapping(const Graph& graph)
{
    const bool zoomX = HasFlag(FollowViewX), zoomY = HasFlag(FollowViewY);
    const double minX = zoomX ? graph.ZoomMinX : 0.0, maxX = zoomX ? graph.ZoomMaxX : 1.0;
    const double minY = zoomY ? graph.ZoomMinY : 0.0, maxY = zoomY ? graph.ZoomMaxY : 1.0;
    x0 = graph.Left;
    y0 = graph.Bottom;
    xScale = graph.Right != graph.Left ? (maxX - minX) / (graph.Right - graph.Left) : 0.0;
    yScale = maxY != minY ? (graph.Top - graph.Bottom) / (maxY - minY) : 0.0;
    xOffset = -minX;
    yOffset = -minY;
}

const std::vector<YShaperCurveLayer::Point>& YShaperCurveLayer::ComputeCurve(int32_t left, int32_t right)
{
    points.clear();
    if (!module)
        return points;
    const double threshold = module->GetThreshold().GetProcessing();
    shaper.SetShape(module->GetMode().GetValue().GetIndex(), threshold * threshold, false);
    shaper.Mix = 1.0f;
    shaper.EvenHarmonics = 0.0f;
    for (int32_t x = left; x < right; ++x)
    {
        const double u = (x - x0) * xScale - xOffset;
        const double v = shaper.ProcessSample(history, float(u));
        points.push_back({double(x), (std::clamp(v, 0.0, 1.0) + yOffset) * yScale + y0});
    }
    return points;
}
