/*
 * Applies, saves, undoes and restores presets through a whole plug-in attached to a recording
 * host. PresetRig wires up the plug-in, its document, a probe module and the temporary folders;
 * the probe notes during a load whether the processing lock was held, and the host counts what it
 * was told. An applied tree sets the multiparameters, the active A/B slot and the modules, and
 * makes one undo step. Later tests send the complete state to a second rig, then follow the undo
 * history across A/B switches with a clock that moves only when told to.
 */
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "params/YMultiParameter.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPluginPresetFiles.h"
#include "support/FileTestSupport.h"

#include "PluginTestDoubles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
YString Text(const char* text) { return YString::FromUtf8(text); }

// A product-shaped plug-in: five public multiparameters in a description document, and a
// settings store made of the preset parts in the order the product's store runs them.
struct PresetPlugin : TestPlugin
{
    PresetPlugin()
    {
        SetControllerCounts(5, 0, 0);
        CreateDocument().Description.SetAttribute(YHashedString("publicmulti"), YVariant(Text("5")));
    }
    void Store(YStoreContext& context) override
    {
        StoreOversamplingSelection(context);
        StoreABSelection(context);
        StorePresetState(context);
    }
};

// A module of a preset section: it notes whether another thread could take its owner's
// processing lock while it loads, and fails on request.
struct ProbeModule : TestPlugin
{
    // Store dereferences this on every load, so it must be set before the first preset is applied.
    YAudioPlugin* Owner = nullptr;
    bool Fail = false;
    int32_t Loads = 0;
    bool LockWasFree = false;

    void Store(YStoreContext& context) override
    {
        if (context.IsSaving())
            return;
        // The load is counted before it can fail, so a failed apply still shows as one load.
        // Saving returns earlier and counts nothing.
        ++Loads;
        LockWasFree = ProcessingLockIsFree(*Owner);
        if (Fail)
            throw YException(YString(), Text("Module failed."), 0);
    }
    // The lock is tried from a new thread, because the calling thread may be the one holding it
    // and its own attempt would not tell what another thread meets. The join makes the result
    // visible here before it is returned.
    static bool ProcessingLockIsFree(YAudioPlugin& plugin)
    {
        bool free = false;
        std::thread([&] {
            YLock* lock = plugin.GetProcessingLock();
            // This attempt must return at once rather than wait: if the caller holds the lock,
            // waiting would keep the join from ever ending.
            free = lock->Lock(false);
            if (free)
                lock->Unlock();
        }).join();
        return free;
    }
};

struct PresetRig
{
    PresetRig()
    {
        Plugin = new PresetPlugin;
        Host.AttachPlugin(Plugin, "VST3");
        Host.SetSampleRate(48000);
        Host.SetChannelCounts(2, 2);
        Host.UpdateSetup(false);
        Plugin->ApplyDescriptionOptions();
        // Several tests count undo steps exactly, so the suspend count is put to zero whatever the
        // setup above left in it.
        Plugin->GetUndoSuspend().store(0);
        Plugin->GetPresetFiles()->DocumentsFolder = Folder.Path("Documents");
        Plugin->GetPresetFiles()->CommonDocumentsFolder = Folder.Path("Common");
        Module.Owner = Plugin;
        // The document keeps the module's address, not a copy, so the counters in Module are those
        // the loads change.
        Plugin->GetDocument()->StoredModules.push_back(YPresetModuleRecord{Text("Probe"), &Module, true});
    }
    void SetValues(double first)
    {
        for (int i = 0; i < 5; ++i)
            Plugin->GetMultiParameter(i)->RestoreValue(first + 0.1 * i, false);
    }
    double Value(int i) const { return Plugin->GetMultiParameter(i)->GetValue().GetNormalized(); }
    YDataDocument& Document() const { return *Plugin->GetDocument(); }

    // Members are destroyed in reverse order: Host goes first and takes the plug-in with it, while
    // the module its document points to and the folder still exist.
    TemporaryFolder Folder;
    ProbeModule Module;
    RecordingInterface Host;
    PresetPlugin* Plugin; // owned by Host
};

// PresetRig is usable without the fixture, so a test can make another one on the spot and load a
// saved state into a plug-in that shares nothing with the first.
struct PluginPresetRig : ::testing::Test, PresetRig
{
};

