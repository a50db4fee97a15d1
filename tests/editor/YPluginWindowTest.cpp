#include "editor/YPluginWindow.h"

#include "data/YModule.h"
#include "gui/YWindows.h"
#include "gui/YWindowsModule.h"
#include "plugin/YPluginConfiguration.h"
#include "plugin/YPluginDescription.h"
#include "window/YWindowConfiguration.h"

#include "../gui/StyleSettingsSupport.h"
#include "../gui/WindowManagerTestSupport.h"
#include "../gui/WindowSystemFixture.h"
#include "PluginEditorFixture.h"

#include <filesystem>
#include <fstream>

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

namespace
{
// An editor window whose content is a size in style lengths, so that its minimum size
// follows the style's zoom.
class ContentWindow : public YPluginWindow
{
public:
    ContentWindow(YWindowsModule& module, YAudioPlugin& plugin, int32_t width, int32_t height)
        : YPluginWindow(module.GetDesktopControl(), YString("VARNO"), plugin), width(width), height(height)
    {
    }
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override
    {
        contentWidth = GetLook().ScaleX(width);
        contentHeight = GetLook().ScaleY(height);
    }

private:
    int32_t width;
    int32_t height;
};

// "YPluginConfiguration.xml" with the option, read again.
void WriteProcessOptions(const char* allowStyleChangeToFit)
{
    const std::filesystem::path path =
        YModule::GetDataPath_File_User(YString("YPluginConfiguration.xml"), false).ToUtf8();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "<Configuration AllowStyleChangeToFit=\"" << allowStyleChangeToFit << "\"/>";
    YPluginConfiguration::ResetProcessConfigurationForTesting();
    YPluginConfiguration::ReadProcessConfiguration();
}
} // namespace

// Shown as the editor, a window of a plug-in whose description asks for it is fitted to a
// work area of 1920 x 1040 with 50 pixels to spare below: a content of 1900 x 700 at zoom
// 1.4 comes down to zoom 1.0, saved in the product's own style settings.
TEST(YPluginWindow, AnEditorIsFittedToTheScreenWhenItsDescriptionAsks)
{
    const struct
    {
        const char* name;
        bool described;
        uint8_t fit;
        const char* option;
        bool perProduct;
        int32_t height;
        double zoom;      // afterwards
        int32_t origin;   // the module's style settings origin afterwards
        bool saved;
    } cases[] = {
        {"no description", false, 0, "1", true, 700, 1.4, 0, false},
        {"a description that does not ask", true, 0, "1", true, 700, 1.4, 0, false},
        {"asked", true, 1, "1", true, 700, 1.0, 1, true},
        {"asked, the option off", true, 1, "0", true, 700, 1.4, 1, false},
        {"asked, common style settings", true, 1, "1", false, 700, 1.4, 0, false},
        {"asked, fits only without the 50 pixels", true, 1, "1", true, 1000, 1.0, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GPUSettingsFolder folder;
        RecordingLayer layer;
        LayerInstallation installation{layer};
        SettingsStyleFactory factory;
        layer.SetMonitors({{{0, 0, 2100, 1100}, {100, 20, 2020, 1060}, 96}});
        layer.SetProcessDpiAwareness(2);
        WriteProcessOptions(c.option);
        YWindowsModule module;
        YDataNode settings;
        settings.SetAttribute(YHashedString("Resize"), YVariant(1.4));
        SetTexts(settings, {{"Style", "Dark"}});
        auto* style = new SettingsStyle();
        style->ApplySettings(settings);
        module.InitializeGUI(nullptr, style, nullptr);
        module.SetPerProductStyleSettings(c.perProduct);
        const std::filesystem::path saved = module.GetStyleSettingsPath(c.perProduct).ToUtf8();
        std::filesystem::create_directories(saved.parent_path());
        std::filesystem::remove(saved);

        YPluginDescription description;
        description.FitToScreen = c.fit;
        EditorPlugin plugin(c.described ? &description : nullptr);
        {
            ContentWindow window(module, plugin, 1900, c.height);
            window.ActivateAsEditor();
            EXPECT_DOUBLE_EQ(module.GetStyle()->GetZoom(), c.zoom);
            EXPECT_EQ(module.GetStyleSettingsOrigin(), c.origin);
            EXPECT_EQ(std::filesystem::exists(saved), c.saved);
        }
        YPluginConfiguration::ResetProcessConfigurationForTesting();
    }
}
