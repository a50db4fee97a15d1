/*
 * Attaches plug-ins to one another with AttachSubPlugin and checks what passes between them:
 * options, state and locks go down at the attach, while events, host rows and rebuilds go up
 * afterwards. Options the child inherits are set before the attach; those about joining rows are
 * read later, when AddSubPluginParameters runs. Each tree declares the parent ahead of its
 * children, so the children are destroyed first. Small recorders stand in for an event subscriber,
 * an arpeggiator and the message handler, and the last of these writes to a list shared by the
 * whole process.
 */
#include "core/YMessageHook.h"
#include "generators/YArp.h"
#include "gui/YWindowControl.h"
#include "modulation/YLFO.h"
#include "params/YMultiParameter.h"
#include "params/YParameterSetup.h"

#include "PluginTestDoubles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Counts the events it receives.
struct EventCounter : YEventSubscriber
{
    void Count(YPluginEventArgs&) { ++Calls; }
    int32_t Calls = 0;
};

// An arpeggiator that records the identifier floor it registers with.
struct RecordingArp : YArp
{
    // The base version is not run, so the call leaves nothing behind but the floor.
    void RegisterParameters(YMultiParameterOwner&, int32_t identifierFloor) override { Floor = identifierFloor; }
    // Neither of the floors the test expects (91100 and 0) is -1, so a registration that skips the
    // arpeggiator fails.
    int32_t Floor = -1;
};

// Lives at file scope because the handler is a plain function that can capture nothing. It keeps
// its entries between tests, so a test clears it before counting.
std::vector<std::string> g_shown;
int32_t RecordMessage(const YUserMessage& message)
{
    g_shown.push_back(message.caption.ToUtf8() + ": " + message.text.ToUtf8());
    return 0;
}

// Keeps row order, so comparing the result with a list checks names, order and count at once.
std::vector<std::string> RowNames(const YAudioPlugin& plugin)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < plugin.GetHostRowCount(); ++i)
        names.push_back(plugin.GetHostRow(i)->GetName());
    return names;
}
} // namespace

TEST(YSubPlugin, AttachingSharesInheritsAndReducesTheSideChain)
{
    TestPlugin parent;
    parent.SetRegistrationOption(YAudioPlugin::RegisterOwnGlobals, false);
    parent.SetRegistrationOption(YAudioPlugin::RegisterTreeOption, true);
    parent.SetUnitFlag(YPluginUnit::UnitLoadTakesRootLock, true);
    parent.SetParameterOption(YAudioPlugin::OptionOversamplingUnregistered, true);

    TestPlugin child;
    child.SetControllerCounts(0, 0, 4);
    child.SetRegistrationOption(YAudioPlugin::RegisterJointOption, true);
    child.SetBusLayout(2, 1);
    // This flag is what lets the child take over the parent's shared state below; the plug-in
    // "own" leaves it unset and keeps its own.
    child.SetStateFlag(YPluginUnit::StateMayShareParentState, true);
    YAudioPlugin::AttachSubPlugin(parent, child, false);

    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_TRUE(child.IsSubPlugin());
    EXPECT_EQ(child.GetChannelMode(), 11);
    // While this counter is not zero, edits record no undo steps, so the child adds none of its
    // own.
    EXPECT_EQ(child.GetUndoSuspend().load(), 1);
    EXPECT_EQ(&child.GetSharedState(), &parent.GetSharedState());
    EXPECT_EQ(&child.GetSettingsState(), &parent.GetSettingsState());
    EXPECT_TRUE(child.GetUnitFlags() & YPluginUnit::UnitLoadTakesRootLock);
    // The low eight bits must equal the parent's tree option alone, so no other option may remain
    // in them, whatever the child had set before.
    EXPECT_EQ(child.GetRegistrationOptions() & 0xFF, uint32_t(YAudioPlugin::RegisterTreeOption));
    EXPECT_TRUE(child.GetParameterOptions() & YAudioPlugin::OptionOversamplingUnregistered);
    // The child asked for two input buses. The parent does not keep side chains, so the second one
    // is dropped at the attach.
    EXPECT_EQ(child.GetInputBusCount(), 1);
    EXPECT_EQ(child.GetSecondInputCount(), 1);
    EXPECT_EQ(child.GetControllerCount(), 0); // only the root has MIDI controllers

    // A child that may not share keeps its own state but stores with its parent's; a
    // parent that keeps side chains leaves the second bus; routed MIDI reaches the child.
    TestPlugin keeper;
    keeper.SetContainerOption(YAudioPlugin::ContainerKeepsSideChains | YAudioPlugin::ContainerRoutesMIDI, true);
    TestPlugin own;
    own.SetBusLayout(2, 1);
    YAudioPlugin::AttachSubPlugin(keeper, own, false);
    EXPECT_NE(&own.GetSharedState(), &keeper.GetSharedState());
    EXPECT_EQ(&own.GetSettingsState(), &keeper.GetSettingsState());
    EXPECT_EQ(own.GetInputBusCount(), 2);
    EXPECT_EQ(keeper.GetMIDIPart().GetAttachedCount(), 1);
    // The first parent never set ContainerRoutesMIDI, so attaching left its MIDI part without a
    // receiver.
    EXPECT_EQ(parent.GetMIDIPart().GetAttachedCount(), 0);
}

