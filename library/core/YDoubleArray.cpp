#include "core/YDoubleArray.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
// Below this count the merge scratch lives on the stack (2 KB); larger sorts take it
// from the heap, since a host's threads may have small stacks.
constexpr int32_t StackScratchLimit = 256;

// Merges source[from, middle) and source[middle, to) into target. The right value is
// taken only when the left one exceeds it by more than the tolerance, so near-equal
// values keep their order.
void MergeRuns(const double* source, double* target, int32_t from, int32_t middle, int32_t to)
{
    int32_t left = from;
    int32_t right = middle;
    for (int32_t out = from; out < to; ++out)
    {
        const bool takeRight =
            left >= middle || (right < to && source[left] - source[right] > YDoubleArray::SortTolerance);
        target[out] = takeRight ? source[right++] : source[left++];
    }
}

// Bottom-up merge passes of widths 1, 2, 4, ... between values and scratch; the result
// ends in values.
void MergeSort(double* values, double* scratch, int32_t count)
{
    double* source = values;
    double* target = scratch;
    for (int32_t width = 1; width < count; width *= 2)
    {
        for (int32_t from = 0; from < count; from += 2 * width)
        {
            const int32_t middle = from + width < count ? from + width : count;
            const int32_t to = middle + width < count ? middle + width : count;
            MergeRuns(source, target, from, middle, to);
        }
        std::swap(source, target);
    }
    if (source != values)
        std::copy(source, source + count, values);
}

// Kept out of line so that only sorts that use it pay for the stack frame.
[[gnu::noinline]] void MergeSortWithStackScratch(double* values, int32_t count)
{
    double scratch[StackScratchLimit];
    MergeSort(values, scratch, count);
}
}

void YDoubleArray::Sort()
{
    const int32_t count = GetCount();
    if (count < 2)
        return;
    if (count < StackScratchLimit)
    {
        MergeSortWithStackScratch(GetData(), count);
        return;
    }
    std::unique_ptr<double[]> scratch(new double[count]);
    MergeSort(GetData(), scratch.get(), count);
}
