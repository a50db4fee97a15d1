#include "core/YException.h"
#include "platform/NativeLayerFixture.h"
#include "platform/YClock.h"
#include "platform/YMemoryNativeLayer.h"
#include "support/ManualClock.h"
#include "window/YTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
uint32_t g_now = 0;
}

TEST(YTimer, PumpRunsTimersWhosePeriodPassed)
{
    YClock::SetSource([] { return g_now; });
    int32_t fast = 0, slow = 0;
    YTimer a([&] { ++fast; });
    YTimer b([&] { ++slow; });
    a.Start(100);
    b.Start(250);
    g_now += 99;
    EXPECT_EQ(YTimer::Pump(), 0);
    g_now += 1;
    YTimer::Pump();
    g_now += 150;
    YTimer::Pump();
    EXPECT_EQ(fast, 2);
    EXPECT_EQ(slow, 1);
    b.Stop();
    g_now += 300;
    YTimer::Pump();
    EXPECT_EQ(slow, 1);
    EXPECT_EQ(fast, 3);
    YClock::SetSource(nullptr);
}

namespace
{
// Counts the runs of the timer event it subscribed to.
struct TimerWatcher : YEventSubscriber
{
    int32_t runs = 0;
    void OnTimer(YEventArgs&) { ++runs; }
};

// A derived timer that replaces OnTimer without running the base.
struct CountingTimer : YTimer
{
    int32_t own = 0;
    ~CountingTimer() override { Stop(); }
    void OnTimer() override { ++own; }
};
} // namespace

// Starting a running timer again restarts it with the new period: still one timer.
TEST(YTimer, StartingAgainLeavesOneTimerAtTheNewPeriod)
{
    ManualClock clock;
    int32_t runs = 0;
    YTimer timer([&] { ++runs; });
    timer.Start(100);
    clock.Advance(60);
    timer.Start(25);
    EXPECT_EQ(timer.GetPeriod(), 25u);
    clock.Advance(24);
    EXPECT_EQ(YTimer::Pump(), 0);
    for (int32_t tick = 0; tick < 4; ++tick)
    {
        clock.Advance(tick == 0 ? 1 : 25);
        EXPECT_EQ(YTimer::Pump(), 1) << tick;
    }
    EXPECT_EQ(runs, 4);
    clock.Advance(100);
    EXPECT_EQ(YTimer::Pump(), 1) << "one run however long the pump waited";
}

// Each timer reaches its own handler and event, independently of a timer with the same
// period; a derived timer's own OnTimer replaces handler and event alike; a handler that
// throws is stopped there and the other timers run.
TEST(YTimer, EachTimerRunsItsOwnOnTimer)
{
    ManualClock clock;
    TimerWatcher first, second, derivedWatcher;
    YTimer a([] { throw YException(YString::Literal("handler failed")); });
    YTimer b;
    CountingTimer derived;
    a.OnTimerEvent.Subscribe(&first, &TimerWatcher::OnTimer);
    b.OnTimerEvent.Subscribe(&second, &TimerWatcher::OnTimer);
    derived.OnTimerEvent.Subscribe(&derivedWatcher, &TimerWatcher::OnTimer);
    a.Start(50);
    b.Start(50);
    derived.Start(50);
    clock.Advance(50);
    EXPECT_EQ(YTimer::Pump(), 3);
    EXPECT_EQ(first.runs, 0) << "the throwing handler ends that run";
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(derived.own, 1);
    EXPECT_EQ(derivedWatcher.runs, 0);
    b.Stop();
    clock.Advance(50);
    EXPECT_EQ(YTimer::Pump(), 2);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(derived.own, 2);
}

// A timer may stop another one from its run; the stopped one does not run in that pump.
TEST(YTimer, ATimerStoppedByAnEarlierRunDoesNotRun)
{
    ManualClock clock;
    int32_t stoppedRuns = 0;
    YTimer stopped([&] { ++stoppedRuns; });
    YTimer stopper([&] { stopped.Stop(); });
    stopper.Start(10);
    stopped.Start(10);
    clock.Advance(10);
    EXPECT_EQ(YTimer::Pump(), 1);
    EXPECT_EQ(stoppedRuns, 0);
    EXPECT_FALSE(stopped.IsRunning());
}

namespace
{
// Timers on an installed in-memory layer, whose messages the test dispatches.
struct TimerOnLayer : NativeLayerFixture
{
    TimerOnLayer() { YNativeLayer::Install(&layer); }
    ~TimerOnLayer() override { YNativeLayer::Install(nullptr); }

