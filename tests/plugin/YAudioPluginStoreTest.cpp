/*
 * Drives a plug-in's settings through StoreLock into a YDataNode tree and back, then checks the
 * attributes written, the values restored and the hooks run. The usual path is to prepare a
 * plug-in, save it or build a tree by hand, load that tree into the same or a fresh plug-in, and
 * compare. The flags on the tree decide whether a load counts as a preset, and a nested plug-in
 * stores into a child node of its parent's tree. Some cases install process-wide handlers that
 * append to the global vectors here, so a case that reads such a vector clears it first and sets
 * the handler back to null.
 */
#include "core/YDialogHook.h"
#include "core/YEntryGuard.h"
#include "core/YEventDispatcher.h"
#include "core/YMessageHook.h"
#include "data/YStoreContext.h"
#include "generators/YParamLockList.h"
#include "gui/YWindowControl.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "params/YNumericParameter.h"
#include "params/YParameterSetup.h"
#include "plugin/YAudioPlugin.h"
#include "window/YWorkArea.h"

#include "PluginTestDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
YHashedString Key(const char* text) { return YHashedString(YString::Literal(text)); }

// The node belongs to the caller. A case that saves twice into one node clears it in between, so
// what it finds afterwards comes from the second save alone.
void Save(YAudioPlugin& plugin, YDataNode& node)
{
    YStoreContext context{YStoreContext::Saving, &node};
    plugin.StoreLock(context);
}

// A mode of 0 lacks the Saving flag and therefore means loading. Whether the load is a preset load
// is not chosen here: it follows from the flags that the case has set on the node.
void Load(YAudioPlugin& plugin, YDataNode& node)
{
    YStoreContext context{0, &node};
    plugin.StoreLock(context);
}

// Walks the linked attributes from first to last, so a comparison with the result checks the order
// of the keys as well as their presence, and fails on an extra key.
std::vector<std::string> AttributeKeys(const YDataNode& node)
{
    std::vector<std::string> keys;
    for (auto* a = node.GetAttributes().GetFirst(); a; a = a->Next)
        keys.push_back(a->Key.GetText().ToUtf8());
    return keys;
}

// A modulator that counts its stores and can fail while loading its settings.
struct TestModulator : YLFO
{
    TestModulator(YAudioPlugin* plugin, bool fails) : YLFO(plugin, 0), fails(fails) {}
    // Does not call the inherited version, so this modulator adds no settings of its own to a
    // tree. It throws on loading alone, which lets the same object be saved without an error.
    void StoreSettings(YStoreContext& context) override
    {
        if (context.IsLoading() && fails)
            throw std::runtime_error("broken");
    }
    void CreateParameters() override { ++Resets; }
    bool fails;
    int32_t Resets = 0;
};

// A modulator that runs a step of the test while a load reads its settings.
struct HookModulator : YLFO
{
    explicit HookModulator(YAudioPlugin* plugin) : YLFO(plugin, 0) {}
    void StoreSettings(YStoreContext& context) override
    {
        // Calling an empty std::function throws std::bad_function_call, so the second test lets
        // this modulator be loaded before a case has assigned its step.
        if (context.IsLoading() && WhileLoading)
            WhileLoading();
    }
    std::function<void()> WhileLoading;
};

// Filled by RecordLog while that is installed as the exception logger. It lives for the whole run,
// so a case that counts entries has to empty it first.
std::vector<std::string> g_logged;
void RecordLog(const YString& text) { g_logged.push_back(text.ToUtf8()); }
} // namespace

// Saves a plug-in whose values are at their defaults and expects just the two marks, although it
// owns a multiparameter and a modulator. An empty tree is then loaded to show that absent keys
// bring the defaults back.
TEST(YAudioPluginStore, DefaultsWriteOnlyTheMarksAndUnusedListsNothing)
{
    TestPlugin plugin(8);
    plugin.CreateMultiParameter();
    plugin.AddModulator(std::make_unique<TestModulator>(&plugin, false));
    YDataNode node(YString::Literal("Testsettings"));
    Save(plugin, node);
    // A new shared state starts at 32, which is not the stored default.
    EXPECT_EQ(node.GetAttributeText(Key("MaxLFOBlockSize"), YString()).ToUtf8(), "32");
    // Without this the block size written by the first save could still be in the node and spoil
    // the exact key list below.
    node.Clear();
    plugin.GetSharedState().MaxLFOBlockSize = YAudioPlugin::DefaultMaxLFOBlockSize;
    Save(plugin, node);
    EXPECT_EQ(AttributeKeys(node), (std::vector<std::string>{"#", "Version"}));
    EXPECT_EQ(node.GetSubItemCount(), 0);

    YDataNode empty;
    // Both values are moved off their defaults before the load. If absent keys were skipped
    // instead of reset, the option would stay false and the block size would stay 32.
    plugin.SetOption(YAudioPlugin::OptionSleepOnSilence, false);
    plugin.GetSharedState().MaxLFOBlockSize = 32;
    Load(plugin, empty);
    EXPECT_TRUE(plugin.GetOption(YAudioPlugin::OptionSleepOnSilence));
    EXPECT_EQ(plugin.GetSharedState().MaxLFOBlockSize, YAudioPlugin::DefaultMaxLFOBlockSize);
    EXPECT_EQ(plugin.GetSharedState().MaxLFOBlockSizeOffline, 2048);
    EXPECT_TRUE(plugin.AreModulatorsEnabled());
    // The empty tree has no "Version" attribute, and that reads as version 0.
    EXPECT_EQ(plugin.GetLoadedSettingsVersion(), 0);
}

