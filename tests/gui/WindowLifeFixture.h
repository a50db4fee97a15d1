#pragma once

#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YMemoryNativeLayer.h"
#include "styles/YPlainStyle.h"
#include "support/ManualClock.h"
#include "support/MessageRecorder.h"

#include "WindowManagerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A style whose units are 1.5 pixels wide and 2 pixels high.
class WideUnitStyle : public YPlainStyle
{
public:
    int32_t ScaleX(int32_t value) override { return value * 3 / 2; }
    int32_t ScaleY(int32_t value) override { return value * 2; }
};

// The window-system service of the process, whose screenshots fail on request.
class ScreenshotSystem : public YWin32WindowSystem
{
public:
    bool GetScreenshot(YControl* control, YBitmap& bitmap) override
    {
        ++screenshots;
        if (fails)
            throw YException(YString("No picture."));
        return YWin32WindowSystem::GetScreenshot(control, bitmap);
    }

    bool fails = false;
    int32_t screenshots = 0;
};

// What the controls of a test went through, in order: "destroyed X" when X's OnDestroy
// ran, "closed X" when X told that its window closed.
struct LifeLog : YEventSubscriber
{
    void Destroyed(YControlEventArgs& args) { entries.push_back("destroyed " + args.Control->GetIdentifier().ToUtf8()); }

    std::vector<std::string> entries;
};

// A control that writes its life into a log and closes only while it may.
class LifeProbe : public YControl
{
public:
    LifeProbe(YControl* parent, const char* identifier, LifeLog& log_) : YControl(parent, YString(identifier)), log(log_)
    {
        OnDestroy.Subscribe(&log, &LifeLog::Destroyed);
    }

    void NotifyClosed() override
    {
        log.entries.push_back("closed " + GetIdentifier().ToUtf8());
        YControl::NotifyClosed();
    }
    bool QueryClose() override { return mayClose; }

    bool mayClose = true;

private:
    LifeLog& log;
};

// The in-memory layer installed with the process-wide window manager on it (its service a
// ScreenshotSystem), a user data folder of the test's own and a hand-moved clock. Messages
// to the user are recorded. When the GUI waits for messages (a modal run) the layer calls
// whenIdle; without one, or when it posts nothing, the wait ends.
class WindowLifeTest : public testing::Test
{
protected:
    WindowLifeTest()
    {
        YNativeLayer::Install(&layer);
        YWindows::AcquireGlobal().EnsureWindowSystem(system);
        windows = YWindows::GetGlobal();
        windows->Stop();
        layer.SetIdleHook([this] {
            if (whenIdle)
                std::exchange(whenIdle, nullptr)();
        });
    }
    ~WindowLifeTest() override
    {
        layer.SetIdleHook(nullptr);
        YWindows::ReleaseGlobal();
        YNativeLayer::Install(nullptr);
        GlobalEventDispatcher().ExecutePendingEvents();
    }

    // A window control of the fixed size 300 x 200 at (40, 30) with a native window (owned
    // by the owner's window when given), hidden.
    template <typename Control = YControl, typename... Args>
    std::unique_ptr<Control> MakeWindow(YControl* owner, Args&&... args)
    {
        auto window = std::make_unique<Control>(nullptr, std::forward<Args>(args)...);
        window->SetPosition(40, 30);
        window->SetFixedSize(300, 200);
        window->CreateWindow(owner, YString("Window"), true, YPoint{}, 0, 0, false);
        return window;
    }
    YNativeWindowHandle HandleOf(const YControl& control) const
    {
        const YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&control);
        return record ? record->GetHandle() : 0;
    }
    bool IsListed(const YControl& control) const { return windows->ContainsWindow(&control); }
    void HoldKeys(std::initializer_list<uint32_t> keys)
    {
        for (uint32_t key : keys)
            layer.InjectKeyDown(key);
    }

    GPUSettingsFolder folders;
    ManualClock clock;
    MessageRecorder messages;
    YMemoryNativeLayer layer;
    ScreenshotSystem* system = new ScreenshotSystem(); // the manager's
    YWindows* windows = nullptr;
    std::function<void()> whenIdle;
};
