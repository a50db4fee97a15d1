#include "dsp/YDelayLine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
std::vector<float> History(const YDelayLine& line)
{
    return std::vector<float>(line.GetSamples(), line.GetSamples() + line.GetLength());
}

// A line of the given delay holding the history 1, 2, .. length (oldest first).
YDelayLine FilledLine(int32_t length)
{
    YDelayLine line;
    line.SetLength(length);
    std::vector<float> ramp(static_cast<size_t>(length));
    std::iota(ramp.begin(), ramp.end(), 1.0f);
    line.Write(ramp.data(), length);
    return line;
}
}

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
    // A resize to a new length starts from silence, with no Clear.
    EXPECT_TRUE(line.Resize(3));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line.Exchange(9.0f), 0.0f + (i == 3 ? 9.0f : 0.0f));
    EXPECT_TRUE(line.Resize(0));
    EXPECT_EQ(line.GetLength(), 1);
    line.Exchange(5.0f);
    line.Reset(1); // the same length: the history is silenced in place
    EXPECT_EQ(line.Exchange(0.0f), 0.0f);
}

TEST(YDelayLine, PassesThroughUntilGivenAPositiveDelay)
{
    std::vector<float> in{1, 2, 3}, out(3);
    YDelayLine line;
    line.Process(in.data(), out.data(), 3);
    EXPECT_EQ(out, in);
    EXPECT_TRUE(line.SetLength(0));
    EXPECT_EQ(line.GetLength(), 1);
    EXPECT_EQ(line.GetRequestedLength(), 0);
    line.Process(in.data(), out.data(), 3);
    line.ProcessInPlace(out.data(), 3);
    EXPECT_EQ(out, in);

    line.SetLength(4);
    std::vector<float> ramp(10), delayed(10);
    std::iota(ramp.begin(), ramp.end(), 0.0f);
    line.Process(ramp.data(), delayed.data(), 10);
    EXPECT_EQ(delayed, (std::vector<float>{0, 0, 0, 0, 0, 1, 2, 3, 4, 5}));
}

// Every split of a signal into blocks, in place or not, gives the signal delayed.
TEST(YDelayLine, EveryBlockSplitDelaysAlike)
{
    std::vector<float> signal(3000);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = float(i % 977) + 1.0f;
    for (int32_t length : {1, 2, 3, 15, 16, 17, 127, 128, 200, 1000})
        for (int32_t block : {1, 5, 15, 16, 64, 128, 129, 300, 1024})
            for (bool inPlace : {false, true})
            {
                YDelayLine line;
                line.SetLength(length);
                std::vector<float> out(signal.size());
                for (size_t at = 0; at < signal.size(); at += size_t(block))
                {
                    const int32_t n = int32_t(std::min(signal.size() - at, size_t(block)));
                    if (inPlace)
                    {
                        std::copy(signal.begin() + ptrdiff_t(at), signal.begin() + ptrdiff_t(at) + n, out.begin() + ptrdiff_t(at));
                        line.Process(out.data() + at, out.data() + at, n);
                    }
                    else
                        line.Process(signal.data() + at, out.data() + at, n);
                }
                for (size_t i = 0; i < signal.size(); ++i)
                    ASSERT_EQ(out[i], i < size_t(length) ? 0.0f : signal[i - size_t(length)])
                        << "length " << length << ", block " << block << (inPlace ? ", in place" : "") << ", at " << i;
            }
}

// A new delay stretches the history onto the new length, oldest and newest kept.
TEST(YDelayLine, LengthChangesStretchTheHistory)
{
    YDelayLine longer = FilledLine(4);
    EXPECT_TRUE(longer.SetLength(7));
    EXPECT_EQ(History(longer), (std::vector<float>{1, 1.5f, 2, 2.5f, 3, 3.5f, 4}));

    YDelayLine shorter = FilledLine(4);
    EXPECT_TRUE(shorter.SetLength(3));
    EXPECT_EQ(History(shorter), (std::vector<float>{1, 2.5f, 4}));

    // A ring that wrapped is linearised first.
    YDelayLine wrapped = FilledLine(4);
    const float more[] = {5, 6};
    wrapped.Write(more, 2);
    EXPECT_FALSE(wrapped.SetLength(4));
    EXPECT_EQ(wrapped.GetWritePosition(), 2);
    wrapped.SetLength(2);
    EXPECT_EQ(History(wrapped), (std::vector<float>{3, 6}));

    YDelayLine one = FilledLine(1);
    one.SetLength(3);
    EXPECT_EQ(History(one), (std::vector<float>{1, 1, 1}));

    float p[5] = {2, 4, 6, 8, 10};
    StretchSamples(p, 5, 2);
    EXPECT_EQ(p[0], 2.0f);
    EXPECT_EQ(p[1], 10.0f);
    StretchSamples(p, 2, 1);
    EXPECT_EQ(p[1], 10.0f);
}
