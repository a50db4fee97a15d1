#include "dsp/YGraphScale.h"

namespace
{
constexpr double Epsilon = 1e-10;
constexpr int32_t LinearScanLimit = 7;
} // namespace

int32_t YGraphScale::InsertLabel(YPointerArray<YScaleLabel>& labels, YScaleLabel* label)
{
    const double x = label->Position;
    const int32_t count = labels.GetCount();
    if (count <= LinearScanLimit)
    {
        int32_t index = 0;
        while (index < count && labels[index]->Position < x - Epsilon)
            ++index;
        return labels.InsertAt(index, label);
    }
    if (labels[count - 1]->Position <= x + Epsilon)
        return labels.InsertAt(count, label);
    if (labels[0]->Position >= x - Epsilon)
        return labels.InsertAt(0, label);
    // Here the first label lies below x and the last above it.
    int32_t lower = 0, upper = count - 1;
    while (upper - lower > 1)
    {
        const int32_t middle = lower + (upper - lower) / 2;
        const double value = labels[middle]->Position;
        if (value > x - Epsilon && value < x + Epsilon)
            return labels.InsertAt(middle, label);
        if (value > x)
            upper = middle;
        else
            lower = middle;
    }
    return labels.InsertAt(upper, label);
}
