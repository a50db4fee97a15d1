#include "dsp/YTransportInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The bar start as the plain formula gives it: floor(p / L) x L.
double PlainBarStart(double position, int32_t numerator, int32_t denominator)
{
    const double length = (numerator < 1 ? 4.0 : numerator) * 4.0 / (denominator < 1 ? 4.0 : denominator);
    return std::floor(position / length) * length;
}
}

TEST(YTransportInfo, BarStartIsTheSameNumberAsThePlainDivisionInEveryTimeSignature)
{
    // Power-of-two bars take a shortcut; it must give the very same doubles, at bar
    // boundaries, just below them, far along the song and before its start.
    const int32_t numerators[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 16, 64};
    const int32_t denominators[] = {0, 1, 2, 4, 8, 16, 32, 3};
    const double positions[] = {0.0, -0.0, 0.5, 3.999999999999, 4.0, 4.0000000001, 6.0, 123456.789, -1.0, -3.25,
                                1e15 + 0.5, 1e-300, std::nextafter(8.0, 0.0), 1.0 / 3.0};
    for (int32_t numerator : numerators)
        for (int32_t denominator : denominators)
            for (double position : positions)
            {
                const double expected = PlainBarStart(position, numerator, denominator);
                const double got = YTransportInfo::BarStartOf(position, numerator, denominator);
                EXPECT_EQ(std::signbit(got), std::signbit(expected)) << numerator << "/" << denominator << " " << position;
                EXPECT_EQ(got, expected) << numerator << "/" << denominator << " at " << position;
            }
    EXPECT_EQ(YTransportInfo::BarStartOf(7.5, 4, 4), 4.0);
    EXPECT_EQ(YTransportInfo::BarStartOf(7.5, 6, 8), 6.0);
    EXPECT_EQ(YTransportInfo::BarStartOf(-0.5, 4, 4), -4.0);
}
