#pragma once

#include "dsp/YSmallArray.h"

// One breakpoint of a transfer curve under construction, in decibels.
struct YCurveBreakpoint
{
    double Input = 0.0;     // the sort key
    double Below = -1.0;    // expansion factor of the segment that ends here; -1: none
    double Above = 1.0;     // ratio of the segment that starts here (input dB per output dB)
    double Smoothing = 0.0;
    double Range = 96.0;    // dB; 96 is unlimited
    double Output = 0.0;
};

// A growable list of breakpoints, sorted by input level.
class YPointList : public YSmallArray<YCurveBreakpoint, 0, YHeapKind::Aligned>
{
public:
    // Stable ascending sort by input; keys closer than 1e-10 keep their order. The scratch
    // takes at most 4 KB of stack, the buffer pool above that.
    void Sort();
};
