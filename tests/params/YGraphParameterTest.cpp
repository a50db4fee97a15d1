#include "params/YGraphFrequencyParameter.h"
#include "params/YGraphParameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double DefaultWidth = 0.8746168546108438;

struct WidthCase
{
    double width;
    const char* text;
};

struct TypedQ
{
    const char* text;
    double width;
};
} // namespace

TEST(YGraphParameter, ShowsWidthAsQ)
{
    YGraphParameter q(DefaultWidth, 0.0, 1.0);
    for (const WidthCase& c : {WidthCase{0.0, "20.00"}, WidthCase{1.0, "0.05"}, WidthCase{DefaultWidth, "0.71"}})
        EXPECT_EQ(q.NormalizedToText(c.width).ToUtf8(), c.text) << c.width;
}

TEST(YGraphParameter, TypedQClampedBeforeMapping)
{
    YGraphParameter q(DefaultWidth, 0.0, 1.0);
    const double w071 = std::pow((20.0 - 0.71) / 19.95, 4.0);
    for (const TypedQ& c : {TypedQ{"0.71", w071}, TypedQ{"0,71", w071}, TypedQ{"0.05", 1.0}, TypedQ{"0.01", 1.0},
                            TypedQ{"20", 0.0}, TypedQ{"25", 0.0}, TypedQ{"-3", 1.0}})
        EXPECT_NEAR(q.TextToNormalized(YString(c.text)), c.width, 1e-12) << c.text;
    EXPECT_EQ(q.NormalizedToText(q.TextToNormalized(YString("0.71"))).ToUtf8(), "0.71");
}

TEST(YGraphParameter, NumericBehaviourKept)
{
    YGraphParameter q(DefaultWidth, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(q.GetProcessing(), DefaultWidth);
    EXPECT_DOUBLE_EQ(q.GetLast(), DefaultWidth);
    q.NotifyChanged(0.25);
    EXPECT_DOUBLE_EQ(q.GetProcessing(), 0.25);
    EXPECT_DOUBLE_EQ(q.GetNormalizedProcessing(), 0.25);
}

TEST(YGraphFrequencyParameter, TextsInLogHertz)
{
    YGraphFrequencyParameter f(3.0, std::log10(20.0), std::log10(20000.0));
    EXPECT_EQ(f.NormalizedToText(f.GetValue().ValueToNormalized(4.0)).ToUtf8(), "10.0 kHz");
    EXPECT_EQ(f.NormalizedToText(0.0).ToUtf8(), "20.00 Hz");
    const double typed = f.TextToNormalized(YString("1.5 kHz"));
    EXPECT_NEAR(f.GetValue().NormalizedToValue(typed), std::log10(1500.0), 1e-9);
    EXPECT_NEAR(f.GetValue().NormalizedToValue(f.TextToNormalized(YString("440"))), std::log10(440.0), 1e-9);
    for (const char* bad : {"0", "abc", "-100 Hz", ""})
        EXPECT_EQ(f.TextToNormalized(YString(bad)), 0.0) << bad;
}
