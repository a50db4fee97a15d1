#include "dsp/YPeriodicFIR.h"
#include "support/PlainCorrelation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// y[k] = sum of c[j] * x[(k + j - n) mod N], summed in double.
std::vector<float> Reference(const std::vector<float>& x, const std::vector<float>& c)
{
    const int32_t N = int32_t(x.size());
    const int32_t n = int32_t(c.size() / 2);
    std::vector<float> y(x.size());
    for (int32_t k = 0; k < N; ++k)
    {
        double sum = 0.0;
        for (int32_t j = 0; j <= 2 * n; ++j)
            sum += double(c[size_t(j)]) * x[size_t(((k + j - n) % N + N) % N)];
        y[size_t(k)] = float(sum);
    }
    return y;
}

// Runs one kernel by hand: fills the work buffer, then convolves directly or by FFT.
std::vector<float> RunKernel(const std::vector<float>& x, const std::vector<float>& c, bool viaFFT)
{
    YPeriodicFIR filter;
    filter.SetCoefficients(c);
    const int32_t N = int32_t(x.size());
    const int32_t direct = N + 2 * filter.GetHalfLength();
    const int32_t M = viaFFT ? int32_t(std::bit_ceil(uint32_t(direct))) : direct;
    std::vector<float> w(static_cast<size_t>(M));
    std::vector<float> y(x.size());
    filter.FillWorkBuffer(x.data(), w.data(), N, M);
    if (viaFFT)
    {
        filter.PrepareSpectrum(M);
        filter.ConvolveFFT(y.data(), w.data(), N, M);
    }
    else
    {
        filter.ConvolveDirect(y.data(), w.data(), N);
    }
    return y;
}

std::vector<float> Random(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> v(count);
    for (float& f : v)
        f = value(random);
    return v;
}

std::vector<float> RandomSymmetric(int32_t n, uint32_t seed)
{
    std::vector<float> c = Random(size_t(2 * n + 1), seed);
    for (int32_t j = 0; j < n; ++j)
        c[size_t(2 * n - j)] = c[size_t(j)];
    return c;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "at " << k;
}
} // namespace

TEST(YPeriodicFIR, WorkBufferIsThePeriodicExtension)
{
    // n = 2 over a period of 3: the buffer starts two samples before the period's end,
    // wraps more than once and runs on into an FFT's padding.
    YPeriodicFIR filter;
    filter.SetCoefficients({0, 0, 1, 0, 0});
    const std::vector<float> x{10, 11, 12};
    std::vector<float> w(10);
    filter.FillWorkBuffer(x.data(), w.data(), 3, 10);
    EXPECT_EQ(w, (std::vector<float>{11, 12, 10, 11, 12, 10, 11, 12, 10, 11}));

    // A half length above the period wraps backwards more than once.
    filter.SetCoefficients(std::vector<float>(9, 0.0f));
    filter.FillWorkBuffer(x.data(), w.data(), 3, 10);
    EXPECT_EQ(w, (std::vector<float>{12, 10, 11, 12, 10, 11, 12, 10, 11, 12}));
}

TEST(YPeriodicFIR, BothKernelsGiveTheCentredSumThatWrapsRoundThePeriod)
{
    struct Case
    {
        std::vector<float> x;
        std::vector<float> c;
        std::vector<float> y;
        bool symmetric = true; // the FFT kernel flips an asymmetric kernel
    };
    const Case cases[] = {
        // The centre tap alone passes the period through.
        {{1, -2, 3, -4, 5, -6, 7, -8}, {0, 0, 1, 0, 0}, {1, -2, 3, -4, 5, -6, 7, -8}},
        // y[0] = x[3] + x[0] + x[1], y[3] = x[2] + x[3] + x[0].
        {{1, 10, 100, 1000}, {1, 1, 1}, {1011, 111, 1110, 1101}},
        // An off-centre tap shows the direction: y[k] = x[k + 1].
        {{1, 2, 3, 4, 5}, {0, 0, 0, 1, 0}, {2, 3, 4, 5, 1}, false},
    };
    for (const Case& test : cases)
        for (bool viaFFT : {false, test.symmetric})
        {
            SCOPED_TRACE(viaFFT ? "FFT" : "direct");
            ExpectNear(RunKernel(test.x, test.c, viaFFT), test.y, 1e-3f);
        }
}

TEST(YPeriodicFIR, ProcessMatchesTheReferenceOnBothPathsAndInPlace)
{
    // Half lengths below and at the FFT bound, and one longer than the period.
    for (int32_t n : {2, 30, 31, 40, 100})
        for (bool fftAllowed : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "n " << n << (fftAllowed ? " FFT allowed" : ""));
            const std::vector<float> x = Random(64, uint32_t(n));
            const std::vector<float> c = RandomSymmetric(n, uint32_t(n + 1));
            YPeriodicFIR filter;
            filter.SetCoefficients(c);
            std::vector<float> y(x.size());
            filter.Process(y.data(), x.data(), int32_t(x.size()), fftAllowed);
            ExpectNear(y, Reference(x, c), 5e-4f);

            // Again in place, with the spectrum and work buffer kept from the first run.
            std::vector<float> inPlace = x;
            filter.Process(inPlace.data(), inPlace.data(), int32_t(x.size()), fftAllowed);
            EXPECT_EQ(inPlace, y);
        }
}

TEST(YPeriodicFIR, HalfLengthOfOneOrLessCopiesTheInput)
{
    // Such short kernels leave the period as it is, whatever their coefficients.
    YPeriodicFIR filter;
    filter.SetCoefficients({1, 1, 1});
    const std::vector<float> x{1, 2, 3, 4};
    std::vector<float> y(4);
    filter.Process(y.data(), x.data(), 4, true);
    EXPECT_EQ(y, x);
}

