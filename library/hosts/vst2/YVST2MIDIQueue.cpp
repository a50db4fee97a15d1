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
    const int32_t count = queuedCount.load(std::memory_order_relaxed);
    if (count >= capacity)
        return false;
    queued[size_t(count)] = event;
    queuedCount.store(count + 1, std::memory_order_release);
    return true;
}

int32_t YVST2MIDIQueue::AddMIDIEvents(const VstEvents* events)
{
    if (!events || events->numEvents <= 0)
        return 0;
    YScopedLock held(lock);
    int32_t count = queuedCount.load(std::memory_order_relaxed);
    const int32_t before = count;
    // The host's list runs past the two entries the struct declares: read it as a pointer.
    const VstEvent* const* list = events->events;
    for (VstInt32 i = 0; i < events->numEvents && count < capacity; ++i)
    {
        const VstEvent* event = list[i];
        if (event && event->type == kVstMidiType && event->byteSize >= VstInt32(sizeof(VstMidiEvent)))
            std::memcpy(&queued[size_t(count++)], event, sizeof(VstMidiEvent));
    }
    queuedCount.store(count, std::memory_order_release);
    return count - before;
}

bool YVST2MIDIQueue::Take()
{
    if (queuedCount.load(std::memory_order_acquire) == 0 || !lock.Lock(false))
        return takenCount > 0;
    const int32_t count = queuedCount.load(std::memory_order_relaxed);
    if (takenCount == 0)
    {
        std::swap(queued, taken);
        takenCount = count;
    }
    else
    {
        const int32_t moved = std::min(count, capacity - takenCount);
        std::copy_n(queued.get(), moved, taken.get() + takenCount);
        takenCount += moved;
    }
    queuedCount.store(0, std::memory_order_release);
    lock.Unlock();
    return takenCount > 0;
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
