#pragma once

#include "core/YEvent.h"
#include "dsp/YGraphLayer.h"

#include <cstdint>

class YPositionGraph;

struct YPositionGraphEventArgs : YEventArgs
{
    YPositionGraph* Layer = nullptr;
};

// A graph layer that draws one vertical position mark across the plot, with lines that
// fade out beside it. The position is in the editor's normalised x units (0..1 over the
// whole axis); a mark outside the visible part is not drawn. A subscriber of
// OnBeforePaint may move the mark before each paint.
class YPositionGraph : public YGraphLayer
{
public:
    YPositionGraph() = default;

    // The mark's position: the outside value when one is bound, else the own one.
    double GetPosition() const { return valuePointer ? *valuePointer : value; }
    void Paint(const YGraphView& view, YDrawer& drawer) override;

    double value = 0.0;
    const double* valuePointer = nullptr;
    // Lines on each side of the mark, the mark itself included: n gives n - 1 fading lines.
    int32_t fadeLeft = 0, fadeRight = 0;
    // 1 shows the mark, 0 hides it.
    int32_t markCount = 0;
    bool roundToPixels = false; // whole-pixel lines, else lines at fractional positions
    bool thickLine = false;     // the drawer's line width metric, else 1
    YEvent<YPositionGraphEventArgs> OnBeforePaint;
};
