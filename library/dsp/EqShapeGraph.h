#pragma once

#include "dsp/YGraphLayer.h"

#include <cstdint>

class YBandEqualizer;
class YEqualizerBand;

// The layer that draws an equaliser's response, or one band's (Band set). Drawing comes
// with the graph editor.
class EqShapeGraph : public YGraphLayer
{
public:
    YBandEqualizer* Equalizer = nullptr;
    YEqualizerBand* Band = nullptr;
    int32_t Mode = 0;
};
