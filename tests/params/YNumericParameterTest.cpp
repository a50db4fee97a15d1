/*
 * Checks the numeric parameters that the host and the GUI both drive and the audio code reads. A
 * parameter keeps an edited value, a processing value and the value last applied; SetNormalized
 * changes the first, NotifyChanged reaches the second, and the ramp calls travel from the third to
 * the second over one block. A ramp call moves the last value up, so the next block is steady
 * until something changes. The closing tests run two threads at once and compare the host entries
 * with a twin's value object.
 */
#include "core/YEventDispatcher.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

TEST(YNumericParameter, DecibelGainRamp)
{
    YDecibelParameter gain(0, -60, 12);
    SetupNumericParameter(gain, nullptr, "Gain", "", "");
    EXPECT_EQ(gain.GetValueText().ToUtf8(), "0.00 dB");
    EXPECT_EQ(gain.NormalizedToText(1).ToUtf8(), "+12.00 dB");
    // ApplyValue hands the edited -6 dB to processing, and SetLast then puts the start at 0 dB.
    // The gain so falls from 1 to 10^(-6/20) = 0.501187 in 100 steps of about -0.00499.
    gain.SetNormalized(gain.GetValue().ValueToNormalized(-6));
    gain.ApplyValue();
    gain.SetLast(0);
    double start = 0, step = 0;
    EXPECT_TRUE(gain.GetGainRamp(100, start, step, 1.0));
    EXPECT_DOUBLE_EQ(start, 1.0);
    EXPECT_NEAR(step, (0.501187 - 1.0) / 100, 1e-7);
    // The call before used up the change, so this block is steady at the new gain with step 0.
    EXPECT_FALSE(gain.GetGainRamp(100, start, step, 1.0));
    EXPECT_NEAR(start, 0.501187, 1e-6);
    EXPECT_EQ(step, 0.0);
}

// Steady blocks reuse their gain; a change after any number of them ramps from the value
// they held, and a return to a value that was steady before ramps as well.
TEST(YNumericParameter, AChangeAfterSteadyBlocksRampsFromTheirValue)
{
    YDecibelParameter gain(0, -60, 12);
    SetupNumericParameter(gain, nullptr, "Gain", "", "");
    double start = 0, step = 0;
    for (int32_t block = 0; block < 50; ++block)
    {
        ASSERT_FALSE(gain.GetGainRamp(32, start, step, 2.0));
        ASSERT_EQ(start, 2.0);
        ASSERT_EQ(step, 0.0);
    }
    const double up = std::pow(10.0, 6.0 / 20.0);
    const struct
    {
        double Decibels;
        double From, To;
    } cases[] = {{6.0, 1.0, up}, {6.0, up, up}, {0.0, up, 1.0}, {0.0, 1.0, 1.0}, {-60.0, 1.0, 0.001}};
    // The rows run in order on one parameter, and each From is the gain the parameter was left at
    // before the row. A row that repeats a level, such as the second 6.0, must not ramp.
    for (const auto& c : cases)
    {
        gain.NotifyChanged(gain.GetValue().ValueToNormalized(c.Decibels));
        const bool ramps = c.From != c.To;
        EXPECT_EQ(gain.GetGainRamp(32, start, step, 1.0), ramps) << c.Decibels;
        EXPECT_NEAR(start, c.From, 1e-12) << c.Decibels;
        EXPECT_NEAR(start + 32 * step, c.To, 1e-12) << c.Decibels;
        EXPECT_FALSE(gain.GetGainRamp(32, start, step, 1.0)) << c.Decibels; // steady at the new value
        EXPECT_NEAR(start, c.To, 1e-12) << c.Decibels;
        EXPECT_EQ(step, 0.0);
    }
}

// The value ramp runs from the last applied value to the processing value, then holds it;
// a steady block's value and gain come each by its own law, in any order on one
// parameter, never the one the other law formed.
TEST(YNumericParameter, ValueRampAndGainRampKeepTheirOwnSteadyValues)
{
    YDecibelParameter gain(0, -60, 12);
    SetupNumericParameter(gain, nullptr, "Gain", "", "");
    gain.NotifyChanged(gain.GetValue().ValueToNormalized(-6.0));
    double start = 1, step = 1;
    // The value moves in decibels, from 0 to -6 in 64 steps of -0.09375. This call also uses up
    // the change for GetGainRamp, which is why both are steady in the loop below.
    EXPECT_TRUE(gain.GetValueRamp(64, start, step));
    EXPECT_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(step, -6.0 / 64);
    const double halved = std::pow(10.0, -6.0 / 20.0);
    for (int32_t round = 0; round < 3; ++round)
    {
        EXPECT_FALSE(gain.GetValueRamp(64, start, step)) << round;
        EXPECT_EQ(start, -6.0) << round;
        EXPECT_EQ(step, 0.0) << round;
        EXPECT_FALSE(gain.GetGainRamp(64, start, step, 2.0)) << round;
        EXPECT_NEAR(start, 2.0 * halved, 1e-12) << round;
        EXPECT_EQ(step, 0.0) << round;
    }
    // Through the base class, as callers holding any numeric parameter reach it.
    YNumericParameter& base = gain;
    EXPECT_FALSE(base.GetGainRamp(64, start, step, 1.0));
    EXPECT_NEAR(start, halved, 1e-12);
}

