#include "hosts/vst2/YVST2MIDIQueue.h"

#include "core/YScopedLock.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// Words of a VstEvents block: the count, the reserved word, then one pointer per event.
constexpr size_t BlockHeaderWords = offsetof(VstEvents, events) / sizeof(VstIntPtr);
} // namespace

YVST2MIDIQueue::YVST2MIDIQueue(int32_t capacity)
    : capacity(std::max(capacity, 1)), queued(new VstMidiEvent[size_t(this->capacity)]()),
      taken(new VstMidiEvent[size_t(this->capacity)]()),
      block(new VstIntPtr[BlockHeaderWords + size_t(std::max(this->capacity, 2))]())
{
}

bool YVST2MIDIQueue::Add(const VstMidiEvent& event)
{
    YScopedLock held(lock);
    if (queuedCount >= capacity)
        return false;
    queued[size_t(queuedCount++)] = event;
    return true;
}

bool YVST2MIDIQueue::Take()
{
    if (!lock.Lock(false))
        return false;
    if (takenCount == 0)
    {
        std::swap(queued, taken);
        takenCount = queuedCount;
    }
    else
    {
        const int32_t moved = std::min(queuedCount, capacity - takenCount);
        std::copy_n(queued.get(), moved, taken.get() + takenCount);
        takenCount += moved;
    }
    queuedCount = 0;
    lock.Unlock();
    return true;
}

VstEvents* YVST2MIDIQueue::GetTakenBlock()
{
    auto* events = reinterpret_cast<VstEvents*>(block.get());
    events->numEvents = takenCount;
    events->reserved = 0;
    VstIntPtr* pointers = block.get() + BlockHeaderWords;
    for (int32_t i = 0; i < takenCount; ++i)
        pointers[i] = reinterpret_cast<VstIntPtr>(&taken[size_t(i)]);
    return events;
}

int32_t YVST2MIDIQueue::GetQueuedCount()
{
    YScopedLock held(lock);
    return queuedCount;
}
