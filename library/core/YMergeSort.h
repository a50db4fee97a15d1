#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Runs of this many elements are put in order by insertion before the merging starts.
constexpr int32_t YMergeSortRunWidth = 8;

namespace YMergeSortDetail
{
// Stable insertion sort of each run of YMergeSortRunWidth elements in place. An element's
// place is found before anything moves, so a throwing comparison loses nothing.
template <typename T, typename Compare>
void SortShortRuns(T* items, int32_t count, Compare& compare)
{
    for (int32_t start = 0; start < count; start += YMergeSortRunWidth)
    {
        const int32_t end = YMergeSortRunWidth < count - start ? start + YMergeSortRunWidth : count;
        for (int32_t i = start + 1; i < end; ++i)
        {
            const T moving = items[i];
            int32_t j = i;
            while (j > start && compare(items[j - 1], moving) > 0)
                --j;
            std::memmove(items + j + 1, items + j, sizeof(T) * size_t(i - j));
            items[j] = moving;
        }
    }
}

// Merges the runs [left, middle) and [middle, end) into out; the right head goes first
// only when compare(left head, right head) > 0.
template <typename T, typename Compare>
void MergeRuns(const T* left, const T* middle, const T* end, T* out, Compare& compare)
{
    const T* right = middle;
    while (left != middle && right != end)
    {
        if (compare(*left, *right) > 0)
            *out++ = *right++;
        else
            *out++ = *left++;
    }
    std::memcpy(out, left, sizeof(T) * size_t(middle - left));
    out += middle - left;
    std::memcpy(out, right, sizeof(T) * size_t(end - right));
}
} // namespace YMergeSortDetail

// Stable bottom-up merge sort of count elements, with scratch room for count more.
// After the short runs are sorted by insertion, runs of twice their width, then four
// times, ... are merged back and forth between items and scratch; of two heads the right
// one is taken only when compare(left, right) > 0, so equal elements keep their order.
// The result ends in items.
//
// A throwing comparison leaves items holding every element once, in the order of the
// last finished pass: a pass only reads its source, so the source is always whole.
template <typename T, typename Compare>
void YMergeSort(T* items, T* scratch, int32_t count, Compare compare)
{
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved by copying their bytes");
    using namespace YMergeSortDetail;
    T* source = items;
    T* target = scratch;
    const auto endInItems = [&] {
        if (source != items)
            std::memcpy(items, source, sizeof(T) * size_t(count));
    };
    try
    {
        SortShortRuns(items, count, compare);
        for (int32_t width = YMergeSortRunWidth; width < count; width *= 2)
        {
            for (int32_t start = 0; start < count; start += 2 * width)
            {
                const int32_t middle = width < count - start ? start + width : count;
                const int32_t end = width < count - middle ? middle + width : count;
                MergeRuns(source + start, source + middle, source + end, target + start, compare);
            }
            T* const finished = target;
            target = source;
            source = finished;
        }
    }
    catch (...)
    {
        endInItems();
        throw;
    }
    endInItems();
}
