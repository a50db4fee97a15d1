/*
 * Drives host parameters through multiparameters and checks which values arrive. The Plugin struct
 * supplies the host table in which targets find their parameter by name, and small helpers add
 * targets, move the value and store the result. A move sets the value and notifies, and the update
 * that follows maps the position through ranges, banks or expressions into the parameters of the
 * enabled targets. The later tests take the block path, where PrepareBlock tells whether there is
 * work and ProcessBlock does it. They hold the locks of an update on another thread and expect
 * blocks to go on without waiting and to make up the skipped work afterwards.
 */
#include "support/AllocationCounter.h"
#include "support/LockWaitCounter.h"

#include "core/YCriticalSection.h"
#include "core/YGlobalLock.h"
#include "core/YHashedString.h"
#include "core/YNumberTexts.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// A plug-in with a host table of percent parameters named "P0", "P1", ..., followed by
// switches named "S0", "S1", ...
struct Plugin : YMultiParameterOwner
{
    // Held by pointer, so a parameter keeps its address while the vector grows.
    std::vector<std::unique_ptr<YPercentParameter<>>> Parameters;
    std::vector<std::unique_ptr<YSwitchParameter>> Switches;

    explicit Plugin(int32_t multiParameters = 1, int32_t parameters = 4, int32_t switches = 0)
    {
        for (int32_t i = 0; i < parameters; ++i)
        {
            Parameters.push_back(std::make_unique<YPercentParameter<>>(0.0, 0.0, 1.0));
            Parameters.back()->SetDisplayName(YString("P") + YString::FromInt(i));
        }
        for (int32_t i = 0; i < switches; ++i)
        {
            Switches.push_back(std::make_unique<YSwitchParameter>());
            Switches.back()->SetDisplayName(YString("S") + YString::FromInt(i));
        }
        for (int32_t i = 0; i < multiParameters; ++i)
            CreateMultiParameter();
    }
    // The switches follow the percent parameters in one index space. With 4 parameters and 2
    // switches, index 3 is P3, 4 is S0 and 5 is S1, while -1 and 6 give null.
    YParameterBase* GetHostParameter(int32_t index) const override
    {
        const int32_t count = static_cast<int32_t>(Parameters.size());
        if (index >= count && index < count + static_cast<int32_t>(Switches.size()))
            return Switches[size_t(index - count)].get();
        return index >= 0 && index < count ? Parameters[index].get() : nullptr;
    }
    // The inverse of GetHostParameter: it must number the switches from the end of the percent
    // parameters in the same way, or a target would resolve to the wrong parameter. An unknown
    // name gives -1.
    int32_t FindParameterIndex(const YString& name, YString*) const override
    {
        for (size_t i = 0; i < Parameters.size(); ++i)
            if (Parameters[i]->GetName() == name)
                return static_cast<int32_t>(i);
        for (size_t i = 0; i < Switches.size(); ++i)
            if (Switches[i]->GetName() == name)
                return static_cast<int32_t>(Parameters.size() + i);
        return -1;
    }
    // The pointer is dereferenced at once, so i must be the index of a multiparameter that was
    // created.
    YMultiParameter& operator[](int32_t i) { return *GetMultiParameter(i); }
    double Value(int32_t i) const { return Parameters[i]->GetValue().GetValue(); }
};

// A target of the multiparameter that drives P<parameter> (or S<parameter>) over the
// full range.
YMultiParameterTarget& Target(YMultiParameter& m, int32_t parameter, const char* prefix = "P")
{
    YMultiParameterTarget& t = m.AddTarget();
    // The name has to be set before ResolveParameter, which looks the parameter up by it.
    t.SetParameterName(YString(prefix) + YString::FromInt(parameter));
    t.ResolveParameter();
    t.GetValueParameter().GetValue().SetValue(0.0);
    t.GetMaxValueParameter().GetValue().SetValue(1.0);
    // Mode 4 runs from the value to the maximum value. With 0 and 1 the position arrives
    // unchanged, so tests can compare the parameter with the position they moved to.
    t.SetRangeMode(4);
    return t;
}

// Writes the value and its processing copy without a notice, so the targets stay where they are
// until an update or a block picks the value up.
void SetValueDirectly(YMultiParameter& m, double x)
{
    m.GetValue().GetValue().SetValue(x);
    m.GetValue().GetProcessingRef().Set(x);
}

// Sets the value and sends the notice that brings it to the targets, as a change from outside
// would.
void Move(YMultiParameter& m, double x)
{
    m.GetValue().SetNormalized(x);
    m.GetValue().NotifyChanged(x);
}

YDataNode& Save(YMultiParameter& m, YDataNode& node)
{
    YStoreContext context{YStoreContext::Saving, &node};
    m.StoreSettings(context);
    m.StoreParameters(context);
    return node;
}

