#include "params/YIndexedParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Four values 0..1; entry i is named "Point i+1" and shown in percent.
struct Points : YIndexedParameterSet
{
    double Values[4] = {0, 0.25, 0.5, 1};
    double Processing[4] = {};
    std::vector<int32_t> Notified;

    void NotifyIndexedChanged(int32_t index, double normalized) override
    {
        Processing[index] = normalized;
        Notified.push_back(index);
    }
    bool SetIndexedNormalized(int32_t index, double normalized) override
    {
        const bool changed = Values[index] != normalized;
        Values[index] = normalized;
        return changed;
    }
    double GetIndexedNormalizedProcessing(int32_t index) const override { return Processing[index]; }
    double GetIndexedNormalized(int32_t index) const override { return Values[index]; }
    void ApplyIndexedValue(int32_t index) override { Processing[index] = Values[index]; }
    void RememberIndexedValue(int32_t) override {}
    YString GetIndexedDisplayName(int32_t index, bool) const override
    {
        YString name = YString::Literal("Point ");
        name.Append(YString::FromInt(index + 1));
        return name;
    }
    YString GetIndexedValueText(int32_t index) const override { return IndexedNormalizedToText(index, Values[index]); }
    YString IndexedNormalizedToText(int32_t, double normalized) const override
    {
        YString text = YString::FromInt(std::lround(normalized * 100));
        text.Append(YTextView("%"));
        return text;
    }
    double IndexedTextToNormalized(int32_t, const YString& text) const override
    {
        return ParseLeading(text) * 0.01;
    }
    static double ParseLeading(const YString& text) { return std::stod(text.ToUtf8()); }
};
}

TEST(YIndexedParameter, EveryOperationReachesItsEntry)
{
    Points points;
    YIndexedParameter second(&points, 1);
    YIndexedParameter last(&points, 3);
    EXPECT_EQ(second.GetDisplayName(false).ToUtf8(), "Point 2");
    EXPECT_EQ(second.GetValueText().ToUtf8(), "25%");
    EXPECT_EQ(last.NormalizedToText(0.5).ToUtf8(), "50%");
    EXPECT_DOUBLE_EQ(last.TextToNormalized(YString::Literal("40")), 0.4);
    EXPECT_TRUE(second.SetNormalized(0.75));
    EXPECT_FALSE(second.SetNormalized(0.75));
    EXPECT_DOUBLE_EQ(points.Values[1], 0.75);
    EXPECT_DOUBLE_EQ(last.GetNormalized(), 1.0);
    second.ApplyValue();
    EXPECT_DOUBLE_EQ(second.GetNormalizedProcessing(), 0.75);
    last.NotifyChanged(0.2);
    EXPECT_EQ(points.Notified, (std::vector<int32_t>{3}));
    EXPECT_EQ(last.GetType(), YParameterBase::Numeric);

    YIndexedParameter unbound;
    EXPECT_FALSE(unbound.SetNormalized(0.5));
    EXPECT_TRUE(unbound.NormalizedToText(0.5).IsEmpty());
}