TEST(YNumericParameter, AdjustByRatio)
{
    YDecibelParameter decibels(0, -60, 12);
    // A ratio is a factor on the gain, so 2 adds 20 * log10(2) = 6.0206 dB. The later 100 would
    // add 40 dB and stops at the maximum 12.
    EXPECT_TRUE(decibels.AdjustByRatio(2));
    EXPECT_NEAR(decibels.GetValue().GetValue(), 6.0206, 1e-4);
    EXPECT_EQ(decibels.GetProcessing(), decibels.GetValue().GetValue());
    decibels.AdjustByRatio(100);
    EXPECT_EQ(decibels.GetValue().GetValue(), 12.0);

    YSmoothedGainParameter<> smoothed(0.5, 0, 2);
    // Here the gain is the square of the value: 0.5 stands for 0.25, four times that is 1, and so
    // the value becomes 1. With the scale 2 the ramp runs from 2 * 0.25 = 0.5 to 2.
    smoothed.AdjustByRatio(4);
    EXPECT_DOUBLE_EQ(smoothed.GetValue().GetValue(), 1.0);
    double start = 0, step = 0;
    EXPECT_TRUE(smoothed.GetGainRamp(4, start, step, 2.0));
    EXPECT_DOUBLE_EQ(start, 0.5);
    EXPECT_DOUBLE_EQ(step, (2.0 - 0.5) / 4);

    YDoubleParameter<> plain;
    // A plain number has no gain to scale or to ramp, and both calls say so by returning false.
    EXPECT_FALSE(plain.AdjustByRatio(2));
    EXPECT_FALSE(plain.GetGainRamp(4, start, step, 1.0));
}

TEST(YNumericParameter, ProcessingFollowsNotifications)
{
    YDoubleParameter<> amount(0.5, 0, 2);
    SetupNumericParameter(amount, nullptr, "Amount", "", "");
    EXPECT_FALSE(amount.HasFlag(Immediate));
    EXPECT_EQ(amount.GetProcessing(), 0.5);
    const struct
    {
        double n, processing;
    } cases[] = {{0.5, 1.0}, {1.0, 2.0}, {3.0, 2.0}, {-1.0, 0.0}, {std::nan(""), 0.0}};
    for (const auto& c : cases)
    {
        // On the range 0..2 a position counts double; 3.0 and -1.0 are held to the ends, and a NaN
        // gives the minimum.
        amount.NotifyChanged(c.n);
        EXPECT_EQ(amount.GetProcessing(), c.processing) << c.n;
    }
    amount.NotifyChanged(0.25);
    EXPECT_DOUBLE_EQ(amount.GetNormalizedProcessing(), 0.25);
    EXPECT_DOUBLE_EQ(amount.GetDefaultNormalized(), 0.25);
}

TEST(YNumericParameter, FrequenciesOnALogarithmicScale)
{
    YMinTextFrequencyParameter cutoff(1000, 20, 20000);
    // The middle of a logarithmic scale is the geometric mean, sqrt(20 * 20000) = 632.4555.
    cutoff.NotifyChanged(0.5);
    EXPECT_NEAR(cutoff.GetProcessing(), 632.455532, 1e-5);
    EXPECT_NEAR(cutoff.GetNormalizedProcessing(), 0.5, 1e-12);
    EXPECT_EQ(cutoff.NormalizedToText(0).ToUtf8(), "Off");
    EXPECT_EQ(cutoff.NormalizedToText(1).ToUtf8(), "20.0 kHz");
    EXPECT_NEAR(cutoff.TextToNormalized("632.4555 Hz"), 0.5, 1e-6);

    YLogStoredMaxTextFrequencyParameter stored(1000, 20, 20000);
    // The stored form is the base 10 logarithm, so 1000 becomes 3. Reading back is clamped: 10^4.6
    // = 39811 ends at 20000 and 10^1.3 = 19.95 at 20.
    EXPECT_DOUBLE_EQ(stored.ToStoredValue(1000), 3.0);
    EXPECT_EQ(stored.FromStoredValue(4.6), 20000.0);
    EXPECT_EQ(stored.FromStoredValue(1.3), 20.0);
    EXPECT_NEAR(stored.FromStoredValue(stored.ToStoredValue(1000)), 1000, 1e-9);
}

