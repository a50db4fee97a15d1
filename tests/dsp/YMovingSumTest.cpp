#include "dsp/YMovingSum.h"

#include <gtest/gtest.h>

#include <vector>

TEST(YMovingSum, SumsTheLastLengthSamplesWhateverTheBlocks)
{
    std::vector<float> x(100);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(i % 7) - 2.5f;
    for (int32_t block : {1, 3, 10, 25, 100})
    {
        YMovingSum sum;
        sum.SetLength(10.9); // truncated
        ASSERT_EQ(sum.GetLength(), 10);
        EXPECT_DOUBLE_EQ(sum.GetScale(), 0.1);
        for (int32_t at = 0; at < 100; at += block)
            sum.Push(x.data() + at, std::min(block, 100 - at));
        double expected = 0;
        for (size_t i = 90; i < 100; ++i)
            expected += x[i];
        EXPECT_NEAR(sum.GetSum(), expected, 1e-9) << block;
    }
}

TEST(YMovingSum, NewLengthsClearAndTheSameLengthKeeps)
{
    YMovingSum sum;
    sum.SetLength(0.2);
    EXPECT_EQ(sum.GetLength(), 1);
    const float ones[4] = {1, 1, 1, 1};
    sum.SetLength(4);
    sum.Push(ones, 4);
    sum.SetLength(4);
    EXPECT_EQ(sum.GetSum(), 4.0);
    sum.SetLength(3);
    EXPECT_EQ(sum.GetSum(), 0.0);
    sum.Push(ones, 2);
    sum.Reset();
    EXPECT_EQ(sum.GetSum(), 0.0);
}
