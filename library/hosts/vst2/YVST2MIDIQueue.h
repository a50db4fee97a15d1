#pragma once

#include "core/YCriticalSection.h"
#include "platform/YVST2Interfaces.h"

#include <atomic>
#include <cstdint>
#include <memory>

// MIDI event records on their way between a host and the audio thread: added one by one
// (from any thread), taken out as a batch by the audio thread. All storage, including
// the VstEvents block that hands a batch to the host, is made with the queue, so the
// audio thread never allocates; a full queue drops the newest record.
class YVST2MIDIQueue
{
public:
    explicit YVST2MIDIQueue(int32_t capacity);

    int32_t GetCapacity() const { return capacity; }
    // Appends a copy under the lock (held only for the copy); false when full.
    bool Add(const VstMidiEvent& event);
    // Appends the MIDI records of a host's block under one lock. Host data is outside
    // input: a null block or record, a count below 1, another type and a byte size
    // below a MIDI record's are skipped. Returns the number of records kept.
    int32_t AddMIDIEvents(const VstEvents* events);
    // Moves the queued records behind any taken before and not yet released (a swap of
    // the storage when there are none); true when there are taken records. Only tries
    // the lock, and not even that while nothing is queued: while another thread holds it
    // the records stay queued.
    bool Take();
    int32_t GetTakenCount() const { return takenCount; }
    const VstMidiEvent& GetTaken(int32_t index) const { return taken[size_t(index)]; }
    // The taken records as one block for the host, valid until the next Take.
    VstEvents* GetTakenBlock();
    void ReleaseTaken() { takenCount = 0; }
    // Records waiting for Take (under the lock).
    int32_t GetQueuedCount() const { return queuedCount.load(std::memory_order_acquire); }

private:
    YCriticalSection lock;
    int32_t capacity;
    std::unique_ptr<VstMidiEvent[]> queued;
    std::unique_ptr<VstMidiEvent[]> taken;
    std::atomic<int32_t> queuedCount{0};
    int32_t takenCount = 0;
    std::unique_ptr<VstIntPtr[]> block; // a VstEvents with room for capacity pointers
};
