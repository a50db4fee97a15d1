/*
 * Checks how a knob position between 0 and 1 becomes a modulation amount and back. The curve is a
 * signed square around the knob's centre, stretched over the amount's range afterwards. Each test
 * builds its own parameter and compares single values, arrays, fine steps and the reference
 * position against that one curve.
 */
#include "params/YModulationAmountParameter.h"

#include <gtest/gtest.h>

namespace
{
YModulationAmountParameter& WithRange(YModulationAmountParameter& amount, double min)
{
    amount.GetValue().SetRange(min, 1);
    return amount;
}
}

// The square is applied to the knob's offset from the centre, then mapped to the range. For knob
// 0.25 the offset is -0.5 and its signed square -0.25, which is the amount on -1..1 and 0.375 on
// 0..1.
TEST(YModulationAmountParameter, SignedSquareKnob)
{
    const struct
    {
        double min, knob, amount;
    } cases[] = {
        {-1, 0.75, 0.25}, {-1, 0.5, 0.0}, {-1, 1.0, 1.0}, {-1, 0.0, -1.0}, {-1, 0.25, -0.25},
        {0, 0.25, 0.375}, {0, 0.5, 0.5},  {0, 1.0, 1.0},
    };
    for (const auto& c : cases)
    {
        YModulationAmountParameter amount;
        WithRange(amount, c.min);
        EXPECT_DOUBLE_EQ(amount.GetValue().NormalizedToValue(c.knob), c.amount) << c.min << " " << c.knob;
        EXPECT_NEAR(amount.GetValue().ValueToNormalized(c.amount), c.knob, 1e-12) << c.min << " " << c.amount;
        amount.NotifyChanged(c.knob);
        EXPECT_DOUBLE_EQ(amount.GetProcessing(), c.amount);
    }
}

TEST(YModulationAmountParameter, ArraysMapLikeSingleValues)
{
    YModulationAmountParameter amount;
    const YModulationAmountValue& value = amount.GetValue();
    double doubles[] = {0.0, 0.1, 0.5, 0.8, 1.0};
    float floats[] = {0.0f, 0.1f, 0.5f, 0.8f, 1.0f};
    value.MapFromNormalizedArray(doubles, 5);
    value.MapFromNormalizedArray(floats, 5);
    const double knobs[] = {0.0, 0.1, 0.5, 0.8, 1.0};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_DOUBLE_EQ(doubles[i], value.MapFromNormalized(knobs[i]));
        // The knob is narrowed to float before mapping, since 0.1f and 0.1 are different inputs.
        EXPECT_FLOAT_EQ(floats[i], static_cast<float>(value.MapFromNormalized(static_cast<float>(knobs[i]))));
    }
}

TEST(YModulationAmountParameter, FineStepsMoveTheKnob)
{
    YModulationAmountParameter amount;
    WithRange(amount, -1).GetValue().SetValue(0);
    EXPECT_TRUE(amount.GetValue().StepFine(4));
    // Four fine steps move the knob by 0.001, so one is 0.00025.
    EXPECT_NEAR(amount.GetValue().GetNormalized(), 0.501, 1e-12);
    // Near the centre the amount moves by far less than a linear step would.
    EXPECT_NEAR(amount.GetValue().GetValue(), 4e-6, 1e-12);
    amount.GetValue().SetValue(1);
    EXPECT_FALSE(amount.GetValue().StepFine(10));
    EXPECT_EQ(amount.GetValue().GetValue(), 1.0);
}

TEST(YModulationAmountParameter, ReferenceIsTheZeroAmount)
{
    YModulationAmountParameter bipolar;
    WithRange(bipolar, -1).GetValue().SetReference(0.5);
    // The reference passed in was 0.5, yet the position is that of amount 0, the middle of -1..1.
    EXPECT_DOUBLE_EQ(bipolar.GetValue().GetReferenceNormalized(), 0.5);
    YModulationAmountParameter weight;
    weight.GetValue().SetReference(0);
    EXPECT_DOUBLE_EQ(weight.GetValue().GetReferenceNormalized(), 0.0);
}