// The user's edit of a multiparameter's knob: the value moves there in a few edits 50 ms
// apart. A drag holds the mouse button meanwhile (the press opens the host's gesture, the
// release closes it and the undo step); a turn of the mouse wheel does not.
enum class Hand
{
    Drag,
    Wheel
};
// Four equal moves take 200 ms in all: from 0.3 to 0.7 the knob passes 0.4, 0.5 and 0.6. The clock
// advances before each move, so the first one already lies 50 ms after the press.
void Edit(YMultiParameter& multi, ManualClock& clock, double to, Hand hand = Hand::Drag)
{
    YParameterTouchArgs touch;
    if (hand == Hand::Drag)
        multi.GetValue().Touched.ExecuteImmediately(touch);
    const double from = multi.GetValue().GetNormalized();
    for (int step = 1; step <= 4; ++step)
    {
        clock.Advance(50);
        multi.GetValue().SetNormalized(from + (to - from) * step / 4);
        multi.GetValue().SetChanged(true, false, true);
    }
    // The same argument object serves press and release; only its kind changes in between.
    touch.Kind = YParameterTouchArgs::Released;
    if (hand == Hand::Drag)
        multi.GetValue().Touched.ExecuteImmediately(touch);
}

// The host row of the multiparameter.
int32_t RowOf(YAudioPlugin& plugin, YMultiParameter& multi)
{
    // The value objects are compared by address, so equal values do not confuse two rows. The
    // result is -1 when the host has no row for this one, which callers have to check.
    for (int32_t i = 0; i < plugin.GetHostRowCount(); ++i)
        if (plugin.GetHostParameter(i) == &multi.GetValue())
            return i;
    return -1;
}

// A preset tree whose first multiparameter's value is the text.
struct Preset : YDataNode
{
    // The text goes in as given, unparsed. The other multiparameters have no entry, which on
    // applying means their defaults, not their present values.
    explicit Preset(const char* first) : YDataNode(Text("preset"))
    {
        SetAttribute(YHashedString("1"), YVariant(Text(first)));
    }
};
}

TEST_F(PluginPresetRig, AppliedPresetIsAnUndoStepAndTheHostHearsOfIt)
{
    SetValues(0.2);
    Preset preset("0.7");
    Plugin->ApplyPresetNode(preset, YString());
    EXPECT_NEAR(Value(0), 0.7, 1e-9);
    EXPECT_NEAR(Value(1), Plugin->GetMultiParameter(1)->GetDefaultValue(), 1e-9);
    // The first index is the slot, with 0 for A, and the second the multiparameter. The active
    // slot follows the applied values without a switch.
    EXPECT_NEAR(Document().ABValues[0][0], 0.7, 1e-9);
    EXPECT_EQ(Module.Loads, 1);
    EXPECT_EQ(Host.PresetNotices, 1);
    EXPECT_EQ(Plugin->GetUndoHistory().GetCount(), 1);
    // One undo brings back all five values, including the four that the preset had sent to their
    // defaults.
    Plugin->Undo();
    EXPECT_NEAR(Value(0), 0.2, 1e-9);
    EXPECT_NEAR(Value(4), 0.6, 1e-9);
}

TEST_F(PluginPresetRig, ResetOnPresetHoldsTheProcessingLockAndSetsUpOnce)
{
    for (bool reset : {false, true})
    {
        Plugin->SetResetOnPreset(reset);
        // The counts are taken before the apply, since both rounds share one plug-in and the rig's
        // own setup has already added to them.
        const int32_t setups = Plugin->SetupCount;
        const size_t reports = Host.Reports.size();
        Preset preset("0.4");
        Plugin->ApplyPresetNode(preset, YString());
        // The probe looked during its load, so this tells whether the lock was held at that
        // moment, not after the apply had finished.
        EXPECT_EQ(Module.LockWasFree, !reset) << reset;
        EXPECT_EQ(Plugin->SetupCount - setups, reset ? 1 : 0) << reset;
        EXPECT_EQ(Host.Reports.size() > reports, reset) << reset;
    }
    EXPECT_EQ(Host.PresetNotices, 2);
}

