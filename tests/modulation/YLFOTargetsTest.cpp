#include "ModulatorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct CountingModulator : YLFO
{
    using YLFO::YLFO;
    void OnEnabledChanged() override { ++Calls; }
    int32_t Calls = 0;
};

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
    for (rows.Begin(&saved, YString::Literal("Parameter")); rows.Next();)
        backups.push_back(Attribute(*rows.GetCurrent(), "ValueBackup"));
    EXPECT_EQ(backups, (std::vector<std::string>{"0.25", "<absent>", "0.5"}));
}

TEST(YLFOTargets, LoadingReplacesTheList)
{
    ModulatorPlugin plugin(1);
    YLFO m(&plugin, 0);
    auto tree = ParseTree(ThreeRows);
    for (int32_t pass = 0; pass < 2; ++pass)
    {
        YStoreContext load = Loading(*tree);
        m.StoreTargetList(load);
        EXPECT_EQ(m.GetTargetCount(), 3);
    }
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
    m.PhaseAccumulator = 0.6;
    m.Phase = 0.25;
    m.Trigger();
    EXPECT_DOUBLE_EQ(m.PhaseAccumulator, 0.6);
    m.YMIDIRetrigger::Enabled = true;
    m.Trigger();
    EXPECT_DOUBLE_EQ(m.PhaseAccumulator, 0.25);
}
