#include "core/YEventDispatcher.h"
#include "params/YForwardingParameter.h"
#include "plugin/YParameterOwner.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Four values; index 3 ignores every write.
struct Points : YParameterProvider
{
    double Values[4] = {0.1, 0.2, 0.3, 0.4};
    std::vector<int32_t> Notified;

    int32_t GetType(int32_t index) const override { return index == 0 ? 2 : 1; }
    void NotifyChanged(int32_t index, double) override { Notified.push_back(index); }
    bool SetNormalized(int32_t index, double n) override
    {
        if (index == 3 || Values[index] == n)
            return false;
        Values[index] = n;
        return true;
    }
    double GetNormalizedProcessing(int32_t index) const override { return Values[index] / 2; }
    double GetNormalized(int32_t index) const override { return Values[index]; }
    void ApplyValue(int32_t) override {}
    void RememberValue(int32_t) override {}
    YString GetDisplayName(int32_t index) const override { return YString::FromInt(index); }
    YString GetValueText(int32_t index) const override { return YString::FromDouble(Values[index], 1); }
    YString NormalizedToText(int32_t, double n) const override { return YString::FromDouble(n, 2); }
    double TextToNormalized(int32_t, const YString&) const override { return 0.75; }
};

struct Listener : YEventSubscriber
{
    int Async = 0;
    int Changed = 0;
    void OnAsync(YParameterEventArgs&) { ++Async; }
    void OnChanged(YParameterEventArgs&) { ++Changed; }
};
}

TEST(YForwardingParameter, ForwardsEveryValueOperationWithItsIndex)
{
    Points points;
    YForwardingParameter second(&points, 1);
    YForwardingParameter first(&points, 0);
    EXPECT_EQ(first.GetType(), 2);
    EXPECT_EQ(second.GetType(), 1);
    EXPECT_EQ(second.GetNormalized(), 0.2);
    EXPECT_EQ(second.GetNormalizedProcessing(), 0.1);
    EXPECT_EQ(second.GetDisplayName(true).ToUtf8(), "1");
    EXPECT_EQ(second.GetValueText().ToUtf8(), "0.2");
    EXPECT_EQ(second.NormalizedToText(0.5).ToUtf8(), "0.50");
    EXPECT_EQ(second.TextToNormalized("x"), 0.75);
    EXPECT_EQ(second.GetValueObject(), nullptr);
    EXPECT_EQ(second.GetDefaultNormalized(), 0.5);
    EXPECT_EQ(second.GetStepCount(), 0);
    EXPECT_TRUE(second.SetNormalized(0.9));
    EXPECT_EQ(points.Values[1], 0.9);
}

TEST(YForwardingParameter, NotifiesAndPostsEvenWithoutAChange)
{
    GlobalEventDispatcher().ExecutePendingEvents();
    Points points;
    YParameterOwner owner;
    YForwardingParameter last(&points, 3);
    last.SetOwner(&owner);
    Listener listener;
    last.ValueChangedAsync.Subscribe(&listener, &Listener::OnAsync);
    last.ValueChanged.Subscribe(&listener, &Listener::OnChanged);

    EXPECT_FALSE(last.SetNormalized(0.5));
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(listener.Async, 1);

    last.NotifyChanged(0.5);
    EXPECT_EQ(points.Notified, std::vector<int32_t>{3});
    EXPECT_EQ(listener.Changed, 1);
    EXPECT_TRUE(owner.IsChanged());
}
