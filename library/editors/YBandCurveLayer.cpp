#include "editors/YBandCurveLayer.h"

#include "core/YScopedLock.h"

#include <algorithm>
#include <cmath>

float YBandCurveLayer::DisplayPosition(float level)
{
    return level < 0.0001f ? 0.0f : float(1.0 + std::log(double(level)) * 0.10857362047581297);
}

void YBandCurveLayer::PrepareValues(const Geometry& geometry)
{
    if (source)
    {
        YScopedLock lock(sourceLock);
        std::copy(source, source + BandCount, values);
    }
    for (float& v : values)
        v = DisplayPosition(v);
    const double minX = FollowsViewX ? geometry.ViewMinX : 0.0, maxX = FollowsViewX ? geometry.ViewMaxX : 1.0;
    decimationStep = ComputeDecimationStep(minX, maxX, geometry.Left, geometry.Right);
}

void YBandCurveLayer::SetGeometry(const Geometry& g)
{
    const double b = FollowsViewX ? g.ViewMinX : 0.0, a = FollowsViewX ? g.ViewMaxX : 1.0;
    const double e = FollowsViewY ? g.ViewMinY : 0.0, d = FollowsViewY ? g.ViewMaxY : 1.0;
    left = g.Left;
    bottom = g.Bottom;
    xScale = g.Right != g.Left ? (a - b) / double(g.Right - g.Left) : 0.0;
    xOffset = b;
    yScale = std::fabs(d - e) > 1e-300 ? double(g.Top - g.Bottom) / (d - e) : 0.0;
    yOffset = e;
}
