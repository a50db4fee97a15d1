#pragma once

#include "core/YCriticalSection.h"
#include "dsp/YFrequencyArea.h"
#include "dsp/YGraphLayer.h"

#include <cstdint>
#include <memory>
#include <vector>

// The layer of named frequency areas over an equaliser graph and its display settings,
// guarded by its own lock while painted, saved or loaded. Areas are drawn as labelled
// bars in rows, counted from the bottom of the plot (or its top).
class YFrequencyAreaGraph : public YGraphLayer
{
public:
    // Saves or loads the "Item" elements and the display settings; takes the lock.
    void Store(struct YStoreContext& context);
    // Paints the enabled areas of some height in list order, each filled, outlined and
    // labelled with its name; takes the lock.
    void Paint(const YGraphView& view, YDrawer& drawer) override;

    std::vector<std::unique_ptr<YFrequencyArea>> Areas;
    YCriticalSection Lock;
    int32_t RowHeight = 20;
    bool FromTop = false;
    bool InvertRows = false;
    bool MaximizeRows = false;
    double Alpha = 0.5;
    double BorderAlpha = 1.0;
};
