/*
 * Checks parameter objects and the setup functions that prepare them: when a change is announced,
 * how keys, names and texts come about, and how normalised positions turn into values. The usual
 * path is to construct a parameter, let a setup function or SetNames fill it, subscribe a
 * Listener, change the value and compare what arrived. SetNormalized reports through its return
 * value whether the value changed, and many cases rest on that. Asynchronous events pass through
 * the process-wide dispatcher and arrive once ExecutePendingEvents runs, so that state is shared
 * between tests.
 */
#include "core/YEventDispatcher.h"
#include "gui/YControl.h"
#include "params/YPanelPresets.h"
#include "params/YParameterOwner.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Keeps one list per event, so a test can check how often an event came, for which parameter, and
// that the other events stayed silent. The pointers are borrowed and stay usable while the test's
// parameter lives.
struct Listener : YEventSubscriber
{
    std::vector<YParameterBase*> Changed;
    std::vector<YParameterBase*> Applied;
    std::vector<YParameterBase*> Edited;
    std::vector<YParameterBase*> Async;
    void OnChanged(YParameterEventArgs& args) { Changed.push_back(args.Parameter); }
    void OnApply(YParameterEventArgs& args) { Applied.push_back(args.Parameter); }
    void OnEdited(YParameterEventArgs& args) { Edited.push_back(args.Parameter); }
    void OnAsync(YParameterEventArgs& args) { Async.push_back(args.Parameter); }
};

// SetItems is given the address of ModeTable, a pointer to this array. Both stand at namespace
// scope and so outlast the lists that use them.
const char* const Modes[] = {"Bass", "Guitar", "Keys"};
const YListValue::ItemTable ModeTable = Modes;
}

TEST(YParameter, RepeatedChangesBeforeTheTimerPostOnce)
{
    // Clears whatever earlier tests left in the shared dispatcher, so that the counts below belong
    // to this test alone.
    GlobalEventDispatcher().ExecutePendingEvents();
    YPercentParameter<> amount(0.5, 0, 1);
    EXPECT_TRUE(amount.SetNormalized(0.25)); // no subscriber: nothing posted
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(amount.ValueChangedAsync.GetPendingCount(), 0);

    Listener listener;
    amount.ValueChangedAsync.Subscribe(&listener, &Listener::OnAsync);
    // Both changes happen before the dispatcher runs. The second finds an event already waiting
    // and adds none, so 0.3 and 0.4 together give one delivery.
    amount.SetNormalized(0.3);
    amount.SetNormalized(0.4);
    GlobalEventDispatcher().ExecutePendingEvents();
    // A fatal assertion, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(listener.Async.size(), 1u);
    EXPECT_EQ(listener.Async[0], &amount);
}

TEST(YParameter, HostedChangesAreAppliedByThePluginUnlessImmediateOrForced)
{
    YParameterOwner owner;
    YDoubleParameter<> gain(0.5, 0, 1);
    SetupNumericParameter(gain, &owner, "Gain", "", "");
    Listener listener;
    gain.ValueChanged.Subscribe(&listener, &Listener::OnChanged);
    gain.ApplyRequested.Subscribe(&listener, &Listener::OnApply);
    gain.ValueEdited.Subscribe(&listener, &Listener::OnEdited);

    // With Hosted set, a plain change sends ApplyRequested instead of ValueChanged and leaves the
    // owner unmarked. ValueEdited still comes, since the first argument is true.
    gain.SetFlag(Hosted, true);
    gain.SetChanged(true, false, false);
    EXPECT_EQ(listener.Applied.size(), 1u);
    EXPECT_EQ(listener.Changed.size(), 0u);
    EXPECT_EQ(listener.Edited.size(), 1u);
    EXPECT_FALSE(owner.IsChanged());

    // The second argument forces the change through despite Hosted: ValueChanged fires and the
    // owner now counts as changed.
    gain.SetChanged(false, true, false);
    EXPECT_EQ(listener.Changed.size(), 1u);
    EXPECT_TRUE(owner.IsChanged());

    // Immediate has the same effect without the force argument. The count in Applied stays at 1,
    // so a change takes one of the two routes, not both.
    gain.SetFlag(Immediate, true);
    gain.SetChanged(false, false, false);
    EXPECT_EQ(listener.Changed.size(), 2u);
    EXPECT_EQ(listener.Applied.size(), 1u);
}

