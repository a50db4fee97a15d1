#include "dsp/YSpectrumBinMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

TEST(YSpectrumBinMap, SetupPlacesPointsAndCounts)
{
    struct Case
    {
        int32_t n;
        double rate;
    };
    for (const Case c : {Case{256, 44100.0}, Case{4096, 48000.0}, Case{65536, 96000.0}})
    {
        YSpectrumBinMap map;
        const int32_t l = map.Setup(c.n, 1024, c.rate, 20.0, 20000.0);
        const float* f = map.GetFrequencies();
        const float* p = map.GetPositions();
        EXPECT_NEAR(f[0], 20.0f, 1e-3f);
        EXPECT_NEAR(f[1023], 20000.0f, 0.1f);
        EXPECT_NEAR(p[500], f[500] * c.n / c.rate, 1e-3f);
        const int32_t k = map.GetInterpolatedCount();
        ASSERT_GE(k, 1);
        for (int32_t i = 1; i < k; ++i)
            EXPECT_LE(p[i] - 1.0f, p[i - 1]);
        if (k < 1024)
        {
            EXPECT_GT(p[k] - 1.0f, p[k - 1]);
        }
        EXPECT_EQ(l, int32_t(p[k < 1024 ? k : 1023]) + 2);
        EXPECT_EQ(map.Setup(c.n, 1024, c.rate, 20.0, 20000.0), 0); // unchanged
    }
}

TEST(YSpectrumBinMap, MapInterpolatesThenTakesMaxima)
{
    YSpectrumBinMap map;
    map.Setup(1024, 1024, 48000.0, 20.0, 20000.0);
    std::vector<float> rising(512), out(1024);
    for (int32_t i = 0; i < 512; ++i)
        rising[size_t(i)] = 1.0f + float(i);
    map.Map(rising.data(), out.data(), true, true);
    const float* p = map.GetPositions();
    for (int32_t i : {0, 100, 200})
    {
        ASSERT_LT(i, map.GetInterpolatedCount());
        EXPECT_NEAR(out[size_t(i)], 1.0f + p[i], 1e-3f) << i; // a monotonic spectrum: linear
    }
    const int32_t k = map.GetInterpolatedCount();
    ASSERT_LT(k, 1000);
    // Later points take the largest bin of their range: the upper end in a rising spectrum.
    EXPECT_EQ(out[1000], 1.0f + float(int32_t(p[1000]) - 1));

    // Above half the rate the positions stop at one bin: that zero-width range ends the
    // maximum pass, and everything after it reads 0.
    YSpectrumBinMap low;
    low.Setup(4096, 1024, 22050.0, 20.0, 20000.0);
    ASSERT_LT(low.GetInterpolatedCount(), 900);
    std::vector<float> flat(2048, 1.0f);
    low.Map(flat.data(), out.data(), true, false);
    EXPECT_EQ(out[900], 1.0f);
    EXPECT_EQ(out[1023], 0.0f);
}

TEST(YSpectrumBinMap, NegativeBinsMapToFiniteValues)
{
    YSpectrumBinMap map;
    map.Setup(4096, 1024, 48000.0, 20.0, 20000.0);
    std::vector<float> negative(2048, -23.0f), out(1024);
    map.Map(negative.data(), out.data(), true, false);
    for (float v : out)
        ASSERT_TRUE(std::isfinite(v));
}

// Above the interpolated points every point is the mean of its bins, summed in their
// order in double: the same bits as one plain sum per point, at frame sizes whose ranges
// run from one bin to many, up to the rate where the ranges stop.
TEST(YSpectrumBinMap, MeansAreThePlainSumsOfTheirBins)
{
    for (const auto& [n, rate] : {std::pair{512, 48000.0}, {8192, 48000.0}, {65536, 96000.0}, {4096, 22050.0}})
    {
        YSpectrumBinMap map;
        map.Setup(n, 1024, rate, 20.0, 20000.0);
        const int32_t half = n / 2;
        std::vector<float> spectrum(static_cast<size_t>(half)), out(1024, -1.0f);
        for (int32_t j = 0; j < half; ++j)
            spectrum[size_t(j)] = float(1.0 + std::sin(0.37 * j) * 0.9 + 1e-3 * j) / 3.0f;
        map.Map(spectrum.data(), out.data(), false, true);
        const float* p = map.GetPositions();
        int32_t i = map.GetInterpolatedCount();
        for (; i < 1024; ++i)
        {
            const int32_t from = std::min(int32_t(p[i - 1]), half), to = std::min(int32_t(p[i]), half);
            if (to <= from)
                break;
            double sum = 0.0;
            for (int32_t j = from; j < to; ++j)
                sum += spectrum[size_t(j)];
            ASSERT_EQ(out[size_t(i)], float(sum / (to - from))) << n << " point " << i;
        }
        EXPECT_GT(i, map.GetInterpolatedCount() + 4) << n;
        for (; i < 1024; ++i)
            EXPECT_EQ(out[size_t(i)], 0.0f) << n << " point " << i;
    }
}

