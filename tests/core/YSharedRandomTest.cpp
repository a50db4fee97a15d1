#include "core/YSharedRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <thread>
#include <vector>

TEST(YSharedRandom, FollowsTheDrand48StepFromAKnownSeed)
{
    YSharedRandom::Seed(0);
    EXPECT_EQ(YSharedRandom::Draw(), 0u);             // bits 16..47 of 11
    EXPECT_EQ(YSharedRandom::Draw(), 4232237u);       // (11 * 25214903917 + 11) >> 16
    EXPECT_EQ(YSharedRandom::GetState(), 11ull * 25214903917ull + 11ull);

    YSharedRandom::Seed(0);
    YSharedRandom::Draw();
    EXPECT_EQ(YSharedRandom::DrawInRange(0, 9), 7);   // 4232237 mod 10
}

TEST(YSharedRandom, StateStaysWithin48Bits)
{
    YSharedRandom::Seed(~0ull);
    EXPECT_LT(YSharedRandom::GetState(), 1ull << 48);
    for (int i = 0; i < 1000; ++i)
        YSharedRandom::Draw();
    EXPECT_LT(YSharedRandom::GetState(), 1ull << 48);
}

TEST(YSharedRandom, RangesIncludingDegenerateOnes)
{
    YSharedRandom::Seed(12345);
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(YSharedRandom::DrawInRange(5, 5), 5);
        const int32_t v = YSharedRandom::DrawInRange(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
        const int32_t full = YSharedRandom::DrawInRange(INT_MIN, INT_MAX);
        (void)full; // every int32 is valid; the point is no overflow trap
        // An empty range (hi one below lo, or further) gives lo instead of dividing by zero.
        EXPECT_EQ(YSharedRandom::DrawInRange(7, 6), 7);
        EXPECT_EQ(YSharedRandom::DrawInRange(INT_MAX, INT_MIN), INT_MAX);
    }
}

TEST(YSharedRandom, ConcurrentDrawsLoseNoStep)
{
    constexpr int threads = 4, draws = 20000;
    YSharedRandom::Seed(99);
    uint64_t expected = 99;
    for (int i = 0; i < threads * draws; ++i)
        expected = YSharedRandom::Step(expected);

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([] { for (int i = 0; i < draws; ++i) YSharedRandom::Draw(); });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(YSharedRandom::GetState(), expected);
}

TEST(YSharedRandom, LogarithmicRangeConstants)
{
    EXPECT_DOUBLE_EQ(YLog10Of20, std::log10(20.0));
    EXPECT_DOUBLE_EQ(YLog10Of20000, std::log10(20000.0));
}
