#include "editor/YPluginWindow.h"

#include "gui/YWindows.h"
#include "window/YWindowConfiguration.h"

#include "PluginEditorFixture.h"

#include <gtest/gtest.h>

namespace
{
// A host that records the editor sizes it is asked for.
class SizeRecordingHost : public RecordingInterface
{
public:
    bool ChangeEditorSize(int32_t width, int32_t height) override
    {
        Sizes.push_back({width, height});
        return true;
    }
    std::vector<YPoint> Sizes;
};

// A window whose size changes are played directly.
class PlayedWindow : public YPluginWindow
{
public:
    using YPluginWindow::YPluginWindow;
    using YPluginWindow::SizeChanged;
};
} // namespace

TEST(YPluginWindow, TheKeyboardQuirkNeedsTheWholeHostWord)
{
    struct Case
    {
        const char* Host;
        bool KeyboardOff;
    } cases[] = {
        {"REASON 12", true}, {"reason", true}, {"Reason", true}, {"Realtime", false},
        {"Rea", false},      {"", false},      {"R", false},     {"Bitwig Studio", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Host);
        YWindowConfiguration::Set(YWindowConfiguration::EnablePluginKeyboardInput, 1);
        EditorPlugin plugin;
        SizeRecordingHost host;
        host.HostName = YString(c.Host);
        plugin.SetInterface(&host);
        PlayedWindow window(nullptr, YString("VARNO"), plugin);
        EXPECT_EQ(!YWindowConfiguration::IsOn(YWindowConfiguration::EnablePluginKeyboardInput), c.KeyboardOff);
    }
    YWindowConfiguration::ResetToInitialValues();
}

TEST(YPluginWindow, ReportsEachNewSizeToTheHostOnce)
{
    EditorPlugin plugin;
    SizeRecordingHost host;
    plugin.SetInterface(&host);
    PlayedWindow window(nullptr, YString("VARNO"), plugin);
    window.SizeChanged(0, 0, 600, 640);
    window.SizeChanged(600, 640, 600, 640);
    window.SizeChanged(600, 640, 800, 640);
    ASSERT_EQ(host.Sizes.size(), 2u);
    EXPECT_EQ(host.Sizes[0], (YPoint{600, 640}));
    EXPECT_EQ(host.Sizes[1], (YPoint{800, 640}));
    EXPECT_EQ(window.GetReportedWidth(), 800);
}

TEST(YPluginWindow, WithoutAHostNothingIsReportedButTheSizeIsKept)
{
    EditorPlugin plugin;
    PlayedWindow window(nullptr, YString("VARNO"), plugin);
    window.SizeChanged(0, 0, 300, 200);
    EXPECT_EQ(window.GetReportedWidth(), 300);
    EXPECT_EQ(window.GetReportedHeight(), 200);
}

TEST(YPluginWindow, EveryFrameTickRunsThePluginsGUITimerOnce)
{
    struct CountingPlugin : EditorPlugin
    {
        void OnGUITimer() override { ++ticks; }
        int32_t ticks = 0;
    };
    CountingPlugin plugin;
    {
        // The window comes before the window manager, as in a host that opens the editor
        // before the GUI module runs; its activation follows the manager's timer.
        YPluginWindow window(nullptr, YString("VARNO"), plugin);
        YWindows& windows = YWindows::AcquireGlobal();
        windows.Stop();
        window.ActivateAsEditor();
        window.ActivateAsEditor();
        YEventArgs tick;
        windows.OnTimerEvent.ExecuteImmediately(tick);
        EXPECT_EQ(plugin.ticks, 1) << "subscribed once";
    }
    YEventArgs tick;
    YWindows::GetGlobal()->OnTimerEvent.ExecuteImmediately(tick);
    EXPECT_EQ(plugin.ticks, 1) << "a closed window no longer ticks";
    YWindows::ReleaseGlobal();
}
