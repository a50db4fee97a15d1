#include "dsp/YMovingSum.h"

#include "platform/YVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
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

namespace
{
bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}
} // namespace

// Process and ProcessRoots give what the per-sample form (ForEachAverage, then
// YVector::SquareRoot) gives, bit for bit, whatever the length, the ring's position at the
// start, the block split and in place or not; the inputs dip below zero so that the means
// do, and the bound at 0 shows.
TEST(YMovingSum, BlockFormsMatchThePerSampleFormBitForBit)
{
    std::vector<float> x(300);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::sin(0.37 * double(i)) * 0.9 + (i % 5 == 0 ? 0.3 : -0.1)) * (1.0f + float(i % 3) / 7.0f);
    for (int32_t length : {1, 2, 3, 7, 8, 9, 16, 17, 64, 100})
        for (int32_t start : {0, 1, 5, 63})
            for (int32_t block : {1, 3, 8, 31, 77, 256})
                for (bool inPlace : {false, true})
                {
                    YMovingSum reference, plain, rooted;
                    for (YMovingSum* sum : {&reference, &plain, &rooted})
                    {
                        sum->SetLength(length);
                        sum->Push(x.data(), start); // moves the ring's position
                    }
                    const int32_t n = int32_t(x.size()) - start;
                    std::vector<float> expected(size_t(n), 0.0f), means(x.begin() + start, x.end()), roots = means;
                    std::vector<float> meansOut(size_t(n), -1.0f), rootsOut = meansOut;
                    for (int32_t at = 0; at < n; at += block)
                    {
                        const int32_t m = std::min(block, n - at);
                        const float* src = x.data() + start + at;
                        reference.ForEachAverage(src, m, [&](int32_t i, float mean) { expected[size_t(at + i)] = mean; });
                        plain.Process(inPlace ? means.data() + at : src, (inPlace ? means : meansOut).data() + at, m);
                        rooted.ProcessRoots(inPlace ? roots.data() + at : src, (inPlace ? roots : rootsOut).data() + at,
                                            m);
                    }
                    std::vector<float> expectedRoots(static_cast<size_t>(n));
                    YVector::SquareRoot(expected.data(), expectedRoots.data(), n);
                    const std::string where = "length " + std::to_string(length) + " start " + std::to_string(start) +
                                              " block " + std::to_string(block) + (inPlace ? " in place" : "");
                    EXPECT_TRUE(SameBits(inPlace ? means : meansOut, expected)) << where;
                    EXPECT_TRUE(SameBits(inPlace ? roots : rootsOut, expectedRoots)) << where;
                    EXPECT_EQ(plain.GetSum(), reference.GetSum()) << where;
                    EXPECT_EQ(rooted.GetSum(), reference.GetSum()) << where;
                }
    // The bound shows: some means fall below zero before it.
    YMovingSum sum;
    sum.SetLength(3);
    const float dips[4] = {0.5f, -1.0f, -1.0f, 0.25f};
    float out[4];
    sum.Process(dips, out, 4);
    EXPECT_EQ(out[0], float(0.5) * float(1.0 / 3.0));
    EXPECT_EQ(out[1], 0.0f); // -0.5 / 3
    EXPECT_EQ(out[2], 0.0f);
}

// A freed ring averages nothing: Process leaves the values, ProcessRoots gives their roots.
TEST(YMovingSum, FreedRingPassesTheValuesOrTheirRoots)
{
    YMovingSum sum;
    sum.Free();
    float values[3] = {4.0f, 0.25f, 9.0f};
    sum.Process(values, values, 3);
    EXPECT_EQ(values[0], 4.0f);
    sum.ProcessRoots(values, values, 3);
    EXPECT_EQ(values[0], 2.0f);
    EXPECT_EQ(values[1], 0.5f);
    EXPECT_EQ(values[2], 3.0f);
}
