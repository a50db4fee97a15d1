#pragma once

#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/X11LayerFixture.h"

// The X11 layer installed under the process-wide window manager and its window system,
// as a host's process has them. Tests destroy their windows before ReleaseWindowManager.
class X11WindowManagerFixture : public X11LayerFixture
{
protected:
    void SetUp() override
    {
        X11LayerFixture::SetUp();
        if (HasFatalFailure())
            return;
        YNativeLayer::Install(layer.get());
        YWindows& windows = YWindows::AcquireGlobal();
        windows.EnsureWindowSystem(nullptr);
        system = windows.GetWindowSystem();
    }
    void TearDown() override
    {
        ReleaseWindowManager();
        X11LayerFixture::TearDown();
    }

    // Gives the manager's reference back and uninstalls the layer; once only.
    void ReleaseWindowManager()
    {
        if (system)
            YWindows::ReleaseGlobal();
        system = nullptr;
        YNativeLayer::Install(nullptr);
    }

    YWin32WindowSystem* system = nullptr;
};
