#pragma once

#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YHostWindowAttachment.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YX11NativeLayer.h"
#include "support/X11TestDisplay.h"

#include "WindowManagerTestSupport.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// An editor window as a host shows it: it paints a picture (a gradient, a half-transparent
// panel, a circle) and writes down where the left button went down.
class PictureEditor : public YControl
{
public:
    PictureEditor() : YControl(nullptr, YString("Editor")) { SetSize(320, 200); }

    bool Paint(YDrawer& drawer) override
    {
        ++paints;
        drawer.FillRectangleGradient(YRect{0, 0, 319, 199}, YColor(0xFF203040), YColor(0xFF6080C0), 1,
                                     YBlendMode::Copy);
        drawer.FillRectangle(YRect{20, 20, 139, 99}, YColor(0x80FFFFFF), YBlendMode::Copy);
        drawer.FillCircle(YPoint{230, 110}, 60, YColor(0xFFE0A020), YBlendMode::AlphaBlend);
        drawer.Rectangle(YRect{0, 0, 319, 199}, YColor(0xFF000000), YBlendMode::Copy);
        return false;
    }
    int32_t ProcessEvent(YControlEvent& event) override
    {
        if (event.Type == YControlEventType::LeftButtonDown)
            presses.push_back(YPoint{event.X, event.Y});
        return 0;
    }

    int32_t paints = 0;
    std::vector<YPoint> presses;
};

// The X11 layer installed on the display the tests run on, the process-wide window manager
// on it, and a host's editor frame: a window of 500 x 400 at (50, 60) of the test's own
// connection, which plays the host and the user's hand. Without a display the test fails.
class HostWindowX11Fixture : public testing::Test
{
protected:
    static constexpr int HostX = 50;
    static constexpr int HostY = 60;

    void SetUp() override
    {
        const char* name = std::getenv("DISPLAY");
        ASSERT_TRUE(display.IsOpen()) << "no X display (DISPLAY=" << (name ? name : "")
                                      << "); ./test.sh starts Xvfb for the tests";
        layer = YX11NativeLayer::Open();
        ASSERT_NE(layer, nullptr);
        YNativeLayer::Install(layer.get());
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        acquired = true;
        hostWindow = display.CreateWindow(0, HostX, HostY, 500, 400);
    }
    void TearDown() override
    {
        attachment.Detach();
        if (acquired)
            YWindows::ReleaseGlobal();
        YNativeLayer::Install(nullptr);
        layer.reset();
        if (hostWindow != 0)
            display.DestroyWindow(hostWindow);
    }

    // The editor's X window.
    unsigned long EditorXWindow() const
    {
        return layer->GetSystemId(YWin32WindowSystem::FindNativeWindow(&editor)->GetHandle());
    }
    // The X window's parent as the server knows it.
    unsigned long ParentOf(unsigned long window) const
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(display.Get(), window, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        return parent;
    }

    GPUSettingsFolder gpuSettings;
    X11TestDisplay display;
    std::unique_ptr<YX11NativeLayer> layer;
    bool acquired = false;
    unsigned long hostWindow = 0;
    PictureEditor editor;
    YHostWindowAttachment attachment{editor};
};
