#pragma once

#include "gui/YControl.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/X11WindowCapture.h"
#include "gui/X11WindowManagerFixture.h"
#include "window/YTimer.h"

#include "gui/WindowManagerTestSupport.h"

#include <chrono>
#include <functional>
#include <memory>

// A top-level control of the X11 layer under the process-wide window manager, in the
// test's style, destroyed before the manager is released; the tests run it modally and
// look at what the server shows of it.
template <typename Style>
class X11ScreenshotFixture : public X11WindowManagerFixture
{
protected:
    void TearDown() override
    {
        if (system)
            window.reset();
        X11WindowManagerFixture::TearDown();
    }

    // The top-level control, in the style and saving no state of its own.
    YControl& MakeWindow(const char* identifier)
    {
        window = std::make_unique<YControl>(nullptr, YString(identifier));
        window->SetStyle(&style);
        window->SetFlag(YControl::Flag::AutoSaveState, false);
        return *window;
    }
    YNativeWindowHandle Handle() const { return YWin32WindowSystem::FindNativeWindow(window.get())->GetHandle(); }
    // What the server shows of the window now; false before it shows the whole window.
    bool Capture(YBitmap& picture) { return CaptureShownWindow(*layer, *window, picture); }
    // Runs the window modally with the step on the run's timer every 20 ms until a step
    // ends the run; it ends with 99 when the server has not shown what the steps wait for
    // within 10 seconds. Gives what the run ended with.
    int32_t RunModally(const std::function<void()>& step)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        YTimer steps([&] {
            if (std::chrono::steady_clock::now() > deadline)
            {
                window->EndModal(99);
                return;
            }
            step();
        });
        steps.Start(20);
        return window->ExecuteModal();
    }

    GPUSettingsFolder gpuSettings;
    Style style;
    std::unique_ptr<YControl> window;
};