// ParametersChanged goes up whatever the last argument of AttachSubPlugin is, unless the parent
// suppresses it. LatencyChanged goes up only from the child attached with true.
TEST(YSubPlugin, ChildEventsReachTheParent)
{
    TestPlugin parent;
    TestPlugin quiet, loud;
    YAudioPlugin::AttachSubPlugin(parent, quiet, false);
    YAudioPlugin::AttachSubPlugin(parent, loud, true);
    EventCounter changed;
    parent.ParametersChanged.Subscribe(&changed, &EventCounter::Count);

    YPluginEventArgs args;
    // The subscribers have run when this returns, so the count can be read on the next line
    // without waiting.
    quiet.ParametersChanged.ExecuteImmediately(args);
    EXPECT_EQ(changed.Calls, 1);
    parent.SetParameterFlag(YAudioPluginBase::ParametersChangedSuppressed, true);
    quiet.ParametersChanged.ExecuteImmediately(args);
    EXPECT_EQ(changed.Calls, 1);

    quiet.LatencyChanged.ExecuteImmediately(args);
    EXPECT_EQ(parent.GetLatencyRecheckCountdown(), -1); // not asked to forward
    loud.LatencyChanged.ExecuteImmediately(args);
    EXPECT_EQ(parent.GetLatencyRecheckCountdown(), 0); // re-checked at the next block
}

TEST(YSubPlugin, ChildrenOfAReadWriteTreeLetReadersInWhileASetUpWaits)
{
    TestPlugin parent;
    // Has to come before the attach: the child is given locks of the same kind as its parent's at
    // that point.
    parent.UseReadWriteLocks();
    TestPlugin child;
    YAudioPlugin::AttachSubPlugin(parent, child, false);
    ASSERT_TRUE(child.GetStateFlags() & YPluginUnit::StateOwnsReadWriteLocks);
    YLock* processing = child.GetProcessingLock();
    ASSERT_NE(dynamic_cast<YReadWriteLock*>(processing), nullptr);
    // The child has a lock of its own, so holding it in the threads below does not hold the
    // parent's.
    ASSERT_NE(processing, parent.GetProcessingLock());

    // Two audio threads hold the child's lock shared at once; the set-up waits for both.
    std::atomic<int32_t> readers{0};
    // Atomic, since the audio threads spin on it while the test's thread sets it.
    std::atomic<bool> release{false};
    auto audioThread = [&] {
        processing->Lock(true, false);
        ++readers;
        while (!release)
            std::this_thread::yield();
        processing->Unlock(false);
    };
    std::thread first(audioThread), second(audioThread);
    // Goes on only when both threads are inside the lock together. With an exclusive lock the
    // second would never enter and the test would hang here.
    while (readers < 2)
        std::this_thread::yield();
    // Compared as a difference, so set-ups that ran before this point do not matter.
    const int32_t setupsBefore = child.SetupCount;
    std::atomic<bool> setupDone{false};
    std::thread setup([&] {
        child.Setup();
        setupDone = true;
    });
    // Gives the set-up thread time to reach the lock; a set-up that did not wait for the readers
    // would be finished by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(setupDone);
    release = true;
    first.join();
    second.join();
    // SetupCount is read only after this join, when the thread that changes it has ended.
    setup.join();
    EXPECT_TRUE(setupDone);
    EXPECT_EQ(child.SetupCount, setupsBefore + 1);
}

