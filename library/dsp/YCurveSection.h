#pragma once

#include <cstdint>

// One knee of a transfer curve: a threshold with a ratio applied above it (compressor) or
// below it (expander) over a range.
struct YCurveSection
{
    double Level = 1.0;      // linear threshold
    double Ratio = 1.0;      // 20 is infinite
    double Smoothing = 0.0;  // copied into the curve's points
    double Range = 96.0;     // dB; 96 is unlimited
    bool RatioAbove = true;  // compressor; clear: expander
};

// A gate below a threshold, opening over its range up to the curve.
struct YCurveGate
{
    double Level = 0.0;      // linear threshold
    double Smoothing = 0.0;
    double Range = 0.0;      // dB of input over which the gate opens
    double FloorLevel = 0.0; // linear output of the closed gate (1e-40 at least)
};
