#pragma once

#include "core/YCriticalSection.h"
#include "platform/YVST2Interfaces.h"

#include <atomic>
#include <cstdint>
#include <memory>

// MIDI event records on their way between a host and the audio thread: added one by one
// (from any thread), taken out as a batch by the audio thread. The records wait in a ring:
// adders take the lock among themselves and publish each batch by the ring's end, and the
// one taking thread (the block's) reads up to that end and frees what it took by the ring's
// start, without a lock. All storage, including the VstEvents block that hands a batch to
// the host, is made with the queue, so the audio thread never allocates; a full queue (its
// taken records not yet released count) drops the newest record.
class YVST2MIDIQueue
{
public:
    explicit YVST2MIDIQueue(int32_t capacity);

    int32_t GetCapacity() const { return capacity; }
    // Appends a copy under the lock (held only for the copy, nothing in it throws); false
    // when full.
    bool Add(const VstMidiEvent& event);
    // Appends the MIDI records of a host's block under one lock. Host data is outside
    // input: a null block or record, a count below 1, another type and a byte size
    // below a MIDI record's are skipped. Returns the number of records kept.
    int32_t AddMIDIEvents(const VstEvents* events);
    // The taking thread: every record queued so far joins those taken before and not yet
    // released; true when there are taken records. Takes no lock and never waits (inline:
    // the audio thread asks every block, mostly of an empty queue).
    bool Take()
    {
        takenCount = int32_t(end.load(std::memory_order_acquire) - start.load(std::memory_order_relaxed));
        return takenCount > 0;
    }
    int32_t GetTakenCount() const { return takenCount; }
    const VstMidiEvent& GetTaken(int32_t index) const
    {
        return ring[(start.load(std::memory_order_relaxed) + uint32_t(index)) & mask];
    }
    // The taken records as one block for the host. A record stays where it is until the
    // ring has taken a whole capacity of newer ones.
    VstEvents* GetTakenBlock();
    // The taking thread: the taken records leave the ring.
    void ReleaseTaken();
    // Records waiting for Take (the taking thread, or while it takes none).
    int32_t GetQueuedCount() const
    {
        return int32_t(end.load(std::memory_order_acquire) - start.load(std::memory_order_acquire)) - takenCount;
    }

private:
    // The position an adder may not reach: a whole capacity past the ring's start.
    uint32_t GetRoomEnd() const;

    YCriticalSection lock;
    int32_t capacity;
    uint32_t mask; // the ring's length (a power of two, at least capacity) less one
    std::unique_ptr<VstMidiEvent[]> ring;
    // Positions count records since the queue was made (wrapping): [start, end) is in the
    // ring, the first takenCount of them taken. Adders write end, the taking thread start.
    std::atomic<uint32_t> end{0};
    std::atomic<uint32_t> start{0};
    int32_t takenCount = 0;
    std::unique_ptr<VstIntPtr[]> block; // a VstEvents with room for capacity pointers
};