TEST(YNumericParameter, TextsOfTheFamily)
{
    YPeakTimeParameter peak(0, 0, 1);
    EXPECT_EQ(peak.GetValueText().ToUtf8(), "Peak");
    // Half way up the scale gives 0.5 squared, 0.25 of a second, so short times get more of the
    // scale.
    EXPECT_EQ(peak.NormalizedToText(0.5).ToUtf8(), "250 ms");
    YRatioParameter<YQuarticRatioValue> ratio(4, 1, 20);
    EXPECT_EQ(ratio.GetValueText().ToUtf8(), "4.00 : 1");
    EXPECT_EQ(ratio.NormalizedToText(1).ToUtf8(), "Infinity");
    YCurveParameter curve(1, 0, 1);
    EXPECT_EQ(curve.GetValueText().ToUtf8(), "Off");
    YPercentParameter<> percent(0.5, 0, 1);
    EXPECT_EQ(percent.GetValueText().ToUtf8(), "50.0%");
    EXPECT_DOUBLE_EQ(percent.TextToNormalized("25"), 0.25);
}

// The host's audio thread and the GUI thread write the same parameter at once; the
// sanitizer builds check that this is free of data races.
TEST(YNumericParameter, AudioAndGuiThreadsAtOnce)
{
    YDecibelParameter gain(0, -60, 12);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        double start = 0, step = 0;
        for (int i = 0; i < 20000; ++i)
        {
            gain.NotifyChanged((i % 100) / 100.0);
            gain.GetGainRamp(64, start, step, 1.0);
        }
        stop = true;
    });
    int reads = 0;
    while (!stop)
    {
        gain.SetNormalized((reads % 50) / 50.0);
        gain.ApplyValue();
        const double n = gain.GetNormalizedProcessing();
        // Either thread may have written last, so the bounds can be checked but not a certain
        // number.
        EXPECT_TRUE(n >= 0 && n <= 1);
        ++reads;
    }
    // The audio lambda holds gain and stop by reference; the join keeps it from outliving them.
    audio.join();
    EXPECT_GT(reads, 0);
}

namespace
{
struct AsyncCounter : YEventSubscriber
{
    int32_t Count = 0;
    void OnAsync(YParameterEventArgs&) { ++Count; }
};

// A parameter's host entries reach its value directly: they must give what the value
// object's own entries give through its base (its scale, its range, its clamp), report a
// change only when the value moved, and post the change to the GUI either way.
template <class P>
void ExpectEntriesOfTheValueItself(P& parameter, P& twin)
{
    // 0.5 comes twice in a row, and 1.5 follows 1.0, so the value stays put there and no change
    // may be reported. The last three points test the clamp and the NaN.
    const double points[] = {0.0, 0.125, 0.5, 0.5, 0.73, 1.0, 1.5, -0.25, std::nan("")};
    AsyncCounter counter;
    parameter.ValueChangedAsync.Subscribe(&counter, &AsyncCounter::OnAsync);
    YValueParameter& twinValue = twin.GetValue();
    for (const double normalized : points)
    {
        // NotifyChanged at the end of the pass before may have left events waiting; they run now
        // so that the count below sees just the one from SetNormalized.
        GlobalEventDispatcher().ExecutePendingEvents();
        const int32_t posted = counter.Count;
        const bool expected = twinValue.SetNormalized(normalized);
        EXPECT_EQ(parameter.SetNormalized(normalized), expected) << normalized;
        EXPECT_EQ(parameter.GetValue().GetValue(), twinValue.GetValue()) << normalized;
        GlobalEventDispatcher().ExecutePendingEvents();
        EXPECT_EQ(counter.Count, posted + 1) << normalized;

        parameter.NotifyChanged(normalized);
        twin.NotifyChanged(normalized);
        const YValueParameter& value = twin.GetValue();
        EXPECT_EQ(parameter.GetNormalizedProcessing(), value.ValueToNormalized(twin.GetProcessing())) << normalized;
    }
}
}

TEST(YNumericParameter, HostEntriesGiveWhatTheValueObjectGives)
{
    GlobalEventDispatcher().ExecutePendingEvents();
    YDoubleParameter<> linear(0.2, -3, 7), linearTwin(0.2, -3, 7);
    ExpectEntriesOfTheValueItself(linear, linearTwin);
    YCurveParameter quartic(0.5, 0, 2), quarticTwin(0.5, 0, 2);
    ExpectEntriesOfTheValueItself(quartic, quarticTwin);
    YMinTextFrequencyParameter logarithmic(1000, 20, 20000), logarithmicTwin(1000, 20, 20000);
    ExpectEntriesOfTheValueItself(logarithmic, logarithmicTwin);
    YDecibelParameter gain(-6, -60, 12), gainTwin(-6, -60, 12);
    ExpectEntriesOfTheValueItself(gain, gainTwin);
}
