#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// The one sort of the preset window's folders and lists: a bottom-up merge sort of an
// array of pointers, ascending and stable (of two equal heads the left one goes first).
template <typename T, typename Less>
void MergeSortPointers(T** items, int32_t count, Less less)
{
    if (count < 2)
        return;
    std::vector<T*> scratch(static_cast<size_t>(count));
    T** from = items;
    T** to = scratch.data();
    for (int32_t width = 1; width < count; width *= 2)
    {
        for (int32_t left = 0; left < count; left += 2 * width)
        {
            const int32_t middle = std::min(left + width, count);
            const int32_t right = std::min(left + 2 * width, count);
            int32_t a = left;
            int32_t b = middle;
            int32_t out = left;
            while (a < middle && b < right)
                to[out++] = less(*from[b], *from[a]) ? from[b++] : from[a++];
            while (a < middle)
                to[out++] = from[a++];
            while (b < right)
                to[out++] = from[b++];
        }
        std::swap(from, to);
    }
    if (from != items)
        std::copy(from, from + count, items);
}
