#pragma once

#include "dsp/YGraphLayer.h"
#include "dsp/YWaveShaper.h"

#include <cstdint>
#include <vector>

class YSaturatorModule;

// The graph layer that shows a saturator's static transfer curve: the module's shape
// and threshold through a waveshaper of its own, without mix, even harmonics or
// anti-aliasing. It keeps the mapping between pixels and values and computes the curve's
// points, one per pixel column; the drawing comes with the graph editor.
class YShaperCurveLayer : public YGraphLayer
{
public:
    // What the layer reads of its graph: the plot rectangle in pixels and the zoom ranges.
    struct Graph
    {
        double Left = 0, Top = 0, Right = 1, Bottom = 1;
        double ZoomMinX = 0, ZoomMaxX = 1, ZoomMinY = 0, ZoomMaxY = 1;
    };
    struct Point
    {
        double X = 0, Y = 0;
    };

    void SetModule(YSaturatorModule* shown) { module = shown; }
    // x and y pixel scales and offsets from the graph (the zoom ranges of the axes whose
    // view the layer follows, else 0 to 1).
    void UpdateMapping(const Graph& graph);
    // The curve's points for the pixel columns left to right: the shaped value of each
    // column's input, clamped to 0 .. 1, in pixels. Empty without a module.
    const std::vector<Point>& ComputeCurve(int32_t left, int32_t right);

    double LineAlpha = 1.0;
    double LineWidth = 2.0;
    double FillAlpha = 0.3;
    double FillBase = 0.0;

private:
    YSaturatorModule* module = nullptr;
    YWaveShaper shaper;
    WaveshaperHistory history;
    std::vector<Point> points;
    double x0 = 0, xScale = 1, xOffset = 0;
    double y0 = 0, yScale = 1, yOffset = 0;
};
