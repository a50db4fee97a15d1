/*
 * Exercises a multi parameter through its owner: defaults, bank and step maths, host names,
 * presets, random values, timed movement and dependents. Each parameter test builds its own
 * Plugin, so only the shared random generator outlives a test, and the test that needs it seeds it
 * first. Values are mostly placed with SetValueDirectly and then carried further by Update, or by
 * alternating PrepareBlock and ProcessBlock where time matters. The timed tests call
 * SyncRuntimeState between the starting value and the next one, so that movement begins from a
 * known position. Results are read back as the stored value, the applied value or the switch
 * position.
 */
#include "core/YHashedString.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Sets the Value's value and processing value as the host's delayed application does.
void SetValueDirectly(YMultiParameter& m, double x)
{
    // The stored value and the processing value are separate copies, so both must be written. With
    // only one set, a test could see the old number through the other.
    m.GetValue().GetValue().SetValue(x);
    m.GetValue().GetProcessingRef().Set(x);
}

// Owner with a chosen number of parameters, created in index order from 0. The index operator
// dereferences the owner's pointer unchecked, so a test must stay below the count it asked for.
struct Plugin : YMultiParameterOwner
{
    Plugin(int32_t count = 1)
    {
        for (int32_t i = 0; i < count; ++i)
            CreateMultiParameter();
    }
    YMultiParameter& operator[](int32_t i) { return *GetMultiParameter(i); }
};
}

// Reset restores settings but leaves the parameter's place among the others alone: the index and
// the dependents survive it. The default names count from one, so index 2 reads "Param 3".
TEST(YMultiParameter, ResetGivesTheDefaultsAndKeepsIndexAndDependents)
{
    Plugin plugin(3);
    YMultiParameter& m = plugin[2];
    EXPECT_EQ(m.GetIndex(), 2);
    EXPECT_EQ(m.GetValue().GetDisplayName(false), YString("Param 3"));
    EXPECT_EQ(m.GetValue().GetIdentifier(), YString("Param 3"));
    m.Name = "Drive";
    m.Mode = YMultiParameter::Banks;
    // Nine differs from the default of 4, so the checks after Reset prove that the count and the
    // list of names both shrink back.
    m.SetBankCount(9);
    m.CyclicMode = true;
    m.AddDependent(0);
    m.Reset();
    EXPECT_TRUE(m.Name.IsEmpty());
    EXPECT_EQ(m.Mode, YMultiParameter::Normal);
    EXPECT_EQ(m.GetBankCount(), 4);
    EXPECT_EQ(m.GetBankNames().GetCount(), 4);
    EXPECT_FALSE(m.CyclicMode);
    EXPECT_EQ(m.GetIndex(), 2);
    EXPECT_EQ(m.GetDependentCount(), 1);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(m.GetAppliedValue(), 0.5);
    EXPECT_TRUE(m.GetEnabled().IsOn());
    EXPECT_FALSE(m.GetVisible().HasFlag(Public));
    EXPECT_FALSE(m.GetValue().HasFlag(Stored));
    EXPECT_EQ(m.GetStepCountValue(), 1);
    EXPECT_DOUBLE_EQ(m.GetSpeed().GetValue().GetMax(), 10.0);
    EXPECT_DOUBLE_EQ(m.GetSwitchTime().GetValue().GetMax(), 60.0);
}

// Each reason for being in use is set alone and undone before the next one. The first and last
// checks show that nothing else keeps the parameter in use.
TEST(YMultiParameter, InUseWhenNamedSpacerMeterOrWithDependents)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    EXPECT_FALSE(m.IsInUse());
    m.Name = "x";
    EXPECT_TRUE(m.IsInUse());
    m.Name.Clear();
    m.GUIEditorMode = YMultiParameter::SpacerEditorMode;
    EXPECT_TRUE(m.IsInUse());
    m.GUIEditorMode = 0;
    m.Mode = YMultiParameter::Meter;
    EXPECT_TRUE(m.IsInUse());
    m.Mode = YMultiParameter::Normal;
    m.AddDependent(0);
    EXPECT_TRUE(m.IsInUse());
    m.ClearDependents();
    EXPECT_FALSE(m.IsInUse());
}