TEST_F(PluginPresetRig, FailedApplyReleasesTheLockAndTellsNobody)
{
    Plugin->SetResetOnPreset(true);
    Module.Fail = true;
    const int32_t setups = Plugin->SetupCount;
    Preset preset("0.4");
    EXPECT_THROW(Plugin->ApplyPresetNode(preset, YString()), YException);
    // The module threw while the lock was held, so the lock has to be released as the exception
    // passes through.
    EXPECT_TRUE(ProbeModule::ProcessingLockIsFree(*Plugin));
    EXPECT_EQ(Plugin->SetupCount, setups);
    EXPECT_EQ(Host.PresetNotices, 0);

    // An unknown section fails before anything happens, the undo step included.
    Module.Fail = false;
    EXPECT_THROW(Plugin->ApplyPresetNode(preset, Text("Amp")), YException);
    EXPECT_THROW(Plugin->StorePresetNode(preset, Text("Amp")), YException);
    // Still the one load of the failed apply: the two calls with an unknown section stopped before
    // reaching the module.
    EXPECT_EQ(Module.Loads, 1);
    EXPECT_EQ(Plugin->GetUndoHistory().GetCount(), 1); // the failed apply's
}

TEST_F(PluginPresetRig, OnlyTheTopPluginNotifiesTheHost)
{
    TestPlugin child;
    child.SetControllerCounts(1, 0, 0);
    YAudioPlugin::AttachSubPlugin(*Plugin, child, false);
    child.CreateDocument();
    // The child gets the same host as its parent, so a count of 0 comes from its place below
    // another plug-in and not from having no host to tell.
    child.SetInterface(&Host);
    Preset preset("0.4");
    child.ApplyPresetNode(preset, YString());
    EXPECT_EQ(Host.PresetNotices, 0);
    // The child only borrows the host and lets go of it before it is destroyed at the end of the
    // test.
    child.SetInterface(nullptr);
}

TEST_F(PluginPresetRig, PresetFilesLoadThroughThePlugin)
{
    SetValues(0.2);
    Plugin->SavePresetFile(YString(), Text("A"), YString());
    SetValues(0.3);
    Plugin->SavePresetFile(YString(), Text("B"), YString());
    ASSERT_TRUE(Folder.Has("Documents/Tollerwick/Test Plug-in 2/A.preset"));

    Plugin->StepPreset(1, YString()); // from B, wrapping to A
    EXPECT_EQ(Plugin->GetCurrentPresetName(YString()).ToUtf8(), "A");
    EXPECT_NEAR(Value(0), 0.2, 1e-9);
    Plugin->OnPresetStepButton(-1, 0);
    EXPECT_EQ(Plugin->GetCurrentPresetName(YString()).ToUtf8(), "B");
    EXPECT_NEAR(Value(0), 0.3, 1e-9);
    // The button's second argument picks the section by index. Without declared sections there is
    // just index 0, so 1 throws, and the counts below stay at the two steps that worked.
    EXPECT_THROW(Plugin->OnPresetStepButton(1, 1), YException);
    EXPECT_EQ(Host.PresetNotices, 2);
    EXPECT_EQ(Module.Loads, 2);
}

TEST_F(PluginPresetRig, PresetFilesLeaveOutModulesThatPresetsDoNotCarry)
{
    Document().StoredModules[0].InPresets = false;
    Plugin->SavePresetFile(YString(), Text("A"), YString());
    // The current preset is "A" from the save just before, so the file is read, but the module is
    // passed over.
    Plugin->LoadPresetFile(YString());
    EXPECT_EQ(Module.Loads, 0);
    YDataNode settings(Text("settings")); // the clipboard's tree carries no preset mark
    Plugin->StorePresetNode(settings, YString());
    Plugin->ApplyPresetNode(settings, YString());
    // The tree named "settings" reaches the module although it is marked as not belonging to
    // presets. Storing the tree added nothing, as the probe does not count saves.
    EXPECT_EQ(Module.Loads, 1);
}

