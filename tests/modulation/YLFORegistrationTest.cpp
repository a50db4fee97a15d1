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
        ASSERT_NE(found, rows.end());
        EXPECT_EQ(found->second, mark);
    }
}

TEST(YLFORegistration, ModulatorsBeyondTheRegularCountRaiseLowMarks)
{
    ModulatorRig rig(1, 0, 4);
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
        EXPECT_EQ(name.find("Mod 1 - Pitch"), std::string::npos) << name;
    }
    // Enabled, Frequency, MIDI reset, the envelope's four and its generator's fourteen, the
    // randomizer's five.
    EXPECT_EQ(rows.size(), 26u);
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
    ASSERT_EQ(plugin.GetHostRowCount(), 1 + 1 + 18);
    EXPECT_STREQ(plugin.GetHostRow(2)->GetName(), "Filter - Cutoff mod  - Depth");
    EXPECT_STREQ(plugin.GetHostRow(3)->GetName(), "Filter - Cutoff mod  - Analog drift");
    EXPECT_STREQ(plugin.GetHostRow(19)->GetName(), "Filter - Cutoff mod  - D4");
}
