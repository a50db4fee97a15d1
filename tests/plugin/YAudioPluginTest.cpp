/*
 * Checks what a plug-in does around its audio processing: bus names, global parameters, latency
 * reports, forwarded program changes, sync slots, host rows, bypass and editor requests. Tests use
 * either a bare TestPlugin or a PluginRig, which also brings a host double that records latency
 * reports. Much of the work under test is deferred, so a test makes a request, drives the queue,
 * timer or editor update by hand, and only then looks at the result. Where a gate such as offline
 * mode, forwarding or an open editor matters, the closed gate is tried first.
 */
#include "PluginTestDoubles.h"

#include "core/YEventDispatcher.h"
#include "gui/YControl.h"
#include "gui/YWindowControl.h"
#include "params/YParameterSetup.h"
#include "plugin/YModulationContext.h"
#include "plugin/YPluginSharedState.h"

#include <gtest/gtest.h>

TEST(YAudioPlugin, NamesItsBuses)
{
    TestPlugin plugin;
    // Bus counts from 0 while the names count from 1, so input 2 of 3 is "In 3". A lone bus has no
    // number, and with exactly two inputs they are "In" and "Sidechain" instead of numbered. The
    // last row asks for output 2 of a one-output layout and still gets the plain "Out".
    const struct
    {
        int32_t Inputs, Outputs, Bus;
        const char* In;
        const char* Out;
    } cases[] = {{2, 1, 0, "In", "Out"},   {2, 2, 1, "Sidechain", "Out 2"}, {1, 2, 0, "In", "Out 1"},
                 {3, 0, 0, "In 1", "Out"}, {3, 1, 2, "In 3", "Out"}};
    for (const auto& c : cases)
    {
        plugin.SetBusLayout(c.Inputs, c.Outputs);
        EXPECT_EQ(plugin.GetInputBusName(c.Bus).ToUtf8(), c.In);
        EXPECT_EQ(plugin.GetOutputBusName(c.Bus).ToUtf8(), c.Out);
    }
}

TEST(YAudioPlugin, StartsWithTheGlobalParametersAtTheirDefaultsAndOutOfTheHostTable)
{
    PluginRig rig;
    TestPlugin& p = *rig.Plugin;
    EXPECT_EQ(p.GetOversamplingNormal().GetValueText().ToUtf8(), "1x");
    EXPECT_EQ(p.GetOversamplingOffline().GetValueText().ToUtf8(), "1x");
    EXPECT_EQ(p.GetOversamplingNormal().GetStepCount(), 15);
    EXPECT_TRUE(p.GetHQOversampling().IsOn());
    EXPECT_FALSE(p.GetBypass().IsOn());
    EXPECT_EQ(p.GetOversamplingFactor(), 1);
    EXPECT_EQ(p.GetMinChannels(), 1);
    EXPECT_EQ(TestPlugin().GetMaxChannels(), 2); // the test plug-in's own limit
    EXPECT_EQ(p.GetHostRowCount(), 0);
    EXPECT_EQ(p.GetParameters().GetCount(), 0);
    EXPECT_EQ(p.GetUndoSuspend().load(), 0); // a root records undo steps
    EXPECT_TRUE(p.IsInitialized());
    EXPECT_EQ(*p.GetFormatName(), YString("VST3"));
}

TEST(YAudioPlugin, OfflineOversamplingRecomputesTheLatencyOnlyWhileOffline)
{
    PluginRig rig(2, 0);
    // Building the rig may already have reported a latency, so later counts are compared with this
    // one.
    const size_t reports = rig.Host.Reports.size();
    rig.Plugin->Latency = 256;
    rig.Plugin->GetOversamplingOffline().SetNormalized(1.0);
    // The reaction to the parameter is queued. Without this call the next check would pass even if
    // a report were on its way.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(rig.Host.Reports.size(), reports);
    rig.Host.SetOfflineMode(true);
    // The value has to differ from the 1.0 set above to count as a change. Going offline and this
    // change together must give exactly one report.
    rig.Plugin->GetOversamplingOffline().SetNormalized(0.0);
    GlobalEventDispatcher().ExecutePendingEvents();
    ASSERT_EQ(rig.Host.Reports.size(), reports + 1);
    EXPECT_EQ(rig.Host.Reports.back(), 256);
}

