#include "dsp/YSpectrumPeaks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct Peaks
{
    std::vector<int32_t> peaks, bounds;
};

Peaks Find(const std::vector<float>& v, int32_t maximum = 0x7FFFFFFF)
{
    // Room for every peak and bound, with a guard value after them.
    std::vector<int32_t> peaks(v.size() + 2, -7), bounds(v.size() + 3, -7);
    const int32_t p = FindSpectrumPeaks(v.data(), int32_t(v.size()), peaks.data(), bounds.data(), maximum);
    EXPECT_EQ(bounds[size_t(p) + 1], -7) << "bounds written past p + 1 entries";
    return Peaks{std::vector<int32_t>(peaks.begin(), peaks.begin() + p),
                 std::vector<int32_t>(bounds.begin(), bounds.begin() + p + 1)};
}
} // namespace

// Strict maxima over two neighbours on each side; the bounds are the valleys' smallest
// values (the first on ties) between 1 and n.
TEST(FindSpectrumPeaks, PeaksAndValleys)
{
    struct Case
    {
        const char* what;
        std::vector<float> v;
        int32_t maximum;
        std::vector<int32_t> peaks, bounds;
    };
    const Case cases[] = {
        {"two peaks", {0, 1, 5, 1, 0, 2, 9, 2, 0}, 0x7FFFFFFF, {2, 6}, {1, 4, 9}},
        {"valley tie goes to the first", {0, 0, 0, 4, 1, 1, 4, 0, 0}, 0x7FFFFFFF, {3, 6}, {1, 4, 9}},
        {"valley smaller at the second place", {0, 0, 0, 4, 2, 1, 4, 0, 0}, 0x7FFFFFFF, {3, 6}, {1, 5, 9}},
        {"a plateau is no peak", {0, 1, 5, 5, 1, 0}, 0x7FFFFFFF, {}, {6}},
        {"edges are never peaks", {9, 1, 0, 1, 9}, 0x7FFFFFFF, {}, {5}},
        {"fewer than five values", {0, 5, 0, 0}, 0x7FFFFFFF, {}, {4}},
        {"no values", {}, 0x7FFFFFFF, {}, {0}},
        {"limited to one peak", {0, 1, 5, 1, 0, 2, 9, 2, 0}, 1, {2}, {1, 9}},
        {"a limit of zero", {0, 1, 5, 1, 0, 2, 9, 2, 0}, 0, {}, {9}},
    };
    for (const Case& c : cases)
    {
        const Peaks found = Find(c.v, c.maximum);
        EXPECT_EQ(found.peaks, c.peaks) << c.what;
        EXPECT_EQ(found.bounds, c.bounds) << c.what;
    }
    // Without bounds only the peaks are written.
    const std::vector<float> v{0, 1, 5, 1, 0, 2, 9, 2, 0};
    int32_t peaks[4] = {};
    EXPECT_EQ(FindSpectrumPeaks(v.data(), 9, peaks, nullptr, 4), 2);
    EXPECT_EQ(peaks[1], 6);
}

// Far from both ends a constant c comes out of one stage (backward, then forward) as
// c d / (1 - d), so three stages give c times the product of d / (1 - d). With k = 1
// (rate 48000 over 1024 values, or 96000 over 2048) the decays 0.7, 0.5 and 0.3 make
// that product 1; with k = 2 they are squared. Near the end the backward passes start
// from 0 and the values fall away.
TEST(SmoothSpectrum, DecaysFollowTheResolution)
{
    const auto middleGain = [](double k) {
        double gain = 1.0;
        for (double base : {0.7, 0.5, 0.3})
        {
            const double d = std::pow(base, k);
            gain *= d / (1.0 - d);
        }
        return gain;
    };
    const struct
    {
        int32_t n;
        double rate, k;
    } cases[] = {{1024, 48000.0, 1.0}, {2048, 96000.0, 1.0}, {1024, 96000.0, 2.0}, {512, 12000.0, 0.5}};
    for (const auto& c : cases)
    {
        const std::vector<float> source(size_t(c.n), 2.0f);
        std::vector<float> smoothed(size_t(c.n), -1.0f);
        SmoothSpectrum(source.data(), smoothed.data(), c.n, c.rate);
        const double middle = 2.0 * middleGain(c.k);
        EXPECT_NEAR(smoothed[size_t(c.n / 2)], middle, 1e-5 * middle) << c.n << " " << c.rate;
        EXPECT_LT(smoothed[size_t(c.n - 1)], smoothed[size_t(c.n / 2)]) << c.n << " " << c.rate;
        EXPECT_LT(smoothed[0], smoothed[size_t(c.n / 2)]) << c.n << " " << c.rate;
    }
    EXPECT_NEAR(middleGain(1.0), 1.0, 1e-12);
}

TEST(SmoothSpectrum, NoValuesLeaveTheDestinationAlone)
{
    float source[2] = {1.0f, 2.0f}, destination[2] = {7.0f, 8.0f};
    SmoothSpectrum(source, destination, 0, 48000.0);
    SmoothSpectrum(source, destination, -3, 48000.0);
    EXPECT_EQ(destination[0], 7.0f);
    EXPECT_EQ(destination[1], 8.0f);
}
