#include "graphics/YColorGradient.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
std::string Rgba(YColor c)
{
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue()) + "," +
           std::to_string(c.GetAlpha());
}
} // namespace

TEST(YColorGradient, BlendsTheStopsByPosition)
{
    const YColorGradient gradient(YColor(0xFF102030u));
    const struct
    {
        double position;
        const char* expected;
    } cases[] = {
        {0.0, "80,0,0,255"},       {-3.0, "80,0,0,255"},       {1.0, "180,10,238,255"},
        {8.0 / 9.0, "180,10,238,255"}, {0.95, "180,10,238,255"}, {0.5, "12,201,147,254"},
        {1.0 / 9.0, "255,0,0,255"}, {std::numeric_limits<double>::quiet_NaN(), "80,0,0,255"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rgba(gradient.GetColorAt(c.position)), c.expected) << c.position;
    EXPECT_TRUE(gradient.IsColumnUniform());
}

TEST(YColorGradient, AlphaComesFromTheFactorsAndScales)
{
    YColorGradient gradient(YColor(0x80FFFFFFu), 0.5);
    EXPECT_EQ(gradient.GetStop(3).GetAlpha(), 127);
    YColorGradient full(YColor(0x80FFFFFFu));
    full.ScaleAlpha(0.3);
    for (int32_t i = 0; i < YColorGradient::StopCount; ++i)
        EXPECT_EQ(full.GetStop(i).GetAlpha(), 76) << i;
    YColor base;
    EXPECT_EQ(full.GetBaseColor(base, 0.0), YColor(0x80FFFFFFu));
    EXPECT_EQ(base.GetAlpha(), 0x80);
}
