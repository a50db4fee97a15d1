/*
 * Hands out slots to controls and turns repaint requests from any thread into slot indices in a
 * queue. Register takes a slot from a free list, Request marks its state word and queues the
 * index, and Clear takes the mark back during delivery. Release moves the word to the next
 * generation, so older handles fail the comparison. Slot memory stays in place until the
 * destructor, which lets Find run without a lock.
 */
#include "gui/YRepaintRequests.h"

#include "core/YException.h"
#include "platform/YLibraryObject.h"

namespace
{
constexpr uint64_t RequestedBit = 1;

uint64_t GenerationOf(uint64_t state)
{
    return state >> 1;
}

uint64_t StateOf(uint32_t generation)
{
    return uint64_t(generation) << 1;
}

// The generation after this one; 0 stays reserved for the null handle.
uint32_t NextGeneration(uint64_t state)
{
    // Generation 4294967295 plus one wraps to 0 in 32 bits and becomes 1, so a slot never matches
    // a null handle.
    const uint32_t next = uint32_t(GenerationOf(state)) + 1;
    return next == 0 ? 1 : next;
}
} // namespace

YRepaintRequests::YRepaintRequests(uint32_t queueCapacity)
    : chunks(new std::atomic<Slot*>[MaxChunks]), queue(queueCapacity)
{
    for (uint32_t i = 0; i < MaxChunks; ++i)
        chunks[i].store(nullptr, std::memory_order_relaxed);
}

YRepaintRequests::~YRepaintRequests()
{
    for (uint32_t i = 0; i < MaxChunks; ++i)
        delete[] chunks[i].load(std::memory_order_relaxed);
}

YRepaintRequests& YRepaintRequests::Get()
{
    // Made on first use, freed at the library's end.
    static constinit YLibraryObject<YRepaintRequests> table;
    return table.Get();
}

YRepaintRequests::Slot* YRepaintRequests::Find(uint32_t index) const
{
    if (index / ChunkSize >= MaxChunks)
        return nullptr;
    // Pairs with the release store in AddChunk: a thread that sees the chunk also sees its slots
    // initialised. Index 2500 is slot 452 of chunk 2.
    Slot* const chunk = chunks[index / ChunkSize].load(std::memory_order_acquire);
    return chunk ? &chunk[index % ChunkSize] : nullptr;
}

void YRepaintRequests::AddChunk()
{
    if (slotCount / ChunkSize >= MaxChunks)
        throw YException(YString("Too many controls ask for repaints."));
    Slot* const chunk = new Slot[ChunkSize];
    // The first chunk links 0 to 1 and so on up to 1023, which takes the old firstFree,
    // UINT32_MAX, as the end of the list.
    for (uint32_t i = 0; i < ChunkSize; ++i)
        chunk[i].NextFree = i + 1 < ChunkSize ? slotCount + i + 1 : firstFree;
    firstFree = slotCount;
    chunks[slotCount / ChunkSize].store(chunk, std::memory_order_release);
    slotCount += ChunkSize;
}

YRepaintHandle YRepaintRequests::Register(YControl* control)
{
    if (firstFree == UINT32_MAX)
        AddChunk();
    const uint32_t index = firstFree;
    Slot& slot = *Find(index);
    firstFree = slot.NextFree;
    slot.Owner = control;
    return YRepaintHandle{index, uint32_t(GenerationOf(slot.State.load(std::memory_order_relaxed)))};
}

void YRepaintRequests::Release(YRepaintHandle handle)
{
    Slot* const slot = Find(handle.Slot);
    if (!slot || handle.IsNull())
        return;
    const uint64_t state = slot->State.load(std::memory_order_relaxed);
    if (GenerationOf(state) != handle.Generation)
        return;
    // An exchange, not a store: a request may set the bit meanwhile, and it goes too.
    slot->State.exchange(StateOf(NextGeneration(state)), std::memory_order_acq_rel);
    slot->Owner = nullptr;
    slot->NextFree = firstFree;
    firstFree = handle.Slot;
}

void YRepaintRequests::Withdraw(YRepaintHandle handle)
{
    if (Slot* const slot = Find(handle.Slot))
    {
        // A null handle needs no test here: it expects the word 1, and no slot has generation 0.
        uint64_t requested = StateOf(handle.Generation) | RequestedBit;
        slot->State.compare_exchange_strong(requested, StateOf(handle.Generation), std::memory_order_acq_rel);
    }
}

bool YRepaintRequests::Request(YRepaintHandle handle)
{
    Slot* const slot = Find(handle.Slot);
    if (!slot || handle.IsNull())
        return false;
    uint64_t idle = StateOf(handle.Generation);
    // Fails when the generation has moved on or the bit is already set, so one mark pushes one
    // index.
    if (!slot->State.compare_exchange_strong(idle, idle | RequestedBit, std::memory_order_acq_rel))
        return false;
    if (!queue.TryPush(handle.Slot))
        overflowed.store(true, std::memory_order_release);
    return true;
}

bool YRepaintRequests::IsPending(YRepaintHandle handle) const
{
    const Slot* const slot = Find(handle.Slot);
    return slot && !handle.IsNull() &&
           slot->State.load(std::memory_order_acquire) == (StateOf(handle.Generation) | RequestedBit);
}

YControl* YRepaintRequests::Resolve(YRepaintHandle handle) const
{
    const Slot* const slot = Find(handle.Slot);
    if (!slot || handle.IsNull() || GenerationOf(slot->State.load(std::memory_order_acquire)) != handle.Generation)
        return nullptr;
    return slot->Owner;
}

YControl* YRepaintRequests::Clear(uint32_t index)
{
    Slot* const slot = Find(index);
    if (!slot)
        return nullptr;
    uint64_t state = slot->State.load(std::memory_order_acquire);
    // A failed exchange reloads state, so the loop ends once the bit is gone. An index queued
    // before a Release finds the bit unset and gives null, unless the slot's next owner has made a
    // request of its own.
    while (state & RequestedBit)
        if (slot->State.compare_exchange_weak(state, state & ~RequestedBit, std::memory_order_acq_rel))
            return slot->Owner;
    return nullptr;
}
