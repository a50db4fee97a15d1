/*
 * Checks the strided gather, strided accumulate and pair split kernels against plain scalar loops.
 * Destinations start as seeded random data with guard elements past the count, and the expected
 * arrays start as copies, so one bitwise comparison covers both results and untouched tail. A last
 * test uses small literal arrays worked out by hand.
 */
#include "simd/YLayoutKernels.h"

#include "YKernelReference.h"

#include <memory>

using namespace kernel_reference;

namespace
{
// The smallest count is -3, so n + kGuard stays positive and there are still elements to compare.
constexpr int kGuard = 5;

// A heap block of exactly the elements a strided read may touch, so that the address
// sanitizer reports any read beyond them; src points at element 0 of the walk.
struct StridedSource
{
    StridedSource(int count, int stride)
    {
        // Count 3 with stride -5 touches 2 * 5 + 1 = 11 elements. A count of 0 or less still gets
        // one element, so src points at real storage.
        const int64_t span = count > 0 ? int64_t(count - 1) * std::abs(stride) + 1 : 1;
        values.reset(new float[size_t(span)]);
        std::vector<float> random = RandomSamples(int(span), 7);
        std::copy(random.begin(), random.end(), values.get());
        // A negative stride walks down, so element 0 is the last of the block: in that example the
        // reads hit 10, 5 and 0.
        src = stride < 0 ? values.get() + span - 1 : values.get();
    }
    std::unique_ptr<float[]> values;
    const float* src;
};
} // namespace

TEST(LayoutKernels, StridedReadsMatchTheirLoopsAndStayWithinTheWalk)
{
    for (int stride : {1, 2, 3, 4, 8, 16, 32, 64, 128, 256, 0, -1, -2, -5})
        for (int n : Counts())
        {
            StridedSource source(n, stride);
            std::vector<float> gathered = RandomSamples(n + kGuard, 1), gatheredExpected = gathered;
            std::vector<float> accumulated = RandomSamples(n + kGuard, 2), accumulatedExpected = accumulated;
            GatherStrided(gathered.data(), source.src, n, stride);
            AccumulateStrided(accumulated.data(), source.src, n, stride);
            for (int i = 0; i < n; ++i)
            {
                gatheredExpected[size_t(i)] = source.src[int64_t(i) * stride];
                accumulatedExpected[size_t(i)] += source.src[int64_t(i) * stride];
            }
            EXPECT_TRUE(SameBits(gathered, gatheredExpected)) << "stride " << stride << " n " << n;
            EXPECT_TRUE(SameBits(accumulated, accumulatedExpected)) << "stride " << stride << " n " << n;
        }
}

TEST(LayoutKernels, DeinterleavePairsSplitsWholePairs)
{
    for (int n : Counts())
    {
        std::unique_ptr<float[]> src(new float[size_t(std::max(n, 1))]);
        for (int i = 0; i < n; ++i)
            src[size_t(i)] = float(i) + 0.5f;
        // n counts source floats, not pairs: 5 gives 2 pairs and the odd last float goes nowhere.
        const int pairs = std::max(n, 0) / 2;
        std::vector<float> first = RandomSamples(pairs + kGuard, 3), second = RandomSamples(pairs + kGuard, 4);
        std::vector<float> firstExpected = first, secondExpected = second;
        for (int i = 0; i < pairs; ++i)
        {
            firstExpected[size_t(i)] = src[size_t(2 * i)];
            secondExpected[size_t(i)] = src[size_t(2 * i + 1)];
        }
        DeinterleavePairs(first.data(), second.data(), src.get(), n);
        EXPECT_TRUE(SameBits(first, firstExpected)) << n;
        EXPECT_TRUE(SameBits(second, secondExpected)) << n;
    }
}

TEST(LayoutKernels, EdgeCases)
{
    const float src[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    float first[3] = {-1, -1, -1}, second[3] = {-1, -1, -1};
    // The pairs are (0, 1) and (2, 3); the unpaired 4 must not reach first[2].
    DeinterleavePairs(first, second, src, 5);
    EXPECT_EQ(first[1], 2.0f);
    EXPECT_EQ(second[1], 3.0f);
    EXPECT_EQ(first[2], -1.0f);
    DeinterleavePairs(first + 2, second + 2, src, 1);
    EXPECT_EQ(first[2], -1.0f);

    float gathered[3];
    GatherStrided(gathered, src, 3, 4);
    EXPECT_EQ(gathered[0], 0.0f);
    EXPECT_EQ(gathered[1], 4.0f);
    EXPECT_EQ(gathered[2], 8.0f);
    // Stride 0 repeats one element, here src[3].
    GatherStrided(gathered, src + 3, 3, 0);
    EXPECT_EQ(gathered[2], 3.0f);
    float sums[2] = {1, 1};
    AccumulateStrided(sums, src + 1, 2, 1);
    EXPECT_EQ(sums[0], 2.0f);
    EXPECT_EQ(sums[1], 3.0f);
}
