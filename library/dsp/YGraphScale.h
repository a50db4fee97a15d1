#pragma once

#include "core/YString.h"

// The labels of a linear graph axis: its range, step and unit. Label layout comes with
// the graph editor.
class YGraphScale
{
public:
    YGraphScale(double minimum, double maximum, double step, const YString& unit)
        : Minimum(minimum), Maximum(maximum), Step(step), Unit(unit)
    {
    }

    double Minimum;
    double Maximum;
    double Step;
    YString Unit;
};
