#include "dsp/YMovingMaximum.h"

#include "platform/YVector.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float LowestValue = -3.4e38f;
}

void YMovingMaximum::SetLength(int32_t newLength, bool force)
{
    newLength = std::max(newLength, 1);
    if (newLength == length && !force)
        return;
    writeIndex = 0;
    if (newLength == 1)
    {
        ring.Free();
        queue.Free();
        length = 1;
    }
    else
    {
        if (newLength != length || ring.GetCount() != newLength)
        {
            ring.Resize(newLength);
            queue.Resize(newLength);
            length = newLength;
        }
        YVector::Zero(ring.GetData(), length);
        queue[0] = 0;
    }
    queueHead = 0;
    queueCount = 1;
    lastValue = LowestValue;
}

void YMovingMaximum::Free()
{
    queue.Free();
    ring.Free();
    length = 0;
    writeIndex = 0;
    queueCount = 0;
    queueHead = 0;
    lastValue = -1.0f;
}
