#pragma once

#include <cstdint>
#include <functional>

// A GUI timer: once started, its handler runs every period on the thread that pumps the
// timers (the GUI thread's hidden timer window; tests call Pump). Destroying the timer
// stops it, also while another thread pumps.
class YTimer
{
public:
    using Handler = std::function<void()>;

    explicit YTimer(Handler handler);
    ~YTimer();
    YTimer(const YTimer&) = delete;
    YTimer& operator=(const YTimer&) = delete;

    // Starts (or restarts) the timer with a period in milliseconds of YClock.
    void Start(uint32_t periodMs);
    void Stop();
    bool IsRunning() const { return periodMs != 0; }
    uint32_t GetPeriod() const { return periodMs; }

    // Runs the handler of every started timer whose period has passed since it last ran
    // (by YClock), one call per timer; returns the number of handlers run.
    static int32_t Pump();

private:
    Handler handler;
    uint32_t periodMs = 0;
    uint32_t lastRun = 0;
};
