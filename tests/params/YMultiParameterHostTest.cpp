/*
 * Tests how multiparameters appear to the host: the range parameters that stand in for their
 * targets, and the group, identifier and visibility each parameter is registered with. A stub
 * plugin records every registration in a table instead of passing it on, and tests search that
 * table. Range parameters hold a forwarding role: setting one changes the matching parameter of a
 * target and posts an event when something changed. Their rows must be made with
 * UpdateRangeParameters before they are used, except where the global setting creates them.
 */
#include "core/YEventDispatcher.h"
#include "data/YStoreContext.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// One recorded registration. Identifier and public flag are copied at that moment, so the table
// shows what the host would have been given even if the parameter changes later.
struct Entry
{
    YParameterBase* Parameter;
    std::string Group;
    int32_t Identifier;
    bool Public;
};

struct Plugin : YMultiParameterOwner
{
    std::vector<std::unique_ptr<YPercentParameter<>>> Parameters;
    std::vector<Entry> Table;

    explicit Plugin(int32_t count = 1)
    {
        for (int32_t i = 0; i < 3; ++i)
            Parameters.push_back(std::make_unique<YPercentParameter<>>(0.0, 0.0, 1.0));
        for (int32_t i = 0; i < count; ++i)
            CreateMultiParameter();
    }
    YParameterBase* GetHostParameter(int32_t index) const override
    {
        return index >= 0 && index < static_cast<int32_t>(Parameters.size()) ? Parameters[index].get() : nullptr;
    }
    YHostParameter* AddParameter(YParameterBase& parameter, const YString& group) override
    {
        Table.push_back({&parameter, group.ToUtf8(), parameter.GetHostIdentifier(), parameter.HasFlag(Public)});
        // No host parameter is created, so registration has to manage with a null result.
        return nullptr;
    }
    // Finds an entry by the parameter's address, not by its name; null means it was never
    // registered.
    const Entry* Find(const YParameterBase& parameter) const
    {
        for (const Entry& e : Table)
            if (e.Parameter == &parameter)
                return &e;
        return nullptr;
    }
};

struct Recorder : YEventSubscriber
{
    int32_t Posted = 0;
    void OnAsync(YParameterEventArgs&) { ++Posted; }
};

// The range parameter that re-enters itself from its target's change event.
struct Echo : YEventSubscriber
{
    YParameterBase* Range = nullptr;
    int32_t Calls = 0;
    void OnChanged(YParameterEventArgs&)
    {
        ++Calls;
        // Calls back into the range parameter while its own change is still being forwarded.
        // Without a guard the two would keep calling each other.
        Range->NotifyChanged(0.9);
    }
};
}

TEST(YTargetRangeParameters, MadeAndRemovedWithTheSetting)
{
    Plugin plugin;
    YMultiParameter& m = plugin.CreateMultiParameter();
    EXPECT_EQ(m.GetRangeRows(), nullptr);
    EXPECT_FALSE(m.UpdateRangeParameters());
    m.ParameterRangesEnabled = true;
    // The result says whether rows were made or removed, so a repeated call with the same setting
    // returns false.
    EXPECT_TRUE(m.UpdateRangeParameters());
    EXPECT_FALSE(m.UpdateRangeParameters());
    auto& rows = *m.GetRangeRows();
    EXPECT_EQ(rows[0][0].GetDisplayName(false), YString("Parameter 1 Value"));
    EXPECT_EQ(rows[1][1].GetDisplayName(false), YString("Parameter 2 MaxValue"));
    EXPECT_EQ(rows[7][2].GetDisplayName(false), YString("Parameter 8 Range"));
    for (int32_t n = 0; n < 8; ++n)
    {
        // Only the first four rows are public and start with identifier 0; the other four are
        // hidden and get a fixed one.
        EXPECT_EQ(rows[n][0].GetHostIdentifier(), n > 3 ? 120000 : 0);
        EXPECT_EQ(rows[n][0].HasFlag(Public), n <= 3);
    }
    m.ParameterRangesEnabled = false;
    EXPECT_TRUE(m.UpdateRangeParameters());
    EXPECT_EQ(m.GetRangeRows(), nullptr);

    YParameterTargetList::SetRangeParametersForAll(true);
    YMultiParameter& made = plugin.CreateMultiParameter();
    EXPECT_NE(made.GetRangeRows(), nullptr); // the list base makes them at once
    // The setting is shared by all lists, so leaving it on would give range rows to
    // multiparameters in later tests.
    YParameterTargetList::SetRangeParametersForAll(false);
}