// The section under test begins at A and runs in order of registration through Holder and C.
// Panel, which has a switch, ends it, so D lies outside.
TEST(YAudioPluginStore, APluginStoresAParameterSectionAsEveryParameterOwnerDoes)
{
    YDoubleParameter<> a{0.25, 0, 1}, c{0.5, 0, 1}, d{0.5, 0, 1};
    YPresetSwitchParameter holder, panel;
    TestPlugin plugin(2);
    SetupNumericParameter(a, &plugin, "A", "", "");
    SetupPanelPresetParameter(holder, &plugin, "Holder", "", "", false);
    SetupNumericParameter(c, &plugin, "C", "", "");
    SetupPresetSwitchParameter(panel, &plugin, "Panel", "", "", false, true);
    SetupNumericParameter(d, &plugin, "D", "", "");
    // A keeps its default of 0.25, so it is this flag that brings "#A" into the tree. C and D are
    // moved from 0.5 to 0.9, so a missing "#D" can only mean that D is outside the section and not
    // that it is unchanged.
    a.SetFlag(AlwaysStored, true);
    c.GetValue().SetValue(0.9);
    d.GetValue().SetValue(0.9);

    // Through the plug-in's own operation: the key-form mark, the forced default of the
    // first parameter, and a preset holder without a switch inside the section.
    YPluginUnit& unit = plugin;
    YDataNode node;
    YStoreContext save{YStoreContext::Saving, &node};
    ASSERT_TRUE(unit.StoreParameterSection(a, save));
    EXPECT_EQ(AttributeKeys(node), (std::vector<std::string>{"#", "#A", "#C"}));

    // Both values now differ from the saved 0.9. After the load C must be back at 0.9, while D
    // must still show the 0.1 set here.
    c.GetValue().SetValue(0.1);
    d.GetValue().SetValue(0.1);
    YStoreContext load{0, &node};
    ASSERT_TRUE(unit.StoreParameterSection(a, load));
    EXPECT_EQ(c.GetValue().GetValue(), 0.9);
    EXPECT_EQ(d.GetValue().GetValue(), 0.1); // behind the panel with its switch: another section

    // Never set up on the plug-in, so no section can start at it and the operation reports false
    // instead of storing.
    YDoubleParameter<> stranger{0.5, 0, 1};
    YDataNode none;
    YStoreContext saveNone{YStoreContext::Saving, &none};
    EXPECT_FALSE(unit.StoreParameterSection(stranger, saveNone));
}

// Loads a tree with a single key into a new plug-in for each row and checks three settings at
// once, so a key that also disturbs another setting is noticed.
TEST(YAudioPluginStore, GlobalKeysLoadAsTheTableSays)
{
    struct Case
    {
        const char* key;
        YVariant value;
        int32_t channels;
        // A column that the row's key does not affect holds the default: mode 0, item 0 and block
        // size 256.
        int32_t wantMode, wantItem, wantLFOBlock;
    };
    // Upsampling is stored as a value but held as an item index: 2 gives index 1, 12 gives index
    // 8, and 2048 falls back to index 0. An unknown channel mode name leaves mode 0. The surround
    // key selects mode 11 with eight channels but has no effect with two. A block size of -7 is
    // raised to 1, while 64 is taken as it is.
    const Case cases[] = {
        {"Upsampling", YVariant(int32_t(12)), 2, 0, 8, 256},
        {"Upsampling", YVariant(int32_t(2048)), 2, 0, 0, 256},
        {"Upsampling", YVariant(int32_t(2)), 2, 0, 1, 256},
        {"ChannelMode", YVariant(YString::Literal("mono + STEREO")), 2, 5, 0, 256},
        {"ChannelMode", YVariant(YString::Literal("Quadraphonic")), 2, 0, 0, 256},
        {"EnableSurroundProcessing", YVariant(int32_t(1)), 8, 11, 0, 256},
        {"EnableSurroundProcessing", YVariant(int32_t(1)), 2, 0, 0, 256},
        {"MaxLFOBlockSize", YVariant(int32_t(-7)), 2, 0, 0, 1},
        {"MaxLFOBlockSize", YVariant(int32_t(64)), 2, 0, 0, 64},
    };
    for (const Case& c : cases)
    {
        // A new plug-in for each row keeps the result of one key from reaching the next row.
        TestPlugin plugin(c.channels);
        YDataNode node;
        node.SetAttribute(Key(c.key), c.value);
        Load(plugin, node);
        EXPECT_EQ(plugin.GetChannelMode(), c.wantMode) << c.key;
        EXPECT_EQ(plugin.GetOversamplingNormal().GetValue().GetIndex(), c.wantItem) << c.key;
        EXPECT_EQ(plugin.GetSharedState().MaxLFOBlockSize, c.wantLFOBlock) << c.key;
    }
}

// Changes settings of several kinds, loads the saved tree into a second plug-in and saves that
// again. The final tree comparison also covers the surround channel and gain, which are not read
// back one by one.
TEST(YAudioPluginStore, ChangedSettingsRoundTripToAnEqualTree)
{
    TestPlugin plugin(8);
    // The limiter key is stored and read only when this option is registered, so both plug-ins
    // need it. Without it on the second one the limiter would stay at its default after the load.
    plugin.SetRegistrationOption(YAudioPlugin::OfferLimiter, true);
    plugin.SetChannelMode(11);
    plugin.SetSurroundChannelEnabled(3, false);
    plugin.SetSurroundGain(1, 0.5f);
    plugin.SetOption(YAudioPlugin::OptionSleepOnSilence, false);
    plugin.SetOption(YAudioPlugin::OptionLimiter, true);
    plugin.GetOversamplingNormal().GetValue().SetIndex(3);
    plugin.GetSharedState().MaxLFOBlockSize = 32;
    plugin.SetSampleAccurateEvents(false);
    // The root name here and in the second save is the same, so a difference found by Compare can
    // only come from the contents.
    YDataNode saved(YString::Literal("Testsettings"));
    Save(plugin, saved);
    EXPECT_TRUE(saved.HasAttribute(Key("SurroundChannelsEnable")));
    EXPECT_TRUE(saved.HasAttribute(Key("MaxLFOBlockSize")));

    TestPlugin reloaded(8);
    reloaded.SetRegistrationOption(YAudioPlugin::OfferLimiter, true);
    Load(reloaded, saved);
    EXPECT_EQ(reloaded.GetChannelMode(), 11);
    EXPECT_FALSE(reloaded.GetOption(YAudioPlugin::OptionSleepOnSilence));
    EXPECT_TRUE(reloaded.GetOption(YAudioPlugin::OptionLimiter));
    EXPECT_EQ(reloaded.GetOversamplingNormal().GetValue().GetIndex(), 3);
    EXPECT_EQ(reloaded.GetSharedState().MaxLFOBlockSize, 32);
    EXPECT_FALSE(reloaded.IsSampleAccurateEvents());
    YDataNode again(YString::Literal("Testsettings"));
    Save(reloaded, again);
    EXPECT_EQ(again.Compare(saved), 0);
}

