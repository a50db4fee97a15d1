#pragma once

#include "data/YDataPaths.h"
#include "graphics/YDrawer.h"
#include "gui/YControl.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YMemoryNativeLayer.h"
#include "support/FileTestSupport.h"
#include "support/ManualClock.h"
#include "support/MessageRecorder.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The in-memory layer, recording besides what it records itself every rectangle presented
// (from pixels or from the window's surface) and every cursor made, and telling onDestroy of every window that goes; it refuses new
// windows while refusesWindows is set.
class RecordingLayer : public YMemoryNativeLayer
{
public:
    struct Presented
    {
        YNativeWindowHandle window;
        YNativeRect rect;
    };

    void Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect) override
    {
        presented.push_back({window, rect});
        YMemoryNativeLayer::Present(window, pixels, rect);
    }
    void PresentSurface(YNativeWindowHandle window, const YNativeRect& rect) override
    {
        presented.push_back({window, rect});
        YMemoryNativeLayer::PresentSurface(window, rect);
    }
    YNativeCursorHandle CreateCursor(const YNativePixels& image, int32_t hotX, int32_t hotY,
                                     uint8_t alphaThreshold) override
    {
        ++cursorsMade;
        return YMemoryNativeLayer::CreateCursor(image, hotX, hotY, alphaThreshold);
    }

    uint32_t ExStyleOf(YNativeWindowHandle window) const
    {
        const WindowRecord* record = FindWindowRecord(window);
        return record ? record->exStyle : 0;
    }
    std::string ClassNameOf(YNativeWindowHandle window) const
    {
        const WindowRecord* record = FindWindowRecord(window);
        return record ? record->className : std::string();
    }

    bool IsConnectionLost() const override { return connectionLost; }

    std::vector<Presented> presented;
    int32_t cursorsMade = 0;
    bool refusesWindows = false;
    bool connectionLost = false; // as a layer whose X server went away
    std::function<void(YNativeWindowHandle)> onDestroy;

protected:
    bool OnWindowCreated(YNativeWindowHandle window) override
    {
        return !refusesWindows && YMemoryNativeLayer::OnWindowCreated(window);
    }
    void OnWindowDestroyed(YNativeWindowHandle window) override
    {
        if (onDestroy)
            onDestroy(window);
        YMemoryNativeLayer::OnWindowDestroyed(window);
    }
};

// Installs a layer for its own lifetime.
class LayerInstallation
{
public:
    explicit LayerInstallation(YNativeLayer& layer) { YNativeLayer::Install(&layer); }
    ~LayerInstallation() { YNativeLayer::Install(nullptr); }
    LayerInstallation(const LayerInstallation&) = delete;
    LayerInstallation& operator=(const LayerInstallation&) = delete;
};

// A window control that paints its whole surface in one colour (alpha included) and
// records its size changes.
class TestWindow : public YControl
{
public:
    struct SizeChange
    {
        int32_t oldWidth, oldHeight, newWidth, newHeight;
    };

    explicit TestWindow(int32_t width = 400, int32_t height = 300) : YControl(nullptr, YString("TestWindow"))
    {
        SetSize(width, height);
    }

    bool Paint(YDrawer& drawer) override
    {
        ++paints;
        drawer.FillRectangle(YRect{0, 0, GetWidth() - 1, GetHeight() - 1}, colour, YBlendMode::Copy);
        return false;
    }
    void SizeChanged(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight) override
    {
        sizeChanges.push_back({oldWidth, oldHeight, newWidth, newHeight});
    }

    YColor colour{0x80336699};
    int32_t paints = 0;
    std::vector<SizeChange> sizeChanges;
};

// A window-system service on the recording layer, initialised for a window manager of the
// test's own (not the process-wide one, so the window procedure leaves our windows to the
// default procedure), with the GPU settings at their initial values and a hand-moved clock.
class WindowSystemFixture : public testing::Test
{
protected:
    WindowSystemFixture() { YWindowConfiguration::ResetToInitialValues(); }
    ~WindowSystemFixture() override
    {
        YWindowConfiguration::ResetToInitialValues();
        ForgetSpecialFolders();
    }

    void SetUp() override
    {
        // The manager's frame timer is not under test here: its layer timer would mix with
        // the windows' own timers.
        windows.Stop();
        system.Initialize(windows);
    }

    // A window control with a native window of its own, at (100, 50) of the given size.
    void Create(YControl& control, bool embedded = false, bool inTaskbar = true)
    {
        system.CreateNativeWindow(&control, YString("Test"), inTaskbar, YPoint{100, 50}, control.GetWidth(),
                                  control.GetHeight(), embedded);
    }
    YNativeWindowHandle HandleOf(const YControl& control) const
    {
        const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&control);
        return record ? record->GetHandle() : 0;
    }
    YNativeRect WindowRect(const YControl& control) const
    {
        YNativeRect rect;
        layer.GetWindowRect(HandleOf(control), rect);
        return rect;
    }
    // Takes every posted message; answers their number.
    size_t DrainQueue()
    {
        size_t count = 0;
        YNativeMessage message;
        while (layer.PeekMessage(message, 0, 0, true))
            ++count;
        return count;
    }

    TemporaryFolder folder;
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    EnvironmentOverride commonHome{"YLIB_COMMON_DATA_HOME", folder.Native("common")};
    bool specialFoldersForgotten = (ForgetSpecialFolders(), true);
    ManualClock clock;
    MessageRecorder messages;
    RecordingLayer layer;
    LayerInstallation installation{layer};
    YWindows windows;
    YWin32WindowSystem system;
};

inline bool operator==(const YNativeRect& a, const YNativeRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const YNativeRect& rect)
{
    return out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
