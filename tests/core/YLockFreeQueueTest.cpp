#include "core/YLockFreeQueue.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(YLockFreeQueue, KeepsOrderRefusesWhenFullAndWrapsAround)
{
    YLockFreeQueue<int> queue(3);
    ASSERT_EQ(queue.GetCapacity(), 4u);
    int item = 0;
    EXPECT_FALSE(queue.TryPop(item));
    const int64_t before = CountedAllocations();
    // Several laps round the cells, each filling the queue to the brim.
    for (int lap = 0; lap < 5; ++lap)
    {
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(queue.TryPush(lap * 10 + i));
        EXPECT_FALSE(queue.TryPush(99)); // full: refused, nothing overwritten
        for (int i = 0; i < 4; ++i)
        {
            ASSERT_TRUE(queue.TryPop(item));
            EXPECT_EQ(item, lap * 10 + i);
        }
        EXPECT_FALSE(queue.TryPop(item));
    }
    EXPECT_EQ(CountedAllocations() - before, 0);
}

// Two pushers and a popper at once: every pushed item arrives exactly once, and each
// pusher's items in the order it pushed them.
TEST(YLockFreeQueue, ConcurrentPushersLoseAndDuplicateNothing)
{
    constexpr int PerPusher = 20000;
    YLockFreeQueue<int> queue(64);
    std::atomic<bool> go{false};
    auto push = [&](int pusher) {
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < PerPusher; ++i)
            while (!queue.TryPush(pusher * PerPusher + i))
                std::this_thread::yield();
    };
    std::thread first(push, 0), second(push, 1);
    go.store(true);
    std::vector<int> seen(2 * PerPusher, 0);
    int last[2] = {-1, -1};
    for (int taken = 0; taken < 2 * PerPusher;)
    {
        int item = 0;
        if (!queue.TryPop(item))
        {
            std::this_thread::yield();
            continue;
        }
        ++taken;
        ++seen[size_t(item)];
        const int pusher = item / PerPusher;
        ASSERT_GT(item, last[pusher]);
        last[pusher] = item;
    }
    first.join();
    second.join();
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], 1) << i;
}
