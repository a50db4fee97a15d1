#include "ModalHostFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace
{
// A host that drives the editor by idle calls, as VST 2 hosts do.
class ModalHostX11Test : public ModalHostFixture
{
protected:
    const Drive idleCalls = [this](const std::function<bool()>& done) {
        return IdleUntil(done, std::chrono::seconds(5));
    };
};
} // namespace

// The editor's click runs the dialog modally inside an idle call; the host's next idle
// call finds the editor taking presses again.
TEST_F(ModalHostX11Test, AModalDialogRunsInsideAnIdleCall)
{
    ASSERT_TRUE(attachment.AttachForIdleCalls(hostWindow));
    ASSERT_TRUE(idleCalls([this] { return editor.paints > 0; })) << "the editor's first paint";
    RunModalDialogFromTheEditor(idleCalls);
}

TEST_F(ModalHostX11Test, AModelessDialogLivesOnTheHostsIdleCalls)
{
    ASSERT_TRUE(attachment.AttachForIdleCalls(hostWindow));
    RunModelessDialog(idleCalls);
}
