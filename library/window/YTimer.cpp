#include "window/YTimer.h"

#include "core/YEntryGuard.h"
#include "platform/YClock.h"
#include "platform/YLibraryObject.h"
#include "platform/YNativeLayer.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
const char* const TimerWindowClass = "YTimerWindow";

// The hidden window that carries the system timers of all started timers, one per timer
// keyed by the timer's address. It belongs to the layer that was installed when it was
// made; a window of a layer installed no more is left to that layer, which may be gone.
struct TimerWindow
{
    YNativeLayer* layer = nullptr;
    YNativeWindowHandle handle = 0;
    uint32_t generation = 0; // counts the windows made, so that a timer knows where its system timer is
};

// The timers. The registry mutex is held while a timer runs, so that a timer destroyed on
// another thread waits until its run has returned; it is recursive, so that a running
// timer may start or stop timers. The window layer is only called under it.
struct TimerRegistry
{
    std::recursive_mutex lock;
    std::vector<YTimer*> started;
    int32_t liveTimers = 0; // YTimer objects: the window lives while there is one
    TimerWindow window;

    bool IsStarted(const YTimer* timer) const
    {
        return std::find(started.begin(), started.end(), timer) != started.end();
    }
    // Whether the window is ours, alive and in the installed layer.
    bool HasCurrentWindow() const;
    // The window in the installed layer, made when there is none; 0 when the layer refuses.
    YNativeWindowHandle EnsureWindow();
    void ReleaseWindow();
};

// Freed at the library's end: timers stop in static destructors at exit, in any order
// against this, and in the modules that the library's end destroys.
TimerRegistry& Registry()
{
    static constinit YLibraryObject<TimerRegistry> registry;
    return registry.Get();
}

// The hidden window takes no input and never paints: only its timer messages count.
int64_t TimerWindowProcedure(YNativeWindowHandle, uint32_t message, uint64_t wParam, int64_t)
{
    if (message == WM_TIMER)
        YTimer::TimerProc(uintptr_t(wParam));
    return 0;
}

bool TimerRegistry::HasCurrentWindow() const
{
    YNativeLayer& layer = YNativeLayer::Get();
    // The mark tells our window from another one with the same handle in a new layer.
    return window.handle != 0 && window.layer == &layer && layer.IsWindow(window.handle)
           && layer.GetUserData(window.handle) == this;
}

YNativeWindowHandle TimerRegistry::EnsureWindow()
{
    if (HasCurrentWindow())
        return window.handle;
    YNativeLayer& layer = YNativeLayer::Get();
    layer.RegisterClass(TimerWindowClass, &TimerWindowProcedure); // false when it exists already
    YNativeWindowParams params;
    params.className = TimerWindowClass;
    params.style = WS_POPUP;
    params.exStyle = WS_EX_TOOLWINDOW;
    params.width = 1;
    params.height = 1;
    const YNativeWindowHandle handle = layer.CreateWindow(params);
    if (handle == 0)
    {
        // The timers still run from Pump.
        ReportSwallowedException("YTimer", YException(YString::Literal("Could not create temporary background window.")));
        window = TimerWindow{nullptr, 0, window.generation};
        return 0;
    }
    layer.SetUserData(handle, this);
    window = TimerWindow{&layer, handle, window.generation + 1};
    return handle;
}

void TimerRegistry::ReleaseWindow()
{
    if (HasCurrentWindow())
        window.layer->DestroyWindow(window.handle);
    window = TimerWindow{nullptr, 0, window.generation};
}

} // namespace

YTimer::YTimer()
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    ++registry.liveTimers;
    registry.EnsureWindow();
}

YTimer::YTimer(Handler handler) : YTimer()
{
    this->handler = std::move(handler);
}

YTimer::~YTimer()
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    Stop();
    if (--registry.liveTimers <= 0)
        registry.ReleaseWindow();
}

void YTimer::Start(uint32_t period)
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    if (periodMs == 0)
        registry.started.push_back(this);
    periodMs = std::max<uint32_t>(period, 1);
    lastRun = YClock::Milliseconds();
    SetSystemTimer();
}

void YTimer::SetSystemTimer()
{
    TimerRegistry& registry = Registry();
    // The same window and identifier replace the system timer set before: one timer.
    if (const YNativeWindowHandle window = registry.EnsureWindow())
    {
        YNativeLayer::Get().SetTimer(window, uintptr_t(this), periodMs);
        windowGeneration = registry.window.generation;
    }
}

void YTimer::Stop()
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    if (periodMs == 0)
        return;
    periodMs = 0;
    std::erase(registry.started, this);
    if (windowGeneration == registry.window.generation && registry.HasCurrentWindow())
        YNativeLayer::Get().KillTimer(registry.window.handle, uintptr_t(this));
}

void YTimer::OnTimer()
{
    if (handler)
        handler();
    YEventArgs none;
    OnTimerEvent.ExecuteImmediately(none);
}

bool YTimer::RunIfDue(uint32_t now)
{
    if (now - lastRun < periodMs)
        return false;
    lastRun = now;
    RunGuarded("YTimer::OnTimer", [&] { OnTimer(); });
    return true;
}

int32_t YTimer::Pump()
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    int32_t run = 0;
    const std::vector<YTimer*> started = registry.started;
    for (YTimer* timer : started)
        if (registry.IsStarted(timer) && timer->RunIfDue(YClock::Milliseconds())) // an earlier run may stop it
            ++run;
    return run;
}

void YTimer::TimerProc(uintptr_t id)
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    // The identifier is a timer's address; one that was stopped meanwhile is not looked at.
    const auto found = std::find_if(registry.started.begin(), registry.started.end(),
                                    [id](const YTimer* timer) { return uintptr_t(timer) == id; });
    if (found != registry.started.end())
        (*found)->RunIfDue(YClock::Milliseconds());
}

void YTimer::InstallLayer(YNativeLayer* layer)
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    registry.ReleaseWindow();
    YNativeLayer::Install(layer);
    if (registry.liveTimers <= 0)
        return;
    registry.EnsureWindow();
    for (YTimer* timer : registry.started)
        timer->SetSystemTimer();
}