// A preset tree carries three keys that all differ from the plug-in's state. The sleep option
// stays on and the block size stays 64 instead of becoming 16, but the sample-accurate setting is
// taken from the preset.
TEST(YAudioPluginStore, PresetLoadKeepsGlobalsAndBlockSizeButReadsEvents)
{
    TestPlugin plugin(2);
    plugin.GetSharedState().MaxLFOBlockSize = 64;
    YDataNode preset;
    // This flag on the node is what makes the load a preset load; with no flags the same tree
    // would be read as a full state.
    preset.SetFlags(YAudioPlugin::TreePreset);
    preset.SetAttribute(Key("SleepOnSilence"), YVariant(false));
    preset.SetAttribute(Key("MaxLFOBlockSize"), YVariant(int32_t(16)));
    preset.SetAttribute(Key("SampleAccurateEvents"), YVariant(false));
    Load(plugin, preset);
    EXPECT_TRUE(plugin.GetOption(YAudioPlugin::OptionSleepOnSilence));
    EXPECT_EQ(plugin.GetSharedState().MaxLFOBlockSize, 64);
    EXPECT_FALSE(plugin.IsSampleAccurateEvents());
}

// One modulator throws in the middle of a load. The error must be logged once, and what follows
// that section, including the event setting and the new setup, must still happen.
TEST(YAudioPluginStore, FailingModulatorSectionLeavesLaterSectionsRunning)
{
    SetSystemExceptionLogger(RecordLog);
    g_logged.clear();
    TestPlugin plugin(2);
    plugin.AddModulator(std::make_unique<TestModulator>(&plugin, true));
    YDataNode node;
    // The load reaches the modulator's StoreSettings through the element for its index. This tree
    // gives the first modulator an element to read.
    node.AddSubItem(YString::Literal("LFOs"))->AddSubItem(YString::Literal("LFO0"));
    node.SetAttribute(Key("SampleAccurateEvents"), YVariant(false));
    // Taken after the modulator was added, so a higher count at the end is due to the load.
    const int32_t setups = plugin.SetupCount;
    Load(plugin, node);
    // Uninstalled before the checks, because a failing ASSERT returns from the test at once and
    // would leave the recorder in place for later cases.
    SetSystemExceptionLogger(nullptr);
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_NE(g_logged[0].find("YAudioPlugin::StoreLFO settings"), std::string::npos);
    EXPECT_FALSE(plugin.IsSampleAccurateEvents());
    EXPECT_GT(plugin.SetupCount, setups);
    // Zero shows that the suspend count is balanced again even though a section was left through
    // an exception.
    EXPECT_EQ(plugin.GetAutomationSuspend().load(), 0);
}

namespace
{
// A parent that stores one child inside its own tree and counts the after-load hooks.
struct NestingPlugin : TestPlugin
{
    // Not owned: the case declares both plug-ins and links them with Adopt. Null means there is no
    // child, and Store then behaves like that of TestPlugin.
    NestingPlugin* Child = nullptr;
    int32_t HooksRun = 0;

    // Sets the link in both directions and marks the child as a sub-plug-in. The downward pointer
    // is what Store follows, while the upward one lets the child find out that it is not the
    // outermost plug-in.
    void Adopt(NestingPlugin& child)
    {
        Child = &child;
        child.parent = this;
        child.SetUnitFlag(UnitIsSubPlugin, true);
    }
    void MarkReady() { MarkInitialized(); }
    void Store(YStoreContext& context) override
    {
        // The parent's own settings go first and the child's node after them, in both directions.
        // ResourcePlugin relies on this order for the sequence of its reported names.
        TestPlugin::Store(context);
        if (Child)
            context.StoreNested(YString::Literal("Child"),
                                [&](YStoreContext& nested) { YAudioPlugin::StoreNested(*Child, nested); });
    }
    // Counts instead of calling the inherited version, so the usual work after a load does not run
    // for this type.
    void OnSettingsLoaded() override { ++HooksRun; }
};
} // namespace

// Loading the root also loads the child, yet the after-load hook must run on the root alone. The
// second half shows which flag makes a preset apply to the child's globals as well.
TEST(YAudioPluginStore, NestedLoadRunsTheHooksOnceAndKeepsItsGlobalsInPresets)
{
    NestingPlugin root, child;
    root.Adopt(child);
    root.MarkReady();
    child.MarkReady();
    child.SetChannelMode(3);
    YDataNode saved;
    Save(root, saved);
    // The saved child holds mode 3. Going back to 0 makes it visible whether the load really read
    // the mode.
    child.SetChannelMode(0);

    saved.SetFlags(YAudioPlugin::TreePreset);
    Load(root, saved);
    EXPECT_EQ(root.HooksRun, 1);
    EXPECT_EQ(child.HooksRun, 0);
    EXPECT_EQ(child.GetChannelMode(), 3); // the mark is cleared for the child
    // The load leaves the caller's tree with the flags it came with, even though the child was
    // read without the preset mark.
    EXPECT_EQ(saved.GetFlags(), YAudioPlugin::TreePreset);

    child.SetChannelMode(0);
    // With the nested mark added, the child's part counts as a preset too. Its channel mode is a
    // global setting, so the saved 3 is not read and the 0 set above stays.
    saved.SetFlags(YAudioPlugin::TreePreset | YAudioPlugin::TreeNestedPreset);
    Load(root, saved);
    EXPECT_EQ(child.GetChannelMode(), 0);
}

namespace
{
// Tells the two kinds of notification apart: Changed counts the direct event, and Posted counts
// the one delivered when the dispatcher runs its pending events.
struct BypassListener : YEventSubscriber
{
    int32_t Changed = 0;
    int32_t Posted = 0;
    void OnChanged(YParameterEventArgs&) { ++Changed; }
    void OnPosted(YParameterEventArgs&) { ++Posted; }
};
} // namespace

