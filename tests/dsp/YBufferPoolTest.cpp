#include "dsp/YBufferPool.h"
#include "dsp/YScratchArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace
{
// The pool is process-wide: every test starts from empty idle lists.
class YBufferPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { YBufferPool::PurgeAll(); }
    void TearDown() override { YBufferPool::PurgeAll(); }
};

bool IsAligned(const void* data)
{
    return reinterpret_cast<uintptr_t>(data) % YBufferPool::Alignment == 0;
}
} // namespace

TEST_F(YBufferPoolTest, RequestsPickTheSmallestClassThatFits)
{
    const struct
    {
        int bytes;
        int sizeClass;
        int capacity;
    } cases[] = {
        {-5, 0, 256},       {0, 0, 256},        {1, 0, 256},          {256, 0, 256},         {257, 1, 1024},
        {1024, 1, 1024},    {1025, 2, 4096},    {4096, 2, 4096},      {4097, 3, 16384},      {16384, 3, 16384},
        {65536, 4, 65536},  {65537, -1, 65537}, {1000000, -1, 1000000},
    };
    for (const auto& c : cases)
    {
        YBufferPool::Block* block = YBufferPool::Acquire(c.bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->sizeClass, c.sizeClass) << c.bytes;
        EXPECT_EQ(block->capacity, c.capacity) << c.bytes;
        EXPECT_TRUE(IsAligned(block->data)) << c.bytes;
        std::fill_n(static_cast<uint8_t*>(block->data), block->capacity, 0xA5); // all of it is usable
        YBufferPool::Release(block);
        YBufferPool::PurgeAll();
    }
}

TEST_F(YBufferPoolTest, LastReleasedIsFirstTaken)
{
    YBufferPool::Block* a = YBufferPool::Acquire(3000);
    YBufferPool::Block* b = YBufferPool::Acquire(3000);
    EXPECT_NE(a, b);
    EXPECT_EQ(YBufferPool::GetIdleCount(2), 0);
    YBufferPool::Release(a);
    YBufferPool::Release(b);
    EXPECT_EQ(YBufferPool::GetIdleCount(2), 2);
    YBufferPool::Block* first = YBufferPool::Acquire(2000);
    EXPECT_EQ(first, b);
    EXPECT_EQ(first->data, b->data);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(first->previous, nullptr);
    YBufferPool::Block* second = YBufferPool::Acquire(4096);
    EXPECT_EQ(second, a);
    EXPECT_EQ(YBufferPool::GetIdleCount(2), 0);
    // Other classes are not touched.
    EXPECT_EQ(YBufferPool::GetIdleCount(1), 0);
    YBufferPool::Release(first);
    YBufferPool::Release(second);
}

TEST_F(YBufferPoolTest, LargeClassTakesFirstFitElseGrowsTheLargest)
{
    YBufferPool::Block* small = YBufferPool::Acquire(100000);
    YBufferPool::Block* big = YBufferPool::Acquire(300000);
    YBufferPool::Release(small);
    YBufferPool::Release(big); // at the head

    YBufferPool::Block* taken = YBufferPool::Acquire(200000);
    EXPECT_EQ(taken, big);
    EXPECT_EQ(taken->capacity, 300000);
    YBufferPool::Release(taken);

    // Nothing fits 400,000: the largest (300,000) grows to exactly the request.
    YBufferPool::Block* grown = YBufferPool::Acquire(400000);
    EXPECT_EQ(grown, big);
    EXPECT_EQ(grown->capacity, 400000);
    EXPECT_TRUE(IsAligned(grown->data));
    std::fill_n(static_cast<uint8_t*>(grown->data), 400000, 1);
    EXPECT_EQ(YBufferPool::GetIdleCount(YBufferPool::LargeClass), 1);

    // Only the 100,000 block is idle: it is the largest, so it grows to 150,000.
    YBufferPool::Block* regrown = YBufferPool::Acquire(150000);
    EXPECT_EQ(regrown, small);
    EXPECT_EQ(regrown->capacity, 150000);
    EXPECT_EQ(YBufferPool::GetIdleCount(YBufferPool::LargeClass), 0);

    // The first fit is taken even when a closer fit lies further on.
    YBufferPool::Release(regrown);
    YBufferPool::Release(grown); // head: 400,000, then 150,000
    EXPECT_EQ(YBufferPool::Acquire(120000), grown);
    YBufferPool::Release(grown);
}

