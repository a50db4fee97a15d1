#include "PluginTestDoubles.h"

#include "params/YNumericParameter.h"
#include "params/YParameterSetup.h"
#include "support/AllocationCounter.h"
#include "support/YTestThreads.h"
#include "window/YMenuKeyOption.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
// An attached plug-in (48 kHz, awake, sleep off) with two rows: "Mix" (host-visible) and
// "Hidden" (not); the clock stands still unless a test moves it.
struct AutomationRig
{
    AutomationRig()
    {
        clock.Advance(10000);
        SetupNumericParameter(mix, nullptr, "Mix", "", "");
        SetupNumericParameter(hidden, nullptr, "Hidden", "", "");
        hidden.SetFlag(Public, false);
        TestPlugin& plugin = Plugin();
        plugin.SetOption(YAudioPlugin::OptionSleepOnSilence, false);
        plugin.AddParameter(mix, YString());
        plugin.AddParameter(hidden, YString());
        plugin.ReindexParameters();
    }

    TestPlugin& Plugin() { return *rig.Plugin; }
    void RunBlock(int32_t n = 32)
    {
        auto in = Channels(2, n, 0.5f);
        auto out = Channels(2, n);
        rig.Run(in, out);
    }
    std::vector<RecordingInterface::Call>& Calls() { return rig.Host.Calls; }

    ManualClock clock;
    YDoubleParameter<> mix{0.25, 0.0, 1.0};
    YDoubleParameter<> hidden{0.5, 0.0, 1.0};
    PluginRig rig;
};

class MenuPlugin : public TestPlugin
{
public:
    bool ShowParameterMenu(int32_t hostIndex, YControl*) override
    {
        MenuRows.push_back(hostIndex);
        return true;
    }
    std::vector<int32_t> MenuRows;
};
} // namespace

TEST(YAutomation, EditsAreReportedOnceAndRecordedForUndo)
{
    AutomationRig r;
    r.mix.SetNormalized(0.6);
    r.mix.SetChanged(true, false, false);
    ASSERT_EQ(r.Calls().size(), 2u);
    EXPECT_EQ(r.Calls()[0].Kind, 'B');
    EXPECT_EQ(r.Calls()[1].Kind, 'S');
    EXPECT_DOUBLE_EQ(r.Calls()[1].Value, 0.6);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.6); // applied at once: no block ran lately

    r.mix.SetNormalized(0.6 + 5e-9);
    r.mix.SetChanged(true, false, false);
    EXPECT_EQ(r.Calls().size(), 2u); // below 1e-8: nothing sent, nothing recorded

    r.hidden.SetNormalized(0.9);
    r.hidden.SetChanged(true, false, false);
    EXPECT_EQ(r.Calls().size(), 2u); // not a host parameter
    const YUndoHistory& history = r.Plugin().GetUndoHistory();
    ASSERT_EQ(history.GetCount(), 1);
    ASSERT_EQ(history.GetOpenStep()->Values.size(), 2u);
    EXPECT_DOUBLE_EQ(history.GetOpenStep()->Values[0].Value, 0.25);
    EXPECT_DOUBLE_EQ(history.GetOpenStep()->Values[1].Value, 0.5);
}

TEST(YAutomation, SendAllAutomationRefreshesChangedValuesOnly)
{
    AutomationRig r;
    r.mix.SetNormalized(0.75);
    r.Plugin().SendAllAutomation();
    // An edit the host hears as its controls' are: one whole gesture.
    ASSERT_EQ(r.Calls().size(), 3u);
    EXPECT_EQ(r.Calls()[0].Kind, 'B');
    EXPECT_EQ(r.Calls()[1].Kind, 'S');
    EXPECT_DOUBLE_EQ(r.Calls()[1].Value, 0.75);
    EXPECT_EQ(r.Calls()[2].Kind, 'E');
    r.Plugin().SendAllAutomation();
    EXPECT_EQ(r.Calls().size(), 3u);
    EXPECT_EQ(r.Plugin().GetUndoHistory().GetCount(), 0);

    // Gestures left open by edits end with it.
    r.mix.SetNormalized(0.5);
    r.mix.SetChanged(true, false, false);
    ASSERT_EQ(r.rig.Host.GetTouchCount(), 1);
    r.Plugin().SendAllAutomation();
    EXPECT_EQ(r.rig.Host.GetTouchCount(), 0);
    EXPECT_EQ(r.Calls().back().Kind, 'E');
}