TEST_F(PluginPresetRig, RandomizingASectionChangesOnlyItsMultiparameters)
{
    YDataNode* element = Document().Description.AddSubItem(Text("presetid"));
    element->SetAttribute(YHashedString("name"), YVariant(Text("Amp")));
    // The list counts from 1 and may hold spaces: "2, 4" stands for the indexes 1 and 3 checked
    // below.
    element->SetValue(YVariant(Text("2, 4")));
    Plugin->LoadPresetSections([](const YString&) { return nullptr; });
    SetValues(0.2);
    const int32_t steps = Plugin->GetUndoHistory().GetCount();
    // The section was declared as "Amp", so its name is matched without regard to case.
    Plugin->RandomizePresetSection(Text("amp"), false);
    for (int i : {0, 2, 4})
        EXPECT_NEAR(Value(i), 0.2 + 0.1 * i, 1e-9) << i;
    // Rounding to a millionth before comparing means that noise in the last digits of a double
    // does not pass for a change.
    EXPECT_NE(std::lround(Value(1) * 1e6), std::lround(0.3 * 1e6));
    EXPECT_NE(std::lround(Value(3) * 1e6), std::lround(0.5 * 1e6));
    EXPECT_GT(Plugin->GetUndoHistory().GetCount(), steps);
    EXPECT_THROW(Plugin->RandomizePresetSection(Text("Cab"), false), YException);
}

TEST_F(PluginPresetRig, StateKeepsSlotsCurrentPresetsAndOversampling)
{
    YDataNode fresh(Text("state"));
    YStoreContext save{YStoreContext::Saving, &fresh};
    Plugin->Store(save);
    // The active slot and the oversampling are left out while they are at their defaults, so a
    // reader has to take a missing attribute as the default.
    EXPECT_FALSE(fresh.HasAttribute(YHashedString("AB")));
    EXPECT_FALSE(fresh.HasAttribute(YHashedString("Oversampling")));
    EXPECT_EQ(fresh.GetAttributeText(YHashedString("PresetNameB"), YString()).ToUtf8(), "INIT");
    ASSERT_NE(fresh.FindSubItem(Text("b")), nullptr);
    // Slot B is written although it was never used: five doubles of 8 bytes make 40.
    EXPECT_EQ(fresh.FindSubItem(Text("b"))->GetValue().GetBuffer()->GetSize(), 40);

    SetValues(0.1);
    Plugin->ToggleAB();
    SetValues(0.5);
    // Names and folders are indexed by slot and then by section, so this is slot B's main preset.
    Document().PresetNames[1][0] = Text("Warm");
    Document().PresetFolders[1][0] = Text("Bass");
    // The selection is an item index, not a factor: item 2 comes back below as a factor of 4.
    Document().OversamplingSelection.Value = 2;
    YDataNode state(Text("state"));
    YStoreContext saveB{YStoreContext::Saving, &state};
    Plugin->Store(saveB);

    PresetRig other;
    YStoreContext load{0, &state};
    other.Plugin->Store(load);
    YDataDocument& loaded = other.Document();
    EXPECT_EQ(loaded.ABIndex, 1);
    EXPECT_TRUE(loaded.BSwitch.Value);
    EXPECT_FALSE(loaded.ASwitch.Value);
    EXPECT_TRUE(loaded.ABOtherFilled);
    EXPECT_EQ(loaded.PresetNames[1][0].ToUtf8(), "Warm");
    EXPECT_EQ(loaded.PresetFolders[1][0].ToUtf8(), "Bass");
    EXPECT_EQ(loaded.PresetNames[0][0].ToUtf8(), "INIT");
    EXPECT_EQ(YAudioPlugin::FactorOfOversamplingItem(other.Plugin->GetOversamplingNormal().GetValue().GetIndex()), 4);
    EXPECT_EQ(other.Module.Loads, 1);
    // B was active when the state was saved, so its values are the ones in force after loading.
    // A's values wait in the other slot until the switch below.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(other.Value(i), 0.5 + 0.1 * i, 1e-9) << i;
    other.Plugin->ToggleAB();
    EXPECT_NEAR(other.Value(0), 0.1, 1e-9);
}

