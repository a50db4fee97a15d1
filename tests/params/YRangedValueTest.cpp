/*
 * Checks the value classes beneath the parameters: floating-point, whole-number and list values,
 * each with a range, a default, steps, and conversions between value, normalised position and
 * text. Construction takes the default first, then limits the value and derives the step sizes
 * from the range. Later writes, by value, position, step or text, end inside the range. A value
 * may own its storage or share an atomic with others.
 */
#include "params/YListValue.h"
#include "params/YRangedValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const char* const ThreeItems[] = {"Low", "Mid", "High"};
const YListValue::ItemTable ThreeTable = ThreeItems;
}

TEST(YValueRef, OwnStorageCopiesOnlyASetValueAndSharedStorageStaysShared)
{
    // A reference made from a plain number gives the value storage of its own, starting with that
    // number.
    YValueRef<double> set(0.25);
    YValueParameter fromSet(set, 0, 1);
    EXPECT_EQ(fromSet.GetValue(), 0.25);
    EXPECT_TRUE(fromSet.GetValueRef().UsesOwnStorage());

    // Both values write through to this atomic, so it is declared before them and outlives them.
    // Each took its default at construction, which is why b still has 0.75 after a has written
    // 0.5.
    std::atomic<double> shared{0.75};
    YValueParameter a(YValueRef<double>::Shared(shared), 0, 1);
    YValueParameter b(YValueRef<double>::Shared(shared), 0, 1);
    a.SetValue(0.5);
    EXPECT_EQ(b.GetValue(), 0.5);
    EXPECT_EQ(shared.load(), 0.5);
    EXPECT_EQ(b.GetDefault(), 0.75);
}

TEST(YValueParameter, ConstructionTakesTheDefaultThenLimitsAndDerivesSteps)
{
    // The default keeps the 5.0 it was given although the range ends at 2, because limiting
    // happens after the default is taken and affects the value only.
    YValueParameter value(YValueRef<double>(5.0), 0, 2);
    EXPECT_EQ(value.GetDefault(), 5.0);
    EXPECT_EQ(value.GetValue(), 2.0);
    EXPECT_TRUE(value.GetValueRef().IsSet());
    EXPECT_DOUBLE_EQ(value.GetInc(), 0.0005);
    EXPECT_DOUBLE_EQ(value.GetMaxInc(), 0.005);

    // With minimum equal to maximum there is no width to divide by. The step falls back to 1, the
    // position is 0, and setting a position changes nothing.
    YValueParameter empty(YValueRef<double>(3.0), 3, 3);
    EXPECT_EQ(empty.GetInc(), 1.0);
    EXPECT_EQ(empty.GetNormalized(), 0.0);
    EXPECT_FALSE(empty.SetNormalized(0.7));
    EXPECT_EQ(empty.GetValue(), 3.0);
}

TEST(YValueParameter, TextsWithAndWithoutFormat)
{
    YValueParameter plain(YValueRef<double>(0.5), 0, 10);
    EXPECT_EQ(plain.FormatValue().ToUtf8(), "0.5000");
    EXPECT_EQ(plain.GetText().ToUtf8(), "0.5");
    EXPECT_TRUE(plain.ParseText("2,5"));
    EXPECT_EQ(plain.GetValue(), 2.5);
    plain.SetText("99");
    EXPECT_EQ(plain.GetValue(), 10.0);

    // The format adds the unit and a plus sign for positive values, and parsing accepts the unit
    // again.
    YValueParameter decibel(YValueRef<double>(-6.0), -60, 12, YValueParameter::DecibelFormat);
    EXPECT_EQ(decibel.FormatValue().ToUtf8(), "-6.00 dB");
    EXPECT_EQ(decibel.NormalizedToText(1.0).ToUtf8(), "+12.00 dB");
    EXPECT_TRUE(decibel.ParseText("-3.5 dB"));
    EXPECT_EQ(decibel.GetValue(), -3.5);
    // Unreadable text leaves the value alone and returns false. TextToNormalized has no such
    // signal and answers 0.0, the same as for the minimum.
    EXPECT_FALSE(decibel.ParseText("loud"));
    EXPECT_EQ(decibel.GetValue(), -3.5);
    EXPECT_EQ(decibel.TextToNormalized("loud"), 0.0);
    EXPECT_DOUBLE_EQ(decibel.TextToNormalized("0 dB"), 60.0 / 72.0);
}

