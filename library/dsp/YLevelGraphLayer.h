#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YGraphLayer.h"
#include "dsp/YSmallArray.h"
#include "graphics/YGeometry.h"

#include <cstdint>

// A history ring as its owner hands it over: count values from data, the oldest at start.
struct YValueRing
{
    const float* Data = nullptr;
    int32_t Count = 0;
    int32_t Start = 0;
};

// The values part of the graph layers that draw a history: one or two rings unrolled
// into value arrays, oldest first. The rings belong to the owner (a display layer that
// copies its source's history into them on the GUI thread), so nothing here locks.
class YValuesGraphLayer : public YGraphLayer
{
public:
    // The ring of the first curve, and of the second one or none.
    void SetSource(const YValueRing& ring) { primary = ring; }
    void SetSecondSource(const YValueRing* ring);

    // Unrolls the rings into the value arrays. An empty first ring gives one value 0; an
    // empty second ring one second value 0; a second ring shorter than the first stays
    // shorter. The arrays allocate only when a ring grows.
    void CopyValues();

    const YAlignedBuffer& GetValues() const { return values; }
    const YAlignedBuffer& GetSecondValues() const { return secondValues; }

protected:
    YAlignedBuffer values;
    YAlignedBuffer secondValues;

private:
    YValueRing primary;
    YValueRing secondary;
    bool hasSecondary = false;
};

// The graph layer of a level display: from the plot's left edge one value per pixel
// column (or fewer values spread over the width), drawn as an area down to the baseline,
// a line and optional dots; with two curves as the band between them. The display layer
// sets the fields below.
class YLevelGraphLayer : public YValuesGraphLayer
{
public:
    float LineAlpha = 1.0f;
    int32_t LineWidth = 1;
    float FillAlpha = 0.5f;
    float MarkerAlpha = 0.0f;
    int32_t MarkerSize = 0;
    bool TwoCurves = false;
    // The value at which the baseline of the area lies.
    double ValueOffset = 0.0;

    // Paints into the plot (within the drawer's clip, which it puts back). Draws nothing
    // while the mapping is not usable (an empty view or plot). Work arrays only grow, so
    // repeated paints of the same sizes allocate nothing.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

    // The points of the last paint, for tests and hit tests.
    const YPointArray& GetPoints() const { return points; }
    const YPointArray& GetSecondPoints() const { return secondPoints; }

private:
    // Appends the points of the values from..to - 1: from the plot's left edge, step
    // pixels apart, each value limited to the y range and raised by lift pixels.
    void MapCurve(const YAlignedBuffer& curve, int32_t from, int32_t to, int32_t left, double step, double lift,
                  YPointArray& out) const;
    void CollectMarkers(double baseline);

    YPointArray points;
    YPointArray secondPoints;
    YSmallArray<YPoint, 0, YHeapKind::Aligned> markers;
};