// The host's bypass belongs to the outermost plug-in: its state keeps "Bypass" without the
// registration option (a load sets it quietly and posts the change for the editor's
// switches only), a child leaves it to its parent unless it registers it, and presets
// neither carry nor change it.
TEST(YAudioPluginStore, TheOutermostPluginKeepsItsBypassInItsState)
{
    NestingPlugin root, child;
    root.Adopt(child);
    root.GetBypass().GetValueRef().Set(true);
    // The child is bypassed as well, so a missing "Bypass" in its node cannot be explained by a
    // value at its default.
    child.GetBypass().GetValueRef().Set(true);
    YDataNode saved;
    Save(root, saved);
    ASSERT_TRUE(saved.HasAttribute(Key("Bypass")));
    EXPECT_TRUE(saved.GetAttribute().ToBool());
    ASSERT_NE(saved.FindSubItem(YString::Literal("Child")), nullptr);
    EXPECT_FALSE(saved.FindSubItem(YString::Literal("Child"))->HasAttribute(Key("Bypass")));

    BypassListener listener;
    root.GetBypass().ValueChanged.Subscribe(&listener, &BypassListener::OnChanged);
    root.GetBypass().ValueChangedAsync.Subscribe(&listener, &BypassListener::OnPosted);
    // Delivers whatever was queued earlier, so that Posted counts just the events caused from here
    // on.
    GlobalEventDispatcher().ExecutePendingEvents();
    // Writing through the value reference sends no event of its own: after the load the totals are
    // one posted and none changed.
    root.GetBypass().GetValueRef().Set(false);
    Load(root, saved);
    EXPECT_TRUE(root.GetBypass().IsOn());
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(listener.Posted, 1);
    Load(root, saved); // unchanged: nothing posted
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(listener.Posted, 1);
    EXPECT_EQ(listener.Changed, 0);

    YDataNode preset;
    preset.SetFlags(YAudioPlugin::TreePreset);
    Load(root, preset);
    EXPECT_TRUE(root.GetBypass().IsOn());
    // An ordinary tree without the key resets the bypass to off, unlike the preset above, which
    // also lacks the key but leaves the bypass on.
    YDataNode unbypassed;
    Load(root, unbypassed);
    EXPECT_FALSE(root.GetBypass().IsOn());

    child.SetRegistrationOption(YAudioPlugin::RegisterBypass, true);
    YDataNode again;
    Save(root, again);
    EXPECT_TRUE(again.FindSubItem(YString::Literal("Child"))->HasAttribute(Key("Bypass")));
}

// In the compact form the multiparameter values lie in one buffer of doubles in the "MP" node,
// ordered by index. The cases cover a buffer that is too short and values that are out of range or
// not finite.
TEST(YAudioPluginStore, CompactStateTakesOnlyTheValuesItHolds)
{
    TestPlugin plugin(2);
    plugin.SetCompactState(true);
    for (int32_t k = 0; k < 3; ++k)
        plugin.CreateMultiParameter().GetValue().SetNormalized(0.25);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        std::vector<double> stored;
        double want[3];
    };
    const Case cases[] = {
        {{0.5, 0.75, 0.125}, {0.5, 0.75, 0.125}},
        {{0.5}, {0.5, 0.25, 0.25}},             // short: the rest keep their values
        {{nan, 7.0, -1.0}, {0.25, 1.0, 0.0}},   // not finite: skipped; others clamped
    };
    for (const Case& c : cases)
    {
        // The plug-in is shared by the rows, so the values go back to 0.25 first. A slot that the
        // buffer does not set must then show exactly this number.
        for (int32_t k = 0; k < 3; ++k)
            plugin.GetMultiParameter(k)->GetValue().SetNormalized(0.25);
        YDataNode node;
        // The size is given in bytes: the row with a single value passes 8 and the rows with three
        // values pass 24.
        node.AddSubItem(YString::Literal("MP"))
            ->SetValueBuffer(c.stored.data(), int64_t(c.stored.size() * sizeof(double)), true);
        Load(plugin, node);
        // Exact comparison works because the expected numbers, such as 0.125 and 0.75, have exact
        // binary forms.
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(plugin.GetMultiParameter(k)->GetValue().GetValue().GetValue(), c.want[k]) << k;
    }

    // The plug-in still holds the result of the last row, 0.25, 1.0 and 0.0, which is why slot 1
    // of the reloaded plug-in is expected to be 1.0.
    YDataNode saved;
    Save(plugin, saved);
    ASSERT_NE(saved.FindSubItem(YString::Literal("MP")), nullptr);
    TestPlugin reloaded(2);
    reloaded.SetCompactState(true);
    for (int32_t k = 0; k < 3; ++k)
        reloaded.CreateMultiParameter();
    Load(reloaded, saved);
    EXPECT_EQ(reloaded.GetMultiParameter(1)->GetValue().GetValue().GetValue(), 1.0);

    YDataNode full; // no "MP": the full store runs
    full.SetAttribute(Key("SampleAccurateEvents"), YVariant(false));
    full.AddSubItem(YString::Literal("MultiParameters"));
    Load(reloaded, full);
    EXPECT_FALSE(reloaded.IsSampleAccurateEvents());
}

// Runs an audio block from another thread in the middle of a load. The load calls the modulator,
// the modulator calls the step set here, and the step processes a block while the load still holds
// its locks.
TEST(YAudioPluginStore, BlocksPassDryWhileALoadHoldsTheLocks)
{
    PluginRig rig(2);
    rig.Plugin->Gain = 0.0f; // processed blocks would be silent
    auto modulator = std::make_unique<HookModulator>(rig.Plugin);
    // The reference is taken before the move, which leaves the unique_ptr empty. The object itself
    // lives on in the plug-in, so the step can still be assigned through it.
    HookModulator& hook = *modulator;
    rig.Plugin->AddModulator(std::move(modulator));
    std::vector<std::vector<float>> in(2, std::vector<float>(64, 0.5f)), out(2, std::vector<float>(64, 0.0f));
    bool ran = false;
    hook.WhileLoading = [&] {
        // The audio thread only tries the locks this load holds: it must not wait.
        std::thread audio([&] { rig.Run(in, out); });
        // The load cannot continue until this returns. If the audio thread waited for a lock held
        // by the load, both would wait for each other and the test would hang.
        audio.join();
        ran = true;
    };
    YDataNode node;
    node.AddSubItem(YString::Literal("LFOs"))->AddSubItem(YString::Literal("LFO0"));
    Load(*rig.Plugin, node);
    // Guards the checks below: had the step never been called, the output would say nothing about
    // a block during a load.
    ASSERT_TRUE(ran);
    // The output buffer starts at 0.0 and a processed block would also give 0.0 with this gain, so
    // 0.5 can only be the input passed through.
    EXPECT_EQ(out[0][10], 0.5f);
    EXPECT_EQ(out[1][63], 0.5f);

    rig.Run(in, out); // after the load the block is processed again
    EXPECT_EQ(out[0][10], 0.0f);
}

