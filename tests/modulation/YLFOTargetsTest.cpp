/*
 * Checks how a YLFO's target rows load, save, go into presets and get exposed to the host.
 * StoreTargetList reads or writes depending on whether its context came from Loading or Saving, so
 * one method serves both directions of a round trip over the shared ThreeRows markup. The later
 * tests build an ExposedRig, aim its multiparameter at a host row and then release: the release
 * turns the exposure switches off, and a later rebuild removes the parameters themselves. Host
 * rows are therefore looked up while the parameters are still exposed.
 */
#include "ModulatorTestSupport.h"

#include "core/YEntryGuard.h"
#include "params/YMultiParameter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Overrides the enable handler without calling the YLFO one, so a call shows in the count and does
// nothing else.
struct CountingModulator : YLFO
{
    using YLFO::YLFO;
    void OnEnabledChanged() override { ++Calls; }
    int32_t Calls = 0;
};

// The first row is a complete target, the second is switched off and has no recorded value, and
// the third has a value but an empty name. HasEnabledTarget is therefore true because of the first
// row alone.
const char* const ThreeRows = "<LFO0 Enabled=\"1\">"
                              "<Parameter ParameterName=\"Gain\" ValueBackup=\"0.25\"/>"
                              "<Parameter ParameterEnabled=\"0\" ParameterName=\"Mix\"/>"
                              "<Parameter ParameterName=\"\" ValueBackup=\"0.5\"/>"
                              "</LFO0>";
}

TEST(YLFOTargets, RowsSaveInOrderWithTheirRecordedValues)
{
    ModulatorPlugin plugin(1);
    CountingModulator m(&plugin, 0);
    auto tree = ParseTree(ThreeRows);
    YStoreContext load = Loading(*tree);
    m.StoreTargetList(load);
    ASSERT_EQ(m.GetTargetCount(), 3);
    EXPECT_TRUE(m.IsEnabled());
    EXPECT_EQ(m.Calls, 0); // loaded without the enable handling
    EXPECT_DOUBLE_EQ(m.GetTarget(0).ValueBackup, 0.25);
    // A row without a ValueBackup attribute loads as -1, and saving leaves the attribute out again
    // instead of writing -1.
    EXPECT_DOUBLE_EQ(m.GetTarget(1).ValueBackup, -1);
    EXPECT_FALSE(m.GetTarget(1).IsEnabled());
    EXPECT_FALSE(m.GetTarget(2).IsEnabled()); // no name: targets nothing
    EXPECT_DOUBLE_EQ(m.GetTarget(2).ValueBackup, 0.5);
    EXPECT_TRUE(m.HasEnabledTarget());

    YDataNode saved(YString::Literal("LFO0"));
    YStoreContext save = Saving(saved);
    m.StoreTargetList(save);
    EXPECT_EQ(Attribute(saved, "Enabled"), "1");
    ASSERT_EQ(saved.GetSubItemCount(), 3);
    YDataNode::NamedIterator rows;
    std::vector<std::string> backups;
    // Collected in the order of the saved rows, so comparing the whole vector checks the order as
    // well as the values.
    for (rows.Begin(&saved, YString::Literal("Parameter")); rows.Next();)
        backups.push_back(Attribute(*rows.GetCurrent(), "ValueBackup"));
    EXPECT_EQ(backups, (std::vector<std::string>{"0.25", "<absent>", "0.5"}));
}

TEST(YLFOTargets, LoadingReplacesTheList)
{
    ModulatorPlugin plugin(1);
    YLFO m(&plugin, 0);
    auto tree = ParseTree(ThreeRows);
    // A load that appended would reach 6 targets on the second pass.
    for (int32_t pass = 0; pass < 2; ++pass)
    {
        YStoreContext load = Loading(*tree);
        m.StoreTargetList(load);
        EXPECT_EQ(m.GetTargetCount(), 3);
    }
    // With no rows and no Enabled attribute, the load must also undo the earlier state: the count
    // drops from 3 to 0 and the switch, on until now, falls back to off.
    auto empty = ParseTree("<LFO0/>");
    YStoreContext load = Loading(*empty);
    m.StoreTargetList(load);
    EXPECT_EQ(m.GetTargetCount(), 0);
    EXPECT_FALSE(m.IsEnabled());
    EXPECT_FALSE(m.HasEnabledTarget());
}

TEST(YLFOTargets, ResetTriggerFollowsTheMIDIResetSwitch)
{
    ModulatorPlugin plugin(0);
    YLFO m(&plugin, 0);
    // The two phases differ so that a reset is visible: the accumulator stays at 0.6 while the
    // switch is off and jumps to the start phase 0.25 once it is on.
    m.PhaseAccumulator = 0.6;
    m.Phase = 0.25;
    m.Trigger();
    EXPECT_DOUBLE_EQ(m.PhaseAccumulator, 0.6);
    m.YMIDIRetrigger::Enabled = true;
    m.Trigger();
    EXPECT_DOUBLE_EQ(m.PhaseAccumulator, 0.25);
}

