#include "hosts/vst3/YVST3HostRunLoop.h"

#include "gui/HostWindowX11Fixture.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

namespace
{
// A VST 3 host's editor frame whose Linux run loop polls the watched descriptors and runs
// its timers in real time (vst3host::RunLoop::RunUntil).
class VST3HostRunLoopTest : public HostWindowX11Fixture
{
protected:
    VST3HostRunLoopTest() { frame.Loop = &loop; }

    vst3host::RunLoop loop;
    vst3host::HostApplication frame;
};
} // namespace

TEST_F(VST3HostRunLoopTest, TheLoopWatchesTheLayersDescriptorAndRunsOneFrameTimerUntilTheEditorGoes)
{
    std::unique_ptr<YVST3HostRunLoop> hostLoop = YVST3HostRunLoop::Find(&frame);
    ASSERT_NE(hostLoop, nullptr);
    ASSERT_TRUE(attachment.AttachToRunLoop(hostWindow, *hostLoop));
    ASSERT_EQ(loop.Watches.size(), 1u);
    EXPECT_EQ(loop.Watches[0].Descriptor, layer->GetEventDescriptor());
    ASSERT_EQ(loop.Timers.size(), 1u);
    EXPECT_EQ(loop.Timers[0].Interval, YWindows::GetGlobal()->GetFramePeriod());
    EXPECT_EQ(ParentOf(EditorXWindow()), hostWindow);

    ASSERT_TRUE(loop.RunUntil([&] { return editor.paints > 0; }, 2000)) << "the first paint";
    display.MovePointer(HostX + 300, HostY + 150);
    display.Click(1);
    ASSERT_TRUE(loop.RunUntil([&] { return !editor.presses.empty(); }, 2000)) << "the press";
    EXPECT_EQ(editor.presses[0], (YPoint{300, 150}));

    attachment.Detach();
    EXPECT_TRUE(loop.Watches.empty());
    EXPECT_TRUE(loop.Timers.empty());
}

// A host that holds plain pointers to the handlers and calls every handler it took into a
// round of its loop, also one that was unregistered during the round (the editor closed by
// an earlier handler of the round): the handler is still there and does nothing.
TEST_F(VST3HostRunLoopTest, AHandlerUnregisteredDuringTheHostsRoundStaysThereDoingNothing)
{
    loop.CountsHandlers = false;
    std::unique_ptr<YVST3HostRunLoop> hostLoop = YVST3HostRunLoop::Find(&frame);
    ASSERT_NE(hostLoop, nullptr);
    ASSERT_TRUE(attachment.AttachToRunLoop(hostWindow, *hostLoop));
    ASSERT_EQ(loop.Watches.size(), 1u);
    ASSERT_EQ(loop.Timers.size(), 1u);
    const vst3host::RunLoop::Watch watch = loop.Watches[0];
    Steinberg::Linux::ITimerHandler* timer = loop.Timers[0].Handler;
    ASSERT_TRUE(loop.RunUntil([&] { return editor.paints > 0; }, 2000)) << "the first paint";

    attachment.Detach();
    EXPECT_TRUE(loop.Watches.empty());
    EXPECT_TRUE(loop.Timers.empty());
    const int paints = editor.paints;
    watch.Handler->onFDIsSet(watch.Descriptor);
    timer->onTimer();
    EXPECT_EQ(editor.paints, paints);
}

// A host that hands every view its one loop (as Ardour does) and refuses a descriptor that
// is watched already: the editors share one watch and one timer, each takes its clicks, and
// the registration stays with the editor that remains until it goes too.
TEST_F(VST3HostRunLoopTest, EditorsOnOneLoopShareItsWatchAndTimer)
{
    constexpr int SecondHostX = HostX + 540;
    PictureEditor second;
    YHostWindowAttachment secondAttachment(second);
    const unsigned long secondHost = display.CreateWindow(0, SecondHostX, HostY, 400, 300);
    std::unique_ptr<YVST3HostRunLoop> firstLoop = YVST3HostRunLoop::Find(&frame);
    std::unique_ptr<YVST3HostRunLoop> secondLoop = YVST3HostRunLoop::Find(&frame);
    ASSERT_TRUE(firstLoop && secondLoop);
    ASSERT_TRUE(attachment.AttachToRunLoop(hostWindow, *firstLoop));
    ASSERT_TRUE(secondAttachment.AttachToRunLoop(secondHost, *secondLoop));
    EXPECT_EQ(loop.Watches.size(), 1u);
    EXPECT_EQ(loop.Timers.size(), 1u);
    ASSERT_TRUE(loop.RunUntil([&] { return editor.paints > 0 && second.paints > 0; }, 20000)) << "both paint";
    const auto clickSecond = [&](size_t presses) {
        display.MovePointer(SecondHostX + 100, HostY + 50);
        display.Click(1);
        return loop.RunUntil([&] { return second.presses.size() == presses; }, 20000);
    };
    ASSERT_TRUE(clickSecond(1));
    display.MovePointer(HostX + 300, HostY + 150);
    display.Click(1);
    ASSERT_TRUE(loop.RunUntil([&] { return !editor.presses.empty(); }, 20000)) << "the first one's press";

    attachment.Detach();
    firstLoop.reset();
    EXPECT_EQ(loop.Watches.size(), 1u) << "the registration went on to the second editor's loop object";
    EXPECT_EQ(loop.Timers.size(), 1u);
    EXPECT_TRUE(clickSecond(2));
    secondAttachment.Detach();
    EXPECT_TRUE(loop.Watches.empty());
    EXPECT_TRUE(loop.Timers.empty());
    display.DestroyWindow(secondHost);
}

TEST_F(VST3HostRunLoopTest, AFrameWithoutRunLoopOffersNone)
{
    frame.Loop = nullptr;
    EXPECT_EQ(YVST3HostRunLoop::Find(&frame), nullptr);
    EXPECT_EQ(YVST3HostRunLoop::Find(nullptr), nullptr);
}

// A host whose loop watches no descriptors gets no editor: events would wait for the timer.
TEST_F(VST3HostRunLoopTest, ALoopThatRefusesTheDescriptorGetsNoEditor)
{
    loop.RefusesDescriptors = true;
    std::unique_ptr<YVST3HostRunLoop> hostLoop = YVST3HostRunLoop::Find(&frame);
    ASSERT_NE(hostLoop, nullptr);
    EXPECT_FALSE(attachment.AttachToRunLoop(hostWindow, *hostLoop));
    EXPECT_TRUE(loop.Timers.empty());
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&editor), nullptr);
}
