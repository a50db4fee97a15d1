#include "dsp/YGraphLayer.h"

#include "dsp/YGraphLayerOwner.h"
#include "graphics/YDrawer.h"

#include <algorithm>

namespace
{
// x limited to 0..255 and truncated.
int32_t AlphaByte(double x)
{
    return int32_t(std::clamp(x, 0.0, 255.0));
}
}

YColor YGraphLayer::GetColor(YColor standard) const
{
    YColor color = standard;
    int32_t alpha = 0;
    if (fixedColor.GetAlpha() != 0)
    {
        color = fixedColor;
        alpha = ((AlphaByte(double(fixedColor.GetAlpha()) * alphaFactor) + 1) * standard.GetAlpha()) >> 8;
    }
    else
        alpha = AlphaByte(double(standard.GetAlpha()) * alphaFactor);
    color.SetAlpha(uint8_t(std::max(alpha, 1)));
    return color;
}

YColor YGraphLayer::GetColor(YDrawer& drawer) const
{
    return GetColor(drawer.GetStdColor(colorIndex));
}

void YGraphLayer::SetValueRange(double minX_, double maxX_, double minY_, double maxY_)
{
    minX = minX_;
    maxX = maxX_;
    minY = minY_;
    maxY = maxY_;
}

void YGraphLayer::UpdateMapping(const YGraphView& view)
{
    const YRect& plot = view.Plot;
    mappingX.Update(minX, maxX, HasFlag(FollowViewX), view.StartX, view.EndX, plot.left, double(plot.right) - plot.left);
    mappingY.Update(minY, maxY, HasFlag(FollowViewY), view.StartY, view.EndY, plot.bottom, double(plot.top) - plot.bottom);
}

YGraphLayer::~YGraphLayer()
{
    if (owner)
        owner->RemoveGraph(this);
}

void YGraphLayer::GetValueRange(double& xMin, double& xMax, double& yMin, double& yMax)
{
    xMin = minX;
    xMax = maxX;
    yMin = minY;
    yMax = maxY;
}
