#include "gui/YHostWindowAttachment.h"

#include "gui/YHostRunLoop.h"

#include "WindowManagerTestSupport.h"
#include "WindowSystemFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr uint64_t HostWindowId = 0x4200001;

// A host's run loop as the test plays it: it writes down what is registered and
// unregistered into the shared log and calls the handlers when the test says so.
class ScriptedRunLoop : public YHostRunLoop
{
public:
    explicit ScriptedRunLoop(std::vector<std::string>& log) : log(log) {}

    bool WatchDescriptor(int descriptor, std::function<void()> onReadable) override
    {
        log.push_back("watch " + std::to_string(descriptor));
        readable = std::move(onReadable);
        return true;
    }
    bool StartTimer(uint32_t periodMs, std::function<void()> onTimer) override
    {
        log.push_back("timer " + std::to_string(periodMs));
        if (refusesTimers)
            return false;
        timer = std::move(onTimer);
        return true;
    }
    void Stop() override
    {
        log.push_back("stop");
        readable = nullptr;
        timer = nullptr;
    }

    std::vector<std::string>& log;
    std::function<void()> readable;
    std::function<void()> timer;
    bool refusesTimers = false;
};

// The process-wide window manager on the recording layer, which knows one window of the
// host's; the editor's window is a TestWindow of 400 x 300.
class HostWindowAttachmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        layer.RegisterForeignWindow(HostWindowId, YNativeRect{100, 80, 900, 680});
        layer.onDestroy = [this](YNativeWindowHandle window) {
            if (window == editorHandle)
                log.push_back("window destroyed");
        };
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        system = YWindows::GetGlobal()->GetWindowSystem();
        editor.SetFixedSize(400, 300);
    }
    void TearDown() override
    {
        attachment.Detach();
        YWindows::ReleaseGlobal();
    }

    // The editor window's handle, noted so that its destruction is logged.
    YNativeWindowHandle NoteHandle()
    {
        editorHandle = system->GetNativeHandle(&editor);
        return editorHandle;
    }
    void Pump()
    {
        YNativeMessage message;
        while (layer.PeekMessage(message, 0, 0, true))
            layer.DispatchMessage(message);
    }

    GPUSettingsFolder gpuSettings;
    ManualClock clock;
    RecordingLayer layer;
    LayerInstallation installation{layer};
    YWin32WindowSystem* system = nullptr;
    std::vector<std::string> log;
    ScriptedRunLoop loop{log};
    TestWindow editor;
    YHostWindowAttachment attachment{editor};
    YNativeWindowHandle editorHandle = 0;
};
} // namespace

TEST_F(HostWindowAttachmentTest, TheWindowIsAShownChildAtTheOriginOfTheHostsWindowAndOnTheWindowList)
{
    ASSERT_TRUE(attachment.AttachToRunLoop(HostWindowId, loop));
    const YNativeWindowHandle handle = NoteHandle();
    ASSERT_NE(handle, 0u);
    const YNativeWindowHandle host = layer.GetParent(handle);
    ASSERT_NE(host, 0u);
    EXPECT_EQ(layer.GetSystemId(host), HostWindowId);
    EXPECT_TRUE(layer.GetStyle(handle) & WS_CHILD);
    EXPECT_TRUE(layer.IsVisible(handle));
    YNativeRect rect;
    layer.GetWindowRect(handle, rect);
    EXPECT_EQ(rect, (YNativeRect{100, 80, 500, 380})) << "at the host window's origin, of the editor's size";
    EXPECT_TRUE(YWindows::GetGlobal()->ContainsWindow(&editor));
    EXPECT_TRUE(YWin32WindowSystem::FindNativeWindow(&editor)->embedded);

    attachment.Detach();
    EXPECT_FALSE(attachment.IsAttached());
    EXPECT_FALSE(layer.IsWindow(handle));
    EXPECT_FALSE(YWindows::GetGlobal()->ContainsWindow(&editor));
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&editor), nullptr);
}

