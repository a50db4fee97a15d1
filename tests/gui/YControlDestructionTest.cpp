#include "WindowLifeFixture.h"

#include "data/YFile.h"
#include "gui/YRepaintRequests.h"
#include "gui/YWindowsModule.h"

#include <gtest/gtest.h>

using Flag = YControl::Flag;

namespace
{
using ControlDestruction = WindowLifeTest;

// Invalidations, counted by the window it goes to.
class CountingWindow : public YControl
{
public:
    using YControl::YControl;
    void Invalidate() override
    {
        ++invalidations;
        YControl::Invalidate();
    }
    int32_t invalidations = 0;
};
} // namespace

// OnDestroy of a parent runs while its children still exist, then theirs follow in child
// order, each subtree whole; the window's layout requests do nothing meanwhile and its
// laid-out flag is back afterwards.
TEST_F(ControlDestruction, ParentsHearOnDestroyBeforeTheirChildren)
{
    LifeLog log;
    auto window = MakeWindow(nullptr, YString("W"));
    window->ShowWindow();
    ASSERT_TRUE(window->HasFlag(Flag::LaidOut));
    auto* panel = new LifeProbe(window.get(), "P", log);
    auto* a = new LifeProbe(panel, "a", log);
    new LifeProbe(a, "a1", log);
    new LifeProbe(panel, "b", log);
    struct Watcher : YEventSubscriber
    {
        void Check(YControlEventArgs& args)
        {
            childrenWhenParentDies = args.Control->GetChildCount();
            laidOut = args.Control->GetWindowControl()->HasFlag(Flag::LaidOut);
        }
        int32_t childrenWhenParentDies = -1;
        bool laidOut = true;
    } watcher;
    panel->OnDestroy.Subscribe(&watcher, &Watcher::Check);

    delete panel;
    EXPECT_EQ(log.entries, (std::vector<std::string>{"destroyed P", "destroyed a", "destroyed a1", "destroyed b"}));
    EXPECT_EQ(watcher.childrenWhenParentDies, 2);
    EXPECT_FALSE(watcher.laidOut);
    EXPECT_TRUE(window->HasFlag(Flag::LaidOut));
    EXPECT_EQ(window->GetChildCount(), 0);
}

// Deleting any control clears the window's focused control, also when another control
// held the focus; a client-layout control leaves that role; a default control leaves the
// window's list, where it was listed once.
TEST_F(ControlDestruction, TheWindowForgetsTheDeletedControl)
{
    YControl window(nullptr, YString("W"));
    auto* a = new YControl(&window, YString("a"));
    auto* b = new YControl(&window, YString("b"));
    auto* c = new YControl(&window, YString("c"));
    window.BuildTabOrder();
    b->SetFlag(Flag::TabStop, true);
    b->SetFocus();
    ASSERT_EQ(window.GetFocusedControl(), b);
    window.SetClientLayoutControl(c);
    window.AddDefaultControl(a);
    window.AddDefaultControl(a);
    ASSERT_EQ(window.GetDefaultControls().GetCount(), 1) << "listed once";

    delete a;
    EXPECT_EQ(window.GetFocusedControl(), nullptr);
    EXPECT_TRUE(window.GetDefaultControls().IsEmpty());
    delete c;
    EXPECT_EQ(window.GetClientLayoutControl(), nullptr);
    EXPECT_EQ(window.GetChildCount(), 1);
}

// A control scheduled for a repaint and deleted before the next frame is not repainted:
// its request goes with it.
TEST_F(ControlDestruction, AScheduledRepaintOfADeletedControlNeverRuns)
{
    auto window = MakeWindow<CountingWindow>(nullptr, YString("W"));
    auto* child = new CountingWindow(window.get(), YString("child"));
    auto* kept = new CountingWindow(window.get(), YString("kept"));
    const YRepaintHandle handle = YWindows::GetRepaintHandle(child);
    windows->ScheduleRepaint(child);
    windows->ScheduleRepaint(kept);
    ASSERT_TRUE(YRepaintRequests::Get().IsPending(handle));
    delete child;
    EXPECT_FALSE(YRepaintRequests::Get().IsPending(handle));
    windows->OnTimer();
    EXPECT_EQ(kept->invalidations, 1) << "the other request is delivered";
}

