#pragma once

#include "core/YCriticalSection.h"
#include "platform/YAAXInterfaces.h"

#include <cstdint>
#include <memory>

// The MIDI packets a plug-in generates, waiting to be posted to the host's output node.
// The storage is made with the queue (off the audio thread) and kept; a full queue drops
// the newest packet. Adding waits for the lock (held only for one copy); posting only
// tries it, so the audio thread never waits: while it is busy the packets stay queued.
class YAAXMIDIOutputQueue
{
public:
    explicit YAAXMIDIOutputQueue(int32_t capacity);

    int32_t GetCapacity() const { return capacity; }
    int32_t GetCount() const;
    // False when full.
    bool Add(int32_t offset, const uint8_t* bytes);
    // Posts every queued packet in order and empties the queue; false when the lock was busy.
    bool PostTo(AAX_IMIDINode& node);
    // Empties the queue without posting; false when the lock was busy.
    bool Discard();

private:
    mutable YCriticalSection lock;
    int32_t capacity;
    int32_t count = 0;
    std::unique_ptr<AAX_CMidiPacket[]> packets;
};