TEST(YSubPlugin, GlobalRowsAreRegisteredOnRequestButNotHostVisible)
{
    struct Case
    {
        uint32_t registration;
        // Takes precedence over the registration request: the last case asks for the oversampling
        // rows and still gets none.
        bool oversamplingUnregistered;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, false, {}},
        {YAudioPlugin::RegisterBypass, false, {"Bypass"}},
        {YAudioPlugin::RegisterBypass | YAudioPlugin::RegisterOversampling,
         false,
         {"Bypass", "Oversampling (normal)", "Oversampling (offline)", "HQ oversampling"}},
        {YAudioPlugin::RegisterOversampling, true, {}},
    };
    for (const Case& c : cases)
    {
        TestPlugin plugin;
        // Without controllers the plug-in adds no rows for them, so the list holds just the global
        // ones.
        plugin.SetControllerCounts(0, 0, 0);
        plugin.SetRegistrationOption(c.registration, true);
        plugin.SetParameterOption(YAudioPlugin::OptionOversamplingUnregistered, c.oversamplingUnregistered);
        plugin.RegisterParameters();
        EXPECT_EQ(RowNames(plugin), c.rows);
        for (int32_t i = 0; i < plugin.GetHostRowCount(); ++i)
            EXPECT_FALSE(plugin.GetHostRow(i)->GetParameter()->HasFlag(Public)) << c.rows[size_t(i)];
    }
}

// The identifier is compared as a whole and without regard to case: "yxxx" gets the raised floor,
// while the shorter "YXX" starts at 0 like any other name.
TEST(YSubPlugin, TheArpeggiatorOfYXXXStartsAt91100)
{
    for (const auto& [identifier, floor] : {std::pair{"YXXX", 91100}, {"yxxx", 91100}, {"YXX", 0}, {"Test", 0}})
    {
        YAudioPlugin plugin(YPluginIdentity{nullptr, identifier, "FX"});
        auto arp = std::make_unique<RecordingArp>();
        // Taken before the move, because the plug-in owns the arpeggiator from then on. The
        // pointer stays usable until the plug-in goes at the end of the loop's pass.
        RecordingArp* recorded = arp.get();
        plugin.SetArpeggiator(std::move(arp));
        plugin.RegisterParameters();
        EXPECT_EQ(recorded->Floor, floor) << identifier;
    }
}

