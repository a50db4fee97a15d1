#include "ModalHostFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace
{
using ModalHostX11Test = ModalHostFixture;
} // namespace

// A host that drives the editor by idle calls (as VST 2 hosts do): the editor's click runs
// the dialog modally inside an idle call; the dialog's nested run delivers the user's
// click, the frame timer and the audio thread's repaints, answers the result and gives the
// host's thread back, whose next idle call finds the editor taking presses again.
TEST_F(ModalHostX11Test, AModalDialogRunsInsideAnIdleCall)
{
    ASSERT_TRUE(attachment.AttachForIdleCalls(hostWindow));
    const auto idleUntil = [this](const std::function<bool()>& done) { return IdleUntil(done); };
    ASSERT_TRUE(idleUntil([this] { return editor.paints > 0; })) << "the editor's first paint";

    RunDialogFromTheEditor(idleUntil);
    EXPECT_EQ(result, 1);
    EXPECT_GT(blocksWhenRunEnded, blocksWhenRunStarted) << "the audio thread went on";
    EXPECT_GT(meterPaintsWhenRunEnded, meterPaintsWhenRunStarted) << "its repaints were delivered";
    EXPECT_FALSE(dialog->IsWindowShown());

    const size_t presses = editor.presses.size();
    // Presses right after a window hid are dropped; a hand is never that quick.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    idleUntil([&] { return std::chrono::steady_clock::now() >= settled; });
    display.MovePointer(HostX + 100, HostY + 50);
    display.Click(1);
    ASSERT_TRUE(idleUntil([&] { return editor.presses.size() > presses; })) << "the host's thread is back";
}

// A modeless dialog needs no run of its own: the host's idle calls deliver its button's
// press, which hides it with the result.
TEST_F(ModalHostX11Test, AModelessDialogLivesOnTheHostsIdleCalls)
{
    ASSERT_TRUE(attachment.AttachForIdleCalls(hostWindow));
    dialog->CreateWindow(&editor, YString("Dialog"), true, YPoint{DialogX, DialogY}, 200, 100, false);
    dialog->SetFlag(YControl::Flag::MoveToScreenCenter, false);
    dialog->ShowModeless();
    const auto idleUntil = [this](const std::function<bool()>& done) { return IdleUntil(done); };
    ASSERT_TRUE(idleUntil([this] { return meter->paints > 0; })) << "the dialog's first paint";
    display.MovePointer(DialogX + button->GetX() + 10, DialogY + button->GetY() + 10);
    display.Click(1);
    ASSERT_TRUE(idleUntil([this] { return !dialog->IsWindowShown(); })) << "the button's press";
    EXPECT_EQ(dialog->GetModalResult(), 1);
}