void Load(YMultiParameter& m, YDataNode& node)
{
    YStoreContext context{0, &node};
    // The bank values of the targets depend on the mode and the bank count, which the settings
    // carry, so the settings are loaded before the targets.
    m.StoreSettings(context);
    m.StoreParameters(context);
}
}

TEST(YMultiParameterTargets, RangeModes)
{
    // Mode 0 lies evenly around the value: around 0.9 a range of 0.4 would pass 1, so it shrinks
    // to 0.8 to 1.0. Mode 1 keeps the full width and moves it, giving 0.6 to 1.0. Mode 2 goes up
    // from the value, 0.2 + 0.3 = 0.5, and stops at 1. Mode 3 goes down, 0.5 - 0.2 = 0.3. Mode 4
    // runs between value and maximum, here swapped by the inversion. The unknown mode 7 returns
    // the value itself.
    const struct
    {
        int32_t Mode;
        bool Invert;
        double Value, Range, Max, U, Expected;
    } cases[] = {
        {0, false, 0.9, 0.4, 1, 0, 0.8}, {0, false, 0.9, 0.4, 1, 1, 1.0}, {1, false, 0.9, 0.4, 1, 0, 0.6},
        {1, false, 0.9, 0.4, 1, 1, 1.0}, {4, true, 0.2, 1, 0.6, 0, 0.6},  {4, true, 0.2, 1, 0.6, 1, 0.2},
        {2, false, 0.5, 0.8, 1, 1, 1.0}, {2, false, 0.2, 0.3, 1, 1, 0.5}, {3, false, 0.5, 0.2, 1, 1, 0.3},
        {3, false, 0.5, 0.2, 1, 0, 0.5}, {7, false, 0.4, 1, 1, 1, 0.4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(YMultiParameter::MapRange(c.U, c.Invert, c.Mode, c.Value, c.Range, c.Max), c.Expected, 1e-12)
            << c.Mode << " " << c.U;
}

TEST(YMultiParameterTargets, NormalModeDrivesEveryEnabledTarget)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    Target(m, 0);
    YMultiParameterTarget& second = Target(m, 1);
    second.SetInverted(true);
    YMultiParameterTarget& off = Target(m, 2);
    off.SetEnabled(false);
    Move(m, 0.3);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.3);
    EXPECT_DOUBLE_EQ(plugin.Value(1), 0.7);
    EXPECT_DOUBLE_EQ(plugin.Value(2), 0.0);
    EXPECT_TRUE(m.IsInUse());

    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, so 0.3 lands on 0.25. The added 1e-6 makes the
    // move a change, since the value already is 0.3.
    m.GetStepCountParameter().GetValue().SetValue(5);
    Move(m, 0.3 + 1e-6);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.25);

    // A disabled multiparameter still takes the new value but no longer passes it on.
    m.GetEnabled().GetValueRef().Set(false);
    Move(m, 0.9);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.25);
}

TEST(YMultiParameterTargets, FirstRangeIsShared)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    YMultiParameterTarget& first = Target(m, 0);
    first.GetMaxValueParameter().GetValue().SetValue(0.5);
    YMultiParameterTarget& second = Target(m, 1);
    // The inversion stays with the target while the range comes from the first one. At 1.0 the
    // first target is at the end of 0 to 0.5, and the inverted second one is at its start.
    second.SetUseFirstRange(true);
    second.SetInverted(true);
    Move(m, 1.0);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.5);
    EXPECT_DOUBLE_EQ(plugin.Value(1), 0.0);
}

TEST(YMultiParameterTargets, BanksExamples)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Banks;
    YMultiParameterTarget& t = Target(m, 0);
    const double banks[] = {0, 1, 0, 1};
    std::memcpy(t.BankValues, banks, sizeof banks);
    // Without cycling, four banks span three gaps: 1/6 * 3 = 0.5 is halfway between banks 0 and 1,
    // and 1.0 is bank 3. With cycling there is a fourth gap back to bank 0, so 0.125 * 4 = 0.5 is
    // halfway again and 1.0 ends on bank 0.
    const struct
    {
        bool Cyclic;
        double X, Expected;
    } cases[] = {{false, 1.0 / 6, 0.5}, {false, 1.0, 1.0}, {true, 1.0, 0.0}, {true, 0.125, 0.5}, {false, 0.0, 0.0}};
    for (const auto& c : cases)
    {
        m.CyclicMode = c.Cyclic;
        // Two successive cases share the position 1.0. Going through 0.5 first makes the second
        // move a change, so the new CyclicMode takes effect.
        Move(m, 0.5);
        Move(m, c.X);
        EXPECT_NEAR(plugin.Value(0), c.Expected, 1e-12) << c.Cyclic << " " << c.X;
    }
}

