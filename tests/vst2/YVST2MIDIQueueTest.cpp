#include "hosts/vst2/YVST2MIDIQueue.h"

#include <gtest/gtest.h>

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
// order holds (the records also pass the sanitizers' race checks).
TEST(YVST2MIDIQueue, AnotherThreadsRecordsArriveWhole)
{
    constexpr int32_t Total = 20000;
    YVST2MIDIQueue queue(64);
    std::thread adder([&] {
        for (int32_t i = 0; i < Total;)
            if (queue.Add(Record(i)))
                ++i;
            else
                std::this_thread::yield();
    });
    int32_t next = 0;
    while (next < Total)
    {
        if (!queue.Take())
        {
            std::this_thread::yield();
            continue;
        }
        for (int32_t i = 0; i < queue.GetTakenCount(); ++i)
            ASSERT_EQ(queue.GetTaken(i).deltaFrames, next++);
        queue.ReleaseTaken();
    }
    adder.join();
    EXPECT_FALSE(queue.Take());
}
