/*
 * Checks a smoothing filter with symmetric, bell-shaped taps: the taps against their formula, and
 * the smoothed values against a plain weighted sum that repeats the end values beyond the data.
 * The direct and fast forms need only agree within rounding, whereas input written straight into
 * the smoother's memory must give the same bits as Apply.
 */
#include "dsp/YSpectrumSmoother.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A sine plus a sawtooth of period 7 that grows with the index, so neighbouring values differ and
// a misplaced tap shows.
std::vector<float> Ramp(int n)
{
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = float(std::sin(0.37 * i) + 0.001 * i * (i % 7));
    return v;
}

TEST(YSpectrumSmoother, KernelOfWidthOneAndAHalf)
{
    YSpectrumSmoother smoother(1.5);
    ASSERT_EQ(smoother.GetHalfLength(), 2);
    // Before scaling, a tap k places from the middle is exp(-(2k / width)^2): about 0.169 for k =
    // 1 and 0.0008 for k = 2, so norm is about 1.34 and the middle tap 0.75.
    const double outer = std::exp(-std::pow(4 / 1.5, 2)), inner = std::exp(-std::pow(2 / 1.5, 2));
    const double norm = 1 + 2 * (outer + inner);
    EXPECT_NEAR(smoother.GetTaps()[0], outer / norm, 1e-7);
    EXPECT_NEAR(smoother.GetTaps()[1], inner / norm, 1e-7);
    EXPECT_NEAR(smoother.GetTaps()[2], 1 / norm, 1e-7);
    EXPECT_EQ(smoother.GetTaps()[4], smoother.GetTaps()[0]);
}

TEST(YSpectrumSmoother, NarrowKernelsPassThroughAndConstantsStay)
{
    std::vector<float> data = Ramp(100);
    const std::vector<float> original = data;
    YSpectrumSmoother narrow(1.0);
    narrow.Apply(data.data(), data.data(), 100, true);
    EXPECT_EQ(data, original);

    // The taps sum to 1 and the ends are repeated, so a constant stays; zeros beyond the ends
    // would pull down the values near them.
    std::vector<float> flat(300, 0.75f);
    for (double width : {3.0, 40.0})
    {
        YSpectrumSmoother smoother(width);
        std::vector<float> out(300);
        smoother.Apply(flat.data(), out.data(), 300, true);
        for (float v : out)
            ASSERT_NEAR(v, 0.75f, 1e-5);
    }
}

TEST(YSpectrumSmoother, FastConvolutionMatchesTheDirectForm)
{
    const std::vector<float> data = Ramp(1000);
    YSpectrumSmoother smoother(50.0);
    std::vector<float> fast(1000), direct(1000);
    smoother.Apply(data.data(), fast.data(), 1000, true);
    smoother.Apply(data.data(), direct.data(), 1000, false);
    for (int i = 0; i < 1000; ++i)
        ASSERT_NEAR(fast[size_t(i)], direct[size_t(i)], 1e-5) << i;
    // The first value sees the first one repeated as its left neighbours.
    const float* taps = smoother.GetTaps();
    const int d = smoother.GetHalfLength();
    double expected = 0;
    // With d = 2 the indices would run 0, 0, 0, 1, 2: the first d + 1 taps all weigh the first
    // value.
    for (int t = 0; t <= 2 * d; ++t)
        expected += taps[t] * data[size_t(std::max(t - d, 0))];
    EXPECT_NEAR(direct[0], expected, 1e-5);
}

// Values written where PrepareInput answers smooth as Apply smooths a copy of them, bit
// for bit, for a kernel that passes values through and for the direct and fast forms,
// and as the kernel over the values with their ends repeated: the work memory's edges
// are extended anew each time.
TEST(YSpectrumSmoother, InputWrittenInPlaceSmoothsAsACopy)
{
    for (double width : {1.0, 12.0, 50.0})
        for (bool fast : {false, true})
        {
            YSpectrumSmoother smoother(width);
            smoother.SetPreferFFT(true);
            // The second round gives the same smoother 331 values after 300, so edges left from
            // the first would spoil its sums.
            for (int round = 0; round < 2; ++round)
            {
                const std::vector<float> data = Ramp(300 + 31 * round);
                const int n = int(data.size());
                std::vector<float> copied(data.size()), inPlace(data.size(), -1.0f);
                float* input = smoother.PrepareInput(n, fast);
                std::copy(data.begin(), data.end(), input);
                smoother.ApplyToInput(inPlace.data(), n, fast);
                smoother.Apply(data.data(), copied.data(), n, fast);
                ASSERT_EQ(inPlace, copied) << width << " " << fast << " " << round;
                const float* taps = smoother.GetTaps();
                const int d = smoother.GetHalfLength();
                for (int i = 0; i < n; ++i)
                {
                    // Below a half length of 2 the value itself is expected, and the loop's
                    // condition skips the sum.
                    double expected = d < 2 ? data[size_t(i)] : 0.0;
                    for (int t = 0; d >= 2 && t <= 2 * d; ++t)
                        expected += taps[t] * data[size_t(std::clamp(i + t - d, 0, n - 1))];
                    ASSERT_NEAR(inPlace[size_t(i)], expected, 1e-5) << width << " " << fast << " " << i;
                }
            }
        }
}
} // namespace