// For each row and for both states of its registration option, one plug-in checks the saving side
// and another the loading side. An option that is not registered must keep the key out of the tree
// and also make a load ignore it.
TEST(YAudioPluginStore, OptionGatedKeysAreStoredOnlyWithTheirOptions)
{
    struct Case
    {
        uint32_t option;
        const char* key;
        std::function<void(YAudioPlugin&, bool)> set;
        std::function<bool(YAudioPlugin&)> get;
    };
    // Builds the setter and getter for one option. Both lambdas capture the option by value,
    // because the parameter is gone once this function returns.
    auto flag = [](YAudioPlugin::Option option) {
        return std::pair{[option](YAudioPlugin& p, bool on) { p.SetOption(option, on); },
                         [option](YAudioPlugin& p) { return p.GetOption(option); }};
    };
    const auto smart = flag(YAudioPlugin::OptionSmartBypass);
    const auto agc = flag(YAudioPlugin::OptionAGC);
    const auto limiter = flag(YAudioPlugin::OptionLimiter);
    const auto difference = flag(YAudioPlugin::OptionAuditionDifference);
    const auto parallel = flag(YAudioPlugin::OptionParallelization);
    // The last two rows do not go through SetOption and bring their own accessors. In the MPE row
    // the key counts from one and the accessor from zero, so "MCmpe3" belongs to index 2.
    const Case cases[] = {
        {YAudioPlugin::RegisterBypass, "SmartBypass", smart.first, smart.second},
        {YAudioPlugin::OfferAGC, "AGC", agc.first, agc.second},
        {YAudioPlugin::OfferLimiter, "Limiter", limiter.first, limiter.second},
        {YAudioPlugin::OfferAuditionDifference, "AuditionDifference", difference.first, difference.second},
        {YAudioPlugin::OfferParallelization, "Parallelization", parallel.first, parallel.second},
        {YAudioPlugin::OfferSinc, "Sinc", [](YAudioPlugin& p, bool on) { p.GetSharedState().Sinc = on; },
         [](YAudioPlugin& p) { return p.GetSharedState().Sinc; }},
        {YAudioPlugin::RegisterMPE, "MCmpe3", [](YAudioPlugin& p, bool on) { p.SetMPEController(2, on); },
         [](YAudioPlugin& p) { return p.IsMPEController(2); }},
    };
    for (const Case& c : cases)
        for (const bool offered : {false, true})
        {
            TestPlugin plugin;
            plugin.SetRegistrationOption(c.option, offered);
            // The opposite of the new plug-in's value. A setting left at its default might be
            // omitted for that reason alone, which would hide the effect of the option.
            const bool changed = !c.get(plugin);
            c.set(plugin, changed);
            YDataNode saved(YString::Literal("Testsettings"));
            Save(plugin, saved);
            EXPECT_EQ(saved.HasAttribute(Key(c.key)), offered) << c.key;

            // A tree that holds the key changes the value only with the option.
            TestPlugin loaded;
            loaded.SetRegistrationOption(c.option, offered);
            YDataNode tree;
            tree.SetAttribute(Key(c.key), YVariant(changed));
            Load(loaded, tree);
            // With a default of false, changed is true: the loaded plug-in must show true if the
            // option is registered and keep false if it is not.
            EXPECT_EQ(c.get(loaded), offered ? changed : !changed) << c.key;
        }
}

// Keys run from "MC1" to "MC16" while slots run from 0 to 15, so "MC2" loads slot 1 and "MC16"
// loads slot 15. A slot that still holds its default is not written.
TEST(YAudioPluginStore, MainControllersLoadTheirSlots)
{
    TestPlugin plugin;
    YDataNode saved(YString::Literal("Testsettings"));
    Save(plugin, saved);
    for (int32_t n = 1; n <= 16; ++n)
        EXPECT_FALSE(saved.HasAttribute(Key(("MC" + std::to_string(n)).c_str()))) << n;

    YDataNode tree;
    tree.SetAttribute(Key("MC2"), YVariant(int32_t(135)));
    tree.SetAttribute(Key("MC16"), YVariant(int32_t(7)));
    Load(plugin, tree);
    // Slots 0 and 2 have no key in the tree and show their defaults, 1 and 11, between the loaded
    // values.
    EXPECT_EQ(plugin.GetMainController(0), 1);
    EXPECT_EQ(plugin.GetMainController(1), 135);
    EXPECT_EQ(plugin.GetMainController(2), 11);
    EXPECT_EQ(plugin.GetMainController(15), 7);
    YDataNode again(YString::Literal("Testsettings"));
    Save(plugin, again);
    EXPECT_EQ(again.GetAttributeText(Key("MC2"), YString()).ToUtf8(), "135");
    EXPECT_FALSE(again.HasAttribute(Key("MC1")));
}

// The key needs two conditions: phase synchronisation is offered, and the plug-in does not own its
// globals. Once they hold, even a value of false is written, and a tree without the key leaves the
// value alone instead of resetting it.
TEST(YAudioPluginStore, SynchronizePhaseIsWrittenAlwaysAndReadOnlyWhenPresent)
{
    TestPlugin plugin;
    // Puts the block size at its stored default of 256. Otherwise "MaxLFOBlockSize" would appear
    // in the exact key list below.
    plugin.GetSharedState().ApplySmartInterpolation(256);
    plugin.SetRegistrationOption(YAudioPlugin::OfferPhaseSync, true);
    YDataNode owned(YString::Literal("Testsettings"));
    Save(plugin, owned);
    EXPECT_FALSE(owned.HasAttribute(Key("SynchronizePhase"))); // the plug-in owns its globals

    plugin.SetRegistrationOption(YAudioPlugin::RegisterOwnGlobals, false);
    YDataNode saved(YString::Literal("Testsettings"));
    Save(plugin, saved);
    EXPECT_EQ(AttributeKeys(saved), (std::vector<std::string>{"#", "Version", "SynchronizePhase"}));

    // The saved tree holds false. Setting true here separates the two loads: the empty tree must
    // leave true, and the saved one must bring false back.
    plugin.GetSharedState().SynchronizePhase = true;
    YDataNode empty;
    Load(plugin, empty);
    EXPECT_TRUE(plugin.GetSharedState().SynchronizePhase);
    Load(plugin, saved);
    EXPECT_FALSE(plugin.GetSharedState().SynchronizePhase);
}

