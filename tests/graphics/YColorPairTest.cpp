#include "graphics/YColorPair.h"

#include <gtest/gtest.h>

#include <limits>

TEST(YColorPair, FirstAlongTheFillSecondAsItsBase)
{
    const YColorPair pair(YColor(0xFF102030u), YColor(0x80405060u));
    const YColorSource& source = pair;
    EXPECT_FALSE(source.IsColumnUniform());
    EXPECT_EQ(source.GetColorAt(0.7), YColor(0xFF102030u));
    YColor out;
    EXPECT_EQ(source.GetBaseColor(out, 0.3), YColor(0x80405060u));
    EXPECT_EQ(out, YColor(0x80405060u));
    EXPECT_TRUE(YColorPair(YColor(0x11223344u), YColor(0x11223344u)).IsColumnUniform());
}

TEST(YColorPair, ScaleAlphaTruncatesIntoTheByte)
{
    const struct
    {
        uint8_t alpha;
        double factor;
        uint8_t scaled;
    } cases[] = {
        {200, 2.0, 255}, {200, 0.5, 100}, {255, 0.999, 254}, {7, 1.0, 7}, {200, -1.0, 0}, {200, 0.0, 0},
        {200, std::numeric_limits<double>::quiet_NaN(), 0}, {200, std::numeric_limits<double>::infinity(), 255},
    };
    for (const auto& c : cases)
    {
        YColorPair pair(YColor(uint32_t(c.alpha) << 24 | 0x123456u), YColor(uint32_t(c.alpha) << 24 | 0x654321u));
        pair.ScaleAlpha(c.factor);
        EXPECT_EQ(pair.GetFirst(), YColor(uint32_t(c.scaled) << 24 | 0x123456u)) << int(c.alpha) << " x " << c.factor;
        EXPECT_EQ(pair.GetSecond(), YColor(uint32_t(c.scaled) << 24 | 0x654321u));
    }
}