TEST(YSubPlugin, ChildRowsJoinTheParentUnderThePrefixWhenItAsks)
{
    TestPlugin parent, child;
    // The parent has no rows of its own, so its row i can be compared directly with the child's
    // row i.
    parent.SetControllerCounts(0, 0, 0);
    child.SetControllerCounts(1, 0, 0);
    child.SetRegistrationOption(YAudioPlugin::RegisterBypass, true);
    YAudioPlugin::AttachSubPlugin(parent, child, false);
    child.ClearHostParameters();
    child.RegisterParameters();
    const YString prefix("Mod 1");

    // The last argument is not what keeps the rows out: the call further down also passes false
    // and adds them once the parent's option is set.
    YAudioPlugin::AddSubPluginParameters(parent, child, prefix, false);
    EXPECT_EQ(parent.GetHostRowCount(), 0); // the parent did not ask for them

    parent.SetContainerOption(YAudioPlugin::ContainerAddsSubPluginParameters, true);
    YAudioPlugin::AddSubPluginParameters(parent, child, prefix, true);
    ASSERT_EQ(parent.GetHostRowCount(), child.GetHostRowCount());
    EXPECT_EQ(std::string(parent.GetHostRow(0)->GetName()), "Mod 1 - Bypass");
    for (int32_t i = 0; i < parent.GetHostRowCount(); ++i)
    {
        // The parent gets its own row objects, but they refer to the child's parameters; nothing
        // is copied, so both rows act on the same value.
        EXPECT_EQ(parent.GetHostRow(i)->GetParameter(), child.GetHostRow(i)->GetParameter());
        EXPECT_FALSE(parent.GetHostRow(i)->GetParameter()->HasFlag(Public));
        EXPECT_TRUE(parent.GetHostRow(i)->IsFromSubPlugin());
    }

    // Multiparameters only: each multiparameter's value, then "Bypass".
    parent.ClearHostParameters();
    // This option is set on the child and picks which of its rows go up; the parent's option above
    // decides whether it takes them at all. The order changes too: "Bypass" was row 0 before and
    // now comes last.
    child.SetContainerOption(YAudioPlugin::ContainerMultiParametersOnly, true);
    YAudioPlugin::AddSubPluginParameters(parent, child, prefix, false);
    ASSERT_EQ(parent.GetHostRowCount(), 2);
    EXPECT_EQ(parent.GetHostRow(0)->GetParameter(), &child.GetMultiParameter(0)->GetValue());
    EXPECT_EQ(parent.GetHostRow(1)->GetParameter(), &child.GetBypass());
    EXPECT_TRUE(parent.GetHostRow(0)->IsFromSubPlugin() && parent.GetHostRow(1)->IsFromSubPlugin());
}

// Row names are 8-bit text: a child's row prefix with letters above 127 (a grandchild's
// name) reaches the parent's row as it is.
TEST(YSubPlugin, AChildsEightBitRowPrefixJoinsTheParentUnchanged)
{
    // Declared before the plug-ins so that it outlives the rows pointing to it.
    YDoubleParameter<> level(0.5, 0.0, 1.0);
    SetupNumericParameter(level, nullptr, "Level", "", "");
    TestPlugin parent, child;
    YAudioPlugin::AttachSubPlugin(parent, child, false);
    child.ClearHostParameters();
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and "\xDFe" would be read as one number too large for a char.
    child.AddParameter(level, YString("Gr\xF6\xDF" "e"));
    parent.SetContainerOption(YAudioPlugin::ContainerAddsSubPluginParameters, true);
    YAudioPlugin::AddSubPluginParameters(parent, child, YString("Mod 1"), false);
    ASSERT_EQ(parent.GetHostRowCount(), 1);
    // The outermost prefix comes first: the parent's "Mod 1", then the child's own row prefix,
    // then the parameter's name.
    EXPECT_EQ(std::string(parent.GetHostRow(0)->GetName()), "Mod 1 - Gr\xF6\xDF" "e - Level");
    EXPECT_EQ(parent.GetHostRow(0)->GetParameter(), &level);
}

