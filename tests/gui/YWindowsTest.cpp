#include "gui/YWindows.h"

#include "WindowManagerTestSupport.h"
#include "WindowSystemFixture.h"
#include "core/YErrorMessages.h"
#include "core/YEvent.h"
#include "core/YException.h"
#include "core/YMessageHook.h"
#include "data/YAudioFile.h"
#include "gui/YControl.h"
#include "gui/YWin32WindowSystem.h"
#include "platform/YDenormalFlushGuard.h"
#include "support/AllocationCounter.h"
#include "support/ManualClock.h"
#include "support/SystemExceptionRecorder.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// A control that logs its invalidations.
class LoggingControl : public YControl
{
public:
    explicit LoggingControl(std::vector<const YControl*>& log) : log(log) {}
    void Invalidate() override
    {
        log.push_back(this);
        YControl::Invalidate();
    }

private:
    std::vector<const YControl*>& log;
};

// A window control as the window system leaves it: with a native window, laid out, sized.
class ShownWindow : public YControl
{
public:
    ShownWindow() : YControl(nullptr, YString("Window"))
    {
        SetSize(200, 100);
        SetFlag(Flag::HasNativeWindow, true);
        SetFlag(Flag::LaidOut, true);
    }
};

// What a deferred event sees when the tick delivers it.
struct TickObserver : YEventSubscriber
{
    void Deliver(YEventArgs&)
    {
        ++deliveries;
        order.push_back("deferred event");
        flushDenormals = YDenormalFlushGuard::IsFlushEnabled();
        guiLockFreeElsewhere = OnOtherThread([] {
            YCriticalSection& lock = YWindows::GetGUILock();
            const bool entered = lock.Lock(false);
            if (entered)
                lock.Unlock();
            return entered;
        });
        if (watched)
            invalidationsSeen = watched->GetInvalidationCount();
    }

    // Posts one argument to the tick's dispatcher.
    void Post()
    {
        YEventArgs argument;
        ASSERT_TRUE(event.Post(&GlobalEventDispatcher(), argument));
    }

    // The timer's own subscribers run first.
    void TimerRan(YEventArgs&) { order.push_back("timer event"); }

    YEvent<YEventArgs> event;
    std::vector<std::string> order;
    const YControl* watched = nullptr;
    int deliveries = 0;
    bool flushDenormals = false;
    bool guiLockFreeElsewhere = true;
    int32_t invalidationsSeen = -1;

    TickObserver() { event.Subscribe(this, &TickObserver::Deliver); }
};

struct WindowManager : ::testing::Test
{
    GPUSettingsFolder settings;
    YWindows windows;
    std::vector<const YControl*> invalidated;
};

// The tick the message hook runs while its error box is open.
YWindows* g_tickedDuringBox = nullptr;
int32_t TickDuringBox(const YUserMessage&)
{
    g_tickedDuringBox->OnTimer();
    return 0;
}

constexpr uint32_t FlushBits = 0x8040; // flush-to-zero, denormals-are-zero

// Sets the calling thread's two flush bits for the object's life, then the old ones.
class FlushBitsSet
{
public:
    explicit FlushBitsSet(bool on) : saved(_mm_getcsr())
    {
        _mm_setcsr(on ? saved | FlushBits : saved & ~FlushBits);
    }
    ~FlushBitsSet() { _mm_setcsr(saved); }

private:
    uint32_t saved;
};
} // namespace

// The timer's period is 1000 / FPS milliseconds (integer division), with FPS read from
// "GPU.xml" and held to 1..1000; writing the settings restarts the timer at the new rate.
TEST(YWindows, FramePeriodFollowsTheFramesPerSecond)
{
    const struct
    {
        const char* file; // nullptr: no file
        uint32_t period;
    } cases[] = {
        {nullptr, 25}, {"<GPU/>", 25},           {"<GPU FPS=\"30\"/>", 33},  {"<GPU FPS=\"1000\"/>", 1},
        {"<GPU FPS=\"0\"/>", 1000}, {"<GPU FPS=\"-7\"/>", 1000}, {"<GPU FPS=\"5000\"/>", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file ? c.file : "no file");
        GPUSettingsFolder settings;
        if (c.file)
            settings.WriteGPUFile(c.file);
        YWindows windows;
        EXPECT_EQ(windows.GetFramePeriod(), c.period);
    }

    GPUSettingsFolder settings;
    YWindows windows;
    YWindowConfiguration::Set(YWindowConfiguration::FPS, 30);
    windows.SaveGPUSettings();
    EXPECT_EQ(windows.GetFramePeriod(), 33u);
    YWindowConfiguration::Set(YWindowConfiguration::FPS, 40);
    windows.SaveGPUSettings();
    EXPECT_EQ(windows.GetFramePeriod(), 25u);
}

