#include "core/YEvent.h"
#include "core/YEventDispatcher.h"
#include "gui/YControl.h"
#include "gui/YWindows.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Deferred events with one light handler each.
struct PendingEvents : YEventSubscriber
{
    explicit PendingEvents(int count) : events(count)
    {
        for (YEvent<YEventArgs>& event : events)
            event.Subscribe(this, &PendingEvents::Deliver);
    }
    void PostAll()
    {
        for (YEvent<YEventArgs>& event : events)
        {
            YEventArgs argument;
            event.Post(&GlobalEventDispatcher(), argument);
        }
    }
    void Deliver(YEventArgs&) { ++delivered; }

    std::vector<YEvent<YEventArgs>> events;
    int64_t delivered = 0;
};

// A shown window with a row of controls, as the window system leaves it.
struct ShownWindow
{
    explicit ShownWindow(int controls) : window(nullptr, YString("Window"))
    {
        window.SetSize(1000, 600);
        window.SetFlag(YControl::Flag::HasNativeWindow, true);
        window.SetFlag(YControl::Flag::LaidOut, true);
        for (int i = 0; i < controls; ++i)
        {
            children.push_back(new YControl(&window, YString("Control")));
            children.back()->SetPosition(i * 20, 0);
            children.back()->SetSize(20, 20);
        }
    }

    YControl window; // deletes the children
    std::vector<YControl*> children;
};
} // namespace

// One frame tick of the window manager with 200 deferred event arguments and 50 controls
// that asked for a repaint, in a window whose dirty area the tick then hands on.
// Target: at most 1 ms.
static void FrameTickWithPendingWork(benchmark::State& state)
{
    YWindows windows;
    ShownWindow shown(50);
    windows.AddWindow(&shown.window);
    PendingEvents events(200);
    for (auto _ : state)
    {
        state.PauseTiming();
        events.PostAll();
        for (YControl* control : shown.children)
            windows.ScheduleRepaint(control);
        state.ResumeTiming();
        windows.OnTimer();
    }
    windows.RemoveWindow(&shown.window);
    if (events.delivered != int64_t(state.iterations()) * 200)
        state.SkipWithError("not every event was delivered");
}
BENCHMARK(FrameTickWithPendingWork)->Unit(benchmark::kMicrosecond);

// The tick with nothing to do: the price of the timer itself.
static void IdleFrameTick(benchmark::State& state)
{
    YWindows windows;
    ShownWindow shown(50);
    windows.AddWindow(&shown.window);
    for (auto _ : state)
        windows.OnTimer();
    windows.RemoveWindow(&shown.window);
}
BENCHMARK(IdleFrameTick)->Unit(benchmark::kMicrosecond);

// A repaint request as the audio thread makes it, through the control's handle, and its
// delivery at a tick.
static void RepaintRequestAndDelivery(benchmark::State& state)
{
    YControl control(nullptr, YString("Control"));
    const YRepaintHandle handle = YWindows::GetRepaintHandle(&control);
    int64_t delivered = 0;
    for (auto _ : state)
    {
        YWindows::ScheduleRepaint(handle);
        YRepaintRequests::Get().TakePending([&](YControl*) { ++delivered; });
    }
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(RepaintRequestAndDelivery);
