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
