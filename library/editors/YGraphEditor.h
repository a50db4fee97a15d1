#pragma once

#include "dsp/YGraphLayerOwner.h"
#include "dsp/YGraphMapping.h"
#include "editors/YGraphRange.h"
#include "graphics/YRect.h"

#include <cstdint>
#include <vector>

class YGraphLayer;

// The graph editor's data so far: its layers (not owned), the view it shows (its own
// record until an owner binds one, so the owner's stored settings and the editor share
// the same fields), the plot rectangle its layers paint into, and the grid lines of the
// last paint, to which positions snap. Drawing, zoomers and input come with the GUI.
class YGraphEditor : public YGraphLayerOwner
{
public:
    YGraphEditor() = default;
    YGraphEditor(const YGraphEditor&) = delete;
    YGraphEditor& operator=(const YGraphEditor&) = delete;

    // Appends the layer; the editor does not take ownership.
    void AddGraph(YGraphLayer* layer) override;
    int32_t GetLayerCount() const { return int32_t(layers.size()); }
    YGraphLayer* GetLayer(int32_t index) const { return layers.at(size_t(index)); }

    // The view now reads and writes the owner's record; null goes back to the editor's own.
    void BindRange(YGraphRange* range) { view = range ? range : &ownRange; }
    YGraphRange& GetView() { return *view; }
    const YGraphRange& GetView() const { return *view; }

    // The plot rectangle (pixels, inclusive) that the layout gives the layers.
    void SetPlotRect(const YRect& rect) { plot = rect; }
    const YRect& GetPlotRect() const { return plot; }
    // The plot with the view's fractions, as the layers' mappings read them.
    YGraphView GetGraphView() const;

    // The grid lines (view fractions) a paint drew; the next snap completes them with
    // both ends of the axis.
    void SetGridX(std::vector<double> lines);
    void SetGridY(std::vector<double> lines);
    // The nearest grid line of the last paint (on equal distance the upper one); x
    // unchanged while no line was recorded.
    double SnapToGridX(double x) { return Snap(gridX, gridXComplete, x); }
    double SnapToGridY(double y) { return Snap(gridY, gridYComplete, y); }

private:
    static double Snap(std::vector<double>& grid, bool& complete, double value);

    std::vector<YGraphLayer*> layers;
    YGraphRange ownRange;
    YGraphRange* view = &ownRange;
    YRect plot;
    std::vector<double> gridX, gridY;
    bool gridXComplete = false, gridYComplete = false;
};