// Undo and redo reach the host as edits of their own, each value in one whole gesture, as
// the editor's controls' edits do: a host takes a plug-in's value only inside one.
TEST(YAutomation, UndoAndRedoAreWholeGesturesForTheHost)
{
    AutomationRig r;
    r.mix.SetNormalized(0.6);
    r.mix.SetChanged(true, false, false);
    r.rig.Host.EndAllAutomation();
    const struct
    {
        const char* name;
        void (TestPlugin::*step)();
        double value;
    } steps[] = {{"undo", &TestPlugin::Undo, 0.25}, {"redo", &TestPlugin::Redo, 0.6}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        r.Calls().clear();
        (r.Plugin().*step.step)();
        ASSERT_EQ(r.Calls().size(), 3u);
        EXPECT_EQ(r.Calls()[0].Kind, 'B');
        EXPECT_EQ(r.Calls()[1].Kind, 'S');
        EXPECT_DOUBLE_EQ(r.Calls()[1].Value, step.value);
        EXPECT_EQ(r.Calls()[2].Kind, 'E');
        EXPECT_EQ(r.rig.Host.GetTouchCount(), 0);
    }
}

TEST(YAutomation, HostValuesAreDroppedWhileAPluginLockIsHeldElsewhere)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    for (YLock* lock : {static_cast<YLock*>(&plugin.GetParameterLock()), plugin.GetProcessingLock()})
    {
        {
            LockHeldElsewhere holder(*lock);
            plugin.SetHostParameter(0, 0, 0.9);
            EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 0.25);
        }
        plugin.SetHostParameter(0, 0, 0.9); // right after a set-up: applied at once
        EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.9);
        plugin.SetHostParameter(0, 0, 0.25);
    }
    plugin.SetHostParameter(0, 1, 0.9); // "Hidden" is no host parameter
    plugin.SetHostParameter(0, -1, 0.9);
    EXPECT_DOUBLE_EQ(r.hidden.GetNormalized(), 0.5);
}

// A host echoing the values it reads (its automation sent back to the controller): a value
// the row holds already is taken without the locks a block holds, so that the block never
// passes dry for it; another value meeting the block is refused, to come again.
TEST(YAutomation, AValueTheRowHoldsTakesNoLockABlockHolds)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    LockHeldElsewhere block(*plugin.GetProcessingLock());
    EXPECT_TRUE(plugin.SetHostParameter(YParameterInterpolation::EndOfBlock, 0, 0.25));
    EXPECT_FALSE(plugin.SetHostParameter(YParameterInterpolation::EndOfBlock, 0, 0.5));
    EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 0.25);
}

// The same within a run of values (a host block's points, a flat line sent every block):
// the values the row holds take only the parameter lock, and the run's first value that
// changes the row meets the lock the block holds and is refused.
TEST(YAutomation, ARunsValuesTheRowHoldsTakeNoLockABlockHolds)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    r.RunBlock(); // the values are scheduled, not applied at once
    for (YLock* lock : {plugin.GetProcessingLock(), plugin.GetAudioLock()})
    {
        LockHeldElsewhere block(*lock);
        YAudioPlugin::HostValueLocks locks(plugin);
        EXPECT_TRUE(plugin.SetHostParameter(locks, 0, 0, 0.25));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 128, 0, 0.25));
        EXPECT_FALSE(plugin.SetHostParameter(locks, 256, 0, 0.5));
        EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 0.25);
    }
    YAudioPlugin::HostValueLocks locks(plugin);
    EXPECT_TRUE(plugin.SetHostParameter(locks, 256, 0, 0.5));
    EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 0.5);
}