TEST(YTargetRangeParameters, ForwardToTheTargetsRange)
{
    Plugin plugin;
    YMultiParameter& m = *plugin.GetMultiParameter(0);
    m.ParameterRangesEnabled = true;
    m.UpdateRangeParameters();
    auto& rows = *m.GetRangeRows();
    // The first index is the target and the second picks its value, maximum or range, so this is
    // the maximum of the second target.
    YTargetRangeParameter& max2 = rows[1][1];
    // No second target: zero and empty texts, and setting changes nothing.
    EXPECT_DOUBLE_EQ(max2.GetNormalized(), 0.0);
    EXPECT_TRUE(max2.GetValueText().IsEmpty());
    EXPECT_FALSE(max2.SetNormalized(0.3));

    YMultiParameterTarget& first = m.AddTarget();
    first.SetParameterName("any");
    YMultiParameterTarget& second = m.AddTarget();
    Recorder recorder;
    max2.ValueChangedAsync.Subscribe(&recorder, &Recorder::OnAsync);
    // Runs whatever is already queued, so the recorder counts only the events posted from here on.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_TRUE(max2.SetNormalized(0.3));
    EXPECT_DOUBLE_EQ(second.GetMaxValueParameter().GetValue().GetValue(), 0.3);
    EXPECT_DOUBLE_EQ(max2.GetNormalized(), 0.3);
    GlobalEventDispatcher().ExecutePendingEvents();
    // The event is posted rather than called directly and reaches the recorder only when the queue
    // is run.
    EXPECT_EQ(recorder.Posted, 1);
    EXPECT_FALSE(max2.SetNormalized(0.3)); // no change: nothing posted
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(recorder.Posted, 1);
    EXPECT_FALSE(max2.GetValueText().IsEmpty());
    EXPECT_DOUBLE_EQ(rows[0][2].GetNormalized(), 1.0); // the first target's Range
}

TEST(YTargetRangeParameters, ReenteringCallReturnsAtOnce)
{
    Plugin plugin;
    YMultiParameter& m = *plugin.GetMultiParameter(0);
    m.ParameterRangesEnabled = true;
    m.UpdateRangeParameters();
    YMultiParameterTarget& target = m.AddTarget();
    YTargetRangeParameter& value = (*m.GetRangeRows())[0][0];
    Echo echo;
    echo.Range = &value;
    target.GetValueParameter().ValueChanged.Subscribe(&echo, &Echo::OnChanged);
    value.NotifyChanged(0.4);
    // The 0.4 reaches the target, whose change event calls back with 0.9. That inner call returns
    // without forwarding, so the echo runs once and the target keeps 0.4.
    EXPECT_EQ(echo.Calls, 1);
    EXPECT_NEAR(target.GetValueParameter().GetProcessing(), 0.4, 1e-12);
}

TEST(YMultiParameterRegistration, DefaultIdentifiers)
{
    Plugin plugin(2);
    YMultiParameter& m = *plugin.GetMultiParameter(1);
    m.RegisterParameters();
    ASSERT_EQ(plugin.Table.size(), 3u);
    const Entry* value = plugin.Find(m.GetValue());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Group, "");
    EXPECT_EQ(value->Identifier, 0);
    const Entry* enabled = plugin.Find(m.GetEnabled());
    // The group name counts from 1, so index 1 is "Param 2". The value itself is registered
    // without a group.
    EXPECT_EQ(enabled->Group, "MultiParameters - Param 2");
    EXPECT_EQ(enabled->Identifier, 100500);
    EXPECT_FALSE(enabled->Public);
    const Entry* visible = plugin.Find(m.GetVisible());
    EXPECT_EQ(visible->Identifier, 0);
    EXPECT_FALSE(visible->Public); // kept as the reset left it
}