// Between two banks a switch takes the nearest bank's state, as a target that does not
// interpolate, while a continuous target interpolates: a two-bank switch halfway (a
// value nobody stored, the default 0.5) lands every switch on one bank, bank 0, since
// halfway rounds to the even bank; it never switches on what neither bank switches on
// alone.
TEST(YMultiParameterTargets, SwitchesTakeTheNearestBanksState)
{
    Plugin plugin(1, 1, 2);
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Banks;
    m.SetBankCount(2);
    // One continuous target and two switches are driven from the same banks. The last one has
    // Interpolate off, and both switches must agree at each position.
    YMultiParameterTarget* targets[] = {&Target(m, 0), &Target(m, 0, "S"), &Target(m, 1, "S")};
    targets[2]->Interpolate = false;
    for (YMultiParameterTarget* t : targets)
    {
        t->BankValues[0] = 0.0;
        t->BankValues[1] = 1.0;
    }
    // With two banks there is a single gap, so the position is also the bank position: 0.51 is
    // nearer to bank 1 and switches on, while the continuous target shows 0.51.
    const struct
    {
        double Position, Continuous;
        bool On;
    } cases[] = {{0.5, 0.5, false}, {0.49, 0.49, false}, {0.51, 0.51, true}, {1.0, 1.0, true}, {0.0, 0.0, false}};
    for (const auto& c : cases)
    {
        Move(m, c.Position);
        EXPECT_NEAR(plugin.Value(0), c.Continuous, 1e-12) << c.Position;
        EXPECT_EQ(plugin.Switches[0]->IsOn(), c.On) << "interpolating switch at " << c.Position;
        EXPECT_EQ(plugin.Switches[1]->IsOn(), c.On) << "switch at " << c.Position;
    }
}

// A loaded value reaches the targets, as a restored or a preset value does, in every mode
// that drives them: a target left elsewhere (a module stored apart, or not at all)
// follows its multiparameter. A randomizer is not fired by a load.
TEST(YMultiParameterTargets, ALoadedValueReachesTheTargets)
{
    // The banks case ends on bank 1 of two, hence 0.9. The randomizer case expects 0.1, the value
    // given to the parameter just before the load, which shows that nothing was drawn.
    const struct
    {
        const char* Name;
        int32_t Mode;
        bool Randomizer;
        double Value, Expected;
    } cases[] = {
        {"normal", YMultiParameter::Normal, false, 0.7, 0.7},
        {"banks", YMultiParameter::Banks, false, 1.0, 0.9},
        {"randomizer trigger", YMultiParameter::Trigger, true, 1.0, 0.1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Plugin plugin;
        YMultiParameter& m = plugin[0];
        m.Mode = c.Mode;
        m.Randomizer = c.Randomizer;
        m.SetBankCount(2);
        YMultiParameterTarget& t = Target(m, 0);
        t.BankValues[0] = 0.2;
        t.BankValues[1] = 0.9;
        SetValueDirectly(m, c.Value);
        YDataNode node;
        Save(m, node);
        // Moves the parameter away from what the save left, so that reaching the expected value in
        // the first two cases can come from the load alone.
        plugin.Parameters[0]->GetValue().SetValue(0.1);
        Load(m, node);
        EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), c.Value);
        EXPECT_NEAR(plugin.Value(0), c.Expected, 1e-12);
    }
}

TEST(YMultiParameterTargets, XYPadMixesTheBanks)
{
    Plugin plugin(2);
    YMultiParameter& x = plugin[0];
    YMultiParameter& y = plugin[1];
    x.Mode = YMultiParameter::Banks;
    // The pad takes its second axis from the other multiparameter, y. Banks 0 and 1 lie along the
    // top and banks 2 and 3 along the bottom, and the vertical position is turned round, so y = 1
    // is the top.
    x.XYPad4Banks = true;
    YMultiParameterTarget& t = Target(x, 0);
    const double banks[] = {0.1, 0.2, 0.3, 0.4};
    std::memcpy(t.BankValues, banks, sizeof banks);
    Move(x, 1.0);
    Move(y, 1.0); // y' = 0: the top right corner, bank 1
    EXPECT_NEAR(plugin.Value(0), 0.2, 1e-12);
    // Moving y has to update the target of x, although y has no targets of its own and x is not
    // touched.
    Move(y, 0.0); // bottom right, bank 3
    EXPECT_NEAR(plugin.Value(0), 0.4, 1e-12);
    // On the bottom edge, half of 0.3 and half of 0.4 give 0.35.
    Move(x, 0.5); // halfway between banks 2 and 3
    EXPECT_NEAR(plugin.Value(0), 0.35, 1e-12);
    EXPECT_EQ(y.GetTargetCount(), 0);
}