TEST(YAutomation, AModulesHostValueReachesItsOwnTable)
{
    TestPlugin module;
    YDoubleParameter<> first(0.0, 0.0, 1.0), drive(0.1, 0.0, 1.0);
    SetupNumericParameter(first, nullptr, "First", "", "");
    SetupNumericParameter(drive, nullptr, "Drive", "", "");
    module.AddParameter(first, YString());
    module.AddParameter(drive, YString());
    module.ReindexParameters();
    AutomationRig r;
    r.Plugin().AddSubPluginParameter(*module.GetHostRow(1), "Saturator");
    r.Plugin().ReindexParameters();
    const int32_t row = r.Plugin().GetHostParameterIndex(&drive);
    ASSERT_EQ(row, 1); // host-visible rows first
    r.Plugin().SetHostParameter(0, row, 0.7);
    EXPECT_DOUBLE_EQ(drive.GetNormalized(), 0.7);
    EXPECT_DOUBLE_EQ(drive.GetNormalizedProcessing(), 0.7);
    EXPECT_DOUBLE_EQ(first.GetNormalized(), 0.0);
}

TEST(YAutomation, HostValuesAreScheduledAndTheLastOneSetWins)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    r.RunBlock();
    ASSERT_FALSE(plugin.IsApplyingHostValuesNow());
    plugin.SetHostParameter(10, 0, 0.3);
    plugin.SetHostParameter(20, 0, 0.5);
    plugin.SetHostParameter(5, 0, 0.7);
    const YParameterInterpolation::Record* record = plugin.GetInterpolation().FindActive(0);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->PointCount, 2);
    EXPECT_DOUBLE_EQ(record->Points[0].Value, 0.25);
    EXPECT_EQ(record->Points[1].Offset, 5);
    EXPECT_DOUBLE_EQ(record->Points[1].Value, 0.7);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.25); // not before its offset
    r.RunBlock();
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.7);
    EXPECT_EQ(plugin.GetInterpolation().GetActiveCount(), 0);

    // A second value at a point's offset: the course ends with it, and the processing
    // value agrees with the stored one.
    plugin.SetHostParameter(10, 0, 0.3);
    plugin.SetHostParameter(20, 0, 0.5);
    plugin.SetHostParameter(10, 0, 0.9);
    r.RunBlock();
    EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 0.9);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.9);
}

// A host block's values under one set of locks (as an adapter hands a block's points
// over): each row's values are scheduled as single values would be, and a row that
// applies values at once meanwhile takes the next one at once.
TEST(YAutomation, ARunOfHostValuesSchedulesEachAsASingleValue)
{
    AutomationRig r;
    YDoubleParameter<> level(0.5, 0.0, 1.0);
    SetupNumericParameter(level, nullptr, "Level", "", "");
    TestPlugin& plugin = r.Plugin();
    plugin.AddParameter(level, YString());
    plugin.ReindexParameters();
    const int32_t levelRow = plugin.GetHostParameterIndex(&level);
    ASSERT_EQ(levelRow, 1);
    r.RunBlock();
    {
        YAudioPlugin::HostValueLocks locks(plugin);
        EXPECT_TRUE(plugin.SetHostParameter(locks, 10, 0, 0.3));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 12, levelRow, 0.6));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 20, 0, 0.5));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 24, levelRow, 0.8));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 5, 0, 0.7));
        plugin.SetApplyingHostValuesNow(true);
        EXPECT_TRUE(plugin.SetHostParameter(locks, 28, levelRow, 0.9));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 30, levelRow, 7.0)); // held to 1
        plugin.SetApplyingHostValuesNow(false);
    }
    const YParameterInterpolation::Record* mix = plugin.GetInterpolation().FindActive(0);
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->PointCount, 2);
    EXPECT_EQ(mix->Points[1].Offset, 5);
    EXPECT_DOUBLE_EQ(mix->Points[1].Value, 0.7);
    const YParameterInterpolation::Record* course = plugin.GetInterpolation().FindActive(levelRow);
    ASSERT_NE(course, nullptr);
    ASSERT_EQ(course->PointCount, 3);
    EXPECT_EQ(course->Points[1].Offset, 12);
    EXPECT_DOUBLE_EQ(course->Points[1].Value, 0.6);
    EXPECT_EQ(course->Points[2].Offset, 24);
    EXPECT_DOUBLE_EQ(course->Points[2].Value, 0.8);
    EXPECT_DOUBLE_EQ(level.GetNormalized(), 1.0);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 0.7);
}