TEST(YAudioPlugin, ProgramChangesReachTheGUIThreadOnlyWhenForwarded)
{
    ManualClock clock;
    PluginRig rig;
    // Status 0xC3 is a MIDI program change on channel 3, counted from 0, and 17 is the program.
    // Such a message has one data byte, so the last two bytes are padding.
    const uint8_t change[4] = {0xC3, 17, 0, 0};
    rig.Plugin->GetMIDIPart().ProcessMIDIEvent(0, change, 4);
    // Lets the timer come due, so that the empty list shows the event was not forwarded rather
    // than not yet delivered.
    clock.Advance(100);
    YTimer::Pump();
    EXPECT_TRUE(rig.Plugin->Programs.empty());
    rig.Plugin->GetMIDIPart().SetProgramChangeForwarding(true);
    rig.Plugin->GetMIDIPart().ProcessMIDIEvent(0, change, 4);
    EXPECT_TRUE(rig.Plugin->Programs.empty()); // not on the audio thread
    clock.Advance(100);
    YTimer::Pump();
    ASSERT_EQ(rig.Plugin->Programs.size(), 1u);
    // Matches program 17 times 100 plus channel 3.
    EXPECT_EQ(rig.Plugin->Programs[0], 1703);
}

TEST(YAudioPlugin, SyncSlotFollowersTakeTheLeadersPhase)
{
    YPluginSharedState state;
    double phase1 = 0.25, rate1 = 0.01;
    // The first caller in a slot gets false and keeps its own values; the next gets true and has
    // its phase and rate overwritten.
    EXPECT_FALSE(state.ShareSyncPhase(1, phase1, rate1, 64)); // leads
    double phase2 = 0.9, rate2 = 0.02;
    EXPECT_TRUE(state.ShareSyncPhase(1, phase2, rate2, 64)); // follows
    EXPECT_DOUBLE_EQ(phase2, 0.25);
    EXPECT_DOUBLE_EQ(rate2, 0.01);
    state.ResetSyncSlots();
    // The advance uses the leader's rate: the follower's 0.02 would have given 0.25 + 1.28, a
    // fraction of 0.53.
    EXPECT_NEAR(state.GetSyncSlot(1).Phase, 0.89, 1e-12); // fraction of 64 x 0.01 + 0.25
    EXPECT_EQ(state.GetSyncSlot(1).UseCount, 0);
}

TEST(YAudioPlugin, DefaultModulationContextTunesTheNotes)
{
    const YModulationContext& context = YModulationContext::GetDefault();
    EXPECT_DOUBLE_EQ(context.NoteFrequencies[69], 440.0);
    // Notes 57 and 81 lie 12 semitones either side of 69, hence half and double its frequency; the
    // tolerance allows for rounding.
    EXPECT_NEAR(context.NoteFrequencies[57], 220.0, 1e-9);
    EXPECT_NEAR(context.NoteFrequencies[81], 880.0, 1e-9);
    EXPECT_EQ(context.StepLength, 16);
    // Compares addresses: a plug-in given no context returns the shared default object itself, not
    // an equal copy.
    EXPECT_EQ(TestPlugin().GetModulationContext(), &context);
}

TEST(YAudioPlugin, HostRowsAreNamedUnderTheirPrefix)
{
    TestPlugin plugin;
    YSwitchParameter gain, level;
    // One parameter starts without an owner and the other with the plug-in, to show that adding a
    // row fills in a missing owner.
    SetupSwitchParameter(gain, nullptr, "Gain", "", "", false, 0, false);
    SetupSwitchParameter(level, &plugin, "Level", "", "", false, 0, false);
    YHostParameter* banded = plugin.AddParameter(gain, "Band 1");
    YHostParameter* plain = plugin.AddParameter(level, YString());
    EXPECT_STREQ(banded->GetName(), "Band 1 - Gain");
    EXPECT_STREQ(plain->GetName(), "Level");
    // A row has no index until ReindexParameters runs, although GetHostParameter already finds it
    // by position.
    EXPECT_EQ(banded->GetIndex(), -1);
    EXPECT_EQ(banded->GetLastSentValue(), 0.0);
    EXPECT_EQ(gain.GetOwner(), static_cast<YParameterOwner*>(&plugin)); // had no owner
    EXPECT_EQ(plugin.GetHostParameter(1), &level);
    plugin.ReindexParameters();
    EXPECT_EQ(plain->GetIndex(), 1);
    EXPECT_EQ(plugin.GetHostParameterCount(), 2);
}