TEST(YParameter, StoreKeys)
{
    YDoubleParameter<> p;
    p.SetIdentifier(YString("Gain 12"));
    // The compact argument only picks the prefix, "#" or "parameter". The forced argument turns on
    // trimming, which drops the space and the trailing digits unless a flag keeps them: "Gain 12"
    // becomes "Gain", "Gain2" with the last character kept, and "Gain12" with both kept. Unforced,
    // the identifier stays whole whatever the flags say.
    const struct
    {
        bool keepLast, keepSecondLast, compact, forced;
        const char* key;
    } cases[] = {{true, false, true, true, "#Gain2"},        {false, false, true, true, "#Gain"},
                 {true, true, true, true, "#Gain12"},        {true, false, true, false, "#Gain 12"},
                 {false, false, false, false, "parameterGain 12"}, {false, false, false, true, "parameterGain"}};
    for (const auto& c : cases)
    {
        p.SetFlag(KeyKeepsLast, c.keepLast);
        p.SetFlag(KeyKeepsSecondLast, c.keepSecondLast);
        EXPECT_EQ(p.GetStoreName(c.compact, c.forced).ToUtf8(), c.key);
    }
    // With KeyTrimming off, even a forced call returns the full identifier, although the last case
    // left both keep flags off.
    p.SetFlag(KeyTrimming, false);
    EXPECT_EQ(p.GetStoreName(true, true).ToUtf8(), "#Gain 12");
}

TEST(YParameter, NamesAndOwners)
{
    YParameterOwner owner;
    YIntParameter count(0, 0, 10);
    // An empty identifier falls back to the name. Passing an owner also enters the parameter in
    // the owner's list, which holds its address.
    count.SetNames(&owner, "Voices", "", "How many");
    EXPECT_EQ(count.GetIdentifier().ToUtf8(), "Voices");
    EXPECT_EQ(count.GetHelp().ToUtf8(), "How many");
    ASSERT_EQ(owner.GetParameters().GetCount(), 1);
    EXPECT_EQ(owner.GetParameters()[0], &count);

    count.SetNames(nullptr, "Voices", "Vc", "");
    EXPECT_EQ(count.GetIdentifier().ToUtf8(), "Vc");
    // An empty name leaves both name and identifier as they were, so "Other" is ignored, while the
    // help text is still replaced.
    count.SetNames(nullptr, "", "Other", "new help");
    EXPECT_EQ(count.GetIdentifier().ToUtf8(), "Vc");
    EXPECT_EQ(count.GetName().ToUtf8(), "Voices");
    EXPECT_EQ(count.GetHelp().ToUtf8(), "new help");

    YIntParameter hidden;
    // "~" as identifier marks a parameter that is not stored: the Stored flag goes and the
    // identifier stays empty.
    hidden.SetNames(nullptr, "Hidden", "~", "");
    EXPECT_FALSE(hidden.HasFlag(Stored));
    EXPECT_TRUE(hidden.GetIdentifier().IsEmpty());
    EXPECT_TRUE(count.HasFlag(Stored));
}

