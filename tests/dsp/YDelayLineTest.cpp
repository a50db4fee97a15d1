#include "dsp/YDelayLine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST(YDelayLine, DelaysByItsLengthAcrossBlocksAndWrites)
{
    YDelayLine line;
    EXPECT_TRUE(line.Resize(5));
    EXPECT_FALSE(line.Resize(5));
    line.Clear();
    std::vector<float> ramp(12);
    std::iota(ramp.begin(), ramp.end(), 1.0f);
    std::vector<float> out(12);
    line.Process(ramp.data(), out.data(), 3);
    line.Write(ramp.data() + 3, 4); // wraps past the ring's end
    line.Process(ramp.data() + 7, out.data() + 7, 5);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[7], 3.0f); // seven samples in, five back
    EXPECT_EQ(out[11], 7.0f);
    line.Write(ramp.data(), 12); // longer than the ring: its last five samples stay
    EXPECT_EQ(line.GetWritePosition(), 0);
    EXPECT_EQ(line.Exchange(0.0f), 8.0f);
    EXPECT_TRUE(line.Resize(0));
    EXPECT_EQ(line.GetLength(), 1);
}