TEST(YMultiParameterRegistration, AutomaticAndDetailedIdentifiers)
{
    Plugin root(1);
    root.GetIdentifierSettings().AutomaticCount = 1;
    root.GetIdentifierSettings().Details = true;
    YMultiParameter& m = *root.GetMultiParameter(0);
    m.ParameterRangesEnabled = true;
    m.UpdateRangeParameters();
    m.RegisterParameters();
    // A plugin with no parent gets -2 for its automatic value, while the child plugin below gets
    // -1.
    EXPECT_EQ(root.Find(m.GetValue())->Identifier, -2);
    auto& rows = *m.GetRangeRows();
    EXPECT_EQ(root.Find(rows[0][1])->Identifier, 3);
    EXPECT_EQ(root.Find(rows[5][2])->Identifier, 120000); // already above 71
    EXPECT_EQ(root.Find(rows[2][2])->Identifier, 71);
    EXPECT_EQ(root.Find(rows[1][0])->Identifier, 71);
    // This row was public when it was made; registration with detailed identifiers has hidden it.
    EXPECT_FALSE(root.Find(rows[1][0])->Public);
    EXPECT_EQ(root.Find(m.GetSwitchTime())->Identifier, 3);
    EXPECT_EQ(root.Find(m.GetSpeed())->Identifier, 80501);
    EXPECT_EQ(root.Find(m.GetStepCountParameter())->Identifier, 100400);
    // Value, enabled and visible make 3, the details add 3 more, and 8 rows of 3 range parameters
    // make 24.
    EXPECT_EQ(root.Table.size(), 3u + 3 + 24);

    Plugin child(1);
    child.SetParentPlugin(&root);
    child.GetIdentifierSettings().AutomaticCount = 1;
    child.GetMultiParameter(0)->RegisterParameters();
    EXPECT_EQ(child.Find(child.GetMultiParameter(0)->GetValue())->Identifier, -1);

    Plugin based(3);
    based.GetIdentifierSettings().Base = 500;
    // Numbering from the base starts at index 2, which receives 500 itself. Index 1 comes before
    // the start and gets 30 instead.
    based.GetIdentifierSettings().BaseStart = 2;
    based.GetIdentifierSettings().Raised = true;
    based.GetMultiParameter(1)->RegisterParameters();
    based.GetMultiParameter(2)->RegisterParameters();
    EXPECT_EQ(based.Find(based.GetMultiParameter(1)->GetValue())->Identifier, 30);
    EXPECT_EQ(based.Find(based.GetMultiParameter(2)->GetValue())->Identifier, 500);
}

TEST(YMultiParameterRegistration, TargetPassReplacesTargetsAndSyncs)
{
    Plugin plugin;
    YMultiParameter& m = *plugin.GetMultiParameter(0);
    // The node below is empty, so this target must be gone after loading, not kept beside the
    // loaded ones.
    m.AddTarget();
    m.GUIFineControl = true;
    m.SetSuspended(true);
    YDataNode node;
    YStoreContext load{0, &node};
    m.GetValue().GetProcessingRef().Set(0.5);
    m.StoreParameters(load);
    EXPECT_EQ(m.GetTargetCount(), 0);
    EXPECT_FALSE(m.IsSuspended());
    // Loading also brings the state derived from the value up to date: the suspension ends, the
    // switch position follows the processing value of 0.5, and fine control gives the value its
    // small steps, with the largest ten times the normal one.
    EXPECT_DOUBLE_EQ(m.GetSwitchPosition(), 1.0);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetInc(), 2.5e-5);
    EXPECT_DOUBLE_EQ(m.GetValue().GetValue().GetMaxInc(), 2.5e-4);
}
