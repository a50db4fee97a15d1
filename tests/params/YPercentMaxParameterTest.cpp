/*
 * Checks the depth parameter of a modulation, whose text gives the depth in percent followed by
 * the furthest value the modulated parameter can reach. The fixture sets a decibel parameter to
 * position 0.8 and creates a modulation on it; the tests then compare the depth texts with texts
 * made by that same parameter. Normalised 0 to 1 stands for a depth of -100% to 100%, with no
 * modulation at 0.5.
 */
#include "params/YModulatedValue.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

namespace
{
struct DepthFixture : ::testing::Test
{
    DepthFixture()
    {
        SetupNumericParameter(gain, nullptr, "Gain", "", "");
        gain.SetNormalized(0.8);
    }

    YPercentMaxParameter& Depth() { return settings.GetParameters().GetDepth(); }
    // Takes the reach as a normalised position and lets gain format it, so the expectations don't
    // repeat the decibel format.
    std::string Expected(const char* depth, double reach) const
    {
        return std::string(depth) + "% , max " + gain.NormalizedToText(reach).ToUtf8();
    }

    // Must be declared before settings, whose initialiser calls it.
    YDecibelParameter gain{0, -24, 12};
    YModulatedValue& settings = gain.CreateModulation(nullptr);
};
}

TEST_F(DepthFixture, TextShowsTheReach)
{
    // Depth is 2 * 0.75 - 1 = 0.5, and 0.8 + 0.5 = 1.3 is limited to 1.0. At 0.25 the reach is 0.8
    // - 0.5 = 0.3.
    EXPECT_EQ(Depth().NormalizedToText(0.75).ToUtf8(), Expected("50.00", 1.0));
    EXPECT_EQ(Depth().NormalizedToText(0.5).ToUtf8(), Expected("0.00", 0.8));
    EXPECT_EQ(Depth().NormalizedToText(0.25).ToUtf8(), Expected("-50.00", 0.3));
    EXPECT_EQ(Depth().NormalizedToText(0.0).ToUtf8(), Expected("-100.00", 0.0));
    // Circular modulation wraps instead of limiting, so 1.3 comes round to 0.3.
    settings.SetCircular(true);
    EXPECT_EQ(Depth().NormalizedToText(0.75).ToUtf8(), Expected("50.00", 0.3));
    // A full turn comes back to the parameter's own position.
    EXPECT_EQ(Depth().NormalizedToText(1.0).ToUtf8(), Expected("100.00", 0.8));
}

TEST_F(DepthFixture, ValueTextFollowsTheDepthText)
{
    // This 0.5 is the depth itself, not a normalised position, hence 50%.
    Depth().GetValue().SetValue(0.5);
    EXPECT_EQ(Depth().GetValueText().ToUtf8(), Expected("50.00", 1.0));
    EXPECT_TRUE(Depth().GetValue().ParseText("-25"));
    EXPECT_DOUBLE_EQ(Depth().GetValue().GetValue(), -0.25);
}

TEST_F(DepthFixture, TypedPercent)
{
    // Percent p becomes (p / 100 + 1) / 2, so "12,5", with a comma as decimal sign, gives 0.5625.
    // 400 is limited to full depth.
    const struct
    {
        const char* text;
        double normalized;
    } cases[] = {{"-25", 0.375}, {"50", 0.75}, {"12,5", 0.5625}, {"0", 0.5}, {"400", 1.0}, {"-400", 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Depth().TextToNormalized(YString::FromUtf8(c.text)), c.normalized) << c.text;
}

TEST(YPercentMaxParameter, WithoutModulatedParameterShowsTheDepth)
{
    YPercentMaxParameter depth;
    EXPECT_EQ(depth.NormalizedToText(0.625).ToUtf8(), "25.00% , max ");
    // The depth range is 2 wide, and 2 * 0.00025 = 0.0005.
    EXPECT_DOUBLE_EQ(depth.GetValue().GetInc(), 0.0005);
    EXPECT_DOUBLE_EQ(depth.GetValue().GetMaxInc(), 0.005);
    EXPECT_DOUBLE_EQ(depth.GetValue().GetReferenceNormalized(), 0.5);
    EXPECT_DOUBLE_EQ(depth.GetDefaultNormalized(), 0.5);
}