// The window manager reads "GPU.xml" when it is made: its "SampleRoot" is the folder the
// audio files' samples are found from, a missing folder giving the default samples folder.
TEST(YWindows, TheSamplesRootComesFromTheSettingsFile)
{
    TemporaryFolder samples;
    const struct
    {
        std::string file;
        std::string root;
    } cases[] = {
        {"<GPU SampleRoot=\"" + samples.Native() + "\"/>", samples.Native()},
        {"<GPU SampleRoot=\"" + samples.Native("missing") + "\"/>", GetDefaultSamplesFolder().ToUtf8()},
        {"<GPU/>", GetDefaultSamplesFolder().ToUtf8()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        GPUSettingsFolder settings;
        settings.WriteGPUFile(c.file);
        ASSERT_TRUE(GetSamplesRoot().IsEmpty());
        YWindows windows;
        EXPECT_EQ(GetSamplesRoot().ToUtf8(), c.root);
    }
    EXPECT_TRUE(GetSamplesRoot().IsEmpty()) << "the settings' reset empties it again";
}

// The frame timer runs the tick once its period has passed.
TEST_F(WindowManager, TheFrameTimerRunsTheTick)
{
    ManualClock clock;
    windows.Start(windows.GetFramePeriod());
    LoggingControl control(invalidated);
    windows.ScheduleRepaint(&control);
    clock.Advance(24);
    EXPECT_EQ(YTimer::Pump(), 0);
    EXPECT_TRUE(invalidated.empty());
    clock.Advance(1);
    EXPECT_EQ(YTimer::Pump(), 1);
    EXPECT_EQ(invalidated, (std::vector<const YControl*>{&control}));
}

// Within one tick: the timer's subscribers and the deferred events run first, under the GUI
// lock and with denormals flushed; then the controls that asked are invalidated, then every listed window hands
// its dirty area on. Windows outside the list keep theirs.
TEST_F(WindowManager, ATickRunsEventsThenRepaintsThenFlushesTheWindows)
{
    ShownWindow listed;
    ShownWindow unlisted;
    windows.AddWindow(&listed);
    LoggingControl inListed(invalidated);
    inListed.SetSize(20, 10);
    inListed.SetParent(&listed);
    unlisted.Invalidate();
    windows.ScheduleRepaint(&inListed);

    TickObserver observer;
    observer.watched = &inListed;
    observer.Post();
    windows.OnTimerEvent.Subscribe(&observer, &TickObserver::TimerRan);
    windows.OnTimer();

    EXPECT_EQ(observer.order, (std::vector<std::string>{"timer event", "deferred event"}));
    EXPECT_TRUE(observer.flushDenormals);
    EXPECT_FALSE(observer.guiLockFreeElsewhere);
    EXPECT_EQ(observer.invalidationsSeen, 0) << "events run before the repaints";
    EXPECT_EQ(invalidated, (std::vector<const YControl*>{&inListed}));
    EXPECT_FALSE(listed.IsWindowDirty());
    EXPECT_TRUE(unlisted.IsWindowDirty());
}

// The flush bits are on for the tick only: the caller's own bits come back afterwards.
TEST_F(WindowManager, TheTickRestoresTheCallersDenormalMode)
{
    for (const bool callerFlushes : {false, true})
    {
        SCOPED_TRACE(callerFlushes);
        const FlushBitsSet caller(callerFlushes);
        TickObserver observer;
        observer.Post();
        windows.OnTimer();
        EXPECT_TRUE(observer.flushDenormals);
        EXPECT_EQ(YDenormalFlushGuard::IsFlushEnabled(), callerFlushes);
        EXPECT_EQ(_mm_getcsr() & FlushBits, callerFlushes ? FlushBits : 0u);
    }
}

TEST_F(WindowManager, TenRequestsBeforeATickGiveOneInvalidation)
{
    LoggingControl control(invalidated);
    for (int i = 0; i < 10; ++i)
        windows.ScheduleRepaint(&control);
    windows.OnTimer();
    windows.OnTimer();
    EXPECT_EQ(invalidated, (std::vector<const YControl*>{&control}));
    EXPECT_EQ(control.GetInvalidationCount(), 1);
}

// A control destroyed after asking, or asked for through its handle afterwards, is never
// invalidated; a withdrawn request is dropped.
TEST_F(WindowManager, GoneAndWithdrawnRequestsInvalidateNothing)
{
    auto doomed = std::make_unique<LoggingControl>(invalidated);
    windows.ScheduleRepaint(doomed.get());
    const YRepaintHandle handle = YWindows::GetRepaintHandle(doomed.get());
    doomed.reset();
    YWindows::ScheduleRepaint(handle);

    LoggingControl withdrawn(invalidated);
    windows.ScheduleRepaint(&withdrawn);
    windows.CancelRepaint(&withdrawn);

    windows.OnTimer();
    EXPECT_TRUE(invalidated.empty());

    windows.ScheduleRepaint(&withdrawn); // asking again after a withdrawal
    windows.OnTimer();
    EXPECT_EQ(invalidated, (std::vector<const YControl*>{&withdrawn}));
}

// While an error box of ShowErrorMessage is open a tick does nothing at all; the next
// tick after it closed catches up.
TEST_F(WindowManager, TicksDoNothingWhileAnErrorMessageIsOpen)
{
    LoggingControl control(invalidated);
    windows.ScheduleRepaint(&control);
    TickObserver observer;
    observer.Post();

    g_tickedDuringBox = &windows;
    YMessageHook::SetHandler(&TickDuringBox);
    ShowErrorMessage(YString("Something failed."));
    YMessageHook::SetHandler(nullptr);
    EXPECT_EQ(observer.deliveries, 0);
    EXPECT_TRUE(invalidated.empty());

    windows.OnTimer();
    EXPECT_EQ(observer.deliveries, 1);
    EXPECT_EQ(invalidated, (std::vector<const YControl*>{&control}));
}

// An exception ends the tick: a YException is only logged as swallowed, any other is
// reported under the tick's name; the GUI lock and the caller's denormal mode come back.
TEST_F(WindowManager, AFailingTickEndsAndReleasesTheLock)
{
    struct ThrowingControl : YControl
    {
        bool systemFailure = false;
        void Invalidate() override
        {
            if (systemFailure)
                throw std::runtime_error("broken");
            throw YException(YString("Refused."));
        }
    };
    const struct
    {
        bool systemFailure;
        const char* logged;
    } cases[] = {{false, "YWindows::OnTimer: Refused."}, {true, "SYSTEM EXCEPTION! YWindows::OnTimer"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.logged);
        const SystemExceptionRecorder recorder;
        const FlushBitsSet caller(false);
        ShownWindow window;
        window.Invalidate();
        windows.AddWindow(&window);
        ThrowingControl control;
        control.systemFailure = c.systemFailure;
        windows.ScheduleRepaint(&control);
        windows.OnTimer();
        EXPECT_EQ(recorder.GetTexts(), (std::vector<std::string>{c.logged}));
        EXPECT_TRUE(window.IsWindowDirty()) << "the flush belongs to the ended tick";
        EXPECT_FALSE(YDenormalFlushGuard::IsFlushEnabled());
        EXPECT_TRUE(OnOtherThread([] {
            YCriticalSection& lock = YWindows::GetGUILock();
            const bool entered = lock.Lock(false);
            if (entered)
                lock.Unlock();
            return entered;
        }));
        windows.RemoveWindow(&window);
    }
}

// Once every control has its repaint slot, ticks allocate nothing, with requests or without.
TEST_F(WindowManager, SteadyTicksAllocateNothing)
{
    ShownWindow window;
    windows.AddWindow(&window);
    YControl control(&window, YString("C"));
    control.SetSize(20, 10); // a resize in a laid-out window repaints
    windows.ScheduleRepaint(&control);
    windows.OnTimer();

    const int64_t before = CountedAllocations();
    windows.OnTimer();
    for (int i = 0; i < 3; ++i)
    {
        windows.ScheduleRepaint(&control);
        windows.OnTimer();
    }
    EXPECT_EQ(CountedAllocations(), before);
    EXPECT_EQ(control.GetInvalidationCount(), 1 + 4);
    EXPECT_FALSE(window.IsWindowDirty());
}

TEST_F(WindowManager, WindowListKeepsEachWindowOnceInOrder)
{
    YControl a, b, c;
    windows.AddWindow(&a);
    windows.AddWindow(&b);
    windows.AddWindow(&a);
    windows.AddWindow(&c);
    windows.RemoveWindow(&b);
    windows.RemoveWindow(&b);
    ASSERT_EQ(windows.GetWindowList().GetCount(), 2);
    EXPECT_EQ(windows.GetWindowList()[0], &a);
    EXPECT_EQ(windows.GetWindowList()[1], &c);
    EXPECT_TRUE(windows.ContainsWindow(&c));
    EXPECT_FALSE(windows.ContainsWindow(&b));
    EXPECT_FALSE(windows.IsAnyWindowVisible()) << "no window system";
}

TEST_F(WindowManager, HidingAndWaitCursorAreRecorded)
{
    EXPECT_EQ(windows.GetCursorOverride(), -1);
    windows.BeginWaitCursor();
    EXPECT_EQ(windows.GetCursorOverride(), 1);
    windows.EndWaitCursor();
    EXPECT_EQ(windows.GetCursorOverride(), -1);

    windows.RecordHide(5000);
    EXPECT_EQ(windows.GetHideTime(), 5000u);
    EXPECT_EQ(windows.GetHideDeadline(), 5100u);
    windows.ClearHideDeadline();
    EXPECT_EQ(windows.GetHideTime(), 5000u);
    EXPECT_EQ(windows.GetHideDeadline(), 0u);
}

// Styles are listed once with a count; the last release deletes the style and leaves the
// others in their order.
TEST_F(WindowManager, SharedStylesAreCountedAndDeletedWithTheLastReference)
{
    int deletions = 0;
    auto* a = new CountedStyle(&deletions);
    auto* b = new CountedStyle(&deletions);
    auto* c = new CountedStyle(&deletions);
    windows.AddStyle(a);
    windows.AddStyle(b);
    windows.AddStyle(a);
    windows.AddStyle(c);
    EXPECT_EQ(windows.GetStyleCount(), 3);
    EXPECT_EQ(windows.GetStyleReferenceCount(a), 2);

    windows.ReleaseStyle(a);
    EXPECT_EQ(windows.GetStyleReferenceCount(a), 1);
    EXPECT_EQ(deletions, 0);
    windows.ReleaseStyle(b);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(windows.GetStyleReferenceCount(b), 0);
    EXPECT_EQ(windows.GetStyleCount(), 2);
    windows.ReleaseStyle(a);
    windows.ReleaseStyle(c);
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(windows.GetStyleCount(), 0);
}

namespace
{
// A manager with a window-system service on an in-memory layer of the test's own.
struct RestyledWindows : ::testing::Test
{
    RestyledWindows() { windows.EnsureWindowSystem(new YWin32WindowSystem()); }

    // Whether the service pumps messages now: a queued message is dispatched.
    bool PumpIsOn()
    {
        layer.PostMessage(0, WM_USER, 0, 0);
        const bool dispatched = windows.GetWindowSystem()->ProcessPendingMessages() > 0;
        YNativeMessage left;
        while (layer.PeekMessage(left, 0, 0, true))
        {
        }
        return dispatched;
    }

    GPUSettingsFolder settings;
    YMemoryNativeLayer layer;
    LayerInstallation installation{layer};
    YWindows windows;
};

// A window that logs which layout it was asked for and whether messages were pumped then.
class RestyledWindow : public YControl
{
public:
    RestyledWindow(RestyledWindows& test, std::vector<std::string>& log, bool refuses = false)
        : YControl(nullptr, YString("Window")), test(test), log(log), refuses(refuses)
    {
    }
    void Layout() override { Record("laid out"); }
    void UpdateLayout() override { Record("asked"); }

private:
    void Record(const char* what)
    {
        if (refuses)
            throw YException(YString("No layout."));
        log.push_back(std::string(what) + (test.PumpIsOn() ? ", pumping" : ""));
    }

    RestyledWindows& test;
    std::vector<std::string>& log;
    bool refuses;
};
} // namespace

// Windows drawn with the changed style are laid out again, the others asked for a new
// layout, and no message is pumped meanwhile; the pump comes back also after a failure,
// which leaves the later windows alone. Without windows only the pump switch moves.
TEST_F(RestyledWindows, UpdateStyleRelaysTheWindowsWithoutPumping)
{
    CountedStyle style;
    windows.UpdateStyle(&style);
    EXPECT_TRUE(PumpIsOn());

    std::vector<std::string> log;
    RestyledWindow withStyle(*this, log);
    withStyle.SetStyle(&style);
    RestyledWindow other(*this, log);
    windows.AddWindow(&other);
    windows.AddWindow(&withStyle);
    windows.UpdateStyle(&style);
    EXPECT_EQ(log, (std::vector<std::string>{"asked", "laid out"}));
    EXPECT_TRUE(PumpIsOn());

    const SystemExceptionRecorder recorder;
    RestyledWindow refusing(*this, log, true);
    windows.RemoveWindow(&other);
    windows.RemoveWindow(&withStyle);
    windows.AddWindow(&refusing);
    windows.AddWindow(&other);
    log.clear();
    windows.UpdateStyle(&style);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(recorder.GetTexts(), (std::vector<std::string>{"YWindows::UpdateStyle: No layout."}));
    EXPECT_TRUE(PumpIsOn());
    windows.RemoveWindow(&refusing);
    windows.RemoveWindow(&other);
}

// Whether a window shows is the window system's answer for the listed windows.
TEST_F(RestyledWindows, AVisibleWindowIsOneTheWindowSystemShows)
{
    YWin32WindowSystem& system = *windows.GetWindowSystem();
    YControl window(nullptr, YString("Window"));
    window.SetSize(200, 100);
    system.CreateNativeWindow(&window, YString("Test"), true, YPoint{10, 10}, 200, 100, false);
    windows.AddWindow(&window);
    EXPECT_FALSE(windows.IsAnyWindowVisible()) << "made hidden";
    system.Show(&window);
    EXPECT_TRUE(windows.IsAnyWindowVisible());
    windows.RemoveWindow(&window);
    EXPECT_FALSE(windows.IsAnyWindowVisible()) << "only listed windows count";
    system.DestroyNativeWindow(&window);
}

// The audio thread asks repaints through the handles of controls that the GUI thread keeps
// destroying and replacing while it ticks: no request ever reaches a control that is gone
// (under ThreadSanitizer: no request touches a control's memory), and requests of live
// controls still arrive.
TEST(YWindowsRepaint, AudioThreadRequestsWhileControlsAreDestroyed)
{
    struct CheckedControl : YControl
    {
        CheckedControl(std::set<const YControl*>& live, int& invalidations) : live(live), invalidations(invalidations)
        {
            live.insert(this);
        }
        ~CheckedControl() override { live.erase(this); }
        void Invalidate() override
        {
            EXPECT_EQ(live.count(this), 1u) << "a control that is gone was invalidated";
            ++invalidations;
        }
        std::set<const YControl*>& live;
        int& invalidations;
    };

    GPUSettingsFolder settings;
    YWindows windows;
    constexpr int Published = 8;
    constexpr int Rounds = 400;
    std::atomic<uint64_t> published[Published] = {};
    std::atomic<bool> stop{false};
    std::atomic<int64_t> passes{0};
    std::thread audio([&] {
        while (!stop.load(std::memory_order_acquire))
        {
            for (const std::atomic<uint64_t>& handle : published)
            {
                const uint64_t packed = handle.load(std::memory_order_acquire);
                YWindows::ScheduleRepaint(YRepaintHandle{uint32_t(packed), uint32_t(packed >> 32)});
            }
            passes.fetch_add(1, std::memory_order_release);
        }
    });

    std::set<const YControl*> live;
    int invalidations = 0;
    std::unique_ptr<CheckedControl> controls[Published];
    for (int round = 0; round < Rounds; ++round)
    {
        const int i = round % Published;
        controls[i].reset(); // its handle stays published: the audio thread still asks
        if (round % 3 == 0)
            windows.OnTimer();
        controls[i] = std::make_unique<CheckedControl>(live, invalidations);
        const YRepaintHandle handle = YWindows::GetRepaintHandle(controls[i].get());
        published[i].store(uint64_t(handle.Generation) << 32 | handle.Slot, std::memory_order_release);
        // Let the audio thread make a pass over what is published now.
        const int64_t seen = passes.load(std::memory_order_acquire);
        while (passes.load(std::memory_order_acquire) < seen + 2)
            std::this_thread::yield();
        windows.OnTimer();
    }
    for (auto& control : controls)
        control.reset();
    windows.OnTimer();
    stop.store(true, std::memory_order_release);
    audio.join();
    windows.OnTimer();

    EXPECT_TRUE(live.empty());
    EXPECT_GT(invalidations, Rounds / 2);
}
