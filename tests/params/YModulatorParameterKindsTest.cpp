#include "core/YNumberTexts.h"
#include "params/YEnvelopePointParameter.h"
#include "params/YModulatorParameterKinds.h"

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
    EXPECT_DOUBLE_EQ(pan.TextToNormalized(YString::Literal("50")), 0.75);
    EXPECT_DOUBLE_EQ(pan.TextToNormalized(YString::Literal("-100")), 0.0);
    EXPECT_DOUBLE_EQ(pan.TextToNormalized(YString::Literal("400")), 1.0);
}

TEST(YEnvelopePointParameter, NumbersAreSinglePrecision)
{
    YEnvelopePointParameter point(0, 0, 1);
    point.NotifyChanged(1.0 / 3);
    EXPECT_EQ(point.GetProcessing(), double(float(1.0 / 3)));
    EXPECT_TRUE(point.SetNormalized(0.1));
    EXPECT_EQ(point.GetValue().GetValue(), double(float(0.1)));
    EXPECT_FALSE(point.SetNormalized(0.1));
    point.ApplyValue();
    EXPECT_EQ(point.GetProcessing(), double(float(0.1)));
    EXPECT_NEAR(point.GetNormalizedProcessing(), 0.1, 1e-7);
    EXPECT_EQ(point.NormalizedToText(0.25).ToUtf8(), FormatPercent(0.25).ToUtf8());
    EXPECT_DOUBLE_EQ(point.TextToNormalized(YString::Literal("40")), 0.4);
    EXPECT_DOUBLE_EQ(point.TextToNormalized(YString::Literal("250")), 1.0);

    YEnvelopePointParameter empty(0.5, 0.5, 0.5);
    EXPECT_EQ(empty.GetNormalized(), 0.0);
    EXPECT_EQ(empty.GetNormalizedProcessing(), 0.0);
}
