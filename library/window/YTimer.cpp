#include "window/YTimer.h"

#include "core/YEntryGuard.h"
#include "platform/YClock.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
// The started timers. The registry mutex is held while a handler runs, so that a timer
// destroyed on another thread waits until its handler has returned; it is recursive, so
// that a handler may start or stop timers.
struct TimerRegistry
{
    std::recursive_mutex lock;
    std::vector<YTimer*> timers;
};

TimerRegistry& Registry()
{
    static TimerRegistry registry;
    return registry;
}
}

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

int32_t YTimer::Pump()
{
    TimerRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    int32_t run = 0;
    const std::vector<YTimer*> due = registry.timers;
    for (YTimer* timer : due)
    {
        if (std::find(registry.timers.begin(), registry.timers.end(), timer) == registry.timers.end())
            continue; // stopped by an earlier handler
        const uint32_t now = YClock::Milliseconds();
        if (now - timer->lastRun < timer->periodMs)
            continue;
        timer->lastRun = now;
        ++run;
        RunGuarded("YTimer::Pump", [&] { timer->handler(); });
    }
    return run;
}