TEST(YAudioPluginStore, TheModulatorBlockOfTheDescriptionSurvivesAReload)
{
    // The product description sets 256: nothing is stored and the reload agrees. A plug-in
    // without a description (32) stores its value.
    for (const int32_t described : {256, 32, 0})
    {
        TestPlugin plugin;
        plugin.GetSharedState().ApplySmartInterpolation(described);
        // A described size of 0 is raised to 1, so the three passes expect 256, 32 and 1.
        const int32_t expected = std::max(described, 1);
        EXPECT_EQ(plugin.GetSharedState().MaxLFOBlockSize, expected);
        YDataNode saved(YString::Literal("Testsettings"));
        Save(plugin, saved);
        // Only 256 equals the stored default and is left out; 32 and 1 are written.
        EXPECT_EQ(saved.HasAttribute(Key("MaxLFOBlockSize")), expected != 256) << described;
        TestPlugin reloaded;
        // The second plug-in gets the same description as the first. For 256 the tree has no key,
        // so the load has to arrive at 256 without it.
        reloaded.GetSharedState().ApplySmartInterpolation(described);
        Load(reloaded, saved);
        EXPECT_EQ(reloaded.GetSharedState().MaxLFOBlockSize, expected) << described;
    }
}

// Targets set before a load must not survive it when the tree does not mention them. This is
// checked for a modulator's targets and for two kinds of controllers.
TEST(YAudioPluginStore, ALoadDropsTheTargetsItDoesNotHold)
{
    struct TargetingModulator : YLFO
    {
        explicit TargetingModulator(YAudioPlugin* plugin) : YLFO(plugin, 0)
        {
            for (int32_t i = 0; i < 2; ++i)
                AppendTarget(new YParameterTarget(plugin));
        }
    };
    TestPlugin plugin;
    plugin.SetControllerCounts(0, 0, 1);
    plugin.Initialize();
    auto modulator = std::make_unique<TargetingModulator>(&plugin);
    // Kept because the unique_ptr is empty after the move, while the target count is still needed
    // after the load.
    YLFO* targeting = modulator.get();
    plugin.AddModulator(std::move(modulator));
    plugin.GetController(0).TargetName = YString("Gain");
    plugin.GetNoteController(0).TargetName = YString("Gain");
    YDataNode empty;
    Load(plugin, empty);
    EXPECT_EQ(targeting->GetTargetCount(), 0);
    EXPECT_TRUE(plugin.GetController(0).TargetName.IsEmpty());
    EXPECT_TRUE(plugin.GetNoteController(0).TargetName.IsEmpty());

    // A preset keeps the controllers that are not loaded from presets.
    plugin.GetController(0).TargetName = YString("Gain");
    // Together with the preset flag on the tree this protects the controller's target. The same
    // empty contents in an ordinary load cleared it above.
    plugin.SetDoNotLoadFromPresets(true);
    YDataNode preset;
    preset.SetFlags(YAudioPlugin::TreePreset);
    Load(plugin, preset);
    EXPECT_EQ(plugin.GetController(0).TargetName.ToUtf8(), "Gain");
}

namespace
{
// A parent and child whose loads each miss a resource.
struct ResourcePlugin : NestingPlugin
{
    // Name reported as missing on each load; null stands for a load that finds everything.
    const char* Missing = nullptr;
    // The resource is missed before the nested child loads: that load keeps the list.
    void Store(YStoreContext& context) override
    {
        if (context.IsLoading() && Missing)
            AddMissingResource(YString(Missing));
        NestingPlugin::Store(context);
    }
};

// Holds one string per message, with the caption and the text joined by "|", so a single
// comparison can check the start of both.
std::vector<std::string> g_messages;
int32_t RecordMessage(const YUserMessage& message)
{
    g_messages.push_back(message.caption.ToUtf8() + "|" + message.text.ToUtf8());
    return 0;
}

// The owners of the message dialogs shown while installed.
std::vector<YControl*> g_messageOwners;
int32_t RecordMessageOwner(YControl* owner, const YString&, const YString&, const YString&)
{
    g_messageOwners.push_back(owner);
    return 0;
}
} // namespace

// The root's name is added before the child loads and the child's during the nested load. One
// message at the end of the outermost load must list both in that order.
TEST(YAudioPluginStore, MissingResourcesAreReportedOnceByTheOutermostLoad)
{
    YMessageHook::SetHandler(RecordMessage);
    g_messages.clear();
    ResourcePlugin root, child;
    root.Adopt(child);
    root.Missing = "kick.wav";
    child.Missing = "snare.wav";
    YDataNode saved;
    Save(root, saved);
    // A save reports nothing, since the names are added while loading alone.
    EXPECT_TRUE(g_messages.empty());
    Load(root, saved);
    ASSERT_EQ(g_messages.size(), 1u);
    // Calling rfind with position 0 can match only at the start, so a result of 0 means that the
    // message begins with this text.
    EXPECT_EQ(g_messages[0].rfind("Errors|Could not find following resources.", 0), 0u);
    EXPECT_NE(g_messages[0].find("\n\nkick.wav\nsnare.wav"), std::string::npos);
    root.Missing = child.Missing = nullptr;
    Load(root, saved); // the list starts empty with every outermost load
    EXPECT_EQ(g_messages.size(), 1u);

    // Only a load of the root empties the tree's load text.
    root.GetSharedState().RootLoadText = child.GetSharedState().RootLoadText = YString::Literal("note");
    Load(child, saved);
    EXPECT_EQ(child.GetSharedState().RootLoadText.ToUtf8(), "note");
    Load(root, saved);
    EXPECT_TRUE(root.GetSharedState().RootLoadText.IsEmpty());
    YMessageHook::SetHandler(nullptr);
}

// Loads twice with a missing resource, first without and then with an editor window. The recorded
// owners must be null and then that window, in this order.
TEST(YAudioPluginStore, TheEditorWindowOwnsTheReportOfMissingResources)
{
    // The hook receives the address of this table, and being static keeps the table valid for as
    // long as the hook can hold it. Just the first entry is filled in, with the recorder of the
    // owner.
    static constexpr YDialogHook::Dialogs Recorded{&RecordMessageOwner, nullptr, nullptr, nullptr};
    g_messageOwners.clear();
    ResourcePlugin plugin;
    plugin.Missing = "kick.wav";
    YDataNode saved;
    Save(plugin, saved);
    YWindowControl window;
    YDialogHook::SetDialogs(&Recorded);
    Load(plugin, saved);
    plugin.SetEditorWindow(&window);
    Load(plugin, saved);
    YDialogHook::SetDialogs(nullptr);
    // The window is declared after the plug-in and so is destroyed first. Clearing the pointer
    // keeps the plug-in from holding the address of a dead window.
    plugin.SetEditorWindow(nullptr);
    EXPECT_EQ(g_messageOwners, (std::vector<YControl*>{nullptr, &window}));
}

