#pragma once

#include "dsp/YGraphLayer.h"
#include "dsp/YWaveShaper.h"
#include "graphics/YGeometry.h"

#include <cstdint>

class YSaturatorModule;

// The graph layer that shows a saturator's static transfer curve: the module's shape
// and threshold through a waveshaper of its own, without mix, even harmonics or
// anti-aliasing, one point per pixel column (input on x, output on y, both 0 .. 1),
// filled down to the fill base and drawn as a line.
class YShaperCurveLayer : public YGraphLayer
{
public:
    void SetModule(YSaturatorModule* shown) { module = shown; }
    // The curve's points for the pixel columns left .. right - 1 through the mapping of the
    // last UpdateMapping: the shaped value of each column's input, clamped to 0 .. 1, in
    // pixels. Empty without a module.
    const YPointArray& ComputeCurve(int32_t left, int32_t right);
    // Within the plot and the drawer's clip (which it puts back): the fill under the curve
    // and the line, each while its alpha is above 1e-10.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

    double LineAlpha = 1.0;
    int32_t LineWidth = 2;
    double FillAlpha = 0.3;
    double FillBase = 0.0;

private:
    YSaturatorModule* module = nullptr;
    YWaveShaper shaper;
    WaveshaperHistory history;
    YPointArray points;
};
