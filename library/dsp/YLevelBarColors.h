#pragma once

#include <cstdint>

// A value that a level bar reads: its own, or an outside double linked in. Changed
// tells the bar's meter to read it again.
class YLinkedValue
{
public:
    double Get() const { return link ? *link : own; }
    // Writes the value and marks it changed.
    void Set(double value)
    {
        (link ? *link : own) = value;
        Changed = true;
    }
    // The same, but only when the value differs.
    void Update(double value)
    {
        if (Get() != value)
            Set(value);
    }
    // Null: back to the own value.
    void Link(double* value) { link = value; }

    bool Changed = true;

private:
    double own = 0.0;
    double* link = nullptr;
};

// The colouring of one stretch of a level bar, from Low to High: two zones split at a
// threshold. The bar meter paints it.
struct YLevelBarColors
{
    YLinkedValue Low, High;
    double Threshold = 0.5;
};

// The same with three zones split at two thresholds.
struct YLevelBarColors3
{
    YLinkedValue Low, High;
    double Threshold1 = 1.0 / 3.0;
    double Threshold2 = 2.0 / 3.0;
};