    // Moves the clock a millisecond at a time, dispatching what is ready; answers the timer
    // messages dispatched.
    std::vector<YNativeMessage> Run(uint32_t milliseconds, bool pumpToo = false)
    {
        std::vector<YNativeMessage> timerMessages;
        for (uint32_t ms = 0; ms < milliseconds; ++ms)
        {
            clock.Advance(1);
            if (pumpToo)
                YTimer::Pump();
            for (const YNativeMessage& message : DispatchReady())
                if (message.message == WM_TIMER)
                    timerMessages.push_back(message);
        }
        return timerMessages;
    }
};
} // namespace

// The system timer of a timer started with 100 ms and then with 25 ms is one timer at 25 ms.
TEST_F(TimerOnLayer, StartingWith100ThenWith25LeavesOneSystemTimerAt25)
{
    int32_t runs = 0;
    YTimer timer([&] { ++runs; });
    timer.Start(100);
    timer.Start(25);
    EXPECT_EQ(layer.GetMillisecondsToNextTimer(), 25u);
    const std::vector<YNativeMessage> messages = Run(100);
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(runs, 4);
    for (const YNativeMessage& message : messages)
        EXPECT_EQ(message.wParam, uint64_t(uintptr_t(&timer)));
}

// All timers share one hidden window, made by the first timer and destroyed with the last;
// each timer message reaches its own timer, and a stopped timer gets none.
TEST_F(TimerOnLayer, TimersShareOneWindowThatLivesWithThem)
{
    YNativeWindowHandle shared = 0;
    {
        int32_t aRuns = 0, bRuns = 0;
        YTimer a([&] { ++aRuns; });
        YTimer b([&] { ++bRuns; });
        a.Start(10);
        b.Start(10);
        const std::vector<YNativeMessage> messages = Run(10);
        ASSERT_EQ(messages.size(), 2u);
        shared = messages[0].window;
        EXPECT_EQ(messages[1].window, shared);
        EXPECT_NE(messages[0].wParam, messages[1].wParam);
        EXPECT_EQ(aRuns, 1);
        EXPECT_EQ(bRuns, 1);
        EXPECT_FALSE(layer.IsVisible(shared));
        b.Stop();
        EXPECT_EQ(Run(10).size(), 1u);
        EXPECT_EQ(bRuns, 1);
    }
    EXPECT_FALSE(layer.IsWindow(shared));
    YTimer third;
    third.Start(5);
    const std::vector<YNativeMessage> messages = Run(5);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(layer.IsWindow(messages[0].window));
}

// Pump and the window's messages together still run a timer once per period.
TEST_F(TimerOnLayer, PumpAndMessagesRunATimerOncePerPeriod)
{
    int32_t runs = 0;
    YTimer timer([&] { ++runs; });
    timer.Start(10);
    Run(100, true);
    EXPECT_EQ(runs, 10);
}

// A timer made before a layer was installed moves to that layer when it is started.
TEST(YTimerLayers, StartingFollowsTheInstalledLayer)
{
    ManualClock clock;
    int32_t runs = 0;
    YTimer timer([&] { ++runs; });
    YMemoryNativeLayer layer;
    YNativeLayer::Install(&layer);
    timer.Start(10);
    clock.Advance(10);
    YNativeMessage message;
    ASSERT_TRUE(layer.PeekMessage(message, WM_TIMER, WM_TIMER, true));
    layer.DispatchMessage(message);
    EXPECT_EQ(runs, 1);
    timer.Stop();
    YNativeLayer::Install(nullptr);
}

// Timers made before a host's display layer comes run from that layer's messages once
// InstallLayer installed it, and from the layer before again once it went: the hidden
// window moves with them.
TEST(YTimerLayers, InstallingALayerMovesTheStartedTimersOntoIt)
{
    ManualClock clock;
    YMemoryNativeLayer before;
    YMemoryNativeLayer host;
    YNativeLayer::Install(&before);
    int32_t runs = 0;
    YTimer timer([&] { ++runs; });
    timer.Start(10);
    const auto runFrom = [&](YMemoryNativeLayer& layer) {
        clock.Advance(10);
        YNativeMessage message;
        if (!layer.PeekMessage(message, WM_TIMER, WM_TIMER, true))
            return YNativeWindowHandle(0);
        layer.DispatchMessage(message);
        return message.window;
    };

    YTimer::InstallLayer(&host);
    EXPECT_EQ(&YNativeLayer::Get(), &host);
    const YNativeWindowHandle onHost = runFrom(host);
    EXPECT_NE(onHost, 0u);
    EXPECT_EQ(runs, 1);
    YNativeMessage left;
    EXPECT_FALSE(before.PeekMessage(left, WM_TIMER, WM_TIMER, false)) << "nothing is due on the layer before";

    YTimer::InstallLayer(&before);
    EXPECT_FALSE(host.IsWindow(onHost)) << "the window left the host's layer";
    EXPECT_NE(runFrom(before), 0u);
    EXPECT_EQ(runs, 2);
    timer.Stop();
    YNativeLayer::Install(nullptr);
}
