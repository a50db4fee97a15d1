#include "hosts/vst3/YVST3HostRunLoop.h"

#include "gui/ModalHostFixture.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
// The editor's dialogs under a VST 3 host's Linux run loop (vst3host::RunLoop), which
// calls the editor from its descriptor watch and its timer.
class VST3ModalRunTest : public ModalHostFixture
{
protected:
    VST3ModalRunTest() { frame.Loop = &loop; }

    void AttachToTheHostsLoop()
    {
        hostLoop = YVST3HostRunLoop::Find(&frame);
        ASSERT_NE(hostLoop, nullptr);
        ASSERT_TRUE(attachment.AttachToRunLoop(hostWindow, *hostLoop));
        ASSERT_TRUE(loop.RunUntil([this] { return editor.paints > 0; }, 2000)) << "the editor's first paint";
    }

    vst3host::RunLoop loop;
    vst3host::HostApplication frame;
    std::unique_ptr<YVST3HostRunLoop> hostLoop;
};
} // namespace

// The editor's click runs the dialog modally inside a callback of the host's loop; the
// nested run takes the user's click, the frame timer and the audio thread's repaints,
// answers the result and returns the callback, after which the loop drives the editor on.
TEST_F(VST3ModalRunTest, AModalDialogRunsInsideTheHostsLoop)
{
    AttachToTheHostsLoop();
    RunDialogFromTheEditor([this](const std::function<bool()>& done) { return loop.RunUntil(done, 5000); });
    EXPECT_EQ(result, 1);
    EXPECT_GT(blocksWhenRunEnded, blocksWhenRunStarted) << "the audio thread went on";
    EXPECT_GT(meterPaintsWhenRunEnded, meterPaintsWhenRunStarted) << "its repaints were delivered";
    EXPECT_FALSE(dialog->IsWindowShown());

    const size_t presses = editor.presses.size();
    // Presses right after a window hid are dropped; a hand is never that quick.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    loop.RunUntil([&] { return std::chrono::steady_clock::now() >= settled; }, 1000);
    display.MovePointer(HostX + 100, HostY + 50);
    display.Click(1);
    ASSERT_TRUE(loop.RunUntil([&] { return editor.presses.size() > presses; }, 2000)) << "the loop drives on";
    attachment.Detach();
}

// A modeless dialog lives on the host's loop alone.
TEST_F(VST3ModalRunTest, AModelessDialogLivesOnTheHostsLoop)
{
    AttachToTheHostsLoop();
    dialog->CreateWindow(&editor, YString("Dialog"), true, YPoint{DialogX, DialogY}, 200, 100, false);
    dialog->SetFlag(YControl::Flag::MoveToScreenCenter, false);
    dialog->ShowModeless();
    ASSERT_TRUE(loop.RunUntil([this] { return meter->paints > 0; }, 2000)) << "the dialog's first paint";
    display.MovePointer(DialogX + button->GetX() + 10, DialogY + button->GetY() + 10);
    display.Click(1);
    ASSERT_TRUE(loop.RunUntil([this] { return !dialog->IsWindowShown(); }, 2000)) << "the button's press";
    EXPECT_EQ(dialog->GetModalResult(), 1);
    attachment.Detach();
}
