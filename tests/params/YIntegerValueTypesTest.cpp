#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "params/YInt16Value.h"
#include "params/YInt64Value.h"
#include "params/YRangedValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
void SetRange(YDataNode& element, int64_t min, int64_t max)
{
    element.SetAttribute(YHashedString("min"), YVariant(min));
    element.SetAttribute(YHashedString("max"), YVariant(max));
}
} // namespace

// The 32-, 64- and 16-bit integer types derive their steps from the range alike.
TEST(YIntegerValueTypes, StepsFromTheDescribedRange)
{
    struct Case
    {
        int64_t max;
        int64_t inc;
        int64_t maxinc;
    };
    for (const Case& c : {Case{10000, 2, 20}, Case{7999, 1, 10}, Case{1, 1, 10}, Case{30000, 7, 70}})
    {
        YDataNode element;
        SetRange(element, 0, c.max);
        YValueParameterEx int32Value(YValueRef<int32_t>(0), 0, 1);
        YInt64Value int64Value;
        YInt16Value int16Value;
        int32Value.LoadDescription(element);
        int64Value.LoadDescription(element);
        int16Value.LoadDescription(element);
        EXPECT_EQ(int32Value.GetInc(), c.inc) << c.max;
        EXPECT_EQ(int32Value.GetMaxInc(), c.maxinc) << c.max;
        EXPECT_EQ(int64Value.GetInc(), c.inc) << c.max;
        EXPECT_EQ(int64Value.GetMaxInc(), c.maxinc) << c.max;
        EXPECT_EQ(int16Value.GetInc(), c.inc) << c.max;
        EXPECT_EQ(int16Value.GetMaxInc(), c.maxinc) << c.max;
    }
}

TEST(YIntegerValueTypes, FineStepsCountsAndIndexes)
{
    YDataNode element;
    SetRange(element, 3, 7);
    YInt64Value value;
    value.LoadDescription(element);
    EXPECT_EQ(value.GetStepCount(), 5);
    value.SetStep(2);
    EXPECT_EQ(value.GetValue(), 5);
    EXPECT_TRUE(value.StepFine(9));
    EXPECT_EQ(value.GetValue(), 7);
    EXPECT_TRUE(value.StepFine(-3));
    EXPECT_EQ(value.GetValue(), 6);
    EXPECT_FALSE(value.StepFine(0));
    EXPECT_EQ(value.GetValue(), 6);
    EXPECT_EQ(value.GetText(), YString("6"));
}

TEST(YIntegerValueTypes, DefaultAndValueFromTheDescription)
{
    YDataNode element;
    element.SetAttribute(YHashedString("value"), YVariant(int32_t(7)));
    YInt16Value noMax;
    noMax.LoadDescription(element);
    EXPECT_EQ(noMax.GetValue(), 1); // the range stays 0 to 1
    EXPECT_EQ(noMax.GetDefault(), 7);

    element.SetAttribute(YHashedString("max"), YVariant(int32_t(10)));
    element.SetAttribute(YHashedString("default"), YVariant(int32_t(2)));
    YInt64Value value;
    value.LoadDescription(element);
    EXPECT_EQ(value.GetValue(), 7);
    value.ResetToDefault();
    EXPECT_EQ(value.GetValue(), 2);
}

// Texts, ranges and steps beyond the storage width are held to it; nothing overflows.
TEST(YIntegerValueTypes, ExtremesSaturate)
{
    constexpr int64_t Lowest = std::numeric_limits<int64_t>::min();
    constexpr int64_t Highest = std::numeric_limits<int64_t>::max();
    YInt64Value wide(YValueRef<int64_t>(int64_t(0)), Lowest, Highest);
    EXPECT_EQ(wide.GetStepCount(), std::numeric_limits<int32_t>::max());
    wide.SetText(YString("9223372036854775807"));
    EXPECT_EQ(wide.GetValue(), Highest);
    wide.SetText(YString("123456789012345678901234"));
    EXPECT_EQ(wide.GetValue(), Highest);
    wide.SetText(YString("-9223372036854775808"));
    EXPECT_EQ(wide.GetValue(), Lowest);
    EXPECT_FALSE(wide.Step(-1000, 40)); // already at the bottom
    EXPECT_TRUE(wide.Step(std::numeric_limits<int32_t>::max(), 31));
    EXPECT_GT(wide.GetValue(), Lowest);
    wide.SetText(YString("9007199254740993")); // beyond a double's integers
    EXPECT_EQ(wide.GetValue(), 9007199254740993LL);

    YInt16Value narrow(YValueRef<int16_t>(int16_t(0)), int16_t(-32768), int16_t(32767));
    narrow.SetText(YString("40000"));
    EXPECT_EQ(narrow.GetValue(), 32767);
    EXPECT_EQ(narrow.GetStepCount(), 65536);
    EXPECT_TRUE(narrow.ParseText(YString("-40000")));
    EXPECT_EQ(narrow.GetValue(), -32768);
    narrow.SetNormalized(std::nan(""));
    EXPECT_EQ(narrow.GetValue(), -32768); // NaN is position 0
}

// An empty range has one position: no NaN from a typed text.
TEST(YIntegerValueTypes, EmptyRangeGivesPositionZero)
{
    YInt64Value single(YValueRef<int64_t>(int64_t(5)), 5, 5);
    YValueParameter real(YValueRef<double>(5.0), 5.0, 5.0);
    for (const YValueObject* value : {static_cast<const YValueObject*>(&single), static_cast<const YValueObject*>(&real)})
    {
        EXPECT_EQ(value->TextToNormalized(YString("7")), 0.0);
        EXPECT_EQ(value->ValueToNormalized(9.0), 0.0);
        EXPECT_EQ(value->GetNormalized(), 0.0);
    }
    EXPECT_EQ(real.GetInc(), 1.0);
    EXPECT_EQ(single.GetStepCount(), 1);
}
