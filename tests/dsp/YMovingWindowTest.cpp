#include "dsp/YMovingMaximum.h"
#include "dsp/YMovingSum.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(YMovingSum, AveragesTheLastSamplesNeverBelowZero)
{
    YMovingSum sum;
    sum.SetLength(3.9);
    EXPECT_EQ(sum.GetLength(), 3);
    const float in[] = {1, 2, 3, 4};
    float out[4];
    sum.Process(in, out, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
    EXPECT_FLOAT_EQ(out[2], 2.0f);
    EXPECT_FLOAT_EQ(out[3], 3.0f);

    // Push of a whole window recomputes the sum; a shorter one updates it.
    const float ten[] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    sum.Push(ten, 10);
    EXPECT_EQ(sum.GetSum(), 27.0);
    sum.Push(in, 2);
    EXPECT_EQ(sum.GetSum(), 12.0);

    // A large value leaving the window leaves rounding behind: the average stays at 0.
    sum.SetLength(2);
    const float spike[] = {1e8f, 0.1f, 0.0f, 0.0f, 0.0f};
    float averages[5];
    sum.Process(spike, averages, 5);
    for (float a : averages)
        EXPECT_GE(a, 0.0f);

    sum.Free();
    EXPECT_EQ(sum.GetLength(), 0);
    sum.SetLength(0.0);
    EXPECT_EQ(sum.GetLength(), 1);
}

TEST(YMovingMaximum, FollowsTheWindowMaximumAndResets)
{
    YMovingMaximum window;
    EXPECT_EQ(window.GetQueueCount(), 1);
    EXPECT_EQ(window.GetQueueFront(), 0);
    EXPECT_EQ(window.GetLastValue(), -3.4e38f);
    for (int32_t length : {1, 2, 5, 64})
    {
        window.SetLength(length, false);
        std::vector<float> seen;
        for (int32_t i = 0; i < 400; ++i)
        {
            const float v = float((i * 7919) % 101) * (i % 3 == 0 ? 1.0f : 0.5f);
            seen.push_back(v);
            const size_t from = seen.size() > size_t(length) ? seen.size() - size_t(length) : 0;
            float expected = *std::max_element(seen.begin() + ptrdiff_t(from), seen.end());
            if (seen.size() < size_t(length))
                expected = std::max(expected, 0.0f); // the zeroed ring still counts
            ASSERT_EQ(window.Admit(v), expected) << "length " << length << " at " << i;
        }
        window.SetLength(length, true);
        EXPECT_EQ(window.GetQueueCount(), 1);
        EXPECT_EQ(window.GetLastValue(), -3.4e38f);
    }
}

TEST(YMovingMaximum, AOneValueWindowKeepsNoHeapBlocks)
{
    const int64_t before = HeldHeapBytes();
    YMovingMaximum window;
    EXPECT_EQ(HeldHeapBytes(), before);
    window.SetLength(64, false);
    EXPECT_GT(HeldHeapBytes(), before);
    window.Admit(5.0f);
    window.SetLength(1, false);
    EXPECT_EQ(HeldHeapBytes(), before);
    EXPECT_EQ(window.GetQueueCount(), 1);
    EXPECT_EQ(window.GetQueueFront(), 0);
    EXPECT_EQ(window.GetLastValue(), -3.4e38f);
    EXPECT_EQ(window.Admit(2.0f), 2.0f);
    EXPECT_EQ(window.Admit(-1.0f), -1.0f);
    EXPECT_EQ(window.GetLastValue(), -1.0f);
}
