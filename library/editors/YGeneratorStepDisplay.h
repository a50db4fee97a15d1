#pragma once

#include "editors/YStepValueDisplay.h"
#include "graphics/YGeometry.h"

#include <vector>

// The step display of the step sequence editor: with a signal generator attached it
// paints the generator's rendered step waveform (one cycle reduced to one point per
// pixel column, filled down to the zero level and outlined); without one, the bars of
// its base. Editing is the base's.
class YGeneratorStepDisplay : public YStepValueDisplay
{
public:
    static constexpr int32_t CycleLength = 8192;

    YGeneratorStepDisplay();

    void Paint(const YGraphView& view, YDrawer& drawer) override;

    // The points of the last waveform paint (x, y in pixels), one per pixel column.
    const YPointArray& GetPoints() const { return points; }

private:
    std::vector<float> cycle;
    YPointArray points;
};