TEST(YPeriodicFIR, GaussianKernelKeepsAConstantAndWrapsOnBothPaths)
{
    const std::vector<float> flat(300, 0.75f);
    for (double width : {3.0, 40.0})
    {
        YPeriodicFIR filter;
        filter.SetWidth(width, 0.0);
        std::vector<float> out(flat.size());
        filter.Process(out.data(), flat.data(), 300, true);
        for (float v : out)
            ASSERT_NEAR(v, 0.75f, 1e-5) << "width " << width;
    }

    // Width 50: 101 taps, so the FFT kernel serves when it is allowed.
    const std::vector<float> x = Random(1000, 7);
    YPeriodicFIR filter;
    filter.SetWidth(50.0, 0.0);
    ASSERT_EQ(filter.GetHalfLength(), 50);
    const float* c = filter.GetCoefficients();
    const std::vector<float> expected = Reference(x, std::vector<float>(c, c + 101));
    for (bool fftAllowed : {false, true})
    {
        SCOPED_TRACE(fftAllowed ? "FFT" : "direct");
        std::vector<float> y(x.size());
        filter.Process(y.data(), x.data(), 1000, fftAllowed);
        ExpectNear(y, expected, 1e-5f);
    }
}

TEST(YPeriodicFIR, WidthRedesignsOnlyWhenItChanges)
{
    YPeriodicFIR filter;
    filter.SetWidth(1.5, 0.0);
    ASSERT_EQ(filter.GetHalfLength(), 2);
    const double outer = std::exp(-std::pow(4 / 1.5, 2)), inner = std::exp(-std::pow(2 / 1.5, 2));
    EXPECT_NEAR(filter.GetNorm(), 1 + 2 * (outer + inner), 1e-6);
    EXPECT_NEAR(filter.GetCoefficients()[1], inner / filter.GetNorm(), 1e-7);

    // Coefficients set as they are make the same width design again.
    filter.SetCoefficients({0, 0, 1, 0, 0});
    EXPECT_TRUE(std::isnan(filter.GetWidth()));
    filter.SetWidth(1.5, 0.0);
    EXPECT_NEAR(filter.GetCoefficients()[1], inner / filter.GetNorm(), 1e-7);

    // A box mix lifts the outer taps towards the centre's; a width of 0 leaves no taps.
    filter.SetWidth(1.5, 0.5);
    EXPECT_NEAR(filter.GetCoefficients()[0] / filter.GetCoefficients()[2], outer * 0.5 + 0.5, 1e-6);
    filter.SetWidth(0.0, 0.0);
    EXPECT_EQ(filter.GetHalfLength(), 0);
    const std::vector<float> x{1, 2, 3, 4};
    std::vector<float> y(4);
    filter.Process(y.data(), x.data(), 4, true);
    EXPECT_EQ(y, x);
}

// Outputs whose taps all read one value copy one sum of them: every output keeps the plain
// sum's bits, with runs of one value anywhere in the period (around the wrap, at its ends,
// several, the whole period, +0 beside -0, runs just long enough to be copied and just too
// short), for short and long kernels and periods that are and are not whole vector blocks.
TEST(YPeriodicFIR, DirectKernelKeepsThePlainSumsBitsAcrossRunsOfOneValue)
{
    struct Layout
    {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> runs; // start, length within the period
    };
    const Layout layouts[] = {
        {"none", {}},
        {"one in the middle", {{300, 500}}},
        {"round the wrap", {{900, 400}}},
        {"from the start", {{0, 600}}},
        {"up to the end", {{500, 2000}}},
        {"several", {{20, 260}, {330, 250}, {640, 360}}},
        {"the whole period", {{0, 5000}}},
        {"lengths near the shortest copied", {{10, 200}, {240, 233}, {500, 232}, {760, 361}}},
        {"+0 beside -0", {{100, 300}, {400, 300}}},
    };
    for (const int32_t n : {20, 52, 100})
        for (const int32_t N : {1024, 1000, 300})
            for (const Layout& layout : layouts)
            {
                std::vector<float> x = Random(size_t(N), uint32_t(n + N));
                const bool zeros = std::string_view(layout.name) == "+0 beside -0";
                float value = zeros ? 0.0f : 0.75f;
                for (const auto& [start, length] : layout.runs)
                {
                    for (int32_t i = 0; i < std::min(length, N); ++i)
                        x[size_t((start + i) % N)] = value;
                    value = zeros ? -value : value * 0.5f;
                }
                YPeriodicFIR filter;
                filter.SetCoefficients(RandomSymmetric(n, 7));
                const std::vector<float> c(filter.GetCoefficients(), filter.GetCoefficients() + 2 * n + 1);
                const int32_t M = N + 2 * n;
                std::vector<float> w(static_cast<size_t>(M)), y(static_cast<size_t>(N), -99.0f);
                filter.FillWorkBuffer(x.data(), w.data(), N, M);
                filter.ConvolveDirect(y.data(), w.data(), N);
                const std::vector<float> expected = PlainCorrelation(w, c, N);
                int32_t differing = 0;
                for (int32_t k = 0; k < N; ++k)
                    differing += std::bit_cast<uint32_t>(y[size_t(k)]) != std::bit_cast<uint32_t>(expected[size_t(k)]);
                EXPECT_EQ(differing, 0) << layout.name << ", half length " << n << ", period " << N;
            }
}