// Requests are clamped to 1..128, and the name and caption lists must follow the kept count, not
// the requested one. A request of 129 therefore leaves 128 entries in both.
TEST(YMultiParameter, BankCountIsHeldToTheBanksATargetHolds)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    const struct
    {
        int32_t Requested;
        int32_t Kept;
    } cases[] = {{0, 1}, {-7, 1}, {1, 1}, {128, 128}, {129, 128}, {std::numeric_limits<int32_t>::max(), 128}};
    for (const auto& c : cases)
    {
        m.SetBankCount(c.Requested);
        EXPECT_EQ(m.GetBankCount(), c.Kept) << c.Requested;
        EXPECT_EQ(m.GetBankNames().GetCount(), c.Kept);
        EXPECT_EQ(m.GetBankCaptions().GetCount(), c.Kept);
    }
}

// With the default 4 banks a position spans 3 intervals, or 4 when cyclic because the way back to
// bank 0 counts as well. For example, 7/8 is 3.5 when cyclic, which mixes bank 3 (1) and bank 0
// (0) into 0.5.
TEST(YMultiParameter, BankValuesByPosition)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Banks;
    // One entry more than the largest bank count. Entry 4 lies just past the 4 banks in use and
    // holds 0.25, so reading it by mistake at position 1.0 would give neither the expected 1 nor
    // the expected 0.
    double banks[129];
    for (double& b : banks)
        b = 0.5;
    banks[0] = 0;
    banks[1] = 1;
    banks[2] = 0;
    banks[3] = 1;
    banks[4] = 0.25;
    const struct
    {
        bool Cyclic;
        bool Interpolate;
        double Position;
        double Expected;
    } cases[] = {
        {false, true, 1.0 / 6, 0.5},     // halfway between banks 0 and 1
        {false, true, 1.0, 1.0},         // the last bank's value, not the entry after it
        {false, true, 0.5, 0.5},         // halfway between banks 1 and 2
        {false, false, 1.0 / 6, 0.0},    // nearest bank: o = 0.5 rounds to the even bank 0
        {false, false, 0.4, 1.0},        // 1.2 -> bank 1
        {true, true, 1.0, 0.0},          // cyclic: the first bank follows the last
        {true, true, 7.0 / 8, 0.5},      // cyclic: halfway from bank 3 back to bank 0
        {true, false, 1.0, 0.0},         // cyclic nearest: bank 4 is bank 0
        {false, true, -3.0, 0.0},        // out of range positions are held to 0..1
        {false, true, 12.0, 1.0},
        {false, true, std::nan(""), 0.0},
    };
    for (const auto& c : cases)
    {
        m.CyclicMode = c.Cyclic;
        EXPECT_DOUBLE_EQ(m.BankValueAt(banks, c.Interpolate, c.Position), c.Expected)
            << c.Cyclic << c.Interpolate << " " << c.Position;
    }
}

// The power is applied to the bank's value: 0.25 squared is 0.0625. It goes back to 1 before the
// interpolation checks so that they see plain bank values.
TEST(YMultiParameter, BankValuePowerAndSteppedInterpolation)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Banks;
    double banks[129] = {0.25, 1.0};
    m.SetBankCount(2);
    m.BankValuePower = 2.0;
    EXPECT_DOUBLE_EQ(m.BankValueAt(banks, false, 0), 0.0625);
    m.BankValuePower = 1.0;
    // Stepped continuous control without steps: no interpolation.
    m.GUIAllowSteppedContinous = true;
    // Interpolation is asked for but does not happen, so 0.4 of one interval rounds to bank 0.
    // Once the owner has continuous control, the same call gives 0.25 + 0.4 * 0.75 = 0.55.
    EXPECT_DOUBLE_EQ(m.BankValueAt(banks, true, 0.4), 0.25);
    plugin.SetContinuousControl(true);
    EXPECT_DOUBLE_EQ(m.BankValueAt(banks, true, 0.4), 0.55);
}

// A count of n steps leaves n - 1 intervals. With 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives
// 1/4. Continuous control together with the stepped continuous flag bypasses the rounding.
TEST(YMultiParameter, StepsRoundToTheStepCount)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    EXPECT_DOUBLE_EQ(m.ApplySteps(0.3), 0.3); // "Off"
    m.GetStepCountParameter().GetValue().SetValue(5);
    EXPECT_DOUBLE_EQ(m.ApplySteps(0.3), 0.25);
    EXPECT_DOUBLE_EQ(m.ApplySteps(0.375), 0.5); // 1.5 rounds to even
    m.GUIAllowSteppedContinous = true;
    plugin.SetContinuousControl(true);
    EXPECT_DOUBLE_EQ(m.ApplySteps(0.3), 0.3);
}

