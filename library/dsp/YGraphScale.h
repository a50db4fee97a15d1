#pragma once

#include "core/YPointerArray.h"
#include "core/YString.h"

#include <cstdint>

// One label of a graph axis: its text and its place on the full axis (0 its start, 1 its
// end), by which the labels of an axis are kept in order.
struct YScaleLabel
{
    double Position = 0.0;
    YString Text;
};

// The labels of a linear graph axis: its range, step and unit. Label layout comes with
// the graph editor.
class YGraphScale
{
public:
    // Inserts the label into labels, kept in ascending order of position, and returns the
    // index used. Positions closer than 1e-10 count as equal: the new label goes before
    // the equal label it meets, or after the last label when that one is equal. Up to 7
    // labels are scanned from the front; longer arrays are bisected.
    static int32_t InsertLabel(YPointerArray<YScaleLabel>& labels, YScaleLabel* label);

    YGraphScale(double minimum, double maximum, double step, const YString& unit)
        : Minimum(minimum), Maximum(maximum), Step(step), Unit(unit)
    {
    }

    double Minimum;
    double Maximum;
    double Step;
    YString Unit;
};
