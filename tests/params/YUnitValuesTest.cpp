/*
 * Checks values that carry a unit or a curved scale: percent, time, gain, ratio, frequency, and
 * square, fourth-power and logarithmic curves. Typed text is in the shown unit and is converted to
 * the stored one, while normalised positions pass through the curve. Some of them show a fixed
 * text at one end of their range. Curved values take fine steps along the normalised scale, so a
 * step feels equally large wherever the range ends.
 */
#include "params/YLogValue.h"
#include "params/YUnitValues.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(YUnitValues, TextsOfTheUnits)
{
    YPercentValue percent(YValueRef<double>(0.005), 0, 1);
    YTimeValue time(YValueRef<double>(0.0), 0, 1);
    YGainValue gain(YValueRef<double>(1.0), 0, 2);
    YLogValue frequency(YValueRef<double>(440.0), 20, 20000);
    EXPECT_EQ(percent.FormatValue().ToUtf8(), "0.50%");
    EXPECT_TRUE(percent.ParseText("12.5"));
    EXPECT_DOUBLE_EQ(percent.GetValue(), 0.125);

    // Typed and shown in milliseconds but stored in seconds.
    EXPECT_TRUE(time.ParseText("250"));
    EXPECT_DOUBLE_EQ(time.GetValue(), 0.25);
    EXPECT_EQ(time.FormatValue().ToUtf8(), "250 ms");

    EXPECT_EQ(gain.FormatValue().ToUtf8(), "0.00 dB");
    EXPECT_TRUE(gain.ParseText("-6"));
    // The value stored for -6 is the square root of 10^(-6/20) = 0.501187, about 0.7079.
    EXPECT_NEAR(gain.GetValue(), std::sqrt(0.501187233627), 1e-9);
    EXPECT_NEAR(gain.GetValue(), 0.7079, 1e-4);

    EXPECT_EQ(frequency.FormatValue().ToUtf8(), "440.0 Hz");
    // The "k" multiplies by 1000; without a prefix the number is taken as hertz.
    EXPECT_TRUE(frequency.ParseText("1.2 kHz"));
    EXPECT_DOUBLE_EQ(frequency.GetValue(), 1200.0);
}

TEST(YUnitValues, RatioTexts)
{
    YRatioValue ratio(YValueRef<double>(1.0), 0.5, 20);
    // Below 1 a ratio r is written as "1 : (2 - r)", so 0.5 reads "1 : 1.50". The maximum, 20,
    // reads "Infinity".
    const struct
    {
        double r;
        const char* text;
    } cases[] = {{20, "Infinity"}, {4, "4.00 : 1"}, {0.5, "1 : 1.50"}, {1, "1.00 : 1"}};
    for (const auto& c : cases)
    {
        ratio.SetValue(c.r);
        EXPECT_EQ(ratio.FormatValue().ToUtf8(), c.text) << c.r;
    }
    // Parsing reverses this: 2 - 1.5 = 0.5.
    EXPECT_TRUE(ratio.ParseText("1 : 1.5"));
    EXPECT_NEAR(ratio.GetValue(), 0.5, 1e-12);
    EXPECT_TRUE(ratio.ParseText("4"));
    EXPECT_NEAR(ratio.GetValue(), 4.0, 1e-12);
    EXPECT_TRUE(ratio.ParseText("1 : 3"));
    EXPECT_NEAR(ratio.GetValue(), 0.5, 1e-12); // 2 - 3 lies below the range
    EXPECT_TRUE(ratio.ParseText("50"));
    EXPECT_NEAR(ratio.GetValue(), 20.0, 1e-12);
}

TEST(YUnitValues, CurvedScales)
{
    // 0.25 is 0.5 squared and 0.0625 is 0.5 to the fourth power, so both stand at position 0.5.
    YQuadraticPercentValue square(YValueRef<double>(0.25), 0, 1);
    YQuarticPlainValue fourth(YValueRef<double>(0.0625), 0, 1);
    EXPECT_DOUBLE_EQ(square.GetNormalized(), 0.5);
    EXPECT_DOUBLE_EQ(fourth.GetNormalized(), 0.5);
    EXPECT_DOUBLE_EQ(square.NormalizedToValue(0.5), 0.25);
    EXPECT_DOUBLE_EQ(fourth.NormalizedToValue(0.5), 0.0625);

    double d[] = {0.5, 1};
    fourth.NormalizedToValues(d, 2);
    EXPECT_DOUBLE_EQ(d[0], 0.0625);
    float f[] = {0.5f};
    square.NormalizedToValues(f, 1);
    EXPECT_FLOAT_EQ(f[0], 0.25f);
}

TEST(YUnitValues, CurvedValuesStepOnTheNormalisedScale)
{
    for (double max : {1.0, 1000.0})
    {
        YQuarticTimeValue value(YValueRef<double>(0.0), 0, max);
        const double before = value.GetNormalized();
        // Four fine steps move the position by 4 * 0.00025 = 0.001, whether the range ends at 1 or
        // at 1000.
        EXPECT_TRUE(value.StepFine(4));
        EXPECT_NEAR(value.GetNormalized() - before, 0.001, 1e-12) << max;
    }
    YQuadraticValue top(YValueRef<double>(1.0), 0, 1);
    // Already at the top, so nothing changes and the result is false.
    EXPECT_FALSE(top.StepFine(4));
}

