#include "dsp/YLevelGraphLayer.h"

#include "graphics/YColorPair.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Tolerance = 1e-10;
constexpr YPoint NoOffset{0, 0};

// Cuts an array down to count elements without giving back its storage.
template <typename Array>
void Truncate(Array& array, int32_t count)
{
    while (array.GetCount() > count)
        array.RemoveAt(array.GetCount() - 1, false, false);
}

// The nearest whole pixel, kept where pixel arithmetic cannot overflow.
int32_t RoundPixel(double pixel)
{
    return int32_t(std::lround(std::clamp(pixel, -1e9, 1e9)));
}

// The colour with its alpha scaled by the factor (limited to 0..255, truncated).
YColor ScaledAlpha(YColor colour, double factor)
{
    YColorPair pair(colour);
    pair.ScaleAlpha(factor);
    return pair.GetFirst();
}

// Writes count values of the ring into out, oldest (at the ring's start) first.
void Unroll(const YValueRing& ring, int32_t count, YAlignedBuffer& out)
{
    const int32_t start = ((ring.Start % count) + count) % count;
    YVector::Copy(ring.Data + start, out.GetData(), count - start);
    YVector::Copy(ring.Data, out.GetData() + (count - start), start);
}

// Unrolls the ring into out; an empty ring gives one value 0.
void CopyRing(const YValueRing& ring, YAlignedBuffer& out)
{
    const int32_t count = ring.Data ? std::max(ring.Count, 0) : 0;
    if (count == 0)
    {
        out.Resize(1);
        out[0] = 0.0f;
        return;
    }
    out.Resize(count);
    Unroll(ring, count, out);
}
} // namespace

void YValuesGraphLayer::SetSecondSource(const YValueRing* ring)
{
    hasSecondary = ring != nullptr;
    secondary = ring ? *ring : YValueRing();
}

void YValuesGraphLayer::CopyValues()
{
    CopyRing(primary, values);
    if (hasSecondary)
        CopyRing(secondary, secondValues);
    else
        secondValues.Resize(0);
}

void YLevelGraphLayer::MapCurve(const YAlignedBuffer& curve, int32_t from, int32_t to, int32_t left, double step,
                                double lift, YPointArray& out) const
{
    for (int32_t i = from; i < to; ++i)
    {
        // Limited to the y range; a value that is not a number lies at the minimum.
        const double v = curve[i];
        const double value = v >= minY ? std::min(v, maxY) : minY;
        out.Add(YPointF{left + i * step, mappingY.ToPixel(value) - lift});
    }
}

void YLevelGraphLayer::CollectMarkers(double baseline)
{
    Truncate(markers, 0);
    if (MarkerAlpha <= 0.0f)
        return;
    for (const YPointF& p : points)
        if (std::fabs(p.y - baseline) >= Tolerance)
            markers.Add(YPoint{RoundPixel(p.x), RoundPixel(p.y)});
}

void YLevelGraphLayer::Paint(const YGraphView& view, YDrawer& drawer)
{
    if (!mappingX.IsUsable() || !mappingY.IsUsable())
        return;
    const YRect& plot = view.Plot;
    YDrawerClipGuard clip(drawer, plot, true);
    if (clip.IsEmpty())
        return;

    // One value per pixel column at most; fewer values spread over the width.
    const int64_t width = int64_t(plot.right) - plot.left + 1;
    const int32_t count = int32_t(std::min<int64_t>(values.GetCount(), width));
    if (count < 1)
        return;
    const double step = double(width) / count;
    Truncate(points, 0);
    MapCurve(values, 0, count, plot.left, step, 0.0, points);
    const int32_t baseline = RoundPixel(mappingY.ToPixel(ValueOffset));
    CollectMarkers(baseline);
    // The second curve lies 2 pixels higher; a shorter second history draws only its own
    // values.
    const bool band = TwoCurves && !secondValues.IsEmpty();
    const int32_t secondCount = band ? std::min(count, secondValues.GetCount()) : 0;
    Truncate(secondPoints, 0);
    MapCurve(secondValues, 0, secondCount, plot.left, step, 2.0, secondPoints);

    const YColor colour = GetColor(drawer);
    if (FillAlpha > Tolerance)
    {
        YColorPair fill(colour);
        fill.ScaleAlpha(FillAlpha);
        if (band)
        {
            // The band lies where both curves do: the first curve is cut to the second's
            // length for the fill and completed again after it.
            Truncate(points, secondCount);
            drawer.PaintHorizontalIntervalGraph(points, secondPoints, fill.GetFirst(), YBlendMode::AlphaBlend,
                                                NoOffset);
            MapCurve(values, secondCount, count, plot.left, step, 0.0, points);
        }
        else
            drawer.PaintHorizontalGraph(points, baseline, fill, YBlendMode::AlphaBlend, NoOffset);
    }
    if (LineAlpha > Tolerance)
    {
        const int32_t lineWidth = LineWidth >= 2 ? drawer.ScaleX(LineWidth) : LineWidth;
        const YLinePaint line{ScaledAlpha(colour, LineAlpha), lineWidth, int32_t(YBlendMode::AlphaBlend)};
        drawer.PaintHorizontalPolyLine(points, line, NoOffset);
        if (band)
            drawer.PaintHorizontalPolyLine(secondPoints, line, NoOffset);
    }
    if (MarkerAlpha > Tolerance)
    {
        const int32_t radius = drawer.ScaleX(MarkerSize);
        const YColor dot = ScaledAlpha(colour, MarkerAlpha);
        for (const YPoint& marker : markers)
            drawer.FillCircle(marker, radius, dot, YBlendMode::AlphaBlend);
    }
    clip.Restore();
}