// SetNormalized tells whether the value changed. A move of 5e-9 from the default 0.5 is too small
// to count and returns false.
TEST(YMultiParameter, ValueParameterSetNormalized)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    EXPECT_FALSE(m.GetValue().SetNormalized(0.5 + 5e-9));
    EXPECT_TRUE(m.GetValue().SetNormalized(0.3));
    EXPECT_DOUBLE_EQ(m.GetSwitchPosition(), 0.3);
    m.GetSwitchTime().GetValue().SetValue(0.5);
    EXPECT_TRUE(m.GetValue().SetNormalized(0.7));
    // With a switch time the stored value jumps to 0.7 at once, but the switch position waits at
    // 0.3 for block processing to move it.
    EXPECT_DOUBLE_EQ(m.GetSwitchPosition(), 0.3);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 0.7);
}

// The step count reported for the value depends on mode, editor and step setting together. The
// switcher editor reports one step for each bank, plus one when cyclic because the end position is
// bank 0 again.
TEST(YMultiParameter, ValueParameterStepCount)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    YMultiParameter::ValueParameter& v = m.GetValue();
    m.Mode = YMultiParameter::Banks;
    m.GUIEditorMode = 12; // "Switcher"
    EXPECT_EQ(v.GetStepCount(), 4);
    m.CyclicMode = true;
    EXPECT_EQ(v.GetStepCount(), 5);
    m.GUIEditorMode = 0;
    EXPECT_EQ(v.GetStepCount(), 0);
    m.GetStepCountParameter().GetValue().SetValue(2);
    // A step setting of 2 still reports 0 here, while 4 is reported as it is.
    EXPECT_EQ(v.GetStepCount(), 0);
    m.GetStepCountParameter().GetValue().SetValue(4);
    EXPECT_EQ(v.GetStepCount(), 4);
    SetValueDirectly(m, 0.5);
    EXPECT_DOUBLE_EQ(v.GetNormalized(), 2.0 / 3); // 1.5 of 3 steps rounds to even
    // Trigger mode reports 2 steps although the step setting is still 4.
    m.Mode = YMultiParameter::Trigger;
    EXPECT_EQ(v.GetStepCount(), 2);
    EXPECT_FALSE(m.IsContinuous());
}

// The host name combines name and group in one of two layouts, chosen by the argument. Without a
// group both layouts fall back to the bare name, with no empty brackets or arrow.
TEST(YMultiParameter, HostNames)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    YMultiParameter::ValueParameter& v = m.GetValue();
    EXPECT_FALSE(v.HasHostName());
    EXPECT_TRUE(v.GetHostName(false).IsEmpty());
    m.Name = "Drive";
    m.Group = "Amp";
    EXPECT_TRUE(v.HasHostName());
    EXPECT_EQ(v.GetHostName(false), YString("Drive (Amp)"));
    EXPECT_EQ(v.GetHostName(true), YString("Amp -> Drive"));
    m.Group.Clear();
    EXPECT_EQ(v.GetHostName(false), YString("Drive"));
    EXPECT_EQ(v.GetHostName(true), YString("Drive"));
    m.Name = "*Drive";
    // A leading asterisk hides the name from the host: the result is empty, not the name without
    // its asterisk.
    EXPECT_TRUE(v.GetHostName(false).IsEmpty());
    EXPECT_EQ(v.GetMultiParameter(), &m);
}

// The default count of 1 is the minimum and means no stepping, so it shows as a word. Normalized 0
// maps to the same minimum and must read alike.
TEST(YMultiParameter, StepCountShowsOffAtItsMinimum)
{
    Plugin plugin;
    YMinTextIntParameter& steps = plugin[0].GetStepCountParameter();
    EXPECT_EQ(steps.GetValueText(), YString("Off"));
    EXPECT_EQ(steps.NormalizedToText(0), YString("Off"));
    steps.GetValue().SetValue(2);
    EXPECT_EQ(steps.GetValueText(), YString("2"));
}

