/*
 * Registers modulators and modulated parameters with a test plug-in and checks the names, version
 * marks and order of the host rows that result. The modulator tests build a modulator, call
 * RegisterParameters on it and read the plug-in's table back through HostRows. Set-up that shapes
 * the table, such as an identifier base, generator features or an assignable generator, comes
 * before registration. Row positions are read from the plug-in directly, since the map that
 * HostRows returns is sorted by name.
 */
#include "ModulatorTestSupport.h"

#include "params/YModulationParameters.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Host name to version mark of every row the plug-in's table holds.
std::map<std::string, int32_t> HostRows(ModulatorPlugin& plugin)
{
    // Keyed by name, so two rows sharing a name would collapse into one entry with the later mark.
    // The size checks below therefore count distinct names.
    std::map<std::string, int32_t> rows;
    for (int32_t i = 0; i < plugin.GetHostRowCount(); ++i)
    {
        YHostParameter* row = plugin.GetHostRow(i);
        rows[row->GetName()] = row->GetParameter()->GetHostIdentifier();
    }
    return rows;
}
}

TEST(YLFORegistration, NamesFollowTheModulatorsPathWithTheirVersionMarks)
{
    ModulatorRig rig(1);
    rig.LFO->RegisterParameters();
    const auto rows = HostRows(rig.Plugin);
    const std::pair<const char*, int32_t> expected[] = {
        {"Modulators - Mod 1 - Enabled", 0},
        {"Modulators - Mod 1 - Frequency", 0},
        {"Modulators - Mod 1 - Synchronization", 110000},
        {"Modulators - Mod 1 - Length", 75},
        {"Modulators - Mod 1 - Phase", 75},
        {"Modulators - Mod 1 - Count", 100200},
        {"Modulators - Mod 1 - MIDI reset parameter", 120000},
        {"Modulators - Mod 1 - Side-chain", 120000},
        {"Modulators - Mod 1 - Follower - Attack", 5},
        {"Modulators - Mod 1 - Follower - Delay", 100300},
        {"Modulators - Mod 1 - Pitch modulation", 90000},
        {"Modulators - Mod 1 - Envelope - Trigger", 140000},
        {"Modulators - Mod 1 - Envelope - Detector Hold", 90000},
        {"Modulators - Mod 1 - Randomizer - Smoothness", 10},
        {"Modulators - Mod 1 - Pitch - Min recognized frequency", 54},
        {"Modulators - Mod 1 - Pitch - Pitch detection mode", 160500},
        {"Modulators - Mod 1 - Pitch - FFT size", 150000},
    };
    for (const auto& [name, mark] : expected)
    {
        SCOPED_TRACE(name);
        const auto found = rows.find(name);
        // Ends the test before found is dereferenced, since reading through the end iterator is
        // undefined.
        ASSERT_NE(found, rows.end());
        EXPECT_EQ(found->second, mark);
    }
}

TEST(YLFORegistration, ModulatorsBeyondTheRegularCountRaiseLowMarks)
{
    // The third argument is a zero-based index: 4 gives the names starting "Modulators - Mod 5".
    ModulatorRig rig(1, 0, 4);
    // The base acts as a lower limit on the marks and is set before registration. Enabled goes
    // from 0 and Attack from 5 up to 90000, while Delay keeps its 100300 because that is already
    // higher.
    rig.LFO->SetIdentifierBase(90000);
    rig.LFO->RegisterParameters();
    const auto rows = HostRows(rig.Plugin);
    EXPECT_EQ(rows.at("Modulators - Mod 5 - Enabled"), 90000);
    EXPECT_EQ(rows.at("Modulators - Mod 5 - Follower - Attack"), 90000);
    EXPECT_EQ(rows.at("Modulators - Mod 5 - Follower - Delay"), 100300);
    EXPECT_EQ(rows.at("Modulators - Mod 5 - MIDI reset parameter"), 120000);
    EXPECT_EQ(rows.at("Modulators - Mod 5 - Pitch - Pitch detection mode"), 160500);
}

TEST(YLFORegistration, WithoutInputNoFollowerOrPitchEntries)
{
    ModulatorRig rig(0);
    rig.LFO->RegisterParameters();
    const auto rows = HostRows(rig.Plugin);
    for (const auto& [name, mark] : rows)
    {
        EXPECT_EQ(name.find("Follower"), std::string::npos) << name;
        // This pattern also rules out the "Pitch modulation" row, which sits directly under the
        // modulator, besides the rows of the "Pitch" group.
        EXPECT_EQ(name.find("Mod 1 - Pitch"), std::string::npos) << name;
    }
    // Enabled, Frequency, the sync group's five, MIDI reset, the shape group's four, the
    // envelope's four and its generator's fourteen, the randomizer's five.
    EXPECT_EQ(rows.size(), 35u);
}

