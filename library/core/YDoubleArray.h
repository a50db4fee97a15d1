#pragma once

#include "core/YArray.h"

// An array of doubles in 32-byte aligned storage, for value lists that are sorted
// (grid lines, frequency lists).
class YDoubleArray : public YArray<double, 0, YHeapKind::Aligned>
{
public:
    // Values closer than this keep their input order when sorted.
    static constexpr double SortTolerance = 1e-10;

    // Sorts ascending in place with a stable merge sort in which values within
    // SortTolerance of each other count as equal. Below 25,600 values the scratch space
    // lives on the stack.
    void Sort();
};