// First follows a pending resize request until an open editor window can take it, then checks how
// a stored size becomes a window size.
TEST(YAudioPluginStore, EditorSizeGoesToAnOpenEditorWindowWithinTheWorkArea)
{
    TestPlugin plugin;
    plugin.SetStoredEditorSize(800, 600);
    plugin.RequestEditorResize();
    plugin.ApplyPendingEditorSize(); // no editor window: nothing happens
    EXPECT_TRUE(plugin.IsEditorResizePending());
    YWindowControl window;
    window.SetScale(1.5);
    window.SetLayoutFlag(YWindowControl::LayoutKeepsSize, true);
    plugin.SetEditorWindow(&window);
    plugin.ApplyPendingEditorSize(); // the editor is closed
    EXPECT_EQ(window.GetRequestedWidth(), 0);
    plugin.SetEditorOpen(true);
    plugin.ApplyPendingEditorSize();
    // The stored size is multiplied by the window's scale: 800 x 1.5 = 1200, and 600 x 1.5 = 900
    // for the height.
    EXPECT_EQ(window.GetRequestedWidth(), 1200);
    EXPECT_EQ(window.GetRequestedHeight(), 900);
    EXPECT_FALSE(window.GetLayoutFlags() & YWindowControl::LayoutKeepsSize);
    EXPECT_FALSE(plugin.IsEditorResizePending());

    struct Case
    {
        double scale;
        int32_t storedWidth, storedHeight, currentWidth, currentHeight;
        bool keepNotSmaller;
        int32_t wantWidth, wantHeight;
    };
    // For the second row 641 x 1.25 = 801.25 gives 801, and 482 x 1.25 = 602.5 gives 603. The
    // third row would need 3200 by 1800 and is limited to the work area. With keepNotSmaller each
    // dimension takes the larger of stored and current, so 800 by 600 against 900 by 500 gives 900
    // by 600.
    const Case cases[] = {
        {1.0, 800, 600, 0, 0, false, 800, 600},
        {1.25, 641, 482, 0, 0, false, 801, 603}, // rounded to the nearest pixel
        {2.0, 1600, 900, 0, 0, false, 1000, 700}, // the work area's size
        {1.0, 800, 600, 900, 500, true, 900, 600},
        {1.0, 800, 600, 900, 500, false, 800, 600},
        {1.0, 0, 600, 0, 0, false, -1, -1}, // no stored size: nothing
    };
    // The right and bottom edges count as inside: 1099 - 100 + 1 = 1000 wide and 749 - 50 + 1 =
    // 700 high.
    SetWorkArea(YRect{100, 50, 1099, 749});
    for (const Case& c : cases)
    {
        YWindowControl editor;
        editor.SetScale(c.scale);
        editor.SetSize(c.currentWidth, c.currentHeight);
        // Marks the request as untouched. The last row expects -1 for both dimensions, which shows
        // that no size was requested at all.
        editor.RequestSize(-1, -1);
        plugin.SetEditorWindow(&editor);
        plugin.SetStoredEditorSize(c.storedWidth, c.storedHeight);
        plugin.ResizeEditorWindow(c.keepNotSmaller);
        EXPECT_EQ(editor.GetRequestedWidth(), c.wantWidth) << c.scale << " " << c.storedWidth;
        EXPECT_EQ(editor.GetRequestedHeight(), c.wantHeight) << c.scale << " " << c.storedWidth;
    }
    // The work area is not part of the plug-in and would outlast this case, so a larger one is set
    // again for whatever runs next.
    SetWorkArea(YRect{0, 0, 1919, 1079});
    plugin.SetEditorWindow(nullptr);
}

// Calls the after-load hook directly, without a tree, to look at its effects on the host side: a
// new latency check, another setup, and host rows that already hold the current values.
TEST(YAudioPluginStore, AfterALoadTheLatencyIsReportedAgainAndRowsHoldTheirValues)
{
    PluginRig rig;
    rig.Plugin->SetRegistrationOption(YAudioPlugin::RegisterBypass, true);
    // The rows are rebuilt after the bypass option was set, so that the bypass gets a row. Row 0
    // is later expected to hold 1.0, the value of a bypass that is on.
    rig.Plugin->ClearHostParameters();
    rig.Plugin->RegisterParameters();
    rig.Plugin->ReindexParameters();
    rig.Plugin->GetBypass().GetValueRef().Set(true);
    // Starts from 0, so the 2 found afterwards must have been requested by the hook.
    rig.Host.RequestLatencyCheck(0);
    const int32_t setups = rig.Plugin->SetupCount;
    rig.Plugin->OnSettingsLoaded();
    EXPECT_EQ(rig.Host.GetLatencyCheck(), 2);
    EXPECT_GT(rig.Plugin->SetupCount, setups);
    // The row already counts 1.0 as sent, so the value of the bypass after the load is not seen as
    // a new change.
    EXPECT_EQ(rig.Plugin->GetHostRow(0)->GetLastSentValue(), 1.0);
    EXPECT_EQ(rig.Plugin->SetupGUIRequested.GetPendingCount(), 0);
}

namespace
{
// Records the lock-list and undo hooks in order; its lock section can fail.
struct HookedPlugin : NestingPlugin
{
    // Shared by parent and child, so their calls end up in one sequence. It must be set before
    // anything is stored, because the hooks use it without testing for null.
    std::vector<std::string>* Calls = nullptr;
    const char* Name = "";
    bool FailLocks = false;
    void HoldParameterLocks() override { Calls->push_back(std::string("hold ") + Name); }
    void RestoreParameterLocks() override { Calls->push_back(std::string("restore ") + Name); }
    void ClearUndoHistory() override { Calls->push_back(std::string("undo ") + Name); }
    void StoreParameterLocks(YStoreContext&) override
    {
        // Recorded before the exception, so a section that fails still appears in the sequence.
        Calls->push_back(std::string("locks ") + Name);
        if (FailLocks)
            throw std::runtime_error("broken");
    }
};
} // namespace