// A run's repeat values for the row it scheduled last take a short path: they keep their
// order, a value the row holds adds no point, and neither a row outside the table nor
// another plug-in's run takes it.
TEST(YAutomation, ARunsRepeatValuesKeepTheirOrderAndGuards)
{
    AutomationRig r, other;
    TestPlugin& plugin = r.Plugin();
    r.RunBlock();
    other.RunBlock();
    {
        YAudioPlugin::HostValueLocks locks(plugin);
        EXPECT_TRUE(plugin.SetHostParameter(locks, 0, -1, 0.9)); // no row: dropped
        EXPECT_TRUE(plugin.SetHostParameter(locks, 10, 0, 0.3));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 20, 0, 0.3)); // the row's value already
        EXPECT_TRUE(plugin.SetHostParameter(locks, 30, 0, 0.6));
        EXPECT_TRUE(plugin.SetHostParameter(locks, 40, -1, 0.9));
        EXPECT_FALSE(other.Plugin().SetHostParameter(locks, 50, 0, 0.8)); // not its run
        EXPECT_TRUE(plugin.SetHostParameter(locks, 60, 0, 0.4));
    }
    YAudioPlugin::HostValueLocks fresh(plugin);
    EXPECT_TRUE(plugin.SetHostParameter(fresh, 0, -1, 0.9));
    EXPECT_DOUBLE_EQ(other.mix.GetNormalized(), 0.25);
    EXPECT_EQ(other.Plugin().GetInterpolation().GetActiveCount(), 0);
    const YParameterInterpolation::Record* mix = plugin.GetInterpolation().FindActive(0);
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->PointCount, 4);
    const int32_t offsets[] = {10, 30, 60};
    const double values[] = {0.3, 0.6, 0.4};
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(mix->Points[i + 1].Offset, offsets[i]) << i;
        EXPECT_DOUBLE_EQ(mix->Points[i + 1].Value, values[i]) << i;
    }
    EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 0.4);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.25); // not before its offsets
}

TEST(YAutomation, EditsRampInOnlyWhileAudioRuns)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    r.RunBlock();
    r.clock.Advance(1024);
    plugin.ApplyEditedValue(0, 0.8);
    const YParameterInterpolation::Record* record = plugin.GetInterpolation().FindActive(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Points[1].Offset, 960); // 20 ms at 48 kHz
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.25);
    r.clock.Advance(1);
    plugin.ApplyEditedValue(0, 0.6);
    EXPECT_EQ(plugin.GetInterpolation().GetActiveCount(), 0);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.6);
}

TEST(YAutomation, TheAudioThreadAllocatesNothing)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    plugin.SetMIDIInput(true);
    auto in = Channels(2, 256, 0.5f);
    auto out = Channels(2, 256);
    r.rig.Run(in, out);
    plugin.Slices.reserve(64); // the test plug-in's own record of its slices
    const int64_t before = CountedAllocations();
    plugin.SetHostParameter(100, 0, 0.9);
    plugin.SetHostParameter(YParameterInterpolation::EndOfBlock, 1, 0.1);
    r.rig.Run(in, out);
    const uint8_t note[4] = {0x90, 60, 100, 0};
    for (int32_t i = 0; i < 1100; ++i)
        plugin.ScheduleMIDIEvent(i, note);
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.9);
}

