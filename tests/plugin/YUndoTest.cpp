#include "PluginTestDoubles.h"

#include "core/YException.h"
#include "gui/YControl.h"
#include "params/YNumericParameter.h"
#include "params/YParameterSetup.h"

#include <gtest/gtest.h>

namespace
{
// A root plug-in that records undo steps, with two rows "A" and "B" (0.25 each).
struct UndoRig
{
    UndoRig()
    {
        clock.Advance(10000);
        plugin.GetUndoSuspend().store(0);
        SetupNumericParameter(a, &plugin, "A", "", "");
        SetupNumericParameter(b, &plugin, "B", "", "");
        plugin.AddParameter(a, YString());
        plugin.AddParameter(b, YString());
        plugin.ReindexParameters();
    }

    // An edit of row index to value, as the row reports it.
    void Edit(int32_t index, double value)
    {
        YParameterBase& p = index == 0 ? static_cast<YParameterBase&>(a) : b;
        const double previous = p.GetNormalized();
        p.SetNormalized(value);
        plugin.UndoStore(index, previous);
    }
    int32_t Steps() { return plugin.GetUndoHistory().GetCount(); }

    ManualClock clock;
    YDoubleParameter<> a{0.25, 0.0, 1.0};
    YDoubleParameter<> b{0.25, 0.0, 1.0};
    TestPlugin plugin;
};
} // namespace

TEST(YUndo, EditsCloseInTimeMergeIntoOneStep)
{
    const struct
    {
        const char* Name;
        std::vector<std::pair<int32_t, uint32_t>> Edits; // row, milliseconds before it
        int32_t Steps;
    } cases[] = {{"one knob turned for 5 s", {}, 1},
                 {"then a pause of 2 s", {{0, 2000}}, 2},
                 {"two knobs within 200 ms", {{1, 199}}, 1},
                 {"two knobs 500 ms apart", {{1, 500}}, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        UndoRig r;
        for (int32_t i = 0; i < 100; ++i) // every 50 ms for 5 s
        {
            r.clock.Advance(50);
            r.Edit(0, 0.3 + i * 0.005);
        }
        for (const auto& [row, pause] : c.Edits)
        {
            r.clock.Advance(pause);
            r.Edit(row, 0.9);
        }
        EXPECT_EQ(r.Steps(), c.Steps);
    }
}

TEST(YUndo, UndoAndRedoMoveThroughTheHistory)
{
    UndoRig r;
    r.Edit(0, 0.5);
    r.clock.Advance(3000);
    r.Edit(0, 0.75);
    EXPECT_EQ(r.Steps(), 2);
    r.plugin.Undo(); // records the current state first
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.5);
    EXPECT_DOUBLE_EQ(r.a.GetNormalizedProcessing(), 0.5);
    EXPECT_EQ(r.Steps(), 3);
    r.plugin.Undo();
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.25);
    r.plugin.Redo();
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.5);
    r.plugin.Redo();
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.75);
    EXPECT_FALSE(r.plugin.GetUndoHistory().CanRedo());
    r.plugin.Undo(); // after a redo the current state is recorded already
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.5);
    EXPECT_EQ(r.Steps(), 3);

    // A change after an undo drops the steps that could have been redone.
    r.clock.Advance(3000);
    r.Edit(1, 0.1);
    EXPECT_FALSE(r.plugin.GetUndoHistory().CanRedo());
    r.plugin.Undo();
    EXPECT_DOUBLE_EQ(r.b.GetNormalized(), 0.25);
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.5);
}

