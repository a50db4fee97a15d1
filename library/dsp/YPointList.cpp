/*
 * Sorts bottom up by merging: runs of 1, 2, 4 and so on merge pairwise from one buffer into the
 * other, and the two swap roles after each pass.
 */
#include "dsp/YPointList.h"

#include "dsp/YScratchArray.h"

#include <algorithm>

namespace
{
constexpr int StackRecords = 4096 / sizeof(YCurveBreakpoint);
}

void YPointList::Sort()
{
    const int32_t count = GetCount();
    if (count < 2)
        return;
    YScratchArray<YCurveBreakpoint, StackRecords> scratch(count);
    YCurveBreakpoint* from = GetData();
    YCurveBreakpoint* to = scratch.GetData();
    for (int32_t width = 1; width < count; width *= 2)
    {
        for (int32_t start = 0; start < count; start += 2 * width)
        {
            const int32_t middle = std::min(start + width, count), end = std::min(start + 2 * width, count);
            int32_t left = start, right = middle, out = start;
            while (left < middle || right < end)
            {
                // The left run holds the earlier points, so taking it within the tolerance keeps
                // near-equal keys in order.
                const bool takeLeft =
                    left < middle && (right >= end || from[left].Input <= from[right].Input + 1e-10);
                to[out++] = takeLeft ? from[left++] : from[right++];
            }
        }
        std::swap(from, to);
    }
    // An odd number of passes ends in the scratch: 5 points take widths 1, 2 and 4, three passes.
    if (from != GetData())
        std::copy(from, from + count, GetData());
}
