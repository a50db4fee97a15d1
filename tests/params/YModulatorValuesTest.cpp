/*
 * Covers the number that each unit keeps behind its text: a fraction of a turn for phase, a gain
 * for level, a base-10 logarithm of hertz for frequency and an exponent for powers of two.
 * Parsing, formatting and normalizing all work on that stored number and respect its range. The
 * last test follows a smoothed level from a change to the gain ramp that a block of samples uses.
 */
#include "params/YModulatorParameterKinds.h"
#include "params/YPowerOfTwoParameter.h"
#include "params/YPowerOfTwoValue.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(YModulatorValues, TypedTextsStoreTheirUnitsNumbers)
{
    YPhaseValue phase(YValueRef<double>(0.0), 0, 1);
    EXPECT_TRUE(phase.ParseText(YString::Literal("90")));
    EXPECT_DOUBLE_EQ(phase.GetValue(), 0.25);
    phase.ParseText(YString::Literal("450"));
    // 450 degrees is 1.25 turns and stops at the upper limit 1 instead of wrapping round to 0.25.
    EXPECT_DOUBLE_EQ(phase.GetValue(), 1.0);

    YLevelValue level(YValueRef<double>(0.0), 0, 1);
    level.ParseText(YString::Literal("-6"));
    // Decibels become a gain: 10 to the power of -6/20 is about 0.501.
    EXPECT_NEAR(level.GetValue(), 0.501187, 1e-6);
    level.ParseText(YString::Literal("0"));
    EXPECT_DOUBLE_EQ(level.GetValue(), 1.0);

    YFrequencyValue frequency(YValueRef<double>(2.0), -1, 5); // 0.1 Hz to 100 kHz
    EXPECT_TRUE(frequency.ParseText(YString::Literal("1 kHz")));
    EXPECT_NEAR(frequency.GetValue(), 3.0, 1e-12);
    // Zero and negative frequencies have no logarithm, so parsing fails and the earlier value of 3
    // stays.
    EXPECT_FALSE(frequency.ParseText(YString::Literal("0")));
    EXPECT_FALSE(frequency.ParseText(YString::Literal("-20")));
    EXPECT_NEAR(frequency.GetValue(), 3.0, 1e-12);
    EXPECT_NEAR(frequency.TextToNormalized(YString::Literal("0.1 Hz")), 0.0, 1e-12);
    YFrequencyValue audible{YValueRef<double>(2.0)};
    EXPECT_NEAR(audible.GetMin(), std::log10(20.0), 1e-12);
    EXPECT_NEAR(audible.TextToNormalized(YString::Literal("20 kHz")), 1.0, 1e-12);
    // Here there is no failure result; text that gives no frequency maps to the lowest position.
    EXPECT_DOUBLE_EQ(frequency.TextToNormalized(YString::Literal("0")), 0.0);
    // A period of 0.5 is 2 Hz, stored as log10(2). A period of zero has no frequency and is
    // refused.
    EXPECT_TRUE(frequency.SetFromPeriod(0.5));
    EXPECT_NEAR(frequency.GetValue(), std::log10(2.0), 1e-12);
    EXPECT_FALSE(frequency.SetFromPeriod(0));
}

TEST(YModulatorValues, PitchShowsAnExactZeroPlain)
{
    YPitchParameter cents(0, -100, 100);
    cents.GetValue().SetFormat(YString::Literal("{+0.1}"));
    // The format would print a sign and one decimal, but exact zero bypasses it.
    EXPECT_EQ(cents.GetValueText().ToUtf8(), "0");
    EXPECT_EQ(cents.NormalizedToText(0.5).ToUtf8(), "0");
    EXPECT_EQ(cents.NormalizedToText(0.75).ToUtf8(), "+50.0");
}

TEST(YPowerOfTwoParameter, ShowsPowersAndReadsExponents)
{
    YPowerOfTwoParameter size(12, 8, 14);
    EXPECT_EQ(size.GetValueText().ToUtf8(), "4096");
    EXPECT_EQ(size.NormalizedToText(0).ToUtf8(), "256");
    EXPECT_EQ(size.NormalizedToText(1).ToUtf8(), "16384");
    const struct
    {
        const char* text;
        int32_t exponent;
    } cases[] = {{"1", 0}, {"0", 0}, {"-8", 0}, {"3", 1}, {"4", 2}, {"1024", 10}, {"1500 samples", 10},
                 {"2147483647", 30}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The exponent is not held to a parameter's range here. Numbers below 1 give 0, text after
        // the number is ignored, and the largest 32-bit integer, just short of 2 to the 31st,
        // gives 30.
        EXPECT_EQ(YPowerOfTwoValue::ExponentOfText(YString::FromUtf8(c.text)), c.exponent);
    }
    // On the parameter's range 8..14: 1024 is exponent 10, a third of the way.
    EXPECT_NEAR(size.TextToNormalized(YString::Literal("1024")), 2.0 / 6.0, 1e-12);
    YPowerOfTwoValue value(YValueRef<int32_t>(8), 8, 14);
    EXPECT_TRUE(value.ParseText(YString::Literal("8192")));
    EXPECT_EQ(value.GetValue(), 13);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "8192");
}

TEST(YSmoothedLevelParameter, RampsLinearlyOnceAfterAChange)
{
    YSmoothedLevelParameter threshold(0.5, 0, 1);
    double start = 0, step = 0;
    EXPECT_FALSE(threshold.GetGainRamp(10, start, step, 2.0));
    EXPECT_DOUBLE_EQ(start, 1.0);
    EXPECT_DOUBLE_EQ(step, 0.0);
    threshold.NotifyChanged(1.0);
    // The last argument scales the level: the gain goes from 0.5 * 2 = 1 to 1.0 * 2 = 2 over 10
    // samples, so each step is 0.1. The ramp is handed out once; the next call reports none.
    EXPECT_TRUE(threshold.GetGainRamp(10, start, step, 2.0));
    EXPECT_DOUBLE_EQ(start, 1.0);
    EXPECT_DOUBLE_EQ(step, 0.1);
    EXPECT_FALSE(threshold.GetGainRamp(10, start, step, 2.0));
    EXPECT_TRUE(threshold.AdjustByRatio(4));
    EXPECT_DOUBLE_EQ(threshold.GetValue().GetValue(), 1.0); // limited to the range
}
