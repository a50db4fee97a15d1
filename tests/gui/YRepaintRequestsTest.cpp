#include "gui/YControl.h"
#include "gui/YRepaintRequests.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A private table with the owners it delivered, in order.
struct RepaintTable : ::testing::Test
{
    explicit RepaintTable(uint32_t queueCapacity = 64) : table(queueCapacity) {}

    std::vector<YControl*> Deliver()
    {
        std::vector<YControl*> delivered;
        table.TakePending([&](YControl* owner) { delivered.push_back(owner); });
        return delivered;
    }

    YRepaintRequests table;
    YControl first;
    YControl second;
};

struct SmallQueue : RepaintTable
{
    SmallQueue() : RepaintTable(2) {}
};
} // namespace

TEST_F(RepaintTable, RequestsBeforeADeliveryCoalesceAndComeInOrder)
{
    const YRepaintHandle a = table.Register(&first);
    const YRepaintHandle b = table.Register(&second);
    EXPECT_TRUE(table.Request(b));
    for (int i = 0; i < 10; ++i)
        table.Request(a);
    EXPECT_FALSE(table.Request(b)) << "already marked";
    EXPECT_TRUE(table.IsPending(a));
    EXPECT_EQ(Deliver(), (std::vector<YControl*>{&second, &first}));
    EXPECT_FALSE(table.IsPending(a));
    EXPECT_TRUE(Deliver().empty());
    EXPECT_TRUE(table.Request(a)) << "a new request after the delivery";
    EXPECT_EQ(Deliver(), (std::vector<YControl*>{&first}));
}

// A released handle is void: neither its pending request nor later ones deliver, also
// once the slot serves another control, which the old requests never reach.
TEST_F(RepaintTable, ReleasedHandlesNeverDeliverTheirControl)
{
    const YRepaintHandle old = table.Register(&first);
    EXPECT_TRUE(table.Request(old));
    table.Release(old);
    EXPECT_FALSE(table.IsPending(old));
    EXPECT_FALSE(table.Request(old));

    const YRepaintHandle reused = table.Register(&second);
    EXPECT_EQ(reused.Slot, old.Slot);
    EXPECT_NE(reused.Generation, old.Generation);
    EXPECT_FALSE(table.Request(old));
    EXPECT_TRUE(Deliver().empty()) << "the old queued request names a void generation";

    EXPECT_TRUE(table.Request(reused));
    EXPECT_FALSE(table.Request(old));
    EXPECT_EQ(Deliver(), (std::vector<YControl*>{&second}));
    table.Release(old); // a stale release leaves the new owner alone
    EXPECT_TRUE(table.Request(reused));
    EXPECT_EQ(Deliver(), (std::vector<YControl*>{&second}));
}

TEST_F(RepaintTable, WithdrawnAndNullHandlesDeliverNothing)
{
    const YRepaintHandle a = table.Register(&first);
    table.Request(a);
    table.Withdraw(a);
    EXPECT_FALSE(table.IsPending(a));
    EXPECT_FALSE(table.Request(YRepaintHandle{}));
    EXPECT_FALSE(table.Request(YRepaintHandle{999999, 1})) << "a slot never made";
    EXPECT_TRUE(Deliver().empty());
}

// A request made while its control is being delivered waits for the next delivery.
TEST_F(RepaintTable, RequestsDuringADeliveryWaitForTheNext)
{
    const YRepaintHandle a = table.Register(&first);
    table.Request(a);
    int calls = 0;
    table.TakePending([&](YControl*) {
        ++calls;
        table.Request(a);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Deliver(), (std::vector<YControl*>{&first}));
}

// A delivery that throws ends its run; the requests after it come with the next run, and
// the run that ended leaves nothing that stops a later one early.
TEST_F(RepaintTable, AThrowingDeliveryLeavesTheRestForTheNextRun)
{
    const YRepaintHandle a = table.Register(&first);
    const YRepaintHandle b = table.Register(&second);
    table.Request(a);
    table.Request(b);
    EXPECT_THROW(table.TakePending([](YControl*) { throw 1; }), int);
    EXPECT_FALSE(table.IsPending(a)) << "cleared before the call";
    EXPECT_TRUE(table.IsPending(b));
    table.Request(a);
    EXPECT_EQ(Deliver(), (std::vector<YControl*>{&second, &first}));
    table.Request(b);
    EXPECT_EQ(Deliver(), (std::vector<YControl*>{&second}));
}

// More marked controls than the queue holds: the refused ones are found by a scan.
TEST_F(SmallQueue, AFullQueueLosesNoRequest)
{
    std::vector<YControl> controls(5);
    std::vector<YRepaintHandle> handles;
    for (YControl& control : controls)
        handles.push_back(table.Register(&control));
    for (const YRepaintHandle& handle : handles)
        EXPECT_TRUE(table.Request(handle));
    const std::vector<YControl*> delivered = Deliver();
    ASSERT_EQ(delivered.size(), controls.size());
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(delivered[i], &controls[i]);
    EXPECT_TRUE(Deliver().empty());
}

// Slots come in chunks; the handles of every chunk stay usable, and freed slots are used
// again before a new chunk is made.
TEST_F(RepaintTable, SlotsGrowByChunksAndAreReused)
{
    std::vector<YRepaintHandle> handles;
    for (uint32_t i = 0; i < YRepaintRequests::ChunkSize + 1; ++i)
        handles.push_back(table.Register(&first));
    EXPECT_EQ(handles.back().Slot, YRepaintRequests::ChunkSize);
    EXPECT_TRUE(table.Request(handles.back()));
    EXPECT_TRUE(table.Request(handles.front()));
    EXPECT_EQ(Deliver().size(), 2u);
    table.Release(handles[7]);
    EXPECT_EQ(table.Register(&second).Slot, 7u);
}

// The audio thread's part allocates nothing, nor does a delivery.
TEST_F(RepaintTable, RequestsAndDeliveriesAllocateNothing)
{
    const YRepaintHandle a = table.Register(&first);
    const int64_t before = CountedAllocations();
    for (int i = 0; i < 100; ++i)
        table.Request(a);
    int delivered = 0;
    table.TakePending([&](YControl*) { ++delivered; });
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(delivered, 1);
}
