#pragma once

#include "simd/waveshaper/YWaveshaperKernel.h"

#include <cstdint>

// The saturation shaper. Its leading fields are the parameter block the waveshaper kernels
// read (YWaveShaperParameters), so a kernel gets the shaper itself as its block.
class YWaveShaper : public YWaveShaperParameters
{
public:
    // Fills Threshold, Level and the coefficients for ShapeType, Antialiased and Normalized
    // as they are stored, and the threshold T. With a threshold above 1e-8 the curve is
    // linear below T and squeezed into T to 1: r = 1/(1 - T) (1 from T = 0.9999999999 on)
    // scales the curve's input, 1 - T its value, and min(r, 100000) the fold of the
    // threshold-and-fold kernels. Level is the curve at 1 - T; normalised, the output gain
    // 1/(T + Level) brings an input of magnitude 1 to 1 (times the curve scale for the
    // anti-aliased kernel, whose antiderivative belongs to the unscaled curve). A type
    // outside 0 to 8 gets gain, saturation level and Level 1.
    void FillCoefficients(double threshold);
};