namespace
{
// A plug-in whose name resolution fails on "Broken" and notes a replacement otherwise.
struct ResolvingPlugin : ModulatorPlugin
{
    int32_t FindParameterIndex(const YString& name, YString*) const override
    {
        if (name == "Broken")
            throw std::runtime_error("resolution failed");
        // The overridden method is const but has to write to the log. The cast is valid because
        // the test's plug-in object is not itself const.
        const_cast<ResolvingPlugin*>(this)->GetParameterReplacementLog().Append(YTextView("replaced\n"));
        return 0;
    }
    void LogParameterReplacement(bool force, const YString& line) override
    {
        // Copied before the base call, since the log is expected to be empty once the load is
        // over.
        Reported = GetParameterReplacementLog().ToUtf8();
        ModulatorPlugin::LogParameterReplacement(force, line);
    }
    std::string Reported;
};

// Kept at namespace scope because the logger hook takes a plain function, which cannot capture a
// test's local vector. It outlives a test, so it is cleared before use.
std::vector<std::string> g_logged;
void Record(const YString& text)
{
    g_logged.push_back(text.ToUtf8());
}
}

TEST(YLFOTargets, PresetsHoldTheRowsAlone)
{
    ModulatorPlugin plugin(1);
    YLFO m(&plugin, 0);
    auto tree = ParseTree(ThreeRows);
    YStoreContext load = Loading(*tree);
    m.StoreTargetList(load);
    YDataNode asked(YString::Literal("Preset"));
    EXPECT_FALSE(m.SaveAsPreset(asked, 0, nullptr, false, YString())); // the naming dialog is cancelled
    EXPECT_EQ(asked.GetSubItemCount(), 0);
    YDataNode silent(YString::Literal("Preset"));
    // The fourth argument skips the dialog, so the rows are written at once; the modulator's own
    // switch stays out of the preset.
    EXPECT_TRUE(m.SaveAsPreset(silent, 0, nullptr, true, YString()));
    EXPECT_EQ(silent.GetSubItemCount(), 3);
    EXPECT_EQ(Attribute(silent, "Enabled"), "<absent>");
}

TEST(YLFOTargets, FailingPresetLoadKeepsTheRowsReadAndReports)
{
    ResolvingPlugin plugin;
    YLFO m(&plugin, 0);
    SetSystemExceptionLogger(&Record);
    g_logged.clear();
    auto preset = ParseTree("<Preset><Parameter ParameterName=\"Gain\"/><Parameter ParameterName=\"Broken\"/>"
                            "<Parameter ParameterName=\"Mix\"/></Preset>");
    // Gain resolves and is kept, Broken throws, and Mix is not reached, which leaves one target
    // and one replacement line. The exception is logged inside LoadPreset, which still returns
    // true.
    EXPECT_TRUE(m.LoadPreset(*preset, nullptr));
    SetSystemExceptionLogger(nullptr);
    EXPECT_EQ(m.GetTargetCount(), 1);
    EXPECT_EQ(plugin.Reported, "replaced\n");
    EXPECT_TRUE(plugin.GetParameterReplacementLog().IsEmpty());
    EXPECT_EQ(g_logged, (std::vector<std::string>{"SYSTEM EXCEPTION! LoadPreset"}));
}

namespace
{
// The row of the plug-in's host table that holds the parameter; -1 when none does.
int32_t HostRow(YAudioPlugin& plugin, const YParameterBase& parameter)
{
    // Compares addresses, so it finds this very object and not another parameter with the same
    // name.
    for (int32_t i = 0; i < plugin.GetHostRowCount(); ++i)
        if (plugin.GetHostParameter(i) == &parameter)
            return i;
    return -1;
}

// A modulator with a target, its range parameters and its generator's extended
// parameters exposed and listed in the host table, and a multiparameter beside it.
struct ExposedRig
{
    // Both switches are set before the host table is rebuilt, so that the rebuild lists the range
    // and shape parameters. The multiparameter already exists by then, as members are initialised
    // before this body runs.
    ExposedRig()
    {
        auto tree = ParseTree(ThreeRows);
        YStoreContext load = Loading(*tree);
        LFO.StoreTargetList(load);
        LFO.ParameterRangesEnabled = true;
        LFO.Generator.Assignable = true;
        Rig.Plugin.UnregisterParameters();
        Rig.Plugin.ReindexParameters();
    }
    // Row index 2 is the unnamed target, which has range parameters too; column 1 is its MaxValue.
    // GetRangeRows must not be null here.
    YParameterBase& MaxValueOfTheThirdRow() const { return (*LFO.GetRangeRows())[2][1]; }
    YParameterBase& ShapePhase() const { return LFO.ShapeGroup.GetParameterSet()->Phase; }

    // Must stay the first member: the two references below are bound through it, in declaration
    // order.
    ModulatorRig Rig;
    YLFO& LFO = *Rig.LFO;
    YMultiParameter& Multi = Rig.Plugin.CreateMultiParameter();
};
}