// Randomize(true) moves the value near its present place, Randomize(false) draws a new one from
// the whole range.
TEST(YMultiParameter, Randomize)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    for (uint64_t seed : {1ull, 77ull, 123456789ull, 0xFFFFFFFFFFFFull})
    {
        YSharedRandom::Seed(seed);
        // Starting at 0.95 puts the upper limit in play: a shift of up to 0.1 could reach 1.05, so
        // the result must be held to 1. The start is set again for each seed so that shifts do not
        // add up.
        SetValueDirectly(m, 0.95);
        m.Randomize(true);
        const double x = m.GetValue().GetValue().GetValue();
        EXPECT_GE(x, 0.85);
        EXPECT_LE(x, 1.0);
        EXPECT_DOUBLE_EQ(m.GetValue().GetProcessing(), x);
        EXPECT_DOUBLE_EQ(m.GetAppliedValue(), x);
    }
    YSharedRandom::Seed(5);
    // The generator's first output after seed 5, divided by 2^32 to bring it into the 0..1 range.
    // The match holds only if Randomize(false) takes exactly that first draw, so nothing may draw
    // between the seeding and the call.
    const double expected = YSharedRandom::Output(YSharedRandom::Step(5)) / 4294967296.0;
    m.Randomize(false);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), expected);
    // With this flag off even a full randomize leaves 0.2 in place.
    m.GUIRandomizable = false;
    SetValueDirectly(m, 0.2);
    m.Randomize(false);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 0.2);
}

// Preset values are stored under the index plus one, so index 1 uses the key "2". The stored
// number is the stepped one: 0.5 with 4 steps is 1.5 of 3 intervals, which rounds to 2 and gives
// 2/3.
TEST(YMultiParameter, PresetValues)
{
    Plugin plugin(2);
    YMultiParameter& m = plugin[1];
    YDataNode node;
    m.GetStepCountParameter().GetValue().SetValue(5);
    SetValueDirectly(m, 0.5);
    m.StorePresetValue(node, true);
    ASSERT_TRUE(node.HasAttribute(YHashedString(YString("2"))));
    EXPECT_EQ(node.GetAttribute().ToText(), YString("0.5"));
    m.GetStepCountParameter().GetValue().SetValue(4);
    m.StorePresetValue(node, true);
    // Called for its effect, not its result: the lookup selects the attribute that the
    // GetAttribute call without arguments then reads.
    node.HasAttribute(YHashedString(YString("2")));
    EXPECT_NEAR(node.GetAttribute().ToDouble(), 2.0 / 3, 1e-10);

    m.StorableInPresets = false;
    YDataNode skipped;
    m.StorePresetValue(skipped, true);
    EXPECT_EQ(skipped.GetAttributeCount(), 0);
    // With false as the second argument the value is written even though the parameter is marked
    // as not storable in presets.
    m.StorePresetValue(skipped, false);
    EXPECT_EQ(skipped.GetAttributeCount(), 1);
}

// Stored text is outside input, so it is held to 0..1 and NaN becomes 0. The clamped number must
// reach the processing value, the stored value and the caller's array alike.
TEST(YMultiParameter, LoadPresetValueClampsOutsideInput)
{
    Plugin plugin(1);
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Banks;
    const struct
    {
        const char* Stored;
        double Expected;
    } cases[] = {{"0.25", 0.25}, {"7.5", 1.0}, {"-3", 0.0}, {"1e308", 1.0}, {"nan", 0.0}};
    for (const auto& c : cases)
    {
        YDataNode node;
        node.SetAttribute(YHashedString(YString("1")), YVariant(YString(c.Stored)));
        // Starts at -1, which no clamped value can equal, so the check proves that the entry was
        // written.
        double values[1] = {-1};
        m.LoadPresetValue(node, values, true);
        EXPECT_DOUBLE_EQ(m.GetValue().GetProcessing(), c.Expected) << c.Stored;
        EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), c.Expected) << c.Stored;
        EXPECT_DOUBLE_EQ(values[0], c.Expected) << c.Stored;
    }
    YDataNode empty;
    m.SetDefaultValue(0.125);
    // A missing attribute gives the parameter's default instead of keeping the old value. The
    // array may be null when the caller does not want the values.
    m.LoadPresetValue(empty, nullptr, true);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 0.125);
    std::atomic<int32_t> locked{1};
    // While the lock holds a nonzero count, loading leaves the value alone: 0.125 stays although
    // the node offers 0.75.
    m.PresetLock = &locked;
    YDataNode node;
    node.SetAttribute(YHashedString(YString("1")), YVariant(0.75));
    m.LoadPresetValue(node, nullptr, true);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 0.125);
}