TEST(YAutomation, AFullMIDIQueueKeepsItsEventsAndDropsTheNewOne)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    plugin.SetMIDIInput(true);
    uint8_t bytes[4] = {0x90, 0, 100, 7};
    for (int32_t i = 0; i < 1026; ++i)
    {
        bytes[1] = uint8_t(i % 128);
        plugin.ScheduleMIDIEvent(i, bytes);
    }
    ASSERT_EQ(plugin.GetQueuedMIDIEventCount(), 1025);
    EXPECT_EQ(plugin.GetQueuedMIDIEvent(0).Offset, 0);
    EXPECT_EQ(plugin.GetQueuedMIDIEvent(1024).Offset, 1024);
    EXPECT_EQ(plugin.GetQueuedMIDIEvent(1024).Bytes[3], 7);

    plugin.Setup(); // empties the queue
    plugin.GetMIDIOffCount().store(1);
    plugin.ScheduleMIDIEvent(3, bytes);
    EXPECT_EQ(plugin.GetQueuedMIDIEventCount(), 0);
    plugin.GetMIDIOffCount().store(0);
    plugin.SetMIDIThru(true);
    plugin.ScheduleMIDIEvent(3, bytes);
    EXPECT_EQ(plugin.GetQueuedMIDIEventCount(), 1);
    ASSERT_FALSE(r.Calls().empty());
    EXPECT_EQ(r.Calls().back().Kind, 'M');
    EXPECT_EQ(r.Calls().back().Index, 3);
}

TEST(YAutomation, GesturesCloseUndoStepsAndClicksAskForTheMenu)
{
    MenuPlugin plugin;
    plugin.GetUndoSuspend().store(0);
    YDoubleParameter<> mix(0.25, 0.0, 1.0);
    SetupNumericParameter(mix, nullptr, "Mix", "", "");
    plugin.AddParameter(mix, YString());
    plugin.ReindexParameters();

    plugin.UndoStore(0, 0.25);
    ASSERT_NE(plugin.GetUndoHistory().GetOpenStep(), nullptr);
    YParameterTouchArgs touch;
    touch.Kind = YParameterTouchArgs::Released;
    mix.Touched.ExecuteImmediately(touch);
    EXPECT_EQ(plugin.GetUndoHistory().GetOpenStep(), nullptr);

    const struct
    {
        uint8_t Keys;
        bool MenuKeyOption;
        bool Consumed;
    } clicks[] = {{0, false, true},
                  {YParameterTouchArgs::KeyCtrl, false, false},
                  {YParameterTouchArgs::KeyShift, true, true},
                  {0, true, false}};
    for (const auto& c : clicks)
    {
        YMenuKeyOption::Set(c.MenuKeyOption);
        YParameterTouchArgs click;
        click.Kind = YParameterTouchArgs::Clicked;
        click.Keys = c.Keys;
        mix.Touched.ExecuteImmediately(click);
        EXPECT_EQ(click.Kind == YParameterTouchArgs::Consumed, c.Consumed) << int(c.Keys) << c.MenuKeyOption;
    }
    YMenuKeyOption::Set(false);
    EXPECT_EQ(plugin.MenuRows, (std::vector<int32_t>{0, 0}));
}

TEST(YAutomation, AFineStepParameterCutsTheBlockAtTheModulatorBlockSize)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    plugin.GetSharedState().MaxLFOBlockSize = 64;
    r.mix.SetFlag(FineStep, true);
    r.RunBlock(256);
    plugin.Slices.clear();
    plugin.SetHostParameter(100, 0, 0.85);
    r.RunBlock(256);
    EXPECT_EQ(plugin.Slices, (std::vector<int32_t>{64, 36, 64, 64, 28}));
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.85);
    plugin.Slices.clear();
    r.RunBlock(256); // nothing scheduled: one slice
    EXPECT_EQ(plugin.Slices, (std::vector<int32_t>{256}));
}

