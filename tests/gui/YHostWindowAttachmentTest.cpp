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
// unregistered into the shared log (after its name, when it has one) and calls the handlers
// when the test says so. Loops given one identity stand for one loop of the host.
class ScriptedRunLoop : public YHostRunLoop
{
public:
    explicit ScriptedRunLoop(std::vector<std::string>& log, std::string name = "", const void* identity = nullptr)
        : log(log), prefix(name.empty() ? name : name + ": "), identity(identity)
    {
    }

    bool WatchDescriptor(int descriptor, std::function<void()> onReadable) override
    {
        log.push_back(prefix + "watch " + std::to_string(descriptor));
        readable = std::move(onReadable);
        return true;
    }
    bool StartTimer(uint32_t periodMs, std::function<void()> onTimer) override
    {
        log.push_back(prefix + "timer " + std::to_string(periodMs));
        if (refusesTimers)
            return false;
        timer = std::move(onTimer);
        return true;
    }
    void Stop() override
    {
        log.push_back(prefix + "stop");
        readable = nullptr;
        timer = nullptr;
    }
    const void* GetIdentity() const override { return identity ? identity : this; }

    std::vector<std::string>& log;
    std::function<void()> readable;
    std::function<void()> timer;
    bool refusesTimers = false;

private:
    const std::string prefix;
    const void* const identity;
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
    EXPECT_TRUE(editor.HasFlag(YControl::Flag::EmbeddedInNativeParent));
    EXPECT_FALSE(editor.CanMinimize()) << "the host's window decides that";

    attachment.Detach();
    EXPECT_FALSE(editor.HasFlag(YControl::Flag::EmbeddedInNativeParent));
    EXPECT_TRUE(editor.CanMinimize());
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

namespace
{
// Three editor windows beside the fixture's, each with an attachment of its own.
struct SeveralWindowsTest : HostWindowAttachmentTest
{
    void SetUp() override
    {
        HostWindowAttachmentTest::SetUp();
        for (TestWindow& each : editors)
            each.SetFixedSize(200, 100);
    }
    void TearDown() override
    {
        for (YHostWindowAttachment& each : attachments)
            each.Detach();
        HostWindowAttachmentTest::TearDown();
    }
    std::string Timer() const { return "timer " + std::to_string(YWindows::GetGlobal()->GetFramePeriod()); }

    TestWindow editors[3];
    YHostWindowAttachment attachments[3]{YHostWindowAttachment(editors[0]), YHostWindowAttachment(editors[1]),
                                         YHostWindowAttachment(editors[2])};
};
} // namespace

// A host that hands each view another object of its one loop gets one registration for all
// the windows: the window whose object holds it hands it on to the next one's as it goes,
// and the last one takes it back.
TEST_F(SeveralWindowsTest, WindowsOnOneLoopShareOneRegistrationHandedOnAsTheyGo)
{
    const int hostLoop = 0;
    ScriptedRunLoop a(log, "a", &hostLoop), b(log, "b", &hostLoop), c(log, "c", &hostLoop);
    ASSERT_TRUE(attachments[0].AttachToRunLoop(HostWindowId, a));
    ASSERT_TRUE(attachments[1].AttachToRunLoop(HostWindowId, b));
    ASSERT_TRUE(attachments[2].AttachToRunLoop(HostWindowId, c));
    EXPECT_EQ(log, std::vector<std::string>{"a: " + Timer()});
    attachments[1].Detach();
    EXPECT_EQ(log, std::vector<std::string>{"a: " + Timer()}) << "a window that holds nothing goes quietly";
    attachments[0].Detach();
    EXPECT_EQ(log, (std::vector<std::string>{"a: " + Timer(), "a: stop", "c: " + Timer()}));
    EXPECT_FALSE(a.timer);
    ASSERT_TRUE(c.timer);
    attachments[2].Detach();
    EXPECT_EQ(log.back(), "c: stop");
    EXPECT_EQ(log.size(), 4u);

    log.clear();
    ASSERT_TRUE(attachments[1].AttachToRunLoop(HostWindowId, b)) << "a window that comes later registers anew";
    EXPECT_EQ(log, std::vector<std::string>{"b: " + Timer()});
    attachments[1].Detach(); // before its loop object goes
}

// One pump, from whichever loop, delivers to every window on the layer; loops of their own
// each get a registration of their own.
TEST_F(SeveralWindowsTest, LoopsOfTheirOwnEachRegisterAndAnyPumpServesEveryWindow)
{
    ScriptedRunLoop a(log, "a"), b(log, "b");
    ASSERT_TRUE(attachments[0].AttachToRunLoop(HostWindowId, a));
    ASSERT_TRUE(attachments[1].AttachToRunLoop(HostWindowId, b));
    ASSERT_TRUE(attachments[2].AttachToRunLoop(HostWindowId, b));
    EXPECT_EQ(log, (std::vector<std::string>{"a: " + Timer(), "b: " + Timer()}));
    for (const auto& pump : {a.timer, b.timer})
    {
        Pump(); // the first paints
        for (TestWindow& editor : editors)
            layer.InvalidateRect(system->GetNativeHandle(&editor), nullptr);
        const int32_t before[3] = {editors[0].paints, editors[1].paints, editors[2].paints};
        pump();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(editors[i].paints, before[i] + 1) << "editor " << i;
    }
    attachments[0].Detach();
    attachments[1].Detach();
    EXPECT_EQ(log, (std::vector<std::string>{"a: " + Timer(), "b: " + Timer(), "a: stop"}));
    attachments[2].Detach();
    EXPECT_EQ(log.back(), "b: stop");
}

// A lost server stops the shared registration once; the windows stay until they detach, and
// a window that comes after the layer reconnected registers again.
TEST_F(SeveralWindowsTest, ALostServerStopsTheSharedRegistrationOnce)
{
    const int hostLoop = 0;
    ScriptedRunLoop a(log, "a", &hostLoop), b(log, "b", &hostLoop);
    ASSERT_TRUE(attachments[0].AttachToRunLoop(HostWindowId, a));
    ASSERT_TRUE(attachments[1].AttachToRunLoop(HostWindowId, b));
    layer.connectionLost = true;
    a.timer();
    EXPECT_EQ(log, (std::vector<std::string>{"a: " + Timer(), "a: stop"}));
    attachments[0].Detach();
    EXPECT_EQ(log.size(), 2u) << "nothing to hand on";
    EXPECT_TRUE(attachments[1].IsAttached());
    layer.connectionLost = false;
    ASSERT_TRUE(attachments[2].AttachToRunLoop(HostWindowId, a));
    EXPECT_EQ(log.back(), "b: " + Timer()) << "through the first member's object";
    attachments[1].Detach();
    attachments[2].Detach();
    EXPECT_EQ(log, (std::vector<std::string>{"a: " + Timer(), "a: stop", "b: " + Timer(), "b: stop", "a: " + Timer(),
                                             "a: stop"}));
}
