#include "dsp/YSpectrumPeaks.h"

#include "dsp/YSpectrumPeakKernelBodies.h"
#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

// Small integers from a fixed sequence: many ties and plateaus besides the peaks.
std::vector<float> TiedSpectrum(size_t size, uint32_t state, uint32_t levels)
{
    std::vector<float> v(size);
    for (float& value : v)
    {
        state = state * 1664525u + 1013904223u;
        value = float((state >> 24) % levels);
    }
    return v;
}

// The definition: a place above both neighbours on each side.
bool IsPeak(const std::vector<float>& v, int32_t j)
{
    const float x = v[size_t(j)];
    return x > v[size_t(j - 1)] && x > v[size_t(j + 1)] && x > v[size_t(j - 2)] && x > v[size_t(j + 2)];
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

// Long spectra against the definition, tested value by value: peaks at every place of a
// group of four, two in one group, runs and plateaus, limits that end inside a group; the
// peak list holds exactly the smaller of the limit and n entries, with a guard after them.
TEST(FindSpectrumPeaks, LongSpectraFollowTheDefinition)
{
    std::vector<float> v = TiedSpectrum(203, 12345, 7);
    for (size_t i = 40; i < 48; ++i) // a peak at a group's first and last place, 3 apart
        v[i] = i == 42 || i == 45 ? 9.0f : 0.0f;
    v[100] = std::nanf("");
    for (const int32_t n : {5, 7, 8, 9, 10, 11, 12, 13, 50, 203})
        for (const int32_t maximum : {0, 1, 2, 3, 5, 17, 0x7FFFFFFF})
        {
            std::vector<int32_t> expected;
            for (int32_t j = 2; j < n - 2 && int32_t(expected.size()) < maximum; ++j)
                if (IsPeak(v, j))
                    expected.push_back(j);
            const size_t room = size_t(std::min(maximum, n));
            std::vector<int32_t> peaks(room + 4, -7);
            const int32_t p = FindSpectrumPeaks(v.data(), n, peaks.data(), nullptr, maximum);
            EXPECT_EQ(std::vector<int32_t>(peaks.begin(), peaks.begin() + p), expected) << n << " " << maximum;
            EXPECT_EQ(std::vector<int32_t>(peaks.begin() + long(room), peaks.end()), std::vector<int32_t>(4, -7))
                << "written past the room, " << n << " " << maximum;
        }
}

// Every body the processor runs finds, pack by pack, the peaks of the definition among the
// places it tested, on spectra with ties, plateaus, peaks three apart and a value that is
// not a number, at every limit: it stops where a pack could write past the limit or read
// past the values, and writes nothing past the room.
TEST(FindSpectrumPeaks, EveryBodyFindsThePeaksOfTheDefinition)
{
    std::vector<float> v = TiedSpectrum(1003, 777, 5);
    for (size_t i = 40; i < 56; ++i) // peaks 3 apart across a pack of eight
        v[i] = i % 3 == 0 ? 9.0f : 0.0f;
    v[500] = std::nanf("");
    struct Body
    {
        const char* name;
        int32_t lanes;
        decltype(&FindPeaksInPacks) find;
    };
    std::vector<Body> bodies = {{"sse2", 4, YSimdSse2::FindPeaksInPacks}};
    if (CurrentSimdBody() != YSimdBody::Sse2)
        bodies.push_back({"avx2", 8, YSimdAvx2::FindPeaksInPacks});
    if (CurrentSimdBody() == YSimdBody::Avx512)
        bodies.push_back({"avx512", 16, YSimdAvx512::FindPeaksInPacks});
    for (const Body& body : bodies)
        for (const int32_t n : {5, 11, 12, 13, 20, 21, 100, 1003})
            for (const int32_t limit : {0, 1, 2, 3, 4, 8, 9, 40, 1003})
            {
                const int32_t room = std::min(limit, n);
                std::vector<int32_t> peaks(size_t(room) + 4, -7);
                int32_t j = 2;
                const int32_t p = body.find(v.data(), n, peaks.data(), 0, room, &j);
                std::vector<int32_t> expected;
                for (int32_t k = 2; k < j; ++k)
                    if (IsPeak(v, k))
                        expected.push_back(k);
                const std::string where = std::string(body.name) + " " + std::to_string(n) + " " + std::to_string(limit);
                EXPECT_EQ(std::vector<int32_t>(peaks.begin(), peaks.begin() + p), expected) << where;
                EXPECT_EQ(std::vector<int32_t>(peaks.begin() + room, peaks.end()), std::vector<int32_t>(4, -7)) << where;
                // Whole packs only, up to the first that could read or write too far: four
                // places for each eight tested, each four at most three past the last.
                const int32_t written = 3 * (std::max(body.lanes / 8, 1) - 1) + 4;
                EXPECT_EQ((j - 2) % body.lanes, 0) << where;
                EXPECT_TRUE(j + body.lanes > n - 2 || p + written > room) << where;
            }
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