TEST(YValueParameter, DefaultWithinOneTenBillionth)
{
    YValueParameter value(YValueRef<double>(0.5), 0, 1);
    // The tolerance is 1e-10: 5e-11 away still counts as default, 2e-10 does not. Resetting
    // restores 0.5 exactly.
    value.SetValue(0.5 + 5e-11);
    EXPECT_TRUE(value.IsDefault());
    value.SetValue(0.5 + 2e-10);
    EXPECT_FALSE(value.IsDefault());
    EXPECT_TRUE(value.ResetToDefault());
    EXPECT_EQ(value.GetValue(), 0.5);
}

TEST(YValueParameter, SteppingAndLimits)
{
    YValueParameter value(YValueRef<double>(0.0), 0, 1);
    // The step is 0.00025 for a range of 1, so four fine steps make 0.001.
    EXPECT_TRUE(value.StepFine(4));
    EXPECT_DOUBLE_EQ(value.GetValue(), 0.001);
    value.Step(1, 3); // 8 x inc = 0.002, below maxinc 0.0025
    EXPECT_DOUBLE_EQ(value.GetValue(), 0.003);
    // 2^10 steps would be 0.256, but one increment is capped at 0.0025, giving 0.003 + 0.0025 =
    // 0.0055.
    value.Step(1, 10); // limited to maxinc
    EXPECT_DOUBLE_EQ(value.GetValue(), 0.0055);
    value.Step(-100, 10);
    EXPECT_EQ(value.GetValue(), 0.0);
    EXPECT_FALSE(value.StepFine(-1));
}