TEST_F(PluginPresetRig, StoredSlotsAndSelectionAreCheckedWhenLoaded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    YDataNode state(Text("state"));
    state.SetAttribute(YHashedString("Oversampling"), YVariant(Text("99")));
    // Two values for five multiparameters: 7.0 is out of range and becomes 1, while the NaN and
    // the three missing entries become defaults.
    std::vector<double> a = {7.0, nan};
    state.AddSubItem(Text("a"))->SetValueBuffer(a.data(), int64_t(a.size() * 8), false);
    YStoreContext load{0, &state};
    Plugin->Store(load);
    EXPECT_NEAR(Value(0), 1.0, 1e-9);
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(Value(i), Plugin->GetMultiParameter(i)->GetDefaultValue(), 1e-9) << i;
    EXPECT_EQ(Document().ABIndex, 0);
    // The selection is limited to the items 0 to 3, so 99 becomes 3, a factor of 8, and the -4
    // further down becomes 0, a factor of 1.
    EXPECT_EQ(Document().OversamplingSelection.Value, 3);
    EXPECT_EQ(YAudioPlugin::FactorOfOversamplingItem(Plugin->GetOversamplingNormal().GetValue().GetIndex()), 8);

    // The context points at the state node, so changing the node is enough for the same context to
    // load the new value.
    state.SetAttribute(YHashedString("Oversampling"), YVariant(Text("-4")));
    Plugin->Store(load);
    EXPECT_EQ(Document().OversamplingSelection.Value, 0);
    EXPECT_EQ(YAudioPlugin::FactorOfOversamplingItem(Plugin->GetOversamplingNormal().GetValue().GetIndex()), 1);

    // A state without current presets empties them; without "presetfolders" the folders
    // stay out of the state.
    EXPECT_TRUE(Document().PresetNames[0][0].IsEmpty());
    Document().Description.SetAttribute(YHashedString("presetfolders"), YVariant(Text("0")));
    Document().PresetFolders[0][0] = Text("Bass");
    Document().PresetNames[0][0] = Text("Warm");
    YDataNode saved(Text("state"));
    YStoreContext save{YStoreContext::Saving, &saved};
    Plugin->Store(save);
    EXPECT_FALSE(saved.HasAttribute(YHashedString("PresetFolderA")));
    EXPECT_TRUE(saved.HasAttribute(YHashedString("PresetNameA")));
}

TEST_F(PluginPresetRig, HostStateCarriesTheSlotsAndCurrentPresets)
{
    SetValues(0.1);
    Plugin->ToggleAB();
    SetValues(0.3);
    Document().PresetNames[1][0] = Text("Warm");
    // Here the state travels as bytes through the host's own save and load, rather than as a tree
    // handed to Store.
    YMemoryStream chunk;
    Host.SaveSettings(chunk);

    PresetRig other;
    ASSERT_TRUE(other.Host.LoadSettings(chunk.GetData(), chunk.GetSize()));
    EXPECT_EQ(other.Document().ABIndex, 1);
    EXPECT_EQ(other.Plugin->GetCurrentPresetName(YString()).ToUtf8(), "Warm");
    // Index 2 was 0.3 + 0.2 = 0.5 in B and 0.1 + 0.2 = 0.3 in A, so the two checks tell the slots
    // apart.
    EXPECT_NEAR(other.Value(2), 0.5, 1e-9);
    other.Plugin->ToggleAB();
    EXPECT_NEAR(other.Value(2), 0.3, 1e-9);
}

