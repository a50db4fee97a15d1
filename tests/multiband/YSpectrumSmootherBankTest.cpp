/*
 * Tests the smoother, a normalised bell-shaped filter over spectrum bins with a summing and a
 * maximum form, and the bank that holds smoothers of increasing width. Reference computes both
 * forms directly in double precision, with the input's end values repeated beyond its edges. The
 * bank must get its range before it is applied, and its width envelope then chooses which
 * neighbouring smoothers are blended at each bin.
 */
#include "multiband/analyser/YSpectrumSmootherBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The weighted sum (or maximum) over the input extended by its end values, in double.
std::vector<double> Reference(const YSpectrumSmoother& smoother, const std::vector<float>& in, bool maximum)
{
    const int32_t d = smoother.GetHalfLength();
    const int32_t n = int32_t(in.size());
    std::vector<double> out(in.size());
    for (int32_t i = 0; i < n; ++i)
    {
        double value = maximum ? -1e300 : 0.0;
        for (int32_t t = 0; t <= 2 * d; ++t)
        {
            // Positions outside the input read its end value: with d = 2, bin 0 reads index 0
            // three times, then 1 and 2.
            const double x = in[size_t(std::clamp(i + t - d, 0, n - 1))];
            const double term = double(smoother.GetTaps()[t]) * x;
            value = maximum ? std::max(value, term) : value + term;
        }
        // The taps sum to 1, so the largest is only 1 / norm. Multiplying by the norm gives the
        // centre tap weight 1, and a flat input keeps its level in the maximum form too.
        out[size_t(i)] = maximum ? value * smoother.GetNorm() : value;
    }
    return out;
}

std::vector<float> TestSpectrum(int32_t n)
{
    std::vector<float> values(static_cast<size_t>(n));
    // A slow sine with a small irregular ripple. The values stay positive, and i * 7919 stays far
    // inside int32_t for the 1024 bins used at most.
    for (int32_t i = 0; i < n; ++i)
        values[size_t(i)] = float(0.5 + 0.4 * std::sin(i * 0.05) + ((i * 7919) % 13) * 0.01);
    return values;
}
} // namespace

TEST(YSpectrumSmoother, BothFormsEqualAnEdgeExtendedConvolution)
{
    const std::vector<float> in = TestSpectrum(1024);
    for (const double width : {1.5, 10.24, 30.5, 51.2, 200.0})
    {
        YSpectrumSmoother smoother(width);
        for (const bool fast : {false, true})
        {
            std::vector<float> out(in.size());
            smoother.Apply(in.data(), out.data(), 1024, fast);
            const std::vector<double> expected = Reference(smoother, in, false);
            for (size_t i = 0; i < in.size(); ++i)
                ASSERT_NEAR(out[i], expected[i], 1e-6) << "width " << width << " fast " << fast << " at " << i;
        }
        // The buffer is both input and output, so a result written early must not be read back as
        // input for later bins.
        std::vector<float> out = in; // in place
        smoother.ApplyMaximum(out.data(), out.data(), 1024);
        const std::vector<double> expected = Reference(smoother, in, true);
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR(out[i], expected[i], 1e-6) << "maximum, width " << width << " at " << i;
    }
}

TEST(YSpectrumSmoother, NarrowPassesAndFlatStaysFlat)
{
    const std::vector<float> in = TestSpectrum(64);
    std::vector<float> out(64);
    YSpectrumSmoother narrow(1.0);
    narrow.Apply(in.data(), out.data(), 64, true);
    // A width of 1 passes the values through unchanged, hence the exact comparison.
    EXPECT_EQ(out, in);
    YSpectrumSmoother five(1.5);
    ASSERT_EQ(five.GetHalfLength(), 2);
    // The weight at distance j is exp(-(2j / width)^2). For width 1.5 that is 0.169 at distance 1
    // and 0.0008 at distance 2, so the norm is 1.340 and the centre tap 0.746.
    const double norm = 1.0 + 2.0 * (std::exp(-std::pow(4.0 / 1.5, 2)) + std::exp(-std::pow(2.0 / 1.5, 2)));
    EXPECT_NEAR(five.GetTaps()[2], 1.0 / norm, 1e-7);
    EXPECT_NEAR(five.GetTaps()[0], std::exp(-std::pow(4.0 / 1.5, 2)) / norm, 1e-7);
    const std::vector<float> flat(64, 0.25f);
    for (const bool maximum : {false, true})
    {
        YSpectrumSmoother wide(40.0);
        if (maximum)
            wide.ApplyMaximum(flat.data(), out.data(), 64);
        else
            wide.Apply(flat.data(), out.data(), 64, true);
        for (float v : out)
            EXPECT_NEAR(v, 0.25f, 1e-6f);
    }
}

TEST(YSpectrumSmootherBank, RangesGiveQuadraticWidths)
{
    YSpectrumSmootherBank bank;
    bank.SetRange(1.024, 1024.0);
    ASSERT_EQ(bank.GetCount(), 11);
    // The widths grow with the square of k / 10: smoother 5 has 1.024 + 1022.976 * 0.25 = 256.768.
    for (int32_t k = 0; k <= 10; ++k)
        EXPECT_NEAR(bank.GetSmoother(k).GetWidth(), 1.024 + 1022.976 * k * k / 100.0, 1e-9);
    // Equal ends give a single smoother.
    bank.SetRange(51.2, 51.2);
    ASSERT_EQ(bank.GetCount(), 1);
    EXPECT_EQ(bank.GetSmoother(0).GetHalfLength(), 52);
    // A range that ends at width 1 needs no smoother, and the empty bank must still copy its input
    // to the output.
    bank.SetRange(0.5, 1.0);
    EXPECT_EQ(bank.GetCount(), 0);
    const std::vector<float> in = TestSpectrum(1024);
    std::vector<float> out(1024);
    bank.Apply(in.data(), out.data(), 1024, true);
    EXPECT_EQ(out, in);
}

TEST(YSpectrumSmootherBank, EnvelopeBlendsTheNearestSmoothers)
{
    YSpectrumSmootherBank bank;
    bank.SetRange(2.0, 16.0); // n = 3: four smoothers
    // The widths are 2 + 14 * (k / 3)^2, so smoothers 0 and 1 have widths 2 and 3.56.
    ASSERT_EQ(bank.GetCount(), 4);
    // Envelope 0.5 everywhere: index 0.25 * 3 = 0.75 between smoothers 0 and 1.
    bank.GetWidthEnvelope().ResetTwoPoints(0.5, 0.5);
    const std::vector<float> in = TestSpectrum(256);
    std::vector<float> out(256), a(256), b(256);
    bank.Apply(in.data(), out.data(), 256, true);
    YSpectrumSmoother s0(bank.GetSmoother(0).GetWidth()), s1(bank.GetSmoother(1).GetWidth());
    s0.Apply(in.data(), a.data(), 256, true);
    s1.Apply(in.data(), b.data(), 256, true);
    // Index 0.75 takes a quarter of smoother 0 and three quarters of smoother 1.
    for (size_t i = 0; i < 256; ++i)
        ASSERT_NEAR(out[i], a[i] + (b[i] - a[i]) * 0.75f, 1e-6f) << i;
}