// A speed of 1 second at 48000 Hz takes 48000 samples from 0 to 1, which is 100 blocks of 480.
// PrepareBlock returns true as long as the glide has work left, so it ends the loop by itself.
TEST(YMultiParameter, GlideTakesSpeedSecondsOverTheWholeRange)
{
    Plugin plugin;
    plugin.SetSampleRate(48000);
    YMultiParameter& m = plugin[0];
    m.GetSpeed().GetValue().SetValue(1.0);
    SetValueDirectly(m, 0.0);
    // Makes 0 the glide's starting point. PrepareBlock then has nothing to do until the value
    // changes.
    m.SyncRuntimeState();
    EXPECT_FALSE(m.PrepareBlock());
    SetValueDirectly(m, 1.0);
    EXPECT_TRUE(m.Update(false, false));
    EXPECT_DOUBLE_EQ(m.GetAppliedValue(), 0.0); // the glide carries it
    int32_t samples = 0;
    while (m.PrepareBlock())
    {
        m.ProcessBlock(480);
        samples += 480;
        if (samples == 24000)
        {
            EXPECT_NEAR(m.GetAppliedValue(), 0.5, 1e-9);
        }
        // Stops the test if the glide never ends, since the loop has no other limit.
        ASSERT_LE(samples, 48000);
    }
    EXPECT_EQ(samples, 48000);
    EXPECT_DOUBLE_EQ(m.GetAppliedValue(), 1.0);

    // Without a speed the value is applied in the same call.
    m.GetSpeed().GetValue().SetValue(0.0);
    SetValueDirectly(m, 0.25);
    m.Update(false, false);
    EXPECT_DOUBLE_EQ(m.GetAppliedValue(), 0.25);
}

// A trigger fires once and releases itself. The slice that sees the 1 still drives the targets
// with 1 while the stored value already falls back to 0, and a second slice is needed to drive
// them with 0. Only then does PrepareBlock report no work.
TEST(YMultiParameter, TriggerWithoutSwitchTimePulsesForOneSlice)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Trigger;
    SetValueDirectly(m, 0.0);
    m.SyncRuntimeState();
    EXPECT_FALSE(m.PrepareBlock());
    SetValueDirectly(m, 1.0);
    EXPECT_TRUE(m.PrepareBlock());
    m.ProcessBlock(64);
    EXPECT_DOUBLE_EQ(m.GetSwitchPosition(), 1.0); // this slice drives the targets with 1
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 0.0); // the value is released
    EXPECT_TRUE(m.PrepareBlock());
    m.ProcessBlock(64);
    EXPECT_DOUBLE_EQ(m.GetSwitchPosition(), 0.0); // the next slice drives them with 0
    EXPECT_FALSE(m.IsSwitchActive());
    EXPECT_FALSE(m.PrepareBlock());
}

// At 1000 Hz a switch time of 0.1 seconds is a ramp of 100 samples, so 25 samples reach 0.25. The
// next 100 would run past the end, and the position stops at exactly 1.
TEST(YMultiParameter, SwitchRampTakesSwitchTime)
{
    Plugin plugin;
    plugin.SetSampleRate(1000);
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Switch;
    m.GetSwitchTime().GetValue().SetValue(0.1); // 100 samples from 0 to 1
    SetValueDirectly(m, 0.0);
    m.SyncRuntimeState();
    SetValueDirectly(m, 0.8);
    ASSERT_TRUE(m.PrepareBlock());
    // PrepareBlock snaps the value to an end before the ramp starts: 0.8 becomes 1, while the 0.1
    // set later sends the ramp back down.
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 1.0);
    m.ProcessBlock(25);
    EXPECT_NEAR(m.GetSwitchPosition(), 0.25, 1e-12);
    m.ProcessBlock(100);
    EXPECT_DOUBLE_EQ(m.GetSwitchPosition(), 1.0);
    EXPECT_FALSE(m.IsSwitchActive());
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 1.0); // a switch stays on
    SetValueDirectly(m, 0.1);
    ASSERT_TRUE(m.PrepareBlock());
    EXPECT_DOUBLE_EQ(m.GetSwitchDirection(), -1.0);
    m.ProcessBlock(50);
    EXPECT_NEAR(m.GetSwitchPosition(), 0.5, 1e-12);
}

