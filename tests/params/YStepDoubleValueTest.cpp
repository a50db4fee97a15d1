/*
 * Checks a floating-point value that rounds to multiples of a step and then limits to its range.
 * The helpers build a data node such as a GUI description holds and load a value from it; the
 * tests then write to the value and compare. A description may set range, step, name and starting
 * value. A step that is unusable makes loading throw before anything of the value has changed.
 */
#include "params/YStepDoubleValue.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A value element as GUI descriptions give it: type "stepdouble", a range and optionally a step.
void Describe(YDataNode& element, double min, double max, double step = 0.0)
{
    // A step of 0.0 means that no step attribute is written. A test that needs a literal zero step
    // has to set the attribute itself.
    element.SetName(YString("value"));
    element.SetAttribute(YHashedString("type"), YVariant(YString("stepdouble")));
    element.SetAttribute(YHashedString("min"), YVariant(min));
    element.SetAttribute(YHashedString("max"), YVariant(max));
    if (step != 0.0)
        element.SetAttribute(YHashedString("step"), YVariant(step));
}

// The value a "stepdouble" value element makes, loaded as the value-type creator loads it.
std::unique_ptr<YStepDoubleValue> Described(YDataNode& element)
{
    auto value = std::make_unique<YStepDoubleValue>();
    value->LoadDescription(element);
    return value;
}

struct ClampCase
{
    // Range and step describe the value, given is what SetValue receives, and expected is what
    // must be stored.
    double step, min, max, given, expected;
};

// Empty, because it serves only to tie the test body to its list of cases.
class StepDoubleClamp : public testing::TestWithParam<ClampCase>
{
};
} // namespace

TEST_P(StepDoubleClamp, RoundsToTheStepHalvesUpThenLimits)
{
    const ClampCase& c = GetParam();
    YDataNode element;
    // The range and step go through a description rather than setters, so loading is tested along
    // with rounding.
    Describe(element, c.min, c.max, c.step);
    const auto value = Described(element);
    value->SetValue(c.given);
    EXPECT_DOUBLE_EQ(value->GetValue(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepDoubleClamp,
    testing::Values(ClampCase{0.01, -1, 1, 0.125, 0.13}, ClampCase{0.01, -1, 1, -0.125, -0.12},
                    ClampCase{0.01, -1, 1, 0.1249, 0.12},
                    // Rounded to 1.5 first, then limited to a maximum that is no multiple.
                    ClampCase{0.5, 0, 1.2, 1.3, 1.2}, ClampCase{0.5, 0, 1.2, 1.2, 1.0},
                    ClampCase{0.5, 0.3, 1, 0.1, 0.3}, ClampCase{0.25, -1, 1, -0.375, -0.25},
                    ClampCase{0.01, -1, 1, NaN, -1}, ClampCase{0.01, -1, 1, Inf, 1},
                    ClampCase{0.01, -1, 1, -Inf, -1}, ClampCase{0.01, -1, 1, 1e300, 1}));

TEST(YStepDoubleValue, WithoutAStepTheStepStaysOneHundredth)
{
    YStepDoubleValue fresh;
    EXPECT_EQ(fresh.GetRoundingStep(), 0.01);
    EXPECT_EQ(fresh.GetMin(), 0.0);
    EXPECT_EQ(fresh.GetMax(), 1.0);

    YDataNode element;
    Describe(element, -1, 1);
    element.SetAttribute(YHashedString("id"), YVariant(YString("Width")));
    // Rounded on the built-in step of 0.01, so 0.337 becomes 0.34.
    element.SetAttribute(YHashedString("value"), YVariant(0.337));
    const auto value = Described(element);
    EXPECT_EQ(value->GetRoundingStep(), 0.01);
    EXPECT_EQ(value->GetName().ToUtf8(), "Width");
    EXPECT_DOUBLE_EQ(value->GetValue(), 0.34);
    value->SetText(YString("-0.554"));
    EXPECT_DOUBLE_EQ(value->GetValue(), -0.55);

    // A later description without a step keeps the step an earlier one gave.
    YDataNode stepped;
    Describe(stepped, 0, 10, 0.5);
    value->LoadDescription(stepped);
    value->LoadDescription(element);
    EXPECT_EQ(value->GetRoundingStep(), 0.5);
}

TEST(YStepDoubleValue, TheDescribedValueIsKeptOnTheDescribedStep)
{
    YDataNode element;
    Describe(element, 0, 2, 0.25);
    // 0.3 / 0.25 = 1.2 rounds to one step, 0.25. With the built-in step of 0.01 it would have
    // stayed 0.3, so the described step must be in force before the value is stored.
    element.SetAttribute(YHashedString("value"), YVariant(0.3));
    const auto value = Described(element);
    EXPECT_EQ(value->GetValue(), 0.25);
    EXPECT_EQ(value->GetRoundingStep(), 0.25);
    EXPECT_TRUE(value->SetNormalized(0.5));
    EXPECT_EQ(value->GetValue(), 1.0);
    value->SetNormalized(0.3); // 0.6 lies nearer to 0.5 than to 0.75
    EXPECT_EQ(value->GetValue(), 0.5);
}

TEST(YStepDoubleValue, AStepThatIsNoPositiveNumberIsRefusedAndNothingIsRead)
{
    YDataNode good;
    Describe(good, -1, 1, 0.1);
    const auto value = Described(good);
    value->SetValue(0.3);
    // Besides zero, negative and non-finite numbers, the list has 1e-320, which is positive but
    // below the normal range of a double and is refused too.
    for (double bad : {0.0, -0.5, NaN, Inf, -Inf, 1e-320})
    {
        SCOPED_TRACE(bad);
        YDataNode element;
    // Range and value are valid and differ from those already loaded, so anything taken over
    // before the exception would show in the checks below.
    Describe(element, 5, 10, 1.0);
        // Replaces the 1.0 written above, which also lets 0.0 get into the node.
        element.SetAttribute(YHashedString("step"), YVariant(bad));
        element.SetAttribute(YHashedString("value"), YVariant(7.0));
        try
        {
            // Caught by hand rather than with EXPECT_THROW, so that the message can be checked as
            // well.
            value->LoadDescription(element);
            ADD_FAILURE() << "the step was taken";
        }
        catch (const YException& e)
        {
            EXPECT_NE(e.GetMessage().ToUtf8().find("Invalid step"), std::string::npos) << e.GetMessage().ToUtf8();
        }
        // The step, range and value of the earlier description must all have survived.
        EXPECT_EQ(value->GetRoundingStep(), 0.1);
        EXPECT_EQ(value->GetMin(), -1.0);
        EXPECT_EQ(value->GetMax(), 1.0);
        EXPECT_DOUBLE_EQ(value->GetValue(), 0.3);
        // The direct setter refuses the same numbers.
        EXPECT_THROW(value->SetRoundingStep(bad), YException);
    }

    // A step given as text that is no number reads as 0.
    YDataNode text;
    Describe(text, 0, 1);
    text.SetAttribute(YHashedString("step"), YVariant(YString("fine")));
    EXPECT_THROW(Described(text), YException);
}