TEST(YSubPlugin, RebuildHoldsTheRootsLocksAndShowsTheLogOnlyToAnOpenEditor)
{
    // The handler is shared by the whole process, so it is set back to null at the end of the
    // test.
    YMessageHook::SetHandler(RecordMessage);
    g_shown.clear();
    TestPlugin root, child;
    child.SetStateFlag(YPluginUnit::StateMayShareParentState, true);
    YAudioPlugin::AttachSubPlugin(root, child, false);
    YWindowControl window;
    root.SetEditorWindow(&window);
    root.SetRunOption(YAudioPlugin::RunShowReplacementLog, true);

    // A rebuild's name resolution writes its lines meanwhile; the test's handler does.
    struct Resolver : YEventSubscriber
    {
        YAudioPlugin* root;
        // Starts as true, so the test also fails if the rebuild never reaches the subscriber.
        std::atomic<bool> lockFree{true};
        int32_t suspension = 0;
        void OnChanged(YPluginEventArgs&)
        {
            root->GetParameterReplacementLog() += YString("Gain -> Volume\n").View();
            suspension = root->GetAutomationSuspend().load();
            // Tried from a second thread, since the rebuilding thread is the one holding the lock
            // and its own attempt would not show that others are kept out. Lock(false) must answer
            // at once: the holder is blocked in the join below, so waiting would never end.
            std::thread other([&] {
                if (root->GetProcessingLock()->Lock(false))
                {
                    root->GetProcessingLock()->Unlock();
                    lockFree = true;
                }
                else
                    lockFree = false;
            });
            other.join();
        }
    } resolver;
    resolver.root = &root;
    // Subscribed at the root although the child is rebuilt, so the event has to travel up the tree
    // to get here.
    root.ParametersChanged.Subscribe(&resolver, &Resolver::OnChanged);

    root.SetEditorOpen(false);
    EXPECT_EQ(child.RebuildParameters(true), 0);
    EXPECT_TRUE(g_shown.empty());
    // With the editor closed the lines are dropped without a message, not saved for later.
    EXPECT_TRUE(root.GetParameterReplacementLog().IsEmpty());
    EXPECT_FALSE(resolver.lockFree);
    EXPECT_EQ(resolver.suspension, 1);
    EXPECT_EQ(root.GetAutomationSuspend().load(), 0);

    root.SetEditorOpen(true);
    child.RebuildParameters(true);
    ASSERT_EQ(g_shown.size(), 1u);
    // Just one line, though the resolver has written two by now: the one from the rebuild with the
    // closed editor is gone.
    EXPECT_EQ(g_shown[0], "Parameter replacement log: Gain -> Volume\n");
    // Without the flush the lines wait for the next report.
    EXPECT_EQ(child.RebuildParameters(false), 0);
    EXPECT_EQ(g_shown.size(), 1u);
    EXPECT_FALSE(root.GetParameterReplacementLog().IsEmpty());
    YMessageHook::SetHandler(nullptr);
}

// A controller names its target by host row index, so a parameter counts as targeted only through
// a row. HQ oversampling was not requested as a row here, and null is answered with false.
TEST(YSubPlugin, TargetedParametersAreFoundThroughTheControllers)
{
    TestPlugin plugin;
    plugin.SetControllerCounts(0, 0, 1);
    plugin.SetRegistrationOption(YAudioPlugin::RegisterBypass, true);
    plugin.Initialize();
    plugin.ClearHostParameters();
    plugin.RegisterParameters();
    ASSERT_GT(plugin.GetHostRowCount(), 0);
    // Index 0 below means the bypass only if it is the first row, so the order is asserted before
    // it is used.
    ASSERT_EQ(plugin.GetHostRow(0)->GetParameter(), &plugin.GetBypass());
    EXPECT_FALSE(plugin.IsParameterTargeted(&plugin.GetBypass()));
    plugin.GetController(0).TargetIndex = 0;
    EXPECT_TRUE(plugin.IsParameterTargeted(&plugin.GetBypass()));
    EXPECT_FALSE(plugin.IsParameterTargeted(&plugin.GetHQOversampling()));
    EXPECT_FALSE(plugin.IsParameterTargeted(nullptr));

    // A target list asks the top of the tree, whose controllers may drive any parameter
    // of it: from a grandchild, the root.
    TestPlugin child, grandchild;
    YAudioPlugin::AttachSubPlugin(plugin, child, false);
    YAudioPlugin::AttachSubPlugin(child, grandchild, false);
    for (YParameterTargetOwner* owner : {static_cast<YParameterTargetOwner*>(&plugin),
                                         static_cast<YParameterTargetOwner*>(&child),
                                         static_cast<YParameterTargetOwner*>(&grandchild)})
        EXPECT_EQ(&owner->GetTopmostOwner(), static_cast<YParameterTargetOwner*>(&plugin));
}
