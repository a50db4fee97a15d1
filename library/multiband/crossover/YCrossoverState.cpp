/*
 * Holds one channel's filter history in a flat slot array laid out for a band count, plus a buffer
 * that only grows. Slot positions depend on that count, so SetBandCount must precede GetSlot.
 */
#include "multiband/crossover/YCrossoverState.h"

#include <algorithm>
#include <bit>

void YCrossoverState::SetBandCount(int32_t m)
{
    if (m == layoutBandCount)
        return;
    layoutBandCount = std::max(m, 0);
    // Four rows of M slots for each of M bands: 36 for three bands, 144 for six.
    const int32_t count = 4 * layoutBandCount * layoutBandCount;
    slots.Free();
    slots.SetCapacity(decltype(slots)::CapacityFor(count));
    for (int32_t i = 0; i < count; ++i)
        slots.Add(Slot{});
}

void YCrossoverState::ZeroStates()
{
    for (Slot& slot : slots)
        slot = Slot{};
}

void YCrossoverState::Clear()
{
    slots.Free();
    layoutBandCount = 0;
}

void YCrossoverState::Reserve(int32_t maxCount)
{
    // Rounds up to a power of two, so a request for 480 samples gives 512; smaller requests change
    // nothing. Growing may move the buffer and invalidate earlier pointers.
    if (maxCount > chainBuffer.GetCount())
        chainBuffer.Resize(int32_t(std::bit_ceil(uint32_t(maxCount))));
}

float* YCrossoverState::GetChainBuffer(int32_t count)
{
    Reserve(count);
    return chainBuffer.GetData();
}
