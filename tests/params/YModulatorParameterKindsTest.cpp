/*
 * Exercises panorama, envelope point and power-of-two parameters through their texts and
 * normalized values. Each stores a number in its own unit and converts between that number, a
 * position from 0 to 1 and what the user reads or types. Typed numbers outside the range end at
 * its nearest limit.
 */
#include "core/YNumberTexts.h"
#include "params/YEnvelopePointParameter.h"
#include "params/YModulatorParameterKinds.h"
#include "params/YPowerOfTwoParameter.h"

#include <gtest/gtest.h>

TEST(YPanoramaParameter, ShowsPositionsAndReadsPercent)
{
    YPanoramaParameter pan(0, -1, 1);
    const struct
    {
        double Normalized;
        const char* Text;
    } cases[] = {{0.5, "center"}, {0.75, "50% right"}, {1.0, "100% right"}};
    for (const auto& c : cases)
        EXPECT_EQ(pan.NormalizedToText(c.Normalized).ToUtf8(), c.Text) << c.Normalized;
    EXPECT_EQ(pan.NormalizedToText(0.25).ToUtf8(), FormatPanorama(-0.5).ToUtf8());
    // Typed text is in percent of one side: 50 is 0.5 on -1..1, which lies at position 0.75.
    EXPECT_DOUBLE_EQ(pan.TextToNormalized(YString::Literal("50")), 0.75);
    EXPECT_DOUBLE_EQ(pan.TextToNormalized(YString::Literal("-100")), 0.0);
    EXPECT_DOUBLE_EQ(pan.TextToNormalized(YString::Literal("400")), 1.0);
}

TEST(YEnvelopePointParameter, NumbersAreSinglePrecision)
{
    YEnvelopePointParameter point(0, 0, 1);
    point.NotifyChanged(1.0 / 3);
    // One third has no exact float form, so equality here proves that the number was rounded to
    // single precision.
    EXPECT_EQ(point.GetProcessing(), double(float(1.0 / 3)));
    EXPECT_TRUE(point.SetNormalized(0.1));
    EXPECT_EQ(point.GetValue().GetValue(), double(float(0.1)));
    // The comparison has to use the rounded number; 0.1 as a double differs from the stored float
    // and would look like a change on every call.
    EXPECT_FALSE(point.SetNormalized(0.1));
    point.ApplyValue();
    EXPECT_EQ(point.GetProcessing(), double(float(0.1)));
    EXPECT_NEAR(point.GetNormalizedProcessing(), 0.1, 1e-7);
    EXPECT_EQ(point.NormalizedToText(0.25).ToUtf8(), FormatPercent(0.25).ToUtf8());
    EXPECT_DOUBLE_EQ(point.TextToNormalized(YString::Literal("40")), 0.4);
    EXPECT_DOUBLE_EQ(point.TextToNormalized(YString::Literal("250")), 1.0);

    YEnvelopePointParameter empty(0.5, 0.5, 0.5);
    // A range of zero width has no positions to divide by, so both getters give 0.
    EXPECT_EQ(empty.GetNormalized(), 0.0);
    EXPECT_EQ(empty.GetNormalizedProcessing(), 0.0);
}

TEST(YEnvelopePointParameter, FloatLinkedSetUpReturnsToTheDefault)
{
    YEnvelopePointParameter level(0.1, 0, 1);
    level.SetFlag(Immediate, true);
    level.GetValue().SetValue(0.8);
    level.RememberValue();
    // The flag is cleared first, so finding it set at the end shows that the set-up call itself
    // marked the value. The remembered 0.8 likewise has to be replaced by the default.
    level.GetValue().GetValueRef().ClearSetFlag();
    SetupFloatLinkedParameter(level, nullptr, YString::Literal("Level 3"), YString::Literal("L3"),
                              YString::Literal("help"));
    EXPECT_EQ(level.GetDisplayName(false).ToUtf8(), "Level 3");
    EXPECT_EQ(level.GetIdentifier().ToUtf8(), "L3");
    EXPECT_FALSE(level.HasFlag(Immediate));
    EXPECT_EQ(level.GetValue().GetValue(), double(float(0.1)));
    EXPECT_EQ(level.GetLast(), double(float(0.1)));
    EXPECT_TRUE(level.GetValue().GetValueRef().IsSet()); // marked changed
}

TEST(YPowerOfTwoParameter, ShowsTwoToTheExponentAndReadsTheFloorOfLog2)
{
    YPowerOfTwoParameter size(12, 8, 14); // the pitch detector's FFT size
    EXPECT_EQ(size.GetValueText().ToUtf8(), "4096");
    EXPECT_EQ(size.NormalizedToText(0.0).ToUtf8(), "256");
    EXPECT_EQ(size.NormalizedToText(1.0).ToUtf8(), "16384");
    // The position runs linearly over the exponents: halfway through 8..14 is 11, and 2 to the
    // 11th is 2048.
    EXPECT_EQ(size.NormalizedToText(0.5).ToUtf8(), "2048");
    const struct
    {
        const char* Text;
        int32_t Exponent; // within the range
    } cases[] = {{"256", 8}, {"1024", 10}, {"1500", 10}, {"4096", 12}, {"5000", 12}, {"16383", 13}, {"16384", 14}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(size.TextToNormalized(YString::FromUtf8(c.Text)), (c.Exponent - 8) / 6.0) << c.Text;
    for (const char* low : {"3", "1", "0", "-8", "x"}) // exponents 1 or 0: below the range
        EXPECT_DOUBLE_EQ(size.TextToNormalized(YString::FromUtf8(low)), 0.0) << low;
    // This is 2 to the 20th, above the top exponent 14.
    EXPECT_DOUBLE_EQ(size.TextToNormalized(YString::Literal("1048576")), 1.0);
}
