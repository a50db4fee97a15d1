#include "editors/YBandCurveLayer.h"

#include "core/YScopedLock.h"
#include "dsp/YGraphLayerOwner.h"
#include "graphics/YBlendMode.h"
#include "graphics/YColorGradient.h"
#include "graphics/YColorPair.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"

#include <algorithm>
#include <cmath>

float YBandCurveLayer::DisplayPosition(float level)
{
    return level < 0.0001f ? 0.0f : float(1.0 + std::log(double(level)) * 0.10857362047581297);
}

void YBandCurveLayer::PrepareValues(const Geometry& geometry)
{
    {
        YScopedLock lock(sourceLock);
        if (const float* from = GetSource())
            std::copy(from, from + BandCount, values);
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

namespace
{
constexpr double Tolerance = 1e-10;
constexpr YPoint NoOffset{0, 0};
constexpr YBlendMode Blend = YBlendMode::AlphaBlend;

// The nearest whole pixel, kept where pixel arithmetic cannot overflow.
int32_t RoundPixel(double pixel)
{
    return int32_t(std::lround(std::clamp(std::isfinite(pixel) ? pixel : 0.0, -1e9, 1e9)));
}

YColor WithAlpha(YColor colour, double alpha)
{
    colour.SetAlpha(uint8_t(std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 255.0)));
    return colour;
}
} // namespace

YBandCurveLayer::Geometry YBandCurveLayer::GeometryOf(const YGraphView& view)
{
    return Geometry{view.Plot.left, view.Plot.top, view.Plot.right, view.Plot.bottom,
                    view.StartX,    view.EndX,     view.StartY,     view.EndY};
}

void YBandCurveLayer::OnViewChanged(YGraphLayerOwner& editor)
{
    SetGeometry(GeometryOf(editor.GetGraphView()));
}

void YBandCurveLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    PaintLayer(view, drawer, nullptr);
}

void YBandCurveLayer::PaintLayer(const YGraphView& view, YDrawer& drawer, const YColorGradient* gradient)
{
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    const Geometry geometry = GeometryOf(view);
    SetGeometry(geometry);
    PrepareValues(geometry);
    YColor colour = GetColor(drawer);
    if (AdjustColor)
        colour = drawer.AdjustColor(colour);
    if (BarCount >= 1)
        PaintBars(drawer, colour, gradient);
    else
        PaintCurve(YDrawerClipGuard::Intersect(view.Plot, drawer.GetClipRect()), drawer, colour, gradient);
}

void YBandCurveLayer::PaintCurve(const YRect& columns, YDrawer& drawer, YColor colour, const YColorGradient* gradient)
{
    // The arrays keep their storage between paints.
    upper.Clear();
    lower.Clear();
    for (int32_t x = columns.left; x <= columns.right; ++x)
    {
        const double p = 1023.0 * ColumnToBand(x);
        const float q = ColumnValue(values, p, decimationStep);
        upper.Add(YPointF{double(x), PositionToRow(std::min(std::max(q, 0.0f), 1.0f))});
        if (IntervalFill)
            lower.Add(YPointF{double(x), PositionToRow(std::min(std::min(q, 0.0f), 1.0f))});
    }
    if (upper.GetCount() == 0)
        return;
    if (AreaAlpha > Tolerance)
    {
        if (IntervalFill)
            drawer.PaintHorizontalIntervalGraph(upper, lower, WithAlpha(colour, colour.GetAlpha() * AreaAlpha), Blend,
                                                NoOffset);
        else
        {
            const int32_t baseline = RoundPixel(PositionToRow(Baseline));
            if (gradient)
            {
                YColorGradient fill = *gradient;
                fill.ScaleAlpha(AreaAlpha);
                drawer.PaintHorizontalGraph(upper, baseline, fill, Blend, NoOffset);
            }
            else
            {
                YColorPair fill(colour);
                fill.ScaleAlpha(AreaAlpha);
                drawer.PaintHorizontalGraph(upper, baseline, fill, Blend, NoOffset);
            }
        }
    }
    if (LineAlpha > Tolerance)
    {
        const int32_t width = LineWidth >= 2 ? drawer.ScaleX(LineWidth) : LineWidth;
        const YLinePaint line{WithAlpha(colour, colour.GetAlpha() * LineAlpha), width, int32_t(Blend)};
        drawer.PaintHorizontalPolyLine(upper, line, NoOffset);
    }
}

void YBandCurveLayer::PaintBars(YDrawer& drawer, YColor colour, const YColorGradient* gradient)
{
    const int32_t base = RoundPixel(PositionToRow(Baseline));
    // The bars fade towards the baseline by GradientStart / GradientEnd.
    const double fade = GradientEnd > 0 ? std::clamp(double(GradientStart) / GradientEnd, 0.0, 1.0) : 1.0;
    int32_t start = RoundPixel(BandToColumn(0.0));
    for (int32_t j = 1; j <= BarCount; ++j)
    {
        const int32_t top = RoundPixel(PositionToRow(std::min(std::max(BarValue(j), 0.0f), 1.0f)));
        const int32_t end = RoundPixel(BandToColumn(double(j) / BarCount));
        const YColor full = gradient ? gradient->GetColorAt(double(j - 1) / BarCount) : colour;
        const YRect bar{start, std::min(top, base), std::max(start, end), std::max(top, base)};
        drawer.FillRectangleGradient(bar, full, WithAlpha(full, full.GetAlpha() * fade), 0, Blend);
        start = end + 2;
    }
}
