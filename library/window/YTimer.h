#pragma once

#include "core/YEvent.h"

#include <cstdint>
#include <functional>

class YNativeLayer;

// A GUI timer: a small member object that gives its owner a periodic call on the GUI
// thread. Once started, OnTimer runs every period; starting it again restarts it with the
// new period, so a timer is always one timer. Destroying the timer stops it, also while
// another thread pumps. A derived timer that replaces OnTimer stops itself in its own
// destructor.
//
// Timers run on the thread that pumps them, in either of two ways: all timer objects share
// one hidden window of the installed window layer (made with the first timer object and
// destroyed with the last), each started timer is a system timer of that window keyed by
// the timer's address, and its WM_TIMER message runs the timer (TimerProc; a host's run
// loop delivers these messages too); or Pump runs every due timer (tests). Either way a
// timer runs at most once per period. The layer is called only under the timers' lock, so
// that timers made on other threads (a host's plug-in instances) never meet in it.
class YTimer
{
public:
    using Handler = std::function<void()>;

    // A timer whose OnTimer runs OnTimerEvent's subscribers. When the layer cannot make the
    // shared window, the refusal is logged and the timer runs from Pump only.
    YTimer();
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
    // The hidden window's timer message: runs the started timer whose address is the
    // identifier, when its period has passed.
    static void TimerProc(uintptr_t id);
    // Installs the window layer (nullptr: back to the in-memory one) under timers that were
    // made on the one before (a host's display layer comes with the first editor, after the
    // plug-in's timers): the hidden window moves to the new layer with every started timer's
    // system timer, so that they run from its messages. The layer before must still exist.
    static void InstallLayer(YNativeLayer* layer);

private:
    // Runs the timer when its period has passed; true when it ran. Called under the
    // registry lock.
    bool RunIfDue(uint32_t now);
    // Sets the timer's system timer on the shared window (made when there is none). Called
    // under the registry lock.
    void SetSystemTimer();

    Handler handler;
    uint32_t periodMs = 0;
    uint32_t lastRun = 0;
    uint32_t windowGeneration = 0; // the shared window that holds this timer's system timer
};
