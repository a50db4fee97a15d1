#pragma once

#include "core/YEvent.h"

#include <cstdint>
#include <functional>

// A GUI timer: a small member object that gives its owner a periodic call on the GUI
// thread. Once started, OnTimer runs every period; starting it again restarts it with the
// new period, so a timer is always one timer. Destroying the timer stops it, also while
// another thread pumps. A derived timer that replaces OnTimer stops itself in its own
// destructor.
//
// Timers run from the thread that pumps them: tests call Pump; on a window layer each
// started timer is also a system timer of one hidden window shared by all timers, whose
// messages run it. Either way a timer runs at most once per period.
class YTimer
{
public:
    using Handler = std::function<void()>;

    // A timer whose OnTimer runs OnTimerEvent's subscribers.
    YTimer() = default;
    // A timer whose OnTimer runs the handler first.
    explicit YTimer(Handler handler);
    virtual ~YTimer();
    YTimer(const YTimer&) = delete;
    YTimer& operator=(const YTimer&) = delete;

    // Starts (or restarts) the timer with a period in milliseconds of YClock (0 counts as 1).
    void Start(uint32_t periodMs);
    void Stop();
    bool IsRunning() const { return periodMs != 0; }
    uint32_t GetPeriod() const { return periodMs; }

    // Runs when the period has passed: the handler, then the event's subscribers.
    virtual void OnTimer();
    YEvent<YEventArgs> OnTimerEvent;

    // Runs the handler of every started timer whose period has passed since it last ran
    // (by YClock), one call per timer; returns the number of handlers run.
    static int32_t Pump();

private:
    // Runs the timer when its period has passed; true when it ran. Called under the
    // registry lock.
    bool RunIfDue(uint32_t now);

    Handler handler;
    uint32_t periodMs = 0;
    uint32_t lastRun = 0;
};