TEST(YAudioPlugin, ParameterRelaySchedulesALatencyRecheck)
{
    PluginRig rig;
    YSwitchParameter mode;
    SetupSwitchParameter(mode, rig.Plugin, "Mode", "", "", false, 0, false);
    // The cast gives the object the same class as the one named in the member pointer.
    mode.ValueChanged.Subscribe(static_cast<YAudioPluginBase*>(rig.Plugin), &YAudioPluginBase::RelayLatencyChange);
    // -1 means that no recheck is pending.
    EXPECT_EQ(rig.Plugin->GetLatencyRecheckCountdown(), -1);
    mode.SetNormalized(1.0);
    EXPECT_EQ(rig.Plugin->GetLatencyRecheckCountdown(), 12000); // a quarter second at 48 kHz
}

TEST(YAudioPlugin, AListItemThatTogglesBypass)
{
    TestPlugin plugin;
    int32_t state = 0;
    EXPECT_EQ(plugin.GetContent(nullptr, state).GetText().ToUtf8(), "Test Plug-in 2");
    EXPECT_EQ(state, 0);
    EXPECT_TRUE(plugin.OnRightButtonDown(nullptr));
    EXPECT_TRUE(plugin.GetBypass().IsOn());
    // The state is written through the reference only during the call, so it has to be fetched
    // again after the click: 0 with bypass off, 2 with it on.
    plugin.GetContent(nullptr, state);
    EXPECT_EQ(state, 2);
}

namespace
{
// Replaces the editor hooks with recorders, so that the relays can be tested without a window.
struct EditorPlugin : TestPlugin
{
    void OpenContextMenu(YControl* control) override { MenuFor = control; }
    void InvalidateEditor() override { ++Repaints; }
    void UpdateEditorLayout() override { ++Layouts; }
    YControl* MenuFor = nullptr;
    int32_t Repaints = 0, Layouts = 0;
};
}

TEST(YAudioPlugin, RelaysContextMenusAndRunsEditorRequestsOnlyWhileOpen)
{
    EditorPlugin plugin;
    plugin.SetHostSampleRate(48000);
    plugin.Setup();
    YEvent<YControlEventArgs> rightClick;
    rightClick.Subscribe(static_cast<YAudioPluginBase*>(&plugin), &YAudioPluginBase::RelayContextMenu);
    YControl control;
    YControlEventArgs args;
    args.Control = &control;
    // Runs the subscribers before returning, so the menu's control can be checked at once.
    rightClick.ExecuteImmediately(args);
    EXPECT_EQ(plugin.MenuFor, &control);

    plugin.RequestEditorUpdate(YAudioPlugin::EditorInvalidate);
    plugin.UpdateOpenEditor();
    // The request is held while the editor is closed, not dropped: the same one is carried out
    // after opening.
    EXPECT_EQ(plugin.Repaints, 0);
    plugin.SetEditorOpen(true);
    plugin.UpdateOpenEditor();
    EXPECT_EQ(plugin.Repaints, 1);
    plugin.RequestEditorUpdate(YAudioPlugin::EditorInvalidate | YAudioPlugin::EditorRelayout);
    plugin.UpdateOpenEditor();
    EXPECT_EQ(plugin.Layouts, 1);
    // With both flags set only the layout hook runs, so the repaint count stays at 1.
    EXPECT_EQ(plugin.Repaints, 1);
    EXPECT_FALSE(plugin.CreateEditor(nullptr));
    EXPECT_FALSE(plugin.ShowParameterMenu(0, &control));
    EXPECT_EQ(plugin.PrepareEditorStyle(), 0);
}