TEST(YMultiParameterTargets, RandomizerFiresOnRisingCrossings)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Trigger;
    m.Randomizer = true;
    Target(m, 0);
    Target(m, 1);
    // A fixed seed makes the draws repeatable, so the comparisons for inequality cannot fail by
    // chance in some runs.
    YSharedRandom::Seed(42);
    m.SetSwitchPosition(0.8);
    ASSERT_TRUE(m.Update(false, true));
    const double first = plugin.Value(0);
    EXPECT_NE(first, plugin.Value(1)); // a draw per target
    EXPECT_NE(first, 0.0);
    m.SetSwitchPosition(0.9);
    m.Update(false, true); // no new crossing
    EXPECT_EQ(plugin.Value(0), first);
    // Falling back does not fire either, but it prepares the next rise.
    m.SetSwitchPosition(0.2);
    m.Update(false, true);
    EXPECT_EQ(plugin.Value(0), first);
    plugin.GetRestoreCounter() = 1;
    m.SetSwitchPosition(0.8);
    m.Update(false, true); // restoring a snapshot: nothing fires
    EXPECT_EQ(plugin.Value(0), first);
    plugin.GetRestoreCounter() = 0;
    // The rise to 0.8 during the restore was taken as the position without a draw. The position
    // has to fall again before 0.7 can count as a rising crossing.
    m.SetSwitchPosition(0.1);
    m.Update(false, true);
    m.SetSwitchPosition(0.7);
    m.Update(false, true);
    EXPECT_NE(plugin.Value(0), first);
}

TEST(YMultiParameterTargets, ExpressionsAndReferences)
{
    Plugin plugin(2);
    YMultiParameter& m = plugin[0];
    YMultiParameterTarget& t = Target(m, 0);
    t.SetExpressionText("x*0.5");
    t.SetExpressionEnabled(true);
    // The text alone does nothing until it is compiled, so the call comes after the text is set.
    t.CompileExpression(false);
    t.GetValueParameter().GetValue().SetValue(0.5); // mode 4 from 0.5 to 1
    // Before the mapping, x * 0.5 gives 0.5, and halfway between 0.5 and 1 is 0.75. As a
    // post-process the order is turned: position 1 maps to 1, and half of that is 0.5.
    Move(m, 1.0);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.75); // expression before the mapping
    t.SetExpressionPostProcess(true);
    // The value is at 1.0 already, so it goes to 0 first to make the next move a change that uses
    // the new order.
    Move(m, 0.0);
    Move(m, 1.0);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.5); // after it

    YMultiParameterTarget& reader = Target(m, 1);
    // Names in expressions count from one: mp2 is plugin[1] and p1 is P0. With mp2 at 0.25 and P0
    // still at 0.5, the sum is 0.75.
    reader.SetExpressionText("mp2+p1");
    reader.SetExpressionEnabled(true);
    reader.CompileExpression(false);
    Move(plugin[1], 0.25);
    Move(m, 0.5);
    // References are read before the targets are driven: p1 is the first target's
    // parameter as the previous update left it (0.5).
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.375);
    EXPECT_DOUBLE_EQ(plugin.Value(1), 0.75);
}

TEST(YMultiParameterTargets, MeterShowsTheFirstTargetWithinItsRange)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Meter;
    // In Meter mode the data flows the other way, from the target's parameter into the value. P2
    // at 0.5 within 0.2 to 0.6 gives 0.3 / 0.4 = 0.75.
    YMultiParameterTarget& t = Target(m, 2);
    t.GetValueParameter().GetValue().SetValue(0.2);
    t.GetMaxValueParameter().GetValue().SetValue(0.6);
    plugin.Parameters[2]->GetValue().SetValue(0.5);
    m.ProcessMeter(64);
    EXPECT_NEAR(m.GetValue().GetValue().GetValue(), 0.75, 1e-12);
    EXPECT_NEAR(m.GetValue().GetProcessing(), 0.75, 1e-12);
    // The range is now empty, so there is no width to divide by. The meter turns into a threshold:
    // 0.1 shows 0, while 0.2 and 0.3 show 1.
    t.GetMaxValueParameter().GetValue().SetValue(0.2);
    for (double p : {0.1, 0.2, 0.3})
    {
        plugin.Parameters[2]->GetValue().SetValue(p);
        m.ProcessMeter(64);
        EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), p >= 0.2 ? 1.0 : 0.0) << p;
    }
}

TEST(YMultiParameterTargets, TextsByTheFirstParameter)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.ValueMode = YMultiParameter::ByFirstParameter;
    // With no target there is no first parameter to ask, so the text falls back to percent.
    EXPECT_EQ(m.ValueToText(0.5), FormatPercent(0.5));
    YMultiParameterTarget& t = Target(m, 0);
    t.GetValueParameter().GetValue().SetValue(0.2);
    t.GetMaxValueParameter().GetValue().SetValue(0.6);
    // Halfway within 0.2 to 0.6 is 0.4, and the parameter formats that. The way back solves the
    // same mapping: (0.5 - 0.2) / 0.4 = 0.75.
    EXPECT_EQ(m.ValueToText(0.5), plugin.Parameters[0]->NormalizedToText(0.4));
    EXPECT_NEAR(m.TextToValue(plugin.Parameters[0]->NormalizedToText(0.5)), 0.75, 1e-6);

    m.Mode = YMultiParameter::Banks;
    const double banks[] = {0.2, 0.6, 1.0, 0.0};
    std::memcpy(t.BankValues, banks, sizeof banks);
    // Position 1/6 is halfway between banks 0 and 1, so the text is that of 0.4, the middle of 0.2
    // and 0.6.
    EXPECT_EQ(m.ValueToText(1.0 / 6), plugin.Parameters[0]->NormalizedToText(0.4));
    // The value 0.8 occurs twice, between banks 1 and 2 and again between banks 2 and 3. The first
    // place counts: bank position 1.5 of 3 is 0.5.
    EXPECT_NEAR(m.TextToValue(plugin.Parameters[0]->NormalizedToText(0.8)), 0.5, 1e-9);
}

