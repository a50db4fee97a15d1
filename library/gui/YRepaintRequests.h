#pragma once

#include "core/YLockFreeQueue.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YControl;

// A weak handle of a control for repaint requests: a plain value that any thread may keep
// and use, also after the control is gone (requests through it then do nothing). The
// default handle names no control.
struct YRepaintHandle
{
    uint32_t Slot = 0;
    uint32_t Generation = 0;

    bool IsNull() const { return Generation == 0; }
    bool operator==(const YRepaintHandle&) const = default;
};

// The repaint requests of controls, made from any thread and delivered on the GUI thread.
//
// Requests travel as weak handles, so that one racing its control's destruction can never
// reach freed memory: each control that asks for repaints owns a slot of this table. The
// slot's atomic word holds the slot's generation and a requested bit; a handle is the slot
// index with the generation it had when the control took it. Request sets the bit with one
// compare-and-exchange on a word of the handle's generation and, when it set it, pushes
// the slot index into a lock-free queue; it never locks, allocates or touches the control,
// and the bit coalesces any number of requests before a delivery into one. Release (the
// control's end) raises the generation, which voids the control's handles and its queued
// request. TakePending pops the indices, clears the bits and delivers the owners of the
// slots whose bit it cleared. A full queue refuses the push; the request then stays marked
// and the next TakePending scans every slot, so nothing is lost.
//
// Slots live in chunks that are made on the GUI thread and stay until the table goes, so
// that a handle's slot is always readable; Register, Release, Withdraw and TakePending
// belong to the GUI thread, Request to any thread.
class YRepaintRequests
{
public:
    static constexpr uint32_t ChunkSize = 1024;
    static constexpr uint32_t MaxChunks = 1024;

    explicit YRepaintRequests(uint32_t queueCapacity = 4096);
    ~YRepaintRequests();
    YRepaintRequests(const YRepaintRequests&) = delete;
    YRepaintRequests& operator=(const YRepaintRequests&) = delete;

    // The table of the process: made on first use and freed at the library's end, so that
    // handles stay usable on any thread while the library lives.
    static YRepaintRequests& Get();

    // A slot for the control, and its handle. Throws YException when every slot is taken.
    YRepaintHandle Register(YControl* control);
    // Ends the handle's slot: its handles and pending request are void from now on.
    void Release(YRepaintHandle handle);
    // Withdraws the handle's pending request, if any.
    void Withdraw(YRepaintHandle handle);
    // Marks the handle's control for repainting; false when the handle is void or the
    // control was marked already. Any thread; never blocks or allocates.
    bool Request(YRepaintHandle handle);
    // Whether the handle's control waits for its repaint.
    bool IsPending(YRepaintHandle handle) const;
    // The handle's control while it lives; null once it is gone (GUI thread).
    YControl* Resolve(YRepaintHandle handle) const;

    // Delivers each pending request of a live control once, oldest first, clearing it
    // before the call. Requests made meanwhile, also by the calls, wait for the next
    // delivery: a marker of this run pushed first ends it (a full queue ends it after as
    // many items as it holds). Markers of runs that a throwing call ended are skipped.
    template <typename Deliver>
    void TakePending(Deliver&& deliver)
    {
        const uint32_t marker = MarkerBit | (++runs & ~MarkerBit);
        const bool marked = queue.TryPush(marker);
        uint32_t index = 0;
        for (uint32_t taken = 0; (marked || taken < queue.GetCapacity()) && queue.TryPop(index); ++taken)
        {
            if (index == marker)
                break;
            if (index & MarkerBit)
                continue;
            if (YControl* owner = Clear(index))
                deliver(owner);
        }
        if (overflowed.exchange(false, std::memory_order_acq_rel))
            for (uint32_t scanned = 0; scanned < slotCount; ++scanned)
                if (YControl* owner = Clear(scanned))
                    deliver(owner);
    }

private:
    // Queue items with this bit are the end markers of delivery runs, not slot indices.
    static constexpr uint32_t MarkerBit = 0x80000000u;
    static_assert(uint64_t(ChunkSize) * MaxChunks <= MarkerBit, "slot indices stay below the marker bit");

    struct Slot
    {
        // generation << 1 | requested bit
        std::atomic<uint64_t> State{uint64_t(1) << 1};
        YControl* Owner = nullptr;
        uint32_t NextFree = 0;
    };

    Slot* Find(uint32_t index) const;
    // Clears the slot's requested bit; the owner when it was set, else null.
    YControl* Clear(uint32_t index);
    void AddChunk();

    std::unique_ptr<std::atomic<Slot*>[]> chunks;
    uint32_t slotCount = 0; // slots in the chunks made so far (GUI thread)
    uint32_t firstFree = UINT32_MAX;
    YLockFreeQueue<uint32_t> queue;
    std::atomic<bool> overflowed{false};
    uint32_t runs = 0; // delivery runs so far (GUI thread)
};