// Blocks with nothing scheduled leave the interpolation nothing to do. A host value after
// any number of them is cut into its block and ramps in as scheduled; a flush request and
// an end-of-block mark that scheduled nothing are still taken by the next block, so that
// the values after them ramp alike.
TEST(YAutomation, ValuesAfterQuietBlocksRampAsScheduled)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    plugin.GetSharedState().MaxLFOBlockSize = 64;
    r.mix.SetFlag(FineStep, true);
    std::vector<double> seen;
    plugin.Body = [&](float**, float**, int32_t) { seen.push_back(r.mix.GetNormalizedProcessing()); };
    const auto expectRamp = [&](const char* after, double from, double to) {
        plugin.Slices.clear();
        seen.clear();
        ASSERT_TRUE(plugin.SetHostParameter(100, 0, to));
        r.RunBlock(256);
        EXPECT_EQ(plugin.Slices, (std::vector<int32_t>{64, 36, 64, 64, 28})) << after;
        ASSERT_EQ(seen.size(), 5u) << after;
        EXPECT_NEAR(seen[0], from + (to - from) * 0.64, 1e-12) << after;
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_DOUBLE_EQ(seen[i], to) << after << " " << i;
    };
    for (int32_t block = 0; block < 100; ++block)
        r.RunBlock(256);
    expectRamp("quiet blocks", 0.25, 0.85);

    plugin.RefreshSetup();
    r.RunBlock(256);
    EXPECT_FALSE(plugin.GetParameterFlags() & YAudioPluginBase::ParametersWithoutInterpolation);
    expectRamp("a flush without courses", 0.85, 0.45);

    plugin.SetParameterEdited(YParameterInterpolation::EndOfBlock, 0, r.mix.GetNormalizedProcessing());
    ASSERT_TRUE(plugin.GetInterpolation().HasEndOfBlockEvent());
    ASSERT_EQ(plugin.GetInterpolation().GetActiveCount(), 0);
    r.RunBlock(256);
    EXPECT_FALSE(plugin.GetInterpolation().HasEndOfBlockEvent());
    expectRamp("an end-of-block mark without a course", 0.45, 0.05);
}

TEST(YAutomation, AnInterpolatedControllerRampsItsValueIn)
{
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    plugin.MakeControllers(1);
    YMIDIController& c = plugin.GetController(0);
    c.Enabled.SetNormalized(1);
    c.TargetIndex = 0;
    c.TargetName = YString("Mix");
    c.SourceList.GetValue().SetIndex(7);
    c.RangeMode = 4;
    c.Value.SetNormalized(0);
    c.MaxValue.SetNormalized(1);
    r.RunBlock();
    uint8_t bytes[3] = {0xB0, 7, 127};
    plugin.GetMIDIPart().ProcessMIDIEvent(0, bytes, 3);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalized(), 1.0);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.25);
    const YParameterInterpolation::Record* record = plugin.GetInterpolation().FindActive(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Points[1].Offset, 960);
    EXPECT_DOUBLE_EQ(record->Points[1].Value, 1.0);

    c.Interpolated = false;
    bytes[2] = 0;
    plugin.GetMIDIPart().ProcessMIDIEvent(0, bytes, 3);
    EXPECT_DOUBLE_EQ(r.mix.GetNormalizedProcessing(), 0.0);
}

TEST(YAutomation, EveryRowEditedAtOnceRampsIn)
{
    // A randomizer edits many rows the host does not automate at the same time: each
    // ramps in over the edit offset, none jumps.
    constexpr int32_t RowCount = 80;
    AutomationRig r;
    TestPlugin& plugin = r.Plugin();
    std::vector<std::unique_ptr<YDoubleParameter<>>> rows;
    for (int32_t i = 0; i < RowCount; ++i)
    {
        rows.push_back(std::make_unique<YDoubleParameter<>>(0.5, 0.0, 1.0));
        SetupNumericParameter(*rows.back(), nullptr, "Row", "", "");
        rows.back()->SetFlag(Public, false);
        plugin.AddParameter(*rows.back(), YString());
    }
    plugin.ReindexParameters();
    r.RunBlock();
    r.clock.Advance(1024);
    for (const auto& row : rows)
        plugin.ApplyEditedValue(row->GetHostIndex(), 0.9);
    EXPECT_EQ(plugin.GetInterpolation().GetActiveCount(), RowCount);
    for (const auto& row : rows)
        ASSERT_DOUBLE_EQ(row->GetNormalizedProcessing(), 0.5);
    r.RunBlock(1024); // past the edit offset
    for (const auto& row : rows)
        ASSERT_DOUBLE_EQ(row->GetNormalizedProcessing(), 0.9);
    EXPECT_EQ(plugin.GetInterpolation().GetActiveCount(), 0);
}
