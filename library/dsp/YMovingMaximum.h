#pragma once

#include "dsp/YSmallArray.h"

#include <cstdint>
#include <type_traits>

// The maximum over the last length values (the detector's peak-hold window): a ring of the
// values and a queue of ring indices whose values decrease from the front, so that each
// update costs amortised constant time. A window of one value (the default, and every
// detector without a true hold) is the value itself and keeps no heap blocks.
class YMovingMaximum
{
public:
    using IsTriviallyRelocatable = std::true_type; // heap rings and plain fields
    YMovingMaximum() { SetLength(1, true); }

    // The window (1 at least). A new length, or force, restarts: ring zeroed, the queue
    // holding ring index 0, the last value at the lowest float.
    void SetLength(int32_t length, bool force);
    // Releases ring and queue; the window must be set again before use.
    void Free();

    int32_t GetLength() const { return length; }
    float GetLastValue() const { return lastValue; }
    int32_t GetQueueCount() const { return queueCount; }
    int32_t GetQueueFront() const { return length == 1 ? 0 : queue[queueHead]; }

    // Admits one value and gives the maximum of the last length values.
    float Admit(float value)
    {
        if (length == 1)
        {
            lastValue = value;
            return value;
        }
        const int32_t modulus = length;
        if (queueCount > 0 && queue[queueHead] == writeIndex)
        {
            if (++queueHead >= modulus)
                queueHead = 0;
            --queueCount;
        }
        while (queueCount > 0 && ring[queue[BackSlot()]] <= value)
            --queueCount;
        ring[writeIndex] = value;
        ++queueCount;
        queue[BackSlot()] = writeIndex;
        if (++writeIndex >= modulus)
            writeIndex = 0;
        lastValue = value;
        return ring[queue[queueHead]];
    }

private:
    int32_t BackSlot() const
    {
        const int32_t slot = queueHead + queueCount - 1;
        return slot >= length ? slot - length : slot;
    }

    int32_t length = 0;
    int32_t writeIndex = 0;
    YSmallArray<float, 0, YHeapKind::Aligned> ring;
    float lastValue = 0.0f;
    int32_t queueCount = 0;
    int32_t queueHead = 0;
    YSmallArray<int32_t, 0, YHeapKind::Aligned> queue;
};