namespace
{
// An editor window that counts what the plug-in asks of it.
struct CountingEditorWindow : YWindowControl
{
    void Invalidate() override
    {
        ++Repaints;
        YWindowControl::Invalidate();
    }
    void Layout() override
    {
        ++Passes;
        YWindowControl::Layout();
    }
    void UpdateLayout() override
    {
        ++Layouts;
        YWindowControl::UpdateLayout();
    }
    // Passes counts calls of Layout, and Layouts counts calls of UpdateLayout.
    int32_t Repaints = 0, Passes = 0, Layouts = 0;
};

struct EditorRequests : ::testing::Test
{
    EditorRequests()
    {
        // The parent is set up first because the child gets no sample rate or Setup call of its
        // own: it takes them over through InheritSetup once attached.
        plugin.SetHostSampleRate(48000);
        plugin.Setup();
        plugin.SetEditorWindow(&window);
        child.SetStateFlag(YPluginUnit::StateMayShareParentState, true);
        YAudioPlugin::AttachSubPlugin(plugin, child, false);
        plugin.InheritSetup(child, true);
    }
    // This body runs before the members are destroyed, so the plug-in no longer refers to the
    // window when its own destruction begins.
    ~EditorRequests() override { plugin.SetEditorWindow(nullptr); }
    // One tick of the editor's GUI timer: the plug-in's update, then, as a module host
    // does, its sub-plug-in's.
    void Tick()
    {
        plugin.OnGUITimer();
        child.ProcessUpdate();
    }

    // Declared before the plug-ins, so it is destroyed after them.
    CountingEditorWindow window;
    TestPlugin plugin;
    TestPlugin child;
};
} // namespace

// The requests of the displays and controls (a repaint, a new layout) reach the editor's
// window at the next GUI tick, a sub-plug-in's the window of the editor it is shown in.
TEST_F(EditorRequests, ReachTheOpenEditorsWindowAtTheNextTick)
{
    struct Case
    {
        YAudioPlugin* asking;
        uint8_t request;
        int32_t repaints, layouts;
    };
    const Case cases[] = {{&plugin, YAudioPlugin::EditorInvalidate, 1, 0},
                          {&plugin, YAudioPlugin::EditorRelayout, 0, 1},
                          {&child, YAudioPlugin::EditorInvalidate, 1, 0},
                          {&child, YAudioPlugin::EditorRelayout, 0, 1}};
    for (bool open : {false, true})
    {
        plugin.SetEditorOpen(open);
        // Runs what the closed round left pending; otherwise the first open case would count those
        // requests as its own.
        Tick(); // requests made while the editor was closed wait for it
        for (const Case& c : cases)
        {
            // The counters are not reset between cases, so each case measures its own increase.
            const int32_t repaints = window.Repaints, layouts = window.Layouts;
            c.asking->RequestEditorUpdate(c.request);
            Tick();
            EXPECT_EQ(window.Repaints - repaints, open ? c.repaints : 0) << open << " " << int(c.request);
            EXPECT_EQ(window.Layouts - layouts, open ? c.layouts : 0) << open << " " << int(c.request);
        }
    }
    const int32_t layouts = window.Layouts;
    static_cast<YMultiParameterOwner&>(child).RequestEditorLayout(); // a multiparameter's control
    Tick();
    EXPECT_EQ(window.Layouts - layouts, 1);
}

TEST_F(EditorRequests, RelayoutRunsALayoutPassAndAsksForANewLayoutOnlyWhileOpen)
{
    plugin.RelayoutEditor();
    EXPECT_EQ(window.Passes, 0);
    EXPECT_EQ(window.Layouts, 0);
    plugin.SetEditorOpen(true);
    // Taken after opening, since opening may itself run layout passes.
    const int32_t passes = window.Passes;
    plugin.RelayoutEditor();
    // A lower bound, because the new layout may run passes of its own besides the one asked for.
    EXPECT_GE(window.Passes - passes, 1);
    EXPECT_EQ(window.Layouts, 1);
}