// The in-memory layer has no descriptor: only the timer is registered, at the frame period.
TEST_F(HostWindowAttachmentTest, TheLoopGetsOneTimerAtTheFramePeriodAndIsStoppedBeforeTheWindowGoes)
{
    ASSERT_TRUE(attachment.AttachToRunLoop(HostWindowId, loop));
    NoteHandle();
    attachment.Detach();
    EXPECT_EQ(log, (std::vector<std::string>{"timer " + std::to_string(YWindows::GetGlobal()->GetFramePeriod()),
                                             "stop", "window destroyed"}));
}

TEST_F(HostWindowAttachmentTest, EachDriveDeliversWhatIsDueAndPaints)
{
    const struct
    {
        const char* name;
        bool runLoop;
    } cases[] = {{"run-loop timer", true}, {"idle call", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.runLoop ? attachment.AttachToRunLoop(HostWindowId, loop)
                              : attachment.AttachForIdleCalls(HostWindowId));
        const YNativeWindowHandle handle = NoteHandle();
        Pump(); // the first paint
        const int32_t paints = editor.paints;
        layer.presented.clear();
        layer.InvalidateRect(handle, nullptr);
        if (c.runLoop)
            loop.timer();
        else
            attachment.Idle();
        EXPECT_EQ(editor.paints, paints + 1);
        ASSERT_EQ(layer.presented.size(), 1u);
        EXPECT_EQ(layer.presented[0].window, handle);
        attachment.Detach();
    }
}

// A lost server leaves a descriptor that is readable for ever: the drive that meets the
// loss lets go of the loop's registrations, and the window stays until the host detaches.
TEST_F(HostWindowAttachmentTest, ALostServerStopsTheLoopAtTheDriveThatMeetsIt)
{
    ASSERT_TRUE(attachment.AttachToRunLoop(HostWindowId, loop));
    NoteHandle();
    log.clear();
    loop.timer();
    EXPECT_TRUE(log.empty());
    layer.connectionLost = true;
    loop.timer();
    EXPECT_EQ(log, std::vector<std::string>{"stop"});
    EXPECT_FALSE(loop.timer);
    EXPECT_TRUE(attachment.IsAttached());
    attachment.Detach();
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "window destroyed"}));
}

TEST_F(HostWindowAttachmentTest, ARefusedAttachLeavesNothingBehind)
{
    const struct
    {
        const char* name;
        uint64_t hostWindow;
        bool refusesTimers;
        bool refusesWindows;
        std::vector<std::string> log;
    } cases[] = {
        {"unknown host window", 0x999, false, false, {}},
        {"no window can be made", HostWindowId, false, true, {}},
        {"the loop refuses the timer", HostWindowId, true, false,
         {"timer " + std::to_string(YWindows::GetGlobal()->GetFramePeriod()), "stop"}},
    };
    MessageRecorder messages;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        loop.refusesTimers = c.refusesTimers;
        layer.refusesWindows = c.refusesWindows;
        EXPECT_FALSE(attachment.AttachToRunLoop(c.hostWindow, loop));
        EXPECT_FALSE(attachment.IsAttached());
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&editor), nullptr);
        EXPECT_FALSE(YWindows::GetGlobal()->ContainsWindow(&editor));
    }
}

TEST_F(HostWindowAttachmentTest, ASecondAttachIsRefusedAndTheFirstStays)
{
    ASSERT_TRUE(attachment.AttachForIdleCalls(HostWindowId));
    const YNativeWindowHandle handle = NoteHandle();
    EXPECT_FALSE(attachment.AttachToRunLoop(HostWindowId, loop));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(system->GetNativeHandle(&editor), handle);
}

TEST(HostWindowAttachment, WithoutAWindowManagerThereIsNoEditor)
{
    ASSERT_EQ(YWindows::GetGlobal(), nullptr);
    TestWindow editor;
    YHostWindowAttachment attachment(editor);
    EXPECT_FALSE(attachment.AttachForIdleCalls(HostWindowId));
}