// Stores the child rather than the root. The hold and restore hooks run on the child and then on
// its parent, while the lock section runs for the child alone; a load also clears the child's undo
// history before the restore.
TEST(YAudioPluginStore, LockHooksWrapTheStoreAndALoadClearsTheUndoHistory)
{
    std::vector<std::string> calls;
    HookedPlugin root, child;
    root.Calls = child.Calls = &calls;
    root.Name = "root";
    child.Name = "child";
    root.Adopt(child);
    YDataNode saved;
    Save(child, saved);
    EXPECT_EQ(calls, (std::vector<std::string>{"hold child", "hold root", "locks child", "restore child",
                                               "restore root"}));
    calls.clear();
    SetSystemExceptionLogger(RecordLog);
    child.FailLocks = true;
    // The tree was saved while this setting had its default, so it holds no key for it. Getting
    // true back proves that the load went on after the lock section threw.
    child.SetSampleAccurateEvents(false);
    Load(child, saved); // an empty tree: the processing options after the lock section still load
    EXPECT_TRUE(child.IsSampleAccurateEvents());
    // The undo and restore steps are present although the lock section failed, so held locks are
    // given back on that path too.
    EXPECT_EQ(calls, (std::vector<std::string>{"hold child", "hold root", "locks child", "undo child",
                                               "restore child", "restore root"}));
    SetSystemExceptionLogger(nullptr);
}

// Locks one of two parameters, lets a load move both, and expects the locked one to return to its
// earlier value while the other keeps the new one.
TEST(YAudioPluginStore, LockedParametersKeepTheirValuesThroughALoad)
{
    TestPlugin plugin;
    // Set ahead of Initialize; the lock list is expected to exist directly after it.
    plugin.SetFeatureBit(YAudioPlugin::FeatureParameterLockList, true);
    plugin.Initialize();
    YParamLockList* locks = plugin.GetParameterLockList();
    ASSERT_NE(locks, nullptr);
    YDoubleParameter<> gain, drive;
    // Owned, so every rebuild of the table during a load registers them again; not
    // stored, so only the load's own steps below move them.
    SetupNumericParameter(gain, &plugin, "Gain", "", "");
    SetupNumericParameter(drive, &plugin, "Drive", "", "");
    gain.SetFlag(Stored, false);
    drive.SetFlag(Stored, false);
    plugin.ClearHostParameters();
    plugin.ReindexParameters();

    // A lock section built by hand, with the lock enabled and one entry that refers to its
    // parameter by name. Loading it must give one target, which is Gain and not Drive.
    YDataNode lockTree("ParamLock");
    lockTree.SetAttribute(Key("Enabled"), YVariant(true));
    lockTree.AddSubItem(YString("Parameter"))->SetAttribute(Key("ParameterName"), YVariant(YString("Gain")));
    YStoreContext loadLocks{0, &lockTree};
    locks->Store(loadLocks);
    ASSERT_EQ(locks->GetTargetCount(), 1);
    EXPECT_TRUE(plugin.IsParameterTargeted(&gain));
    EXPECT_FALSE(plugin.IsParameterTargeted(&drive));

    gain.SetNormalized(0.25);
    drive.SetNormalized(0.25);
    // Creates an undo step, so that the empty history checked after the load is a real change.
    plugin.UndoStoreSettings(true);
    ASSERT_TRUE(plugin.GetUndoHistory().CanUndo());
    // A load that moves both parameters in between (as a stored tree would) leaves the
    // locked one as it was and empties the undo history.
    struct Mover : YLFO
    {
        Mover(YAudioPlugin* p, YParameterBase& a, YParameterBase& b) : YLFO(p, 0), a(a), b(b) {}
        // A load reads the element, or resets a modulator the tree does not hold.
        void StoreSettings(YStoreContext& context) override
        {
            // The tree may or may not have an element for this modulator. Passing the load on to
            // CreateParameters moves both parameters to 0.75 in either case.
            if (context.IsLoading())
                CreateParameters();
        }
        void CreateParameters() override
        {
            a.SetNormalized(0.75);
            b.SetNormalized(0.75);
        }
        YParameterBase& a;
        YParameterBase& b;
    };
    plugin.AddModulator(std::make_unique<Mover>(&plugin, gain, drive));
    YDataNode saved;
    Save(plugin, saved);
    EXPECT_NE(saved.FindSubItem(YString("ParamLock")), nullptr);
    Load(plugin, saved);
    // Gain was moved to 0.75 during the load and put back to the 0.25 it had before. Drive has no
    // lock and stays at 0.75.
    EXPECT_DOUBLE_EQ(gain.GetNormalized(), 0.25);
    EXPECT_DOUBLE_EQ(drive.GetNormalized(), 0.75);
    EXPECT_FALSE(plugin.GetUndoHistory().CanUndo());

    // With the lock off a load moves it too.
    locks->SetEnabled(false);
    // Back to 0.25, so that 0.75 after the next load shows that the load moved it. The tree still
    // contains the lock section saved while the lock was on, but the lock is off when this load
    // begins.
    gain.SetNormalized(0.25);
    Load(plugin, saved);
    EXPECT_DOUBLE_EQ(gain.GetNormalized(), 0.75);
}

// After a load the expressions of the loaded settings alone say which multiparameters
// update which: a dependency of the settings before goes, and loading twice adds none.
TEST(YAudioPluginStore, LoadedExpressionsAloneMakeTheMultiParameterDependencies)
{
    PluginRig rig;
    YDoubleParameter<> mix{0.5, 0.0, 1.0};
    SetupNumericParameter(mix, nullptr, "Mix", "", "");
    rig.Plugin->AddParameter(mix, YString());
    rig.Plugin->ReindexParameters();
    YMultiParameter& first = rig.Plugin->CreateMultiParameter();
    YMultiParameter& second = rig.Plugin->CreateMultiParameter();
    YMultiParameterTarget& target = first.AddTarget();
    target.SetParameterName(YString("Mix"));
    ASSERT_TRUE(target.ResolveParameter());
    // The name counts from one, so "mp2" is the second multiparameter. The first one's target
    // thereby depends on it, and the dependent is counted on the second.
    target.SetExpressionText(YString("mp2"));
    target.SetExpressionEnabled(true);
    target.CompileExpression(false);
    YDataNode referencing(YString("Settings"));
    Save(*rig.Plugin, referencing);
    // The second tree differs from the first in this switch alone: the expression text is still
    // set, but it is not in use and must create no dependency.
    target.SetExpressionEnabled(false);
    YDataNode plain(YString("Settings"));
    Save(*rig.Plugin, plain);

    // If a load added to the dependencies instead of rebuilding them, the second pass would count
    // 2.
    for (int pass = 0; pass < 2; ++pass)
    {
        Load(*rig.Plugin, referencing);
        EXPECT_EQ(second.GetDependentCount(), 1) << pass;
    }
    Load(*rig.Plugin, plain);
    EXPECT_EQ(second.GetDependentCount(), 0);
    EXPECT_EQ(first.GetDependentCount(), 0);
}
