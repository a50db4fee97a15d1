#include "core/YEventDispatcher.h"
#include "params/YForwardingParameter.h"
#include "params/YLockedForwardingParameter.h"
#include "params/YParameterOwner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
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

namespace
{
// A target whose reads on the first thread that reads it wait until released.
struct SlowTarget : YParameterBase
{
    std::latch entered{1};
    std::latch release{1};
    std::atomic<bool> first{true};
    double GetNormalized() const override
    {
        auto* self = const_cast<SlowTarget*>(this);
        if (self->first.exchange(false))
        {
            self->entered.count_down();
            self->release.wait();
        }
        return 0.7;
    }
};

struct ForwardingTo : YLockedForwardingParameter
{
    YParameterBase* Target = nullptr;
    YParameterBase* GetTargetParameter() const override { return Target; }
};

// Reads the forwarding parameter from inside its target's read: a re-entry.
struct ReenteringTarget : YParameterBase
{
    YParameterBase* Outer = nullptr;
    mutable double Seen = -1;
    double GetNormalized() const override
    {
        Seen = Outer->GetNormalized();
        return 0.25;
    }
};
} // namespace

TEST(YLockedForwardingParameter, GuardsReentryPerThreadOnly)
{
    SlowTarget slow;
    ForwardingTo forwarding;
    forwarding.Target = &slow;
    double firstRead = 0;
    std::thread reader([&] { firstRead = forwarding.GetNormalized(); });
    slow.entered.wait(); // the first thread is inside the forwarded read
    EXPECT_DOUBLE_EQ(forwarding.GetNormalized(), 0.7); // another thread is not refused
    slow.release.count_down();
    reader.join();
    EXPECT_DOUBLE_EQ(firstRead, 0.7);

    ReenteringTarget reentering;
    ForwardingTo outer;
    outer.Target = &reentering;
    reentering.Outer = &outer;
    EXPECT_DOUBLE_EQ(outer.GetNormalized(), 0.25);
    EXPECT_DOUBLE_EQ(reentering.Seen, 0.0); // the same thread coming back returns at once
}
