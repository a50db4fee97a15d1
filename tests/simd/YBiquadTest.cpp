#include "simd/biquad/YBiquad.h"

#include "simd/biquad/YBiquadKernels.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
YBiquad Section(double b0, double f1)
{
    YBiquad s;
    s.B0 = b0;
    s.F1 = f1;
    s.Frequency = 440;
    s.Paired = true;
    return s;
}
}

// Copies and moves take the design but never another record's table or pair; a pair is
// freed exactly once (the sanitizers watch for leaks and double frees).
TEST(YBiquad, CopiesAndMovesStartWithoutTableOrPair)
{
    YBiquad first = Section(0.5, 0.25), second = Section(1.0, -0.5);
    YBiquadState a{1, 1, 1, 1}, b{2, 2, 2, 2};
    YBiquadPair* pair = YBiquad::GetSharedKernelTable(first, second, &a, &b);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(a.Y1, 0.0);
    EXPECT_EQ(b.X2, 0.0);
    ASSERT_NE(first.GetBlockTable(), nullptr);

    YBiquad copy = first;
    EXPECT_EQ(copy.GetPair(), nullptr);
    EXPECT_EQ(copy.GetBlockTable(), nullptr);
    EXPECT_TRUE(copy.Dirty);
    EXPECT_EQ(copy.B0, 0.5);
    EXPECT_EQ(copy.F1, 0.25);
    EXPECT_EQ(copy.Frequency, 440.0);
    EXPECT_TRUE(copy.Paired);

    YBiquad moved = std::move(first);
    EXPECT_EQ(moved.GetPair(), nullptr);
    EXPECT_EQ(first.GetPair(), pair) << "the source keeps and later frees its pair";

    // Assigning over a record with a pair frees that pair.
    YBiquad other = Section(2.0, 0.0), next = Section(1.0, 0.0);
    YBiquad::GetSharedKernelTable(other, next, nullptr, nullptr);
    other = copy;
    EXPECT_EQ(other.GetPair(), nullptr);
    other = std::move(next);
    EXPECT_EQ(other.B0, 1.0);

    // Records in a growing array: every element builds its own table at its own address.
    std::vector<YBiquad> sections(3, Section(1.0, 0.5));
    for (YBiquad& s : sections)
        PrepareBiquadBlockMatrix(s);
    sections.resize(40);
    for (YBiquad& s : sections)
    {
        if (s.GetBlockTable())
        {
            EXPECT_GE(reinterpret_cast<const void*>(s.GetBlockTable()), reinterpret_cast<const void*>(&s));
            EXPECT_LT(reinterpret_cast<const void*>(s.GetBlockTable()), reinterpret_cast<const void*>(&s + 1));
        }
    }
}

// The pair is returned as it is while neither section changed, and recombined after.
TEST(YBiquad, SharedKernelTableFollowsTheSections)
{
    YBiquad first = Section(0.5, 0.25), second = Section(2.0, 0.0);
    YBiquadPair* pair = YBiquad::GetSharedKernelTable(first, second, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(pair->B0, 1.0);
    pair->B0 = 123.0;
    EXPECT_EQ(YBiquad::GetSharedKernelTable(first, second, nullptr, nullptr)->B0, 123.0);
    second.B0 = 4.0;
    second.Dirty = true;
    YBiquadState a{5, 5, 5, 5};
    EXPECT_EQ(YBiquad::GetSharedKernelTable(first, second, &a, nullptr), pair);
    EXPECT_DOUBLE_EQ(pair->B0, 2.0);
    EXPECT_TRUE(pair->Dirty);
    EXPECT_EQ(a.Y1, 5.0) << "only a new pair zeroes the states";
}