TEST(YMultiParameterTargets, ExpressionTexts)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.ValueMode = YMultiParameter::Expression;
    // Braces hold an expression and, after a semicolon, a format that is either a number of
    // decimals or a name such as volume. Without decimals, 0.4 and 0.8 show as 0 and 1. A missing
    // brace replaces the whole text, so "Gain " is lost as well. SR is the sample rate, which
    // reads 48000 here without being set.
    const struct
    {
        const char* Format;
        double X;
        YString Expected;
    } cases[] = {
        {"Gain {x*2;volume}", 0.5, YString("Gain ") + FormatGainDb(1.0)},
        {"Gain {x*2", 0.5, YString("Missing '}'")},
        {"{x*100;1} %", 0.123, YString("12.3 %")},
        {"{x;} and {x*2;0}", 0.4, YString("0 and 1")},
        {"plain", 0.4, YString("plain")},
        {"{x*100;percents}", 0.25, FormatPercent(25)},
        {"{SR;0} Hz", 0.0, YString("48000 Hz")},
    };
    for (const auto& c : cases)
    {
        m.VMExpression = c.Format;
        EXPECT_EQ(m.ValueToText(c.X), c.Expected) << c.Format;
    }
    m.VMExpression = "{x+(;2}";
    EXPECT_FALSE(m.ValueToText(0.5).IsEmpty()); // the error message shows
    EXPECT_DOUBLE_EQ(m.TextToValue("0.3"), 0.3); // no text-to-value expression
    m.VMExpressionToValue = "x/100";
    // The typed number is x: 30 / 100 = 0.3. The result is held to the range of the value, so 300
    // gives 1.0 and not 3.
    EXPECT_DOUBLE_EQ(m.TextToValue("30"), 0.3);
    EXPECT_DOUBLE_EQ(m.TextToValue("300"), 1.0);
    m.VMExpressionToValue = "x/";
    // If the expression cannot be compiled, the typed number comes back unchanged, here outside 0
    // to 1.
    EXPECT_DOUBLE_EQ(m.TextToValue("30"), 30.0);
}

TEST(YMultiParameterTargets, StoreKeepsBankValuesOutsideBanksMode)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Banks;
    YMultiParameterTarget& a = Target(m, 0);
    YMultiParameterTarget& b = Target(m, 1);
    a.BankValues[2] = 0.9;
    b.Interpolate = false;
    YDataNode banks;
    Save(m, banks);
    int32_t items = 0;
    for (YDataNode* item = banks.GetFirstSubItem(); item; item = item->GetNext(), ++items)
    {
        EXPECT_TRUE(item->HasAttribute(YHashedString(YString("ExtRes"))));
        // Interpolate is written where it differs from its default, so of the two items the second
        // one alone has the key.
        EXPECT_EQ(item->HasAttribute(YHashedString(YString("Interpolate"))), items == 1);
        double values[4];
        // Four banks of 8-byte doubles make 32 bytes, and ExtRes marks that size of value.
        EXPECT_EQ(item->ReadValueBytes(values, 32, true, 0), 32);
    }
    EXPECT_EQ(items, 2);

    m.Mode = YMultiParameter::Normal;
    YDataNode normal;
    Save(m, normal);
    ASSERT_EQ(normal.GetSubItemCount(), 2);
    for (YDataNode* item = normal.GetFirstSubItem(); item; item = item->GetNext())
    {
        EXPECT_FALSE(item->HasAttribute(YHashedString(YString("ExtRes"))));
        EXPECT_TRUE(item->GetValue().IsEmpty());
    }
    EXPECT_DOUBLE_EQ(a.BankValues[2], 0.9); // saving kept them
    EXPECT_FALSE(b.Interpolate);

    // Back in Banks mode the first tree restores everything.
    Load(m, banks);
    ASSERT_EQ(m.GetTargetCount(), 2);
    EXPECT_DOUBLE_EQ(m.GetBankTarget(0).BankValues[2], 0.9);
    EXPECT_FALSE(m.GetBankTarget(1).Interpolate);
    EXPECT_EQ(m.GetBankTarget(0).GetParameterIndex(), 0);
    // The Normal tree carries no bank values, so this load gives the targets the default 0.5 in
    // place of 0.9.
    Load(m, normal);
    EXPECT_DOUBLE_EQ(m.GetBankTarget(0).BankValues[2], 0.5);
}