// The plug-in releases what it exposed as it saves: the modulator keeps its range
// parameters and its generator's extended parameters only while a controller drives one.
TEST(YLFOTargets, ReleasingKeepsExposedParametersOnlyWhileAControllerDrivesThem)
{
    ExposedRig rig;
    YParameterTargetList& list = rig.LFO;
    ASSERT_NE(rig.LFO.GetRangeRows(), nullptr);
    ASSERT_NE(rig.LFO.ShapeGroup.GetParameterSet(), nullptr);
    ASSERT_TRUE(rig.LFO.ShapeGroup.GetParameterSet()->Phase.IsLinked());
    // These rows stay valid through the loop, because releasing changes the switches but does not
    // renumber the table.
    const int32_t maxValueRow = HostRow(rig.Rig.Plugin, rig.MaxValueOfTheThirdRow());
    const int32_t phaseRow = HostRow(rig.Rig.Plugin, rig.ShapePhase());
    ASSERT_GE(maxValueRow, 0);
    ASSERT_GE(phaseRow, 0);

    struct Case
    {
        const char* what;
        int32_t targetRow; // the multiparameter's target, -1 none
        bool rangesKept, assignableKept;
    };
    // A parameter of the same modulator that is neither a range nor a shape parameter: driving it
    // must keep neither group exposed.
    const int32_t enabledRow = HostRow(rig.Rig.Plugin, rig.LFO.EnabledSwitch);
    ASSERT_GE(enabledRow, 0);
    for (const Case& c : {Case{"nothing driven", -1, false, false}, Case{"another parameter", enabledRow, false, false},
                          Case{"the third row's MaxValue", maxValueRow, true, false},
                          Case{"the shape's Phase", phaseRow, false, true}})
    {
        // Targets would otherwise add up from case to case, and a group driven earlier would still
        // count as driven.
        rig.Multi.ClearTargets();
        if (c.targetRow >= 0)
            rig.Multi.AddTarget().SetParameterIndex(c.targetRow);
        // The previous case may have turned either switch off, so both are turned on again before
        // the release decides about each on its own.
        rig.LFO.ParameterRangesEnabled = true;
        rig.LFO.Generator.Assignable = true;
        list.ReleaseExposedParameters();
        EXPECT_EQ(rig.LFO.ParameterRangesEnabled, c.rangesKept) << c.what;
        EXPECT_EQ(rig.LFO.Generator.Assignable, c.assignableKept) << c.what;
        EXPECT_NE(rig.LFO.GetRangeRows(), nullptr) << c.what << ": the parameters stay until the rebuild";
    }

    // With the switch off there is nothing to release, even while a controller drives a
    // range parameter.
    rig.Multi.ClearTargets();
    rig.Multi.AddTarget().SetParameterIndex(maxValueRow);
    rig.LFO.ParameterRangesEnabled = false;
    list.ReleaseExposedParameters();
    EXPECT_FALSE(rig.LFO.ParameterRangesEnabled);

    // Released and unused, the next rebuild removes them.
    rig.Multi.ClearTargets();
    rig.LFO.ParameterRangesEnabled = true;
    list.ReleaseExposedParameters();
    // True reports that the rebuild changed something. The shape's switch was left on by the last
    // case of the loop, but Phase is no longer driven, so its parameter set goes as well.
    EXPECT_TRUE(rig.LFO.UpdateRangeParameters());
    EXPECT_EQ(rig.LFO.GetRangeRows(), nullptr);
    EXPECT_EQ(rig.LFO.ShapeGroup.GetParameterSet(), nullptr);
}

TEST(YLFOTargets, TheSavedSettingsExposeOnlyWhatAControllerDrives)
{
    // Saving changes the modulator's switch, so each pass needs a rig of its own.
    for (const bool driven : {false, true})
    {
        ExposedRig rig;
        if (driven)
            rig.Multi.AddTarget().SetParameterIndex(HostRow(rig.Rig.Plugin, rig.MaxValueOfTheThirdRow()));
        YDataNode saved(YString::Literal("Settings"));
        YStoreContext save = Saving(saved);
        // The release takes effect before the modulator writes its attributes: undriven, the
        // switch was on when the save began, yet 0 is stored.
        rig.Rig.Plugin.StoreLock(save);
        YDataNode* lfos = saved.FindSubItem(YString::Literal("LFOs"));
        ASSERT_NE(lfos, nullptr) << driven;
        YDataNode* element = lfos->FindSubItem(YString::Literal("LFO0"));
        ASSERT_NE(element, nullptr) << driven;
        // The switch saves only when off (its stored default is on).
        EXPECT_EQ(Attribute(*element, "ParameterRangesEnabled"), driven ? "<absent>" : "0");
        // The live switch follows the saved one, so saving is not a read-only step for the
        // modulator.
        EXPECT_EQ(rig.LFO.ParameterRangesEnabled, driven);
    }
}
