/*
 * Stores points inside the object up to 32 and in an aligned heap block above that. SetCount makes
 * each change of storage, including the release at destruction; Add calls it when the room is
 * full.
 */
#include "graphics/YInlineArray32.h"

#include <algorithm>
#include <new>

namespace
{
constexpr std::align_val_t HeapAlignment{32};

YPoint* AllocatePoints(int32_t n)
{
    return static_cast<YPoint*>(::operator new(sizeof(YPoint) * size_t(n), HeapAlignment));
}

void FreePoints(YPoint* points)
{
    ::operator delete(points, HeapAlignment);
}
} // namespace

void YInlineArray32::SetCount(int32_t n)
{
    const bool onHeap = data && data != inlinePoints;
    // Callers can write count directly, so the copy is also bounded by the old capacity and the
    // new room.
    const int32_t kept = std::min({count, capacity, std::max(n, 0)});
    if (n <= 0)
    {
        if (onHeap)
            FreePoints(data);
        data = nullptr;
        capacity = 0;
        count = 0;
        return;
    }
    if (n <= InlineCapacity)
    {
        if (onHeap)
        {
            std::copy_n(data, kept, inlinePoints);
            FreePoints(data);
        }
        data = inlinePoints;
    }
    else
    {
        YPoint* block = AllocatePoints(n);
        if (data)
            std::copy_n(data, kept, block);
        if (onHeap)
            FreePoints(data);
        data = block;
    }
    capacity = n;
    count = std::min(count, n);
}

void YInlineArray32::Add(YPoint point)
{
    // An empty list gets room for 32 at once; the 33rd point asks for 64, the 65th for 128, so
    // repeated adds seldom copy.
    if (count >= capacity)
        SetCount(count + 1 > InlineCapacity ? std::max(count * 2, count + 1) : InlineCapacity);
    data[count++] = point;
}
