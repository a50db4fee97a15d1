#pragma once

#include "dsp/YEqualizerBand.h"
#include "dsp/YGraphLayer.h"

#include <atomic>
#include <cstdint>

class YLock;

// The band editor layer of an equaliser: it owns the bands and knows the ranges of their
// points (x = log10 of the frequency in Hz, y = gain in dB). Dragging and drawing come
// with the graph editor.
class YBandGraph : public YGraphLayer
{
public:
    // Limits every band's point to the ranges.
    void ClampBands();

    YEqualizerBandList Bands;
    double MinX = 1.3010299956639813;
    double MaxX = 4.301029995663981;
    double MinY = -24.0;
    double MaxY = 24.0;
    YLock* Lock = nullptr;
    std::atomic<int32_t>* activeBandTarget = nullptr;
    std::atomic<bool>* soloTarget = nullptr;
};
