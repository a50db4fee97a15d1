#pragma once

#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YHostWindowAttachment.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"

#include "TestPicture.h"
#include "WindowManagerTestSupport.h"
#include "X11WindowManagerFixture.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

// An editor window as a host shows it: it paints the test picture and writes down where the left button went down.
class PictureEditor : public YControl
{
public:
    PictureEditor() : YControl(nullptr, YString("Editor")) { SetFixedSize(320, 200); }

    bool Paint(YDrawer& drawer) override
    {
        ++paints;
        PaintTestPicture(drawer);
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

// The X11 layer of X11LayerFixture installed, the process-wide window manager on it, and a
// host's editor frame: a window of 500 x 400 at (50, 60) of the test's own connection,
// which plays the host and the user's hand.
class HostWindowX11Fixture : public X11WindowManagerFixture
{
protected:
    static constexpr int HostX = 50;
    static constexpr int HostY = 60;

    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        hostWindow = display.CreateWindow(0, HostX, HostY, 500, 400);
    }
    void TearDown() override
    {
        attachment.Detach();
        ReleaseWindowManager();
        if (hostWindow != 0)
            display.DestroyWindow(hostWindow);
        X11WindowManagerFixture::TearDown();
    }

    // The host's idle calls, as a VST 2 host makes them, until done or the time is up.
    bool IdleUntil(const std::function<bool()>& done, std::chrono::milliseconds time = std::chrono::seconds(2))
    {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            attachment.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The editor's X window.
    unsigned long EditorXWindow() const
    {
        return layer->GetSystemId(YWin32WindowSystem::FindNativeWindow(&editor)->GetHandle());
    }
    // The X window's parent and children as the server knows them.
    unsigned long ParentOf(unsigned long window) const { return QueryTree(window).parent; }
    std::vector<unsigned long> ChildrenOf(unsigned long window) const { return QueryTree(window).children; }

    GPUSettingsFolder gpuSettings;
    unsigned long hostWindow = 0;
    PictureEditor editor;
    YHostWindowAttachment attachment{editor};

private:
    struct Tree
    {
        unsigned long parent = 0;
        std::vector<unsigned long> children;
    };
    Tree QueryTree(unsigned long window) const
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Tree tree;
        if (XQueryTree(display.Get(), window, &root, &parent, &children, &count))
            tree = Tree{parent, std::vector<unsigned long>(children, children + count)};
        if (children)
            XFree(children);
        return tree;
    }
};