// Settings loaded (the tree a settings file holds, as the Alt-click on "copyab" applies
// it), MAIN dragged, undo, redo, undo, undo, B, an edit of B, A. The last undo takes back
// the load itself, and the host hears the value it leaves. A comes back exactly as it was
// when B was pressed. Undo after the switch takes back the switch's change (B's values,
// slot A staying active), then the edit of B, and nothing older: the load's value never
// comes back, since no step recorded it after the load was undone.
TEST_F(PluginPresetRig, UndoAcrossAnABSwitchKeepsBothSlots)
{
    ManualClock clock;
    YMultiParameter& main = *Plugin->GetMultiParameter(2);
    const int32_t row = RowOf(*Plugin, main);
    ASSERT_GE(row, 0);
    const double defaults = main.GetDefaultValue();
    auto values = [&] {
        std::vector<double> all;
        for (int i = 0; i < 5; ++i)
            all.push_back(Value(i));
        return all;
    };
    // The calls are searched from the newest back, which gives the last value sent for this row.
    // The fallback of -1 lies outside the normalized range and so matches no expected value.
    auto heard = [&] {
        for (auto call = Host.Calls.rbegin(); call != Host.Calls.rend(); ++call)
            if (call->Index == row && call->Kind == 'S')
                return call->Value;
        return -1.0;
    };

    YDataNode settings(Text("settings"));
    // Key "3" counts from 1 and names the same multiparameter as index 2 above.
    settings.SetAttribute(YHashedString("3"), YVariant(Text("0.88")));
    Plugin->ApplyPresetNode(settings, YString());
    ASSERT_NEAR(Value(2), 0.88, 1e-9);
    clock.Advance(3000);
    Edit(main, clock, 0.3);
    clock.Advance(3000);
    Plugin->Undo();
    EXPECT_NEAR(Value(2), 0.88, 1e-9);
    Plugin->Redo();
    EXPECT_NEAR(Value(2), 0.3, 1e-9);
    Plugin->Undo();
    EXPECT_NEAR(Value(2), 0.88, 1e-9);
    Plugin->Undo();
    EXPECT_NEAR(Value(2), defaults, 1e-9) << "the load is undone";
    EXPECT_NEAR(heard(), defaults, 1e-9) << "the host hears the undone load";

    clock.Advance(1000);
    Plugin->ToggleAB();
    ASSERT_EQ(Document().ABIndex, 1);
    // B starts as a copy of A, so this snapshot also describes A at the moment of the switch. It
    // is compared for exact equality later, so restoring a slot may not round its values.
    const std::vector<double> atB = values();
    Edit(main, clock, 0.7);
    clock.Advance(500);
    Plugin->ToggleAB();
    ASSERT_EQ(Document().ABIndex, 0);
    EXPECT_EQ(values(), atB) << "A as it was when B was pressed";
    EXPECT_NEAR(heard(), atB[2], 1e-9);

    Plugin->Undo();
    EXPECT_NEAR(Value(2), 0.7, 1e-9) << "the switch's change taken back";
    EXPECT_EQ(Document().ABIndex, 0);
    Plugin->Undo();
    EXPECT_NEAR(Value(2), atB[2], 1e-9) << "the edit of B taken back";
    // Two undos empty the history although three things happened since the load was undone: the
    // first switch to B changed no value and left no step.
    EXPECT_FALSE(Plugin->GetUndoHistory().CanUndo());
    // Undo with nothing left to take back must change nothing and must not disturb the redo steps
    // used next.
    Plugin->Undo();
    EXPECT_NEAR(Value(2), atB[2], 1e-9);
    // Redo goes forward in the order things happened: first the edit of B to 0.7, then the switch
    // that brought A's values back.
    Plugin->Redo();
    EXPECT_NEAR(Value(2), 0.7, 1e-9);
    Plugin->Redo();
    EXPECT_NEAR(Value(2), atB[2], 1e-9) << "redo returns to the switch's result";
    EXPECT_FALSE(Plugin->GetUndoHistory().CanRedo());
}

// A switch between the slots is one undo step, however close in time the edits around it
// come: an edit just before it keeps its own step, and so does one just after it.
TEST_F(PluginPresetRig, AnABSwitchIsAnUndoStepOfItsOwn)
{
    const struct
    {
        const char* Name;
        Hand Before, After;
    } cases[] = {{"wheel, switch, wheel", Hand::Wheel, Hand::Wheel}, {"drag, switch, drag", Hand::Drag, Hand::Drag}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A fresh rig for each case starts with an empty history, so the final check that nothing
        // is left to undo counts this case's steps alone.
        PresetRig r;
        ManualClock clock;
        YMultiParameter& main = *r.Plugin->GetMultiParameter(2);
        r.Plugin->ToggleAB(); // B, filled with A's values
        Edit(main, clock, 0.7, c.Before);
        clock.Advance(100);
        r.Plugin->ToggleAB(); // A
        // A still holds the defaults, since the edit to 0.7 was made while B was active.
        EXPECT_NEAR(r.Value(2), main.GetDefaultValue(), 1e-9);
        clock.Advance(100);
        Edit(main, clock, 0.2, c.After);
        clock.Advance(100);

        r.Plugin->Undo();
        EXPECT_NEAR(r.Value(2), main.GetDefaultValue(), 1e-9) << "the edit after the switch";
        r.Plugin->Undo();
        EXPECT_NEAR(r.Value(2), 0.7, 1e-9) << "the switch";
        r.Plugin->Undo();
        EXPECT_NEAR(r.Value(2), main.GetDefaultValue(), 1e-9) << "the edit before it";
        // Exactly three steps were recorded: the edit, the switch back to A and the later edit. If
        // the switch had merged with either edit 100 ms away, one of the values above would have
        // been skipped.
        EXPECT_FALSE(r.Plugin->GetUndoHistory().CanUndo());
    }
}