TEST(YLFORegistration, ShapeGroupFollowsTheMIDIResetParameter)
{
    ModulatorRig rig(0, 0, 1);
    // An assignable generator gets its extended parameters at the next rebuild.
    EXPECT_EQ(rig.LFO->ShapeGroup.GetParameterSet(), nullptr);
    rig.LFO->Generator.Assignable = true;
    // Runs before RegisterParameters because this rebuild creates the parameter set that the
    // extended shape rows below come from.
    EXPECT_TRUE(rig.LFO->UpdateRangeParameters());
    ASSERT_NE(rig.LFO->ShapeGroup.GetParameterSet(), nullptr);
    rig.LFO->RegisterParameters();
    const auto rows = HostRows(rig.Plugin);
    // Rows 0 to 7 are Enabled, Frequency, the five of the sync group and MIDI reset, 1 + 1 + 5 + 1
    // = 8, so the four shape rows take 8 to 11.
    EXPECT_STREQ(rig.Plugin.GetHostRow(8)->GetName(), "Modulators - Mod 2 - Shape - Shape");
    EXPECT_STREQ(rig.Plugin.GetHostRow(11)->GetName(), "Modulators - Mod 2 - Shape - Smoothness");
    const std::pair<const char*, int32_t> expected[] = {
        {"Modulators - Mod 2 - Shape - Shape", 5},
        {"Modulators - Mod 2 - Shape - Step sequencer - Value 32", 78},
        {"Modulators - Mod 2 - Shape - Transformations - Invert", 150000},
        {"Modulators - Mod 2 - Shape - Shape post-processing - Offset", 110500},
        {"Modulators - Mod 2 - Shape - Custom shape - Point 1 X", 90000},
    };
    for (const auto& [name, mark] : expected)
    {
        SCOPED_TRACE(name);
        const auto found = rows.find(name);
        ASSERT_NE(found, rows.end());
        EXPECT_EQ(found->second, mark);
    }
    // A modulator has no generator, post-processor or harmonic parameters.
    EXPECT_EQ(rows.count("Modulators - Mod 2 - Shape - Generator - Slope"), 0u);
    EXPECT_EQ(rows.count("Modulators - Mod 2 - Shape - Harmonics - Level 1"), 0u);
}

TEST(YLFORegistration, ShapeParametersFollowTheProductsFeatures)
{
    // Declared before the modulator that is given its address, so it is destroyed after it.
    ModulatorPlugin plugin(0);
    plugin.GeneratorFeatures.StepSequencer = false;
    plugin.GeneratorFeatures.ShapeParametersOffered = false;
    plugin.GeneratorFeatures.CustomShape = false;
    plugin.GeneratorFeatures.Transformations = false;
    YLFO modulator(&plugin, 0);
    modulator.Generator.Assignable = true;
    modulator.UpdateRangeParameters();
    modulator.RegisterParameters();
    const auto rows = HostRows(plugin);
    EXPECT_EQ(rows.count("Modulators - Mod 1 - Shape - Step sequencer - Value 1"), 0u);
    // With Transformations off the Skew row is still registered; the switch shows in the missing
    // Public flag checked below. The step sequencer's rows are left out altogether.
    EXPECT_EQ(rows.count("Modulators - Mod 1 - Shape - Transformations - Skew"), 1u);
    // Custom sample, the five transformations, the fourteen shape harmonics, Scale, Offset.
    EXPECT_EQ(rows.size(), 35u + 22u);
    EXPECT_FALSE(modulator.ShapeGroup.GetParameterSet()->Skew.HasFlag(Public));
    EXPECT_TRUE(modulator.ShapeGroup.Shape.HasFlag(Public));
}

TEST(YLFORegistration, ModulatedParametersBringTheirSettingsParameters)
{
    ModulatorPlugin plugin(1);
    YDoubleParameter<> cutoff(0.5, 0, 1);
    SetupNumericParameter(cutoff, nullptr, "Cutoff", "", "");
    AddParameterWithModulation(cutoff, plugin, YString::Literal("Filter"));
    EXPECT_EQ(plugin.GetHostRowCount(), 1);
    cutoff.CreateModulation(nullptr);
    AddParameterWithModulation(cutoff, plugin, YString::Literal("Filter"));
    // The second call appends instead of replacing: row 0 is from the first call, row 1 is cutoff
    // again and rows 2 to 19 are its 18 modulation settings, 20 in total.
    ASSERT_EQ(plugin.GetHostRowCount(), 1 + 1 + 18);
    EXPECT_STREQ(plugin.GetHostRow(2)->GetName(), "Filter - Cutoff mod  - Depth");
    EXPECT_STREQ(plugin.GetHostRow(3)->GetName(), "Filter - Cutoff mod  - Analog drift");
    EXPECT_STREQ(plugin.GetHostRow(19)->GetName(), "Filter - Cutoff mod  - D4");
}