TEST(YMultiParameterTargets, LoadedBankValues)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    YDataNode node;
    node.SetAttribute(YHashedString(YString("Mode")), YVariant(YString("Banks")));
    // Far above the limit, so the loops over the banks must use the held count of 128.
    node.SetAttribute(YHashedString(YString("BankCount")), YVariant(int32_t(500)));
    // A block without ExtRes holds floats and one with it holds doubles. Values outside 0 to 1 are
    // held to it, so 1.5 loads as 1 and -0.2 as 0.
    const float older[] = {0.25f, 1.5f, -0.2f};
    node.AddSubItem(YString("Parameter"))->SetValueBuffer(older, sizeof older, false);
    const double extended[] = {0.125, 0.75};
    YDataNode* second = node.AddSubItem(YString("Parameter"));
    second->SetAttribute(YHashedString(YString("ExtRes")), YVariant(true));
    second->SetValueBuffer(extended, sizeof extended, false);
    // A sub-item without a block still makes a target, with zeros in its banks, while one of
    // another name is skipped. That gives three targets from four items.
    node.AddSubItem(YString("Parameter"));
    node.AddSubItem(YString("Other"));
    Load(m, node);
    EXPECT_EQ(m.GetBankCount(), 128);
    ASSERT_EQ(m.GetTargetCount(), 3);
    const YMultiParameterTarget& a = m.GetBankTarget(0);
    EXPECT_DOUBLE_EQ(a.BankValues[0], 0.25);
    EXPECT_DOUBLE_EQ(a.BankValues[1], 1.0);
    EXPECT_DOUBLE_EQ(a.BankValues[2], 0.0);
    EXPECT_DOUBLE_EQ(a.BankValues[3], 0.0); // a short block leaves zeros
    EXPECT_DOUBLE_EQ(a.BankValues[128], 0.5); // beyond the count: untouched
    EXPECT_DOUBLE_EQ(m.GetBankTarget(1).BankValues[0], 0.125);
    EXPECT_DOUBLE_EQ(m.GetBankTarget(1).BankValues[1], 0.75);
    EXPECT_DOUBLE_EQ(m.GetBankTarget(2).BankValues[0], 0.0);
    // Driving the last bank reads inside the values.
    Move(m, 1.0);
}

TEST(YMultiParameterTargets, RefreshTargetsFollowsTheImmediateParameters)
{
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    Target(m, 0);
    EXPECT_EQ(m.RefreshTargets(), 1);
    EXPECT_FALSE(m.GetValue().HasFlag(Immediate));
    // The flag on the driven parameter shows up on the value after the next RefreshTargets.
    plugin.Parameters[0]->SetFlag(Immediate, true);
    m.RefreshTargets();
    EXPECT_TRUE(m.GetValue().HasFlag(Immediate));
    // Clearing the parameter's flag leaves the randomizer as the sole reason for the value to be
    // immediate.
    plugin.Parameters[0]->SetFlag(Immediate, false);
    m.Mode = YMultiParameter::Trigger;
    m.Randomizer = true;
    m.RefreshTargets();
    EXPECT_TRUE(m.GetValue().HasFlag(Immediate));
}

TEST(YMultiParameterTargets, UpdateAllocatesNothing)
{
    Plugin plugin(2);
    YMultiParameter& m = plugin[0];
    YMultiParameterTarget& t = Target(m, 0);
    t.SetExpressionText("x*mp2");
    t.SetExpressionEnabled(true);
    t.CompileExpression(false);
    Target(m, 1);
    // The second multiparameter is a dependent and has a target of its own, so the counted updates
    // take in the work for dependents too.
    m.AddDependent(1);
    Target(plugin[1], 2);
    for (int32_t mode : {YMultiParameter::Normal, YMultiParameter::Banks, YMultiParameter::Trigger})
    {
        m.Mode = mode;
        m.XYPad4Banks = mode == YMultiParameter::Banks;
        m.Update(false, true); // warms up nothing: the update has nothing to warm up
        // The count is taken after the mode change and the first update, so it covers the loop
        // below alone.
        const int64_t before = CountedAllocations();
        for (double x : {0.1, 0.6, 0.9})
        {
            m.GetValue().GetProcessingRef().Set(x);
            m.SetSwitchPosition(x);
            m.Update(false, true);
            m.PrepareBlock();
            m.ProcessBlock(32);
        }
        EXPECT_EQ(CountedAllocations(), before) << mode;
    }
}

