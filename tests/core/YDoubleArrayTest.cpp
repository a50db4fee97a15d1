#include "core/YDoubleArray.h"
#include "support/SmallStackThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

namespace
{
YDoubleArray MakeArray(const std::vector<double>& values)
{
    YDoubleArray array;
    for (double value : values)
        array.Add(value);
    return array;
}

// Bit patterns, so that near-equal values must stand exactly where expected.
std::vector<uint64_t> Bits(const YDoubleArray& array)
{
    std::vector<uint64_t> bits;
    for (double value : array)
        bits.push_back(std::bit_cast<uint64_t>(value));
    return bits;
}

std::vector<uint64_t> Bits(const std::vector<double>& values)
{
    std::vector<uint64_t> bits;
    for (double value : values)
        bits.push_back(std::bit_cast<uint64_t>(value));
    return bits;
}
}

TEST(YDoubleArray, SortsAscendingAndKeepsNearEqualValuesInOrder)
{
    struct Case
    {
        std::vector<double> input, expected;
    };
    const Case cases[] = {
        {{2.0, 1.0 + 1e-11, 1.0}, {1.0 + 1e-11, 1.0, 2.0}},
        {{3.0, 1.0, 2.0}, {1.0, 2.0, 3.0}},
        {{}, {}},
        {{5.0}, {5.0}},
        {{1.0, 1.0 - 5e-11, 0.5, 1.0 + 5e-11}, {0.5, 1.0, 1.0 - 5e-11, 1.0 + 5e-11}},
        {{1.0 + 2e-10, 1.0}, {1.0, 1.0 + 2e-10}}, // farther apart than the tolerance
        {{-1.0, -3.0, 0.0, -2.0, 4.0}, {-3.0, -2.0, -1.0, 0.0, 4.0}},
    };
    for (const Case& c : cases)
    {
        YDoubleArray array = MakeArray(c.input);
        array.Sort();
        EXPECT_EQ(Bits(array), Bits(c.expected));
    }
}

TEST(YDoubleArray, LargeSortsAreStableOnBothScratchPathsAndFitASmallStack)
{
    // Groups of values within 1e-11 of an integer: the integer orders the groups, and
    // inside a group the input order must survive. 255 values use stack scratch, 256
    // and more heap scratch; a thread with a small stack sorts them all.
    for (int32_t count : {3, 255, 256, 25599, 40000})
    {
        std::mt19937 random(count);
        std::vector<double> input;
        for (int32_t i = 0; i < count; ++i)
            input.push_back(double(random() % 97) + double(random() % 10) * 1e-12);
        std::vector<double> expected = input;
        std::stable_sort(expected.begin(), expected.end(), [](double a, double b) { return std::floor(a) < std::floor(b); });

        YDoubleArray array = MakeArray(input);
        RunOnSmallStack(128 * 1024, [&] { array.Sort(); });
        EXPECT_EQ(Bits(array), Bits(expected)) << count;
    }
}
