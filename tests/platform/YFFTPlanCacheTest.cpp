/*
 * Checks how transforms obtain plans from a cache keyed by size. A request for the best plans is
 * answered at once with estimated ones and queues the size for measuring; MeasureQueuedNow then
 * makes the measured plans that later requests receive. Transforms already prepared keep the plans
 * they hold, so both kinds can be compared on the same signal.
 */
#include "platform/YFFTPlanCache.h"
#include "platform/YRealFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
std::vector<float> RandomSignal(int n)
{
    // The fixed seed gives the same signal on each run, so a failing accuracy check can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> x(size_t(n) + 2);
    for (float& v : x)
        v = value(random);
    return x;
}

// The largest difference of two results relative to the first one's peak, in dB.
double DifferenceDb(const std::vector<float>& reference, const std::vector<float>& other, int n)
{
    double peak = 0, difference = 0;
    for (int i = 0; i < n; ++i)
    {
        peak = std::max(peak, std::fabs(double(reference[size_t(i)])));
        difference = std::max(difference, std::fabs(double(reference[size_t(i)]) - other[size_t(i)]));
    }
    // Equal results would ask for the logarithm of zero, so they get a very low figure instead. A
    // peak of 1 with a largest difference of 0.00001 gives -100 dB.
    return difference == 0 ? -400.0 : 20.0 * std::log10(difference / peak);
}
} // namespace

TEST(YFFTPlanCache, TransformsOfOneSizeShareTheirPlans)
{
    YRealFFT first, second, other;
    ASSERT_TRUE(first.Init(11, YRealFFT::Scaling::DivideInverseByN));
    // A different scaling must still find the same plans; the order alone, 11 against 12,
    // separates them here.
    ASSERT_TRUE(second.Init(11, YRealFFT::Scaling::None));
    ASSERT_TRUE(other.Init(12, YRealFFT::Scaling::DivideInverseByN));
    ASSERT_NE(first.GetPlans(), nullptr);
    EXPECT_EQ(first.GetPlans(), second.GetPlans());
    EXPECT_NE(first.GetPlans(), other.GetPlans());
    first.Free();
    YRealFFT third;
    ASSERT_TRUE(third.Init(11, YRealFFT::Scaling::DivideInverseByN));
    EXPECT_EQ(third.GetPlans(), second.GetPlans()) << "freeing a transform keeps the shared plans";
}

// Measuring (on request, without a store) gives plans of their own, which later
// requests of the size get; results stay within -100 dB of the estimated plans' at
// the mixing size, both ways, aligned or not.
TEST(YFFTPlanCache, MeasuredPlansMatchTheEstimatedOnes)
{
    constexpr int order = 13;
    constexpr int n = 1 << order;
    // A cache of its own keeps the measuring counts independent of what other tests requested from
    // the shared one.
    YFFTPlanCache cache;
    YRealFFT estimated, queued, measured;
    ASSERT_TRUE(estimated.Init(order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Estimated, cache));
    ASSERT_TRUE(queued.Init(order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
    EXPECT_FALSE(queued.HasMeasuredPlans());
    EXPECT_EQ(queued.GetPlans(), estimated.GetPlans());
    EXPECT_EQ(cache.MeasureQueuedNow(), 1);
    EXPECT_EQ(cache.MeasureQueuedNow(), 0) << "a size is measured once";
    ASSERT_TRUE(measured.Init(order, YRealFFT::Scaling::DivideInverseByN, YRealFFT::Planning::Best, cache));
    ASSERT_TRUE(measured.HasMeasuredPlans());
    EXPECT_NE(measured.GetPlans(), estimated.GetPlans());
    EXPECT_FALSE(queued.HasMeasuredPlans()) << "a prepared transform keeps its plans";

    // Offset 1 moves the data by one float, four bytes, off the vector's own alignment. The signal
    // is made for n + 1 values so that n remain after the shift.
    for (int offset : {0, 1})
    {
        std::vector<float> a = RandomSignal(n + 1), b = a;
        float* x = a.data() + offset;
        float* y = b.data() + offset;
        estimated.ForwardToPerm(x);
        measured.ForwardToPerm(y);
        std::vector<float> spectrumA(x, x + n), spectrumB(y, y + n);
        EXPECT_LT(DifferenceDb(spectrumA, spectrumB, n), -100.0) << "forward, offset " << offset;
        // Both inverses work in place on their own forward result, so this comparison covers the
        // error of the whole round trip.
        estimated.InverseFromPerm(x);
        measured.InverseFromPerm(y);
        EXPECT_LT(DifferenceDb(std::vector<float>(x, x + n), std::vector<float>(y, y + n), n), -100.0)
            << "inverse, offset " << offset;
    }
}

TEST(YFFTPlanCache, SizesBeyondTheRangeArePlannedOnlyByEstimate)
{
    YFFTPlanCache cache;
    EXPECT_EQ(cache.Get(0, YFFTPlanCache::Planning::Best), nullptr);
    EXPECT_EQ(cache.Get(YFFTPlanCache::MaxOrder + 1, YFFTPlanCache::Planning::Best), nullptr);
    // One order above the measuring limit still gets plans, but nothing is queued, which is why
    // the measuring call below returns 0.
    const YFFTPlans* large = cache.Get(YFFTPlanCache::MaxMeasuredOrder + 1, YFFTPlanCache::Planning::Best);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(large->Measured);
    EXPECT_EQ(cache.MeasureQueuedNow(), 0);
}
