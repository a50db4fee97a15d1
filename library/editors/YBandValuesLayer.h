#pragma once

#include "dsp/YGraphLayer.h"

#include <cstdint>

class YLock;

// A graph layer over 1024 band values spread evenly across its horizontal range: the
// layer's own copy of the values and how many neighbours a pixel column combines.
class YBandValuesLayer : public YGraphLayer
{
public:
    static constexpr int32_t BandCount = 1024;

    YBandValuesLayer();

    // The decimation step for a horizontal view range over a pixel width: -1 to
    // interpolate (fewer bands than pixels), 0 for the larger of two neighbours, else
    // half the bands per pixel, the window of the maximum.
    static int32_t ComputeDecimationStep(double viewMin, double viewMax, int32_t left, int32_t right);
    // The column value at the fractional band position p by a decimation step.
    static float ColumnValue(const float* values, double p, int32_t step);

    // Draws nothing: takes the decimation step of the graph's horizontal view over the
    // plot's width, for the drawing of derived layers.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

    const float* GetValues() const { return values; }
    int32_t GetDecimationStep() const { return decimationStep; }
    void SetDecimationStep(int32_t step) { decimationStep = step; }

protected:
    float values[BandCount];
    int32_t decimationStep = 0;
};
