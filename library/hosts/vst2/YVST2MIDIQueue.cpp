#include "hosts/vst2/YVST2MIDIQueue.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace
{
// Words of a VstEvents block: the count, the reserved word, then one pointer per event.
constexpr size_t BlockHeaderWords = offsetof(VstEvents, events) / sizeof(VstIntPtr);
} // namespace

YVST2MIDIQueue::YVST2MIDIQueue(int32_t capacity)
    : capacity(std::max(capacity, 1)), mask(std::bit_ceil(uint32_t(this->capacity)) - 1),
      ring(new VstMidiEvent[size_t(mask) + 1]()),
      block(new VstIntPtr[BlockHeaderWords + size_t(std::max(this->capacity, 2))]())
{
}

uint32_t YVST2MIDIQueue::GetRoomEnd() const
{
    return start.load(std::memory_order_acquire) + uint32_t(capacity);
}

bool YVST2MIDIQueue::Add(const VstMidiEvent& event)
{
    lock.Lock();
    const uint32_t position = end.load(std::memory_order_relaxed);
    const bool room = position != GetRoomEnd();
    if (room)
    {
        ring[position & mask] = event;
        end.store(position + 1, std::memory_order_release);
    }
    lock.Unlock();
    return room;
}

int32_t YVST2MIDIQueue::AddMIDIEvents(const VstEvents* events)
{
    // The count is read once: the copies below cannot change what the loop bounds by.
    const VstInt32 count = events ? events->numEvents : 0;
    if (count <= 0)
        return 0;
    lock.Lock();
    const uint32_t before = end.load(std::memory_order_relaxed);
    const uint32_t roomEnd = GetRoomEnd();
    uint32_t position = before;
    // The host's list runs past the two entries the struct declares: read it as a pointer.
    const VstEvent* const* list = events->events;
    for (VstInt32 i = 0; i < count && position != roomEnd; ++i)
    {
        const VstEvent* event = list[i];
        if (event && event->type == kVstMidiType && event->byteSize >= VstInt32(sizeof(VstMidiEvent)))
            std::memcpy(&ring[position++ & mask], event, sizeof(VstMidiEvent));
    }
    end.store(position, std::memory_order_release);
    lock.Unlock();
    return int32_t(position - before);
}

void YVST2MIDIQueue::ReleaseTaken()
{
    // Release: the adders that see the new start find the taken records read.
    start.store(start.load(std::memory_order_relaxed) + uint32_t(takenCount), std::memory_order_release);
    takenCount = 0;
}

VstEvents* YVST2MIDIQueue::GetTakenBlock()
{
    auto* events = reinterpret_cast<VstEvents*>(block.get());
    events->numEvents = takenCount;
    events->reserved = 0;
    VstIntPtr* pointers = block.get() + BlockHeaderWords;
    for (int32_t i = 0; i < takenCount; ++i)
        pointers[i] = reinterpret_cast<VstIntPtr>(&GetTaken(i));
    return events;
}