TEST(YSwitchParameter, OffSwitchesOff)
{
    YSwitchParameter bypass;
    SetupSwitchParameter(bypass, nullptr, "Bypass", "", "", true, 0, false);
    // Only "Off" in either case and "0" mean off. Other text, even "anything", switches on.
    const struct
    {
        const char* text;
        double normalized;
    } cases[] = {{"Off", 0.0}, {"off", 0.0}, {"0", 0.0}, {"On", 1.0}, {"1", 1.0}, {"anything", 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(bypass.TextToNormalized(c.text), c.normalized) << c.text;
    // The setup call made the switch start as on, and the conversions above did not touch it. That
    // is why setting "Off" next counts as a change.
    EXPECT_EQ(bypass.GetValueText().ToUtf8(), "On");
    EXPECT_TRUE(bypass.SetNormalized(bypass.TextToNormalized("Off")));
    EXPECT_FALSE(bypass.IsOn());
    EXPECT_EQ(bypass.NormalizedToText(0.7).ToUtf8(), "On");
    // 0.2 lies in the lower half and means off, which the switch already is, so no change is
    // reported.
    EXPECT_FALSE(bypass.SetNormalized(0.2));
}

// Controls edit a switch through its value object: two positions over the switch's own
// truth, whose writes notify nobody (the control's change event tells the owner), and
// which follows every change of the switch.
TEST(YSwitchParameter, ItsValueObjectShowsAndEditsTheSwitch)
{
    YSwitchParameter bypass;
    // SetDefault changes the default alone. The switch still reads off below, and only the last
    // case of the table turns it on through that default.
    bypass.SetDefault(true);
    Listener listener;
    bypass.ValueChanged.Subscribe(&listener, &Listener::OnChanged);
    YValueObject* value = bypass.GetValueObject();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetStepCount(), 2);
    EXPECT_TRUE(value->IsDiscrete());
    EXPECT_EQ(value->GetNormalized(), 0.0);
    EXPECT_EQ(value->FormatValue().ToUtf8(), "Off");
    EXPECT_EQ(value->GetStepContent(1).GetText().ToUtf8(), "On");

    // The cases run in order on one switch, so each expectation depends on the state the previous
    // one left. The result tells whether the switch changed, not whether the input was understood:
    // "typed OFF" gives false because step index 0 had already switched it off. Reordering the
    // rows changes the expected values.
    const struct
    {
        const char* step;
        std::function<bool(YValueObject&)> edit;
        bool changed, on;
    } cases[] = {
        {"set 0.7", [](YValueObject& v) { return v.SetNormalized(0.7); }, true, true},
        {"set 0.6 again", [](YValueObject& v) { return v.SetNormalized(0.6); }, false, true},
        {"step back", [](YValueObject& v) { return v.Step(-1, 0); }, true, false},
        {"fine step on", [](YValueObject& v) { return v.StepFine(3); }, true, true},
        {"step index 0", [](YValueObject& v) { return v.SetStep(0); }, true, false},
        {"typed OFF", [](YValueObject& v) { return v.ParseText(YString("OFF")); }, false, false},
        {"typed yes", [](YValueObject& v) { return v.ParseText(YString("yes")); }, true, true},
        {"set 0.49", [](YValueObject& v) { return v.SetNormalized(0.49); }, true, false},
        {"default", [](YValueObject& v) { return v.ResetToDefault(); }, true, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.edit(*value), c.changed) << c.step;
        EXPECT_EQ(bypass.IsOn(), c.on) << c.step;
        EXPECT_EQ(value->GetNormalized(), c.on ? 1.0 : 0.0) << c.step;
    }
    EXPECT_TRUE(listener.Changed.empty());
    EXPECT_TRUE(value->IsDefault());

    EXPECT_TRUE(bypass.SetNormalized(0.0)); // the switch's own change shows in its value
    EXPECT_EQ(value->GetNormalized(), 0.0);
    EXPECT_EQ(value->GetDisplayText().ToUtf8(), "Off");
    EXPECT_FALSE(value->IsDefault());
}

TEST(YSwitchParameter, ASwitchAppliesItsChangeAtOnce)
{
    YSwitchParameter mode;
    Listener listener;
    mode.ValueChanged.Subscribe(&listener, &Listener::OnChanged);
    // ValueChanged has arrived by the time SetNormalized returns, without the dispatcher being
    // run.
    EXPECT_TRUE(mode.SetNormalized(1.0));
    EXPECT_EQ(listener.Changed.size(), 1u);
    EXPECT_EQ(mode.GetNormalized(), 1.0);
}

TEST(YIntParameter, NormalisedValues)
{
    // A range of one value has zero width, so value minus minimum over width would be 0/0. An
    // integer parameter answers 1.0 here, whereas a list with one item answers 0.0.
    YIntParameter single(4, 4, 4);
    EXPECT_EQ(single.GetNormalized(), 1.0);
    YIntParameter octave(0, -2, 2);
    SetupIntParameter(octave, nullptr, "Octave", "", "", 1);
    EXPECT_EQ(octave.GetValue().GetValue(), 1);
    // The default 1 lies 3 above the minimum in a range 4 wide, hence 3/4 = 0.75.
    EXPECT_EQ(octave.GetDefaultNormalized(), 0.75);
    EXPECT_TRUE(octave.SetNormalized(0.0));
    EXPECT_EQ(octave.GetValueText().ToUtf8(), "-2");
    // The value already stands at the minimum -2, and not-a-number reports no change there.
    EXPECT_FALSE(octave.SetNormalized(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(octave.GetStepCount(), 5);
    EXPECT_EQ(octave.NormalizedToText(1.0).ToUtf8(), "2");
}

TEST(YIntParameter, RandomizeOnlyWhenAllowed)
{
    YIntParameter p(3, 0, 5);
    // Twenty tries make it practically impossible that working randomisation would hit 3 each time
    // by chance.
    for (int i = 0; i < 20; ++i)
        p.Randomize();
    EXPECT_EQ(p.GetValue().GetValue(), 3);
    p.SetRandomizable(true);
    for (int i = 0; i < 50; ++i)
    {
        p.Randomize();
        EXPECT_GE(p.GetValue().GetValue(), 0);
        EXPECT_LE(p.GetValue().GetValue(), 5);
    }
}

TEST(YListParameter, OneItemListsNeverReportNaN)
{
    const char* const oneItem[] = {"Only"};
    const YListValue::ItemTable table = oneItem;
    YListParameter list;
    // The position is index / (count - 1), which would be 0/0 for one item, so 0.0 is expected
    // instead.
    list.GetValue().SetItems(&table, 1);
    EXPECT_EQ(list.GetNormalized(), 0.0);
    EXPECT_EQ(list.GetDefaultNormalized(), 0.0);
    EXPECT_EQ(list.TextToNormalized("Only"), 0.0);

    YListParameter empty;
    EXPECT_EQ(empty.GetNormalized(), 0.0);
    EXPECT_EQ(empty.NormalizedToText(0.5).ToUtf8(), "");
}

TEST(YListParameter, SetUpAndChanges)
{
    YListParameter instrument;
    instrument.GetValue().SetItems(&ModeTable, 3);
    // Default index 7 exceeds the three items and is limited to the last index, 2, for the value
    // as well as for the default.
    SetupListParameter(instrument, nullptr, "Instrument", "", "", 7);
    EXPECT_EQ(instrument.GetValue().GetIndex(), 2);
    EXPECT_EQ(instrument.GetValue().GetDefault(), 2);
    EXPECT_TRUE(instrument.IsStoredAsText());
    EXPECT_TRUE(instrument.HasFlag(Immediate));
    EXPECT_TRUE(instrument.SetNormalized(0.0));
    // 0.1 of the way over indexes 0 to 2 is 0.2, which rounds to index 0, already selected.
    EXPECT_FALSE(instrument.SetNormalized(0.1));
    EXPECT_EQ(instrument.GetValueText().ToUtf8(), "Bass");
    EXPECT_EQ(instrument.NormalizedToText(0.5).ToUtf8(), "Guitar");
    EXPECT_EQ(instrument.TextToNormalized("keys"), 1.0);
}

TEST(YParameter, LinkedControlsFollowTheFlags)
{
    YControl control;
    YIntParameter p;
    p.LinkControl(&control);
    p.SetFlag(Enabled, false);
    p.SetFlag(Visible, false);
    // Carries the Enabled and Visible flags over to the linked control.
    p.RefreshControl();
    EXPECT_FALSE(control.IsEnabled());
    EXPECT_FALSE(control.IsVisible());
    // After detaching, the parameter forgets the control, so neither the flag change nor
    // UpdateControl reaches it and it stays disabled.
    p.DetachControl();
    EXPECT_EQ(p.GetLinkedControl(), nullptr);
    p.SetFlag(Enabled, true);
    p.UpdateControl();
    EXPECT_FALSE(control.IsEnabled());
}

namespace
{
// Stands in for a real preset list and counts the calls the panel parameter makes to it.
struct CountingPresets : YPanelPresets
{
    int Random = 0;
    int Refreshed = 0;
    int32_t GenerateRandomSettings() override { return ++Random; }
    void UpdatePresetNameButton() override { ++Refreshed; }
};
}

TEST(YPresetSwitchParameter, PanelSwitchWithPresets)
{
    YPresetSwitchParameter panel;
    EXPECT_FALSE(panel.HasFlag(PanelSwitchable));
    SetupPresetSwitchParameter(panel, nullptr, "Compressor", "", "", true, true);
    EXPECT_TRUE(panel.IsOn());
    EXPECT_EQ(panel.GetType(), 7);
    auto presets = std::make_unique<CountingPresets>();
    // The plain pointer is taken before the move, because afterwards the panel holds the object
    // and presets is empty. It is valid only while the panel keeps the list.
    CountingPresets* list = presets.get();
    panel.SetPresets(std::move(presets));
    YControl control;
    YControl button;
    panel.LinkControl(&control);
    panel.LinkSecondControl(&button);

    Listener listener;
    panel.ValueChanged.Subscribe(&listener, &Listener::OnChanged);
    EXPECT_TRUE(panel.SetNormalized(0));
    EXPECT_TRUE(listener.Changed.empty()); // the panel follows its events, not ValueChanged
    EXPECT_EQ(panel.TextToNormalized("off"), 0.0);
    // Puts the control deliberately at odds with the switch, which is off. RefreshControl must
    // uncheck it and also refresh the preset name once.
    control.SetChecked(true);
    panel.RefreshControl();
    EXPECT_FALSE(control.IsChecked());
    EXPECT_EQ(list->Refreshed, 1);
    panel.RandomizePreset();
    EXPECT_EQ(list->Random, 1);
    // One detach drops the second control as well as the first.
    panel.DetachControl();
    EXPECT_EQ(panel.GetSecondControl(), nullptr);

    YPresetSwitchParameter presetsOnly;
    SetupPanelPresetParameter(presetsOnly, nullptr, "Shape", "", "", false);
    // A parameter with presets only has no switch, and it reads as off.
    EXPECT_FALSE(presetsOnly.HasSwitch());
    EXPECT_TRUE(presetsOnly.HasFlag(PanelPresetOnly));
    EXPECT_FALSE(presetsOnly.IsOn());
}
