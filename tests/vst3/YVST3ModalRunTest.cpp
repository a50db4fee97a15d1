#include "hosts/vst3/YVST3HostRunLoop.h"

#include "gui/ModalHostFixture.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <functional>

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
    const Drive hostLoopRuns = [this](const std::function<bool()>& done) { return loop.RunUntil(done, 5000); };
};
} // namespace

// The editor's click runs the dialog modally inside a callback of the host's loop, which
// drives the editor on once the callback has returned.
TEST_F(VST3ModalRunTest, AModalDialogRunsInsideTheHostsLoop)
{
    AttachToTheHostsLoop();
    RunModalDialogFromTheEditor(hostLoopRuns);
    attachment.Detach();
}

TEST_F(VST3ModalRunTest, AModelessDialogLivesOnTheHostsLoop)
{
    AttachToTheHostsLoop();
    RunModelessDialog(hostLoopRuns);
    attachment.Detach();
}