TEST(YMultiParameterTargets, DependenciesRegisterWhileUpdatesRun)
{
    // A target registering its dependencies and an update of the multiparameter it
    // names run side by side without waiting on each other's locks, and the values the
    // targets end with are those of the last updates.
    Plugin plugin(2);
    YMultiParameter& a = plugin[0];
    YMultiParameter& b = plugin[1];
    YMultiParameterTarget& reader = Target(b, 0);
    reader.SetExpressionText("mp1*x");
    reader.SetExpressionEnabled(true);
    reader.CompileExpression(false);
    Target(a, 1);
    std::atomic<bool> stop{false};
    std::atomic<int32_t> registrations{0};
    std::thread registering([&] {
        for (int32_t i = 0; i < 2000; ++i)
        {
            reader.RegisterDependencies(1, true);
            reader.RegisterDependencies(1, false);
            registrations.fetch_add(1);
        }
        // Ends the loop on the main thread, which therefore runs updates for as long as
        // registrations go on.
        stop = true;
    });
    int32_t round = 0;
    while (!stop)
    {
        // This thread adds the dependent as well in each round, so both sides work on the
        // registration while the updates run.
        a.AddDependent(1);
        Move(a, (++round % 10) / 10.0);
        a.Update(false, true);
        b.Update(false, true);
    }
    // Joined before the final values are set, so no registration can still run beside the checks.
    registering.join();
    EXPECT_EQ(registrations.load(), 2000);
    SetValueDirectly(b, 0.5);
    Move(a, 0.8);
    // The order matters: the expression in b reads mp1, so a is updated first. The result is 0.8 *
    // 0.5 = 0.4.
    a.Update(false, true);
    b.Update(false, true);
    EXPECT_DOUBLE_EQ(plugin.Value(1), 0.8);
    EXPECT_NEAR(plugin.Value(0), 0.4, 1e-12); // the expression reads a's value
}

TEST(YMultiParameterTargets, TriggerWithoutSwitchTimePulsesThroughItsParameter)
{
    // The host-automation path: the Value parameter is set and notified.
    Plugin plugin;
    YMultiParameter& m = plugin[0];
    m.Mode = YMultiParameter::Trigger;
    Target(m, 0);
    // The trigger starts from a known 0 in both the value and the runtime state, so the move to 1
    // counts as a rise.
    SetValueDirectly(m, 0.0);
    m.SyncRuntimeState();
    Move(m, 1.0);
    ASSERT_TRUE(m.PrepareBlock());
    m.ProcessBlock(64);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 1.0); // this slice drives the target with 1
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetValue(), 0.0); // the value is released
    ASSERT_TRUE(m.PrepareBlock());
    m.ProcessBlock(64);
    EXPECT_DOUBLE_EQ(plugin.Value(0), 0.0); // and the next one with 0
    // The pulse takes exactly two blocks. A third must find no work, or an idle trigger would keep
    // the block path busy.
    EXPECT_FALSE(m.PrepareBlock());
}

namespace
{
// Holds one lock on its own thread from construction until Release.
class LockHolder
{
public:
    // Both calls run on the same thread, because a lock has to be given back by the thread that
    // took it. The constructor returns after take has finished, so the lock is held as soon as the
    // object exists.
    template <typename Take, typename Give>
    LockHolder(Take take, Give give)
        : thread([this, take, give] {
              take();
              taken.count_down();
              released.wait();
              give();
          })
    {
        taken.wait();
    }
    ~LockHolder() { Release(); }
    void Release()
    {
        // Release may come twice, once by hand and once from the destructor. The second call stops
        // here, as the latch must not be counted below zero.
        if (!thread.joinable())
            return;
        // The thread sleeps on this latch, so joining before the count-down would never end.
        released.count_down();
        thread.join();
    }

private:
    // The latches are declared above the thread because it starts during construction and uses
    // them at once.
    std::latch taken{1};
    std::latch released{1};
    std::thread thread;
};
} // namespace