// The bins past the read count never reach a point, in any form of the map: NaN there
// leaves every point's bits; the last bin read does reach one. The top bins are not read,
// also where the points run past half the rate (they stop one hertz below it).
TEST(YSpectrumBinMap, PointsReadNoBinPastTheReadCount)
{
    struct Case
    {
        int32_t n;
        double rate;
    };
    for (const Case c : {Case{512, 48000.0}, Case{8192, 48000.0}, Case{65536, 96000.0}, Case{4096, 22050.0}})
    {
        YSpectrumBinMap map;
        map.Setup(c.n, 1024, c.rate, 20.0, 20000.0);
        const int32_t half = c.n / 2, read = map.GetReadCount();
        ASSERT_GT(read, map.GetBinCount() - 1) << c.n;
        ASSERT_LE(read, half) << c.n;
        EXPECT_LT(read, half) << c.n;
        std::vector<float> spectrum(static_cast<size_t>(half));
        for (int32_t j = 0; j < half; ++j)
            spectrum[size_t(j)] = float(1.5 + std::sin(0.9 * j) + 0.4 * std::sin(2.3 * j * j)) * 1e-3f;
        std::vector<float> masked = spectrum, moved = spectrum;
        std::fill(masked.begin() + read, masked.end(), std::nanf(""));
        moved[size_t(read - 1)] = 1.0f;
        for (const auto& [maximum, linear] : {std::pair{false, true}, {true, true}, {false, false}})
        {
            std::vector<float> out(1024), outMasked(1024), outMoved(1024);
            map.Map(spectrum.data(), out.data(), maximum, linear);
            map.Map(masked.data(), outMasked.data(), maximum, linear);
            map.Map(moved.data(), outMoved.data(), maximum, linear);
            for (int32_t i = 0; i < 1024; ++i)
                ASSERT_EQ(std::bit_cast<uint32_t>(outMasked[size_t(i)]), std::bit_cast<uint32_t>(out[size_t(i)]))
                    << c.n << " point " << i << " maximum " << maximum << " linear " << linear;
            EXPECT_NE(out, outMoved) << c.n << " maximum " << maximum << " linear " << linear;
        }
    }
}

// The interpolated points: on a local peak of the bins (a neighbour pair rising to it and
// falling after) the cubic through the four bins around the point, elsewhere the line
// between its two bins; the same bits whether the map reads the values or their
// logarithms, over a jagged spectrum with peaks at every spacing and one at the lowest bin;
// also after the map was set up for another length first (its layout then laid out anew).
TEST(YSpectrumBinMap, InterpolatedPointsTakeTheCubicOnPeaksOnly)
{
    for (const auto& [n, rate] : {std::pair{8192, 48000.0}, {65536, 192000.0}, {512, 44100.0}})
        for (bool linear : {true, false})
        {
            YSpectrumBinMap map;
            map.Setup(n == 512 ? 65536 : 512, 1024, rate, 20.0, 20000.0);
            map.Setup(n, 1024, rate, 20.0, 20000.0);
            const int32_t half = n / 2, l = map.GetBinCount(), k = map.GetInterpolatedCount();
            std::vector<float> spectrum(static_cast<size_t>(half)), out(1024);
            for (int32_t j = 0; j < half; ++j)
                spectrum[size_t(j)] = float(1.5 + std::sin(0.9 * j) + 0.4 * std::sin(2.3 * j * j)) * 1e-3f;
            spectrum[0] = 1.0f;
            map.Map(spectrum.data(), out.data(), false, linear);
            std::vector<float> y(spectrum.begin(), spectrum.begin() + l);
            if (!linear)
                for (float& v : y)
                    v = std::log(std::max(v, 0.0f) + 1e-15f);
            const float* p = map.GetPositions();
            int32_t peaks = 0;
            for (int32_t i = 0; i < k; ++i)
            {
                const int32_t j = std::clamp(int32_t(p[i]), 0, l - 2);
                const float f = p[i] - float(j), y0 = y[size_t(j)], y1 = y[size_t(j + 1)];
                float expected = y0 + f * (y1 - y0);
                if (j > 0 && j < l - 2)
                {
                    const float a = y[size_t(j - 1)], b = y[size_t(j + 2)];
                    if ((a < y0 && y1 < y0) || (y0 < y1 && b < y1))
                    {
                        ++peaks;
                        expected = y0 + f * ((y1 - a) / 2 +
                                             f * (2 * y1 + a + (-5 * y0 - b + (3 * (y0 - y1) - a + b) * f) / 2));
                    }
                }
                if (!linear)
                    expected = std::exp(expected);
                ASSERT_EQ(out[size_t(i)], expected) << n << " " << linear << " point " << i;
            }
            EXPECT_GT(peaks, k / 8) << n;
        }
}