// The refusals build on each other, since the parameter stays switched off from the second check
// on. GUIFuncDisabled makes Update ignore that, which lets the later checks show meter mode and
// suspension refusing by themselves.
TEST(YMultiParameter, UpdateRefusals)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    EXPECT_TRUE(m.Update(false, true));
    m.GetEnabled().GetValueRef().Set(false);
    EXPECT_FALSE(m.Update(false, true));
    m.GUIFuncDisabled = true;
    EXPECT_TRUE(m.Update(false, true));
    m.Mode = YMultiParameter::Meter;
    EXPECT_FALSE(m.Update(false, true));
    m.Mode = YMultiParameter::Normal;
    m.SetSuspended(true);
    EXPECT_FALSE(m.Update(false, true));
    // Taking over the current value also ends the suspension, so the next Update is accepted
    // again.
    m.SyncFromValue();
    EXPECT_TRUE(m.Update(false, true));
}

// Updating the first parameter must reach the second directly and the third through the second.
// The value 0.9 differs from the default 0.5, so it can only be applied if the update got that
// far. Adding a dependent twice or removing an absent one returns false.
TEST(YMultiParameter, DependentsFollowAndCyclesEnd)
{
    Plugin plugin(3);
    YMultiParameter& a = plugin[0];
    YMultiParameter& b = plugin[1];
    YMultiParameter& c = plugin[2];
    a.AddDependent(1);
    b.AddDependent(2);
    c.AddDependent(0); // a cycle: the busy flags end it
    EXPECT_FALSE(a.AddDependent(1));
    for (YMultiParameter* m : {&b, &c})
        SetValueDirectly(*m, 0.9);
    EXPECT_TRUE(a.Update(false, true));
    EXPECT_DOUBLE_EQ(b.GetAppliedValue(), 0.9);
    EXPECT_DOUBLE_EQ(c.GetAppliedValue(), 0.9);
    EXPECT_TRUE(b.RemoveDependent(2));
    EXPECT_FALSE(b.RemoveDependent(2));
}

// The pad spans two neighbouring parameters, but only the first carries the mode and the flag. An
// update of the second must therefore apply both values.
TEST(YMultiParameter, XYPadSecondHalfRunsTheFirst)
{
    Plugin plugin(2);
    YMultiParameter& x = plugin[0];
    YMultiParameter& y = plugin[1];
    x.Mode = YMultiParameter::Banks;
    x.XYPad4Banks = true;
    SetValueDirectly(x, 0.3);
    SetValueDirectly(y, 0.6);
    EXPECT_TRUE(y.Update(false, true));
    EXPECT_DOUBLE_EQ(x.GetAppliedValue(), 0.3);
    EXPECT_DOUBLE_EQ(y.GetAppliedValue(), 0.6);
}

// Both ways of reporting a change must run the update at once, without a block. NotifyChanged
// applies the number it is given; SetChanged is given none, and the applied value is 0.5, the
// default.
TEST(YMultiParameter, ValueChangeRunsTheUpdate)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.GetValue().NotifyChanged(0.8);
    EXPECT_DOUBLE_EQ(m.GetAppliedValue(), 0.8);
    m.GetValue().SetChanged(true, false, false);
    EXPECT_DOUBLE_EQ(m.GetAppliedValue(), 0.5);
}

// Removal fills the gap with the last element, so it does not keep the order: taking 5 out of 5,
// 7, 9 leaves 9, 7. Code that holds positions in the list must expect the last one to move.
TEST(YIndexList, RemoveMovesTheLastElement)
{
    YIndexList list;
    for (int32_t v : {5, 7, 9})
        list.Add(v);
    list.RemoveAt(0, true);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[0], 9);
    EXPECT_EQ(list[1], 7);
    EXPECT_EQ(list.GetCapacity(), 4); // 2 of 4 is not well under the capacity
    list.Add(11);
    list.RemoveAt(2, true);
    list.RemoveAt(1, true);
    EXPECT_EQ(list.GetCapacity(), 1); // a quarter: the capacity follows
    EXPECT_EQ(list[0], 9);
    // Checked after the capacity has shrunk, so the smaller storage must keep the 32-byte
    // alignment too.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(list.GetData()) % 32, 0u);
    try
    {
        // An index past the end throws and must leave the list as it was, which the count after
        // the catch confirms.
        list.RemoveAt(3, true);
        FAIL();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), YString("Index out of range."));
    }
    EXPECT_EQ(list.GetCount(), 1);
}

// The display name is what follows the hash sign. Without one the whole group is the name, and an
// empty part before it is allowed.
TEST(YMultiParameter, GroupDisplayName)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    for (const char* group : {"Tab1#Drive", "#Drive", "Drive"})
    {
        m.Group = group;
        EXPECT_EQ(m.GetGroupDisplayName(), YString("Drive")) << group;
    }
}