TEST(YUnitValues, LogarithmicScale)
{
    YLogValue value(YValueRef<double>(20.0), 20, 20000);
    // Half way is the geometric mean, 20 * sqrt(1000) = 632.4555.
    EXPECT_NEAR(value.NormalizedToValue(0.5), 632.455532, 1e-5);
    // A value below the range is limited to position 0, but one above it is not limited to 1.
    EXPECT_DOUBLE_EQ(value.ValueToNormalized(10), 0.0);
    EXPECT_GT(value.ValueToNormalized(40000), 1.0);
    // The increment is still derived from the linear range, although StepFine moves along the
    // logarithmic scale.
    EXPECT_DOUBLE_EQ(value.GetInc(), (20000 - 20) * 0.00025);
    value.SetNormalized(1.0);
    EXPECT_NEAR(value.GetValue(), 20000, 1e-9);

    double d[] = {0, 0.5, 1};
    value.NormalizedToValues(d, 3);
    EXPECT_NEAR(d[0], 20, 1e-9);
    EXPECT_NEAR(d[1], 632.455532, 1e-5);
    EXPECT_NEAR(d[2], 20000, 1e-8);
    float f[] = {0.5f};
    value.NormalizedToValues(f, 1);
    EXPECT_NEAR(f[0], 632.4555f, 1e-2);

    EXPECT_FALSE(value.StepFine(4));
    // From position 1.0, four fine steps down lead to 0.999.
    EXPECT_TRUE(value.StepFine(-4));
    EXPECT_NEAR(value.GetNormalized(), 0.999, 1e-12);
}

TEST(YUnitValues, MappedValueConstructionSteps)
{
    YMappedValue wide(YValueRef<double>(0.0), 0, 1000);
    // A hundredth of the range would be 10 here, but the step is 1. The narrow range below does
    // get its hundredth, 0.1.
    EXPECT_EQ(wide.GetInc(), 1.0);
    EXPECT_EQ(wide.GetMaxInc(), 100.0);
    YMappedValue narrow(YValueRef<double>(0.0), 0, 10);
    EXPECT_DOUBLE_EQ(narrow.GetInc(), 0.1);
    EXPECT_DOUBLE_EQ(narrow.GetMaxInc(), 1.0);
}

TEST(YUnitValues, EndTexts)
{
    YPeakTimeValue peak(YValueRef<double>(0.0), 0, 1);
    EXPECT_EQ(peak.FormatValue().ToUtf8(), "Off");
    // Replaces the preset "Off" for the value's end of the range, also in texts made from a
    // position.
    peak.SetEndText("Peak");
    EXPECT_EQ(peak.FormatValue().ToUtf8(), "Peak");
    EXPECT_EQ(peak.NormalizedToText(0).ToUtf8(), "Peak");
    // One fine step away from the end is enough to show a number again.
    peak.StepFine(1);
    EXPECT_NE(peak.FormatValue().ToUtf8(), "Peak");
    // The scale is squared: 0.5 * 0.5 = 0.25 seconds.
    EXPECT_EQ(peak.NormalizedToText(0.5).ToUtf8(), "250 ms");

    // This type shows its text at the maximum, the next one at the minimum.
    YMaxTextFrequencyValue top(YValueRef<double>(20000.0), 20, 20000);
    EXPECT_EQ(top.FormatValue().ToUtf8(), "Off");
    EXPECT_EQ(top.NormalizedToText(1.0).ToUtf8(), "Off");
    EXPECT_EQ(top.NormalizedToText(0.0).ToUtf8(), "20.00 Hz");
    YMinTextFrequencyValue bottom(YValueRef<double>(20.0), 20, 20000);
    EXPECT_EQ(bottom.FormatValue().ToUtf8(), "Off");

    YQuarticValue curve(YValueRef<double>(1.0), 0, 1, "{0.2}");
    EXPECT_EQ(curve.FormatValue().ToUtf8(), "Off");
    curve.SetValue(0.5);
    EXPECT_EQ(curve.FormatValue().ToUtf8(), "0.50");
}

TEST(YUnitValues, PeriodSetters)
{
    YTimeValue time(YValueRef<double>(0.0), 0, 2);
    // A time takes the period as it is; a frequency takes its reciprocal, so 0.01 gives 100 Hz.
    EXPECT_TRUE(time.SetFromPeriod(0.5));
    EXPECT_EQ(time.GetValue(), 0.5);
    YLogValue frequency(YValueRef<double>(440.0), 20, 20000);
    // A period of 0 has no reciprocal; it is refused and the old value stays.
    EXPECT_FALSE(frequency.SetFromPeriod(0));
    EXPECT_EQ(frequency.GetValue(), 440.0);
    EXPECT_TRUE(frequency.SetFromPeriod(0.01));
    EXPECT_DOUBLE_EQ(frequency.GetValue(), 100.0);
    YPercentValue percent(YValueRef<double>(0.0), 0, 1);
    // A percentage has no relation to a period and refuses it.
    EXPECT_FALSE(percent.SetFromPeriod(0.5));
}