TEST(YMultiParameterTargets, BlocksNeverWaitForLocksHeldElsewhereAndCatchUpLater)
{
    enum Held
    {
        EventLock,
        AudioLock,
        ListLock,
        TargetLock
    };
    for (const Held held : {EventLock, AudioLock, ListLock, TargetLock})
    {
        SCOPED_TRACE(held);
        Plugin plugin;
        plugin.SetSampleRate(48000);
        YCriticalSection audioLock;
        // The audio lock is the test's own object, so the holder can take it like the other locks.
        plugin.SetLocks(nullptr, &audioLock);
        YMultiParameter& m = plugin[0];
        YMultiParameterTarget& target = Target(m, 0);
        m.GetSpeed().GetValue().SetValue(0.05); // a glide of 2400 samples
        SetValueDirectly(m, 0.0);
        m.SyncRuntimeState();
        m.Update(false, true);
        // The value changes without a notice, so the glide towards 1 is left to the block path.
        SetValueDirectly(m, 1.0);

        YLock* lock = held == EventLock  ? &YGlobalLock::GetEventLock()
                      : held == AudioLock ? static_cast<YLock*>(&audioLock)
                      : held == ListLock  ? &m.GetListLock()
                                          : &target.GetLock();
        // From here until Release the lock belongs to another thread, and anything that waits for
        // it would hang.
        LockHolder holder([lock] { lock->Lock(); }, [lock] { lock->Unlock(); });
        // The blocks run on a thread of their own, so a wait there shows up as a timeout and does
        // not stall the test.
        auto blocks = std::async(std::launch::async, [&] {
            for (int32_t i = 0; i < 10; ++i)
                if (m.PrepareBlock())
                    m.ProcessBlock(480);
            plugin.Parameters[1]->SetNormalized(0.5); // a host change on the audio thread
        });
        const bool finished = blocks.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // Releasing before the wait lets the block thread end even if it was stuck, so a failure
        // is reported and the run goes on.
        holder.Release();
        blocks.wait();
        EXPECT_TRUE(finished) << "the audio thread waited for a lock";

        // Ten blocks of 480 samples cover twice the glide of 2400, which is enough to finish even
        // if none of the earlier blocks got through.
        for (int32_t i = 0; i < 10 && m.PrepareBlock(); ++i)
            m.ProcessBlock(480);
        EXPECT_FALSE(m.PrepareBlock());
        EXPECT_DOUBLE_EQ(plugin.Value(0), 1.0); // skipped updates are caught up
    }
}

namespace
{
// One copy per thread, so marking the block thread leaves the main thread unmarked.
thread_local bool t_audioThread = false;

// The test plug-in, whose audio thread is the one marked so.
struct AudioThreadPlugin : Plugin
{
    bool IsAudioThread() const override { return t_audioThread; }
};

// What the plug-in's block path does with the multiparameters in a slice.
void RunBlockWork(YMultiParameterOwner& plugin, int32_t n)
{
    // Without pending work the whole loop is skipped, so a postponed update has to raise this mark
    // or it would never be made up.
    if (plugin.TakeMultiParameterBlockWork())
        for (int32_t i = 0; i < plugin.GetMultiParameterCount(); ++i)
            if (plugin.GetMultiParameter(i)->PrepareBlock())
                plugin.GetMultiParameter(i)->ProcessBlock(n);
}
} // namespace

TEST(YMultiParameterTargets, BlocksNeverWaitForTheUpdateOfAValueChangeTheyDeliver)
{
    // Host automation reaches the Value on the audio thread while another thread holds a
    // lock of the update: the update waits for the next block, also for a multiparameter
    // without block work of its own (no glide).
    enum Held
    {
        AudioLock,
        ListLock,
        TargetLock
    };
    for (const Held held : {AudioLock, ListLock, TargetLock})
    {
        SCOPED_TRACE(held);
        AudioThreadPlugin plugin;
        YCriticalSection audioLock;
        plugin.SetLocks(nullptr, &audioLock);
        YMultiParameter& m = plugin[0];
        YMultiParameterTarget& target = Target(m, 0);
        plugin.UpdateMultiParameterActivity();
        // There is no glide, hence no block work at the start. Activity seen later must therefore
        // come from the postponed update.
        ASSERT_FALSE(plugin.IsMultiParameterActive());
        Move(m, 0.2); // off the audio thread: the update waits for its locks and runs
        ASSERT_DOUBLE_EQ(plugin.Value(0), 0.2);

        YLock* lock = held == AudioLock  ? static_cast<YLock*>(&audioLock)
                      : held == ListLock ? &m.GetListLock()
                                         : &target.GetLock();
        LockHolder holder([lock] { lock->Lock(); }, [lock] { lock->Unlock(); });
        auto block = std::async(std::launch::async, [&] {
            // Set inside the new thread, since the mark belongs to the thread that sets it.
            t_audioThread = true;
            // Created before the move, so waits in the notice count as well as those in the block
            // work.
            const LockWaitCounter counter;
            Move(m, 0.7);
            RunBlockWork(plugin, 480);
            return counter.GetWaits();
        });
        const bool finished = block.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // Read only if the block thread is done, as it could otherwise be writing the parameter at
        // the same time. With the lock still held, the target must show the old 0.2.
        if (finished)
            EXPECT_DOUBLE_EQ(plugin.Value(0), 0.2);
        // Must come before get, which would not return if the block thread were waiting for this
        // lock.
        holder.Release();
        const int64_t waits = block.get();
        EXPECT_TRUE(finished) << "the audio thread waited for a lock";
        // Where waits cannot be counted, the timeout above remains as the check.
        if (LockWaitCounter::IsAvailable())
            EXPECT_EQ(waits, 0);

        EXPECT_TRUE(plugin.IsMultiParameterActive()); // the next block has work
        RunBlockWork(plugin, 480);
        EXPECT_DOUBLE_EQ(plugin.Value(0), 0.7);
        // Once the update is made up, the multiparameter is idle again and later blocks skip it.
        EXPECT_FALSE(plugin.IsMultiParameterActive());
    }
}
