#include "hosts/aax/YAAXMIDIOutputQueue.h"

#include "core/YScopedLock.h"
#include "core/YTryLock.h"

#include <algorithm>
#include <cstring>

YAAXMIDIOutputQueue::YAAXMIDIOutputQueue(int32_t capacity)
    : capacity(std::max(capacity, 1)), packets(new AAX_CMidiPacket[size_t(this->capacity)]())
{
}

int32_t YAAXMIDIOutputQueue::GetCount() const
{
    YScopedLock held(lock);
    return count;
}

bool YAAXMIDIOutputQueue::Add(int32_t offset, const uint8_t* bytes)
{
    if (!bytes)
        return false;
    YScopedLock held(lock);
    if (count >= capacity)
        return false;
    AAX_CMidiPacket& packet = packets[size_t(count++)];
    packet.mTimestamp = uint32_t(std::max(offset, 0));
    packet.mLength = 4;
    std::memcpy(packet.mData, bytes, 4);
    packet.mIsImmediate = false;
    return true;
}

bool YAAXMIDIOutputQueue::PostTo(AAX_IMIDINode& node)
{
    YTryLock held(&lock);
    if (!held.IsHeld())
        return false;
    for (int32_t i = 0; i < count; ++i)
        node.PostMIDIPacket(&packets[size_t(i)]);
    count = 0;
    return true;
}

bool YAAXMIDIOutputQueue::Discard()
{
    YTryLock held(&lock);
    if (!held.IsHeld())
        return false;
    count = 0;
    return true;
}
