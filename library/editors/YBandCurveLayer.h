#pragma once

#include "editors/YBandValuesLayer.h"
#include "graphics/YColor.h"
#include "graphics/YGeometry.h"

#include <cstdint>

class YColorGradient;
class YLock;

// Band values drawn as a curve or as bars: the source it copies from (under the owner's
// lock), the level mapping (-80 dB at 0, 0 dB at 1), the pixel mappings of its
// geometry and the drawing settings. A paint copies and maps the values, then draws a
// line over a translucent area down to the baseline, or BarCount bars.
class YBandCurveLayer : public YBandValuesLayer
{
public:
    // The pixel rectangle and the view ranges of the graph the layer paints into.
    struct Geometry
    {
        int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
        double ViewMinX = 0.0, ViewMaxX = 1.0, ViewMinY = 0.0, ViewMaxY = 1.0;
    };

    // The display position of a linear level: 0 below 0.0001 (-80 dB), 1 at 0 dB.
    static float DisplayPosition(float level);
    // The plot and view of a graph editor.
    static Geometry GeometryOf(const YGraphView& view);

    // Clipped to the plot: prepares the values, then draws them in the layer's colour.
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    void OnViewChanged(YGraphLayerOwner& editor) override;

    void SetSource(const float* values, YLock* lock)
    {
        source = values;
        sourceLock = lock;
    }
    // Copies the source under its lock (exclusive, waiting), maps every value to its
    // display position and takes the decimation step for the geometry.
    void PrepareValues(const Geometry& geometry);
    // The values to copy, asked under the source's lock (the owner may replace them
    // while it holds it); the set source here.
    virtual const float* GetSource() const { return source; }
    // The pixel mappings of a geometry (slot 15).
    void SetGeometry(const Geometry& geometry);
    // The band position of a pixel column, and the pixel row of a display position.
    double ColumnToBand(double x) const { return (x - left) * xScale + xOffset; }
    double PositionToRow(double y) const { return bottom + (y - yOffset) * yScale; }
    // The pixel column of a band position (0..1 over the bands).
    double BandToColumn(double u) const { return xScale != 0.0 ? left + (u - xOffset) / xScale : left; }
    // Bar j of BarCount (1-based): its fractional band position and its value.
    double BarPosition(int32_t j) const { return 1023.0 * (j - 0.5) / BarCount; }
    float BarValue(int32_t j) const { return ColumnValue(values, BarPosition(j), decimationStep); }

    bool FollowsViewX = true;
    bool FollowsViewY = true;
    double Baseline = 0.0;
    float LineAlpha = 1.0f;
    int32_t LineWidth = 2;
    float AreaAlpha = 0.3f;
    int32_t OutlineInset = 4;
    int32_t BarCount = 0; // 0: a continuous curve
    int32_t GradientStart = 100;
    int32_t GradientEnd = 127;
    bool IntervalFill = false;
    bool AdjustColor = false;

protected:
    // The paint with the area and the bars taking their colours from the gradient when
    // one is given.
    void PaintLayer(const YGraphView& view, YDrawer& drawer, const YColorGradient* gradient);

private:
    void PaintCurve(const YRect& columns, YDrawer& drawer, YColor colour, const YColorGradient* gradient);
    void PaintBars(YDrawer& drawer, YColor colour, const YColorGradient* gradient);

    YPointArray upper, lower;
    const float* source = nullptr;
    YLock* sourceLock = nullptr;
    double left = 0.0, bottom = 0.0;
    double xScale = 1.0, xOffset = 0.0, yScale = 1.0, yOffset = 0.0;
};
