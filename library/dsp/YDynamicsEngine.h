#pragma once

#include "dsp/YCurveSection.h"

#include <cstdint>

class YEnvelope;

// The gain computer of the dynamics modules.
class YDynamicsEngine
{
public:
    // Adds to the curve the points of a transfer curve (linear input level to linear
    // output level) made of the sections and the optional gate, from the -140 dB floor up
    // to topDb, with a point at +64 dB on the last slope when asked. Returns the lowest
    // section level, or 1.7e308 without sections.
    static double BuildShapeTables(const YCurveSection* sections, int32_t count, const YCurveGate* gate,
                                   YEnvelope& curve, double topDb, bool extrapolate);
};
