#include "window/YTimer.h"

#include "core/YEntryGuard.h"
#include "platform/YClock.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
// The started timers. The registry mutex is held while a timer runs, so that a timer
// destroyed on another thread waits until its run has returned; it is recursive, so that
// a running timer may start or stop timers.
struct TimerRegistry
{
    std::recursive_mutex lock;
    std::vector<YTimer*> timers;

    bool Contains(const YTimer* timer) const { return std::find(timers.begin(), timers.end(), timer) != timers.end(); }
};

TimerRegistry& Registry()
{
    static TimerRegistry registry;
    return registry;
}
} // namespace

YTimer::YTimer(Handler handler) : handler(std::move(handler)) {}

YTimer::~YTimer()
{
    Stop();
}

void YTimer::Start(uint32_t period)
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    if (periodMs == 0)
        registry.timers.push_back(this);
    periodMs = std::max<uint32_t>(period, 1);
    lastRun = YClock::Milliseconds();
}

void YTimer::Stop()
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    if (periodMs == 0)
        return;
    periodMs = 0;
    registry.timers.erase(std::remove(registry.timers.begin(), registry.timers.end(), this), registry.timers.end());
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
    const std::vector<YTimer*> started = registry.timers;
    for (YTimer* timer : started)
        if (registry.Contains(timer) && timer->RunIfDue(YClock::Milliseconds())) // an earlier run may stop it
            ++run;
    return run;
}