TEST(YValueParameter, NonNumbersFromOutsideEndAtTheMinimum)
{
    YValueParameter value(YValueRef<double>(0.5), 0.25, 1);
    // Comparisons with not-a-number are false, so plain limiting could let it through. The minimum
    // is expected instead.
    value.SetNormalized(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(value.GetValue(), 0.25);
    value.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(value.GetValue(), 0.25);
}

TEST(YValueParameter, QuantisedNormalisedValueSnaps)
{
    YValueParameter value(YValueRef<double>(0.4), 0, 1);
    EXPECT_DOUBLE_EQ(value.GetNormalizedQuantized(), 0.4);
    // Three snap points lie at 0, 0.5 and 1, so 0.4 goes to 0.5 and 0.2 to 0. Without a snap count
    // the position is returned unrounded.
    value.SetSnapCount(3);
    EXPECT_DOUBLE_EQ(value.GetNormalizedQuantized(), 0.5);
    value.SetValue(0.2);
    EXPECT_DOUBLE_EQ(value.GetNormalizedQuantized(), 0.0);
}

TEST(YValueParameter, ArraysOfNormalisedValues)
{
    YValueParameter value(YValueRef<double>(0.0), -1, 3);
    double d[] = {0, 0.5, 1};
    // Converts in place: the array holds positions before the call and values after it, for
    // example -1 + 0.5 * 4 = 1.
    value.NormalizedToValues(d, 3);
    EXPECT_EQ(d[0], -1.0);
    EXPECT_EQ(d[1], 1.0);
    EXPECT_EQ(d[2], 3.0);
    float f[] = {0.25f};
    value.NormalizedToValues(f, 1);
    EXPECT_FLOAT_EQ(f[0], 0.0f);
}

TEST(YValueParameterEx, StepsFromTheRange)
{
    // The step is the range divided by 4000, cut to a whole number and at least 1: 7999 gives 1,
    // 8000 gives 2, and 100 is raised to 1. The large step is ten times that.
    const struct
    {
        int32_t min, max, inc, maxinc;
    } cases[] = {{0, 100, 1, 10}, {0, 100000, 25, 250}, {0, 7999, 1, 10}, {0, 8000, 2, 20}, {5, 5, 1, 10}};
    for (const auto& c : cases)
    {
        YValueParameterEx value(YValueRef<int32_t>(c.min), c.min, c.max);
        EXPECT_EQ(value.GetInc(), c.inc) << c.max;
        EXPECT_EQ(value.GetMaxInc(), c.maxinc) << c.max;
    }
}

TEST(YValueParameterEx, NormalisedValuesRoundHalfUp)
{
    YValueParameterEx value(YValueRef<int32_t>(0), 0, 3);
    // 0.5 * 3 = 1.5 rounds up to 2, while 0.49 * 3 = 1.47 gives 1. Positions outside 0 to 1 are
    // limited.
    const struct
    {
        double n;
        int32_t v;
    } cases[] = {{0.5, 2}, {0.49, 1}, {1.0, 3}, {0.0, 0}, {1.5, 3}, {-1, 0}};
    for (const auto& c : cases)
    {
        value.SetNormalized(c.n);
        EXPECT_EQ(value.GetValue(), c.v) << c.n;
    }
    EXPECT_EQ(value.GetStepCount(), 4);
    value.SetStep(1);
    EXPECT_EQ(value.GetValue(), 1);
}

TEST(YValueParameterEx, FineStepsAndTexts)
{
    YValueParameterEx value(YValueRef<int32_t>(10), 0, 100);
    // Results build on one another, starting from 10. Four counts make one step, and a nonzero
    // count moves at least one: 3 moves 1, 8 moves 2, -9 moves -2.
    const struct
    {
        int32_t count, result;
    } cases[] = {{3, 11}, {8, 13}, {-1, 12}, {0, 12}, {-9, 10}};
    for (const auto& c : cases)
    {
        value.StepFine(c.count);
        EXPECT_EQ(value.GetValue(), c.result) << c.count;
    }
    // The leading number is read and the rest ignored, then -12 is limited to 0.
    value.SetText("-12abc");
    EXPECT_EQ(value.GetValue(), 0);
    value.SetText("42x");
    EXPECT_EQ(value.GetText().ToUtf8(), "42");
    // Too large for 32 bits, yet it ends at the maximum rather than wrapping round.
    EXPECT_TRUE(value.ParseText("99999999999"));
    EXPECT_EQ(value.GetValue(), 100);

    YValueParameterEx hertz(YValueRef<int32_t>(440), 20, 20000, "{0} Hz");
    EXPECT_EQ(hertz.FormatValue().ToUtf8(), "440 Hz");
    EXPECT_TRUE(hertz.ParseText("1000 Hz"));
    EXPECT_EQ(hertz.GetValue(), 1000);
    EXPECT_FALSE(hertz.ParseText("Hz"));
}

TEST(YListValue, NormalisedValuesAndTexts)
{
    YListValue list;
    list.SetItems(&ThreeTable, 3);
    // The index is the position times 2, rounded: 0.16 gives 0.32 and so item 0. The text
    // conversion must choose the same item.
    const struct
    {
        double n;
        int32_t index;
    } cases[] = {{0.5, 1}, {1.0, 2}, {0.16, 0}, {0.0, 0}, {-3, 0}, {7, 2}};
    for (const auto& c : cases)
    {
        list.SetNormalized(c.n);
        EXPECT_EQ(list.GetIndex(), c.index) << c.n;
        EXPECT_EQ(list.NormalizedToText(c.n).ToUtf8(), ThreeItems[c.index]) << c.n;
    }
    // The last case left index 2, so going back to 0 makes the next parse a real change.
    list.SetIndex(0);
    EXPECT_TRUE(list.ParseText("hIGH"));
    EXPECT_EQ(list.GetIndex(), 2);
    EXPECT_EQ(list.GetNormalized(), 1.0);
    EXPECT_FALSE(list.ParseText("Ultra"));
    EXPECT_EQ(list.GetIndex(), 2);
    EXPECT_EQ(list.TextToNormalized("mid"), 0.5);
    // Unknown text gives 0.0, the same as the first item; ParseText is the call that tells them
    // apart.
    EXPECT_EQ(list.TextToNormalized("Ultra"), 0.0);
    EXPECT_EQ(list.FormatValue().ToUtf8(), "High");
}

TEST(YListValue, ShortListsNeverGiveNaN)
{
    const char* const oneItem[] = {"Only"};
    const YListValue::ItemTable oneTable = oneItem;
    YListValue single;
    single.SetItems(&oneTable, 1);
    EXPECT_EQ(single.GetNormalized(), 0.0);
    EXPECT_EQ(single.TextToNormalized("Only"), 0.0);
    single.SetNormalized(0.9);
    EXPECT_EQ(single.GetIndex(), 0);

    // Index 4 has no item behind it. Clamp brings it to 0 even in an empty list, where the text is
    // then empty.
    YListValue empty(YValueRef<int32_t>(4));
    empty.Clamp();
    EXPECT_EQ(empty.GetIndex(), 0);
    EXPECT_EQ(empty.FormatValue().ToUtf8(), "");
    EXPECT_EQ(empty.GetNormalized(), 0.0);
}

TEST(YListValue, StepsStayInTheList)
{
    YListValue list;
    list.SetItems(&ThreeTable, 3);
    // Steps stop at the ends of the list and don't wrap round.
    EXPECT_TRUE(list.Step(5, 7));
    EXPECT_EQ(list.GetIndex(), 2);
    EXPECT_TRUE(list.StepFine(-9));
    EXPECT_EQ(list.GetIndex(), 0);
    EXPECT_FALSE(list.StepFine(0));
    list.SetText("Mid");
    EXPECT_EQ(list.GetIndex(), 1);
    EXPECT_FALSE(list.IsDefault());
    EXPECT_TRUE(list.ResetToDefault());
    EXPECT_EQ(list.GetIndex(), 0);
}
