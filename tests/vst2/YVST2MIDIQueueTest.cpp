#include "hosts/vst2/YVST2MIDIQueue.h"
#include "support/AllocationCounter.h"
#include "support/LockWaitCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
VstMidiEvent Record(int32_t number)
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = number;
    return event;
}
} // namespace

// The ring's positions wrap many times over a capacity that is not a power of two: every
// record comes out once, in order, and the room counts the taken records until released.
TEST(YVST2MIDIQueue, RecordsComeOutInOrderAcrossTheRingsWrap)
{
    YVST2MIDIQueue queue(3);
    int32_t added = 0, taken = 0;
    for (int32_t round = 0; round < 40; ++round)
    {
        const int32_t batch = round % 4;
        for (int32_t i = 0; i < batch; ++i)
            if (queue.Add(Record(added)))
                ++added;
        EXPECT_LE(queue.GetQueuedCount(), 3);
        if (!queue.Take())
            continue;
        // Taken and not yet released: no room beyond the capacity.
        const int32_t count = queue.GetTakenCount();
        EXPECT_EQ(queue.Add(Record(-1)), count < 3);
        ASSERT_TRUE(queue.Take());
        VstEvents* block = queue.GetTakenBlock();
        ASSERT_EQ(block->numEvents, queue.GetTakenCount());
        VstEvent* const* list = block->events; // runs past the two entries the struct declares
        for (int32_t i = 0; i < block->numEvents; ++i)
        {
            const int32_t number = reinterpret_cast<VstMidiEvent*>(list[i])->deltaFrames;
            if (number < 0)
                continue; // the probe record
            EXPECT_EQ(number, taken);
            ++taken;
        }
        queue.ReleaseTaken();
        EXPECT_EQ(queue.GetQueuedCount(), 0);
    }
    EXPECT_EQ(taken, added);
    EXPECT_GT(added, 20);
}

// One thread adds while the block's thread takes: nothing is lost or repeated, and the
// order holds (the records also pass the sanitizers' race checks). The taking thread,
// the audio thread's part, never waits for the adder's lock and allocates nothing.
TEST(YVST2MIDIQueue, AnotherThreadsRecordsArriveWhole)
{
    constexpr int32_t Total = 20000;
    YVST2MIDIQueue queue(64);
    std::atomic<bool> stop{false};
    std::thread adder([&] {
        for (int32_t i = 0; i < Total && !stop.load();)
            if (queue.Add(Record(i)))
                ++i;
            else
                std::this_thread::yield();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int32_t next = 0;
    bool inOrder = true;
    int64_t waits = 0, allocations = 0;
    {
        const LockWaitCounter counter;
        const int64_t before = CountedAllocatorCallsOfThisThread();
        while (next < Total && inOrder && std::chrono::steady_clock::now() < deadline)
        {
            if (!queue.Take())
            {
                std::this_thread::yield();
                continue;
            }
            queue.GetTakenBlock();
            for (int32_t i = 0; i < queue.GetTakenCount() && inOrder; ++i)
                inOrder = queue.GetTaken(i).deltaFrames == next++;
            queue.ReleaseTaken();
        }
        allocations = CountedAllocatorCallsOfThisThread() - before;
        waits = counter.GetWaits();
    }
    stop = true;
    adder.join();
    EXPECT_TRUE(inOrder) << "a record came out of order near " << next;
    EXPECT_EQ(next, Total) << "the records did not all arrive before the deadline";
    EXPECT_FALSE(queue.Take());
    EXPECT_EQ(allocations, 0);
    if (LockWaitCounter::IsAvailable())
        EXPECT_EQ(waits, 0);
}