TEST_F(YBufferPoolTest, ReleasingNullDoesNothing)
{
    YBufferPool::Release(nullptr);
    for (int c = -1; c < YBufferPool::FixedClassCount; ++c)
        EXPECT_EQ(YBufferPool::GetIdleCount(c), 0);
}

TEST_F(YBufferPoolTest, ThreadsTakingBlocksAtOnceGetDifferentBlocks)
{
    constexpr int threadCount = 8, rounds = 200;
    std::vector<std::set<YBufferPool::Block*>> held(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([&, t] {
            std::vector<YBufferPool::Block*> mine;
            for (int r = 0; r < rounds; ++r)
            {
                YBufferPool::Block* block = YBufferPool::Acquire(1000);
                *static_cast<int*>(block->data) = t; // a shared block would be overwritten
                mine.push_back(block);
                if (r % 3 == 2)
                {
                    EXPECT_EQ(*static_cast<int*>(mine.front()->data), t);
                    YBufferPool::Release(mine.front());
                    mine.erase(mine.begin());
                }
            }
            held[size_t(t)].insert(mine.begin(), mine.end());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<YBufferPool::Block*> all;
    size_t total = 0;
    for (int t = 0; t < threadCount; ++t)
    {
        for (YBufferPool::Block* block : held[size_t(t)])
            EXPECT_EQ(*static_cast<int*>(block->data), t);
        total += held[size_t(t)].size();
        all.insert(held[size_t(t)].begin(), held[size_t(t)].end());
    }
    EXPECT_EQ(all.size(), total);
    for (YBufferPool::Block* block : all)
        YBufferPool::Release(block);
    EXPECT_GE(YBufferPool::GetIdleCount(1), int(all.size())); // plus those released during the run
}

TEST_F(YBufferPoolTest, PurgeFreesIdleBlocksAndSparesThoseInUse)
{
    YBufferPool::Block* kept = YBufferPool::Acquire(10);
    YBufferPool::Block* idle = YBufferPool::Acquire(10);
    YBufferPool::Block* large = YBufferPool::Acquire(70000);
    YBufferPool::Release(idle);
    YBufferPool::Release(large);
    YBufferPool::PurgeAll();
    for (int c = -1; c < YBufferPool::FixedClassCount; ++c)
        EXPECT_EQ(YBufferPool::GetIdleCount(c), 0);
    YBufferPool::Release(kept);
    EXPECT_EQ(YBufferPool::GetIdleCount(0), 1);
    EXPECT_EQ(YBufferPool::Acquire(0), kept);
    YBufferPool::Release(kept);
}

TEST_F(YBufferPoolTest, HolderGivesTheBlockBackAlsoOnAnException)
{
    void* data = nullptr;
    try
    {
        YBufferPool::Holder holder(5000);
        data = holder.GetData();
        EXPECT_GE(holder.GetCapacity(), 5000);
        holder.GetData<float>()[1249] = 1.0f;
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_EQ(YBufferPool::GetIdleCount(3), 1);
    YBufferPool::Holder again(16000);
    EXPECT_EQ(again.GetData(), data);
}

TEST_F(YBufferPoolTest, ScratchArrayUsesTheStackUpToItsLimit)
{
    {
        YScratchArray<float> small(1024);
        EXPECT_FALSE(small.IsPooled());
        EXPECT_TRUE(IsAligned(small.GetData()));
        small.GetData()[1023] = 1;
        YScratchArray<double> large(1025);
        EXPECT_TRUE(large.IsPooled());
        large.GetData()[1024] = 1;
        EXPECT_EQ(YBufferPool::GetIdleCount(3), 0);
    }
    EXPECT_EQ(YBufferPool::GetIdleCount(3), 1); // 8,200 bytes came from class 3 and went back
    EXPECT_THROW(YScratchArray<double> huge(0x7FFFFFFF), std::bad_alloc);
}