// Deleting a shown window closes it first (its state saved), then its native window goes
// and the window manager no longer lists it.
TEST_F(ControlDestruction, AShownWindowIsClosedBeforeItGoes)
{
    auto window = MakeWindow(nullptr, YString("Saved"));
    window->SetFlag(Flag::AutoSaveState, true);
    window->ShowWindow();
    const YNativeWindowHandle handle = HandleOf(*window);
    const YString stateFile = window->GetStateFileName();
    ASSERT_FALSE(YFile::Exists(stateFile));
    const YControl* const dying = window.get();
    window.reset();
    EXPECT_TRUE(YFile::Exists(stateFile));
    EXPECT_FALSE(layer.IsWindow(handle));
    EXPECT_FALSE(windows->ContainsWindow(dying));
}

// The owned windows of a deleted window are cancelled: a modal run ends with 2, a
// modeless dialog gets 2 and closes, and none names the deleted window as its owner.
TEST_F(ControlDestruction, OwnedDialogsEndWithTwo)
{
    auto owner = MakeWindow(nullptr, YString("Owner"));
    owner->ShowWindow();
    auto modal = MakeWindow(owner.get(), YString("Modal"));
    auto modeless = MakeWindow(owner.get(), YString("Modeless"));
    auto nested = MakeWindow(modeless.get(), YString("Nested"));
    modeless->ShowModeless();
    nested->ShowModeless();
    whenIdle = [&] { owner.reset(); };
    EXPECT_EQ(modal->ExecuteModal(), 2);
    EXPECT_EQ(modal->GetOwnerWindow(), nullptr);
    EXPECT_EQ(modeless->GetModalResult(), 2);
    EXPECT_FALSE(modeless->IsWindowShown());
    EXPECT_EQ(modeless->GetOwnerWindow(), nullptr);
    EXPECT_EQ(nested->GetModalResult(), 2) << "owned windows are cancelled first";
    EXPECT_FALSE(nested->IsWindowShown());
    EXPECT_EQ(nested->GetOwnerWindow(), modeless.get());
}

// A modal window that saves its state only on success writes no state file when it
// closes with 2, and one when it closes with 1.
TEST_F(ControlDestruction, StateSavingLimitedToSuccessSkipsTheCancelResult)
{
    for (const int32_t result : {2, 1})
    {
        SCOPED_TRACE(result);
        auto dialog = MakeWindow(nullptr, YString("Limited"));
        dialog->SetFlag(Flag::AutoSaveState, true);
        dialog->SetFlag(Flag::SaveStateOnSuccessOnly, true);
        const YString stateFile = dialog->GetStateFileName();
        if (YFile::Exists(stateFile))
            YFile::DeleteFile(stateFile);
        whenIdle = [&] { dialog->EndModal(result); };
        EXPECT_EQ(dialog->ExecuteModal(), result);
        EXPECT_EQ(YFile::Exists(stateFile), result == 1);
    }
}

// Closing the module's windows deletes the windows made under its desktop control, newest
// first, before the desktop control goes; windows of no module stay.
TEST_F(ControlDestruction, TheModulesWindowsGoBeforeItsDesktopControl)
{
    LifeLog log;
    YWindowsModule module;
    module.InitializeGUI(nullptr, new CountedStyle(), nullptr);
    YControl* const desktop = module.GetDesktopControl();
    auto* first = new LifeProbe(desktop, "First", log);
    first->CreateWindow(nullptr, YString("First"), true, YPoint{}, 0, 0, false);
    first->ShowWindow();
    auto* owned = new LifeProbe(desktop, "Owned", log);
    owned->CreateWindow(first, YString("Owned"), true, YPoint{}, 0, 0, false);
    owned->ShowModeless();
    auto other = MakeWindow<LifeProbe>(nullptr, "Other", log);
    ASSERT_EQ(first->GetModule(), &module);
    ASSERT_EQ(windows->GetWindowList().GetCount(), 3);

    module.CloseYWindows();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"destroyed Owned", "destroyed First"}));
    EXPECT_EQ(module.GetDesktopControl(), nullptr);
    ASSERT_EQ(windows->GetWindowList().GetCount(), 1);
    EXPECT_EQ(windows->GetWindowList()[0], other.get());
}