// A load (a settings step before it), an edit after it, undo, undo: redo brings back every
// value the load set, not only the row the edit touched, and the edit after it.
TEST(YUndo, RedoAfterUndoingALoadRestoresEveryValueItSet)
{
    UndoRig r;
    r.plugin.UndoStoreSettings(false); // the state before the load
    r.a.SetNormalized(0.6);
    r.b.SetNormalized(0.7);
    r.clock.Advance(3000);
    r.Edit(0, 0.9);
    const struct
    {
        const char* name;
        void (TestPlugin::*step)();
        double a, b;
    } steps[] = {{"undo of the edit", &TestPlugin::Undo, 0.6, 0.7}, {"undo of the load", &TestPlugin::Undo, 0.25, 0.25},
                 {"redo of the load", &TestPlugin::Redo, 0.6, 0.7},  {"redo of the edit", &TestPlugin::Redo, 0.9, 0.7},
                 {"undo of the edit again", &TestPlugin::Undo, 0.6, 0.7},
                 {"undo of the load again", &TestPlugin::Undo, 0.25, 0.25},
                 {"redo of the load again", &TestPlugin::Redo, 0.6, 0.7}};
    for (const auto& step : steps)
    {
        (r.plugin.*step.step)();
        EXPECT_DOUBLE_EQ(r.a.GetNormalized(), step.a) << step.name;
        EXPECT_DOUBLE_EQ(r.b.GetNormalized(), step.b) << step.name;
    }
}

TEST(YUndo, NothingIsRecordedWhileSuspended)
{
    UndoRig r;
    r.plugin.GetUndoSuspend().store(1);
    r.Edit(0, 0.5);
    r.plugin.UndoStoreSettings(false);
    EXPECT_EQ(r.Steps(), 0);
    r.plugin.GetUndoSuspend().store(0);
    YUndoHistory::GetGlobalSuspend().store(1);
    r.Edit(0, 0.6);
    EXPECT_EQ(r.Steps(), 0);
    YUndoHistory::GetGlobalSuspend().store(0);
}

TEST(YUndo, EqualSettingsStepsMergeWhenAsked)
{
    UndoRig r;
    r.a.SetNormalized(0.4);
    r.plugin.UndoStoreSettings(false); // the state before an operation such as a preset load
    EXPECT_DOUBLE_EQ(r.plugin.GetHostRow(0)->GetLastSentValue(), 0.4);
    r.plugin.UndoStoreSettings(false);
    EXPECT_EQ(r.Steps(), 1);
    r.plugin.UndoStoreSettings(true);
    EXPECT_EQ(r.Steps(), 2);
    r.a.SetNormalized(0.8);
    r.plugin.Undo();
    EXPECT_EQ(r.Steps(), 3);
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.4);
    r.plugin.Redo();
    EXPECT_DOUBLE_EQ(r.a.GetNormalized(), 0.8);
}

TEST(YUndo, TheHistoryKeeps32StepsAndRefusesMovesItCannotMake)
{
    YUndoHistory history;
    EXPECT_THROW(history.StepBack(), YException);
    EXPECT_THROW(history.StepForward(), YException);
    for (int32_t i = 0; i < 33; ++i)
    {
        auto step = std::make_unique<YUndoStep>(YUndoStep::Parameters);
        step->Values.push_back({i, 0.0});
        history.Push(std::move(step), false);
    }
    EXPECT_EQ(history.GetCount(), 32);
    EXPECT_EQ(history.GetPosition(), 32);
    int32_t back = 0;
    for (; history.CanUndo(); ++back)
        history.StepBack();
    EXPECT_EQ(back, 31);
    // Steps 1 to 32 are left: the second of them is step 2.
    EXPECT_EQ(history.StepForward().Values[0].Index, 2);
}

TEST(YUndo, TheButtonsFollowTheHistory)
{
    UndoRig r;
    YControl undo, redo;
    r.plugin.SetUndoControls(&undo, &redo);
    EXPECT_FALSE(undo.IsEnabled());
    EXPECT_FALSE(redo.IsEnabled());
    r.Edit(0, 0.5);
    EXPECT_TRUE(undo.IsEnabled());
    r.plugin.Undo();
    EXPECT_TRUE(redo.IsEnabled());
    r.plugin.Redo();
    EXPECT_FALSE(redo.IsEnabled());
    r.plugin.SetUndoControls(nullptr, nullptr);
}
