/*
 * Tests the window-system service without a real desktop: the fixture's service sends its native
 * calls to an in-memory layer, whose queue, window rectangles, cursor log and pixels the tests
 * then read back. Messages posted to that layer are taken by the service's loops and reach either
 * a test window or a probe window whose hook records them. The service reads the installed layer,
 * the configuration, the pump switch and the manual clock as shared state, so tests that change
 * the layer, the switch or the screen surface put them back. Native rectangles exclude their right
 * and bottom edges while YRect includes them, so many expected values differ by one. Tests drain
 * the queue after making windows, so that leftover messages don't count as results.
 */
#include "gui/YWin32WindowSystem.h"

#include "core/YException.h"
#include "gui/YCursorImage.h"
#include "platform/YGDI.h"
#include "window/YWorkArea.h"

#include "WindowSystemFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using Config = YWindowConfiguration;

struct ServiceTest : WindowSystemFixture
{
    // Queues count messages of one kind as thread messages.
    void Post(uint32_t message, int32_t count)
    {
        // The index travels as wParam, so messages of one kind stay distinguishable; a count of
        // zero queues nothing.
        for (int32_t i = 0; i < count; ++i)
            layer.PostMessage(0, message, uint64_t(i), 0);
    }
};

// A window class whose procedure runs a hook of the test for every message.
struct ProbeClass
{
    // The layer is kept by reference and has to outlive the probe.
    explicit ProbeClass(YNativeLayer& layer_) : layer(layer_)
    {
        // The window procedure is a plain function with no room for an object pointer, so the
        // current probe is found through this static. Only one probe can be in use at a time: a
        // second one would take over the messages of the first.
        active = this;
        layer.RegisterClass("Probe", &Procedure);
    }
    // Procedure reads active without a check, so no probe window may receive a message after this
    // point.
    ~ProbeClass() { active = nullptr; }

    YNativeWindowHandle Create()
    {
        YNativeWindowParams params;
        params.className = "Probe";
        params.width = 10;
        params.height = 10;
        return layer.CreateWindow(params);
    }

    static int64_t Procedure(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam)
    {
        // A test assigns the hook only after constructing the probe, and calling an empty
        // std::function throws, so messages that arrive earlier skip it.
        if (active->onMessage)
            active->onMessage(message);
        // The hook only observes; the answer to the message comes from the layer's default
        // handling.
        return active->layer.DefWindowProc(window, message, wParam, lParam);
    }

    YNativeLayer& layer;
    std::function<void(uint32_t)> onMessage;
    static inline ProbeClass* active = nullptr;
};
} // namespace

TEST(YWin32WindowSystemName, IsYWindowWithTheAddressInUpperCaseHexadecimal)
{
    // The row 0x7FFF12345670 needs 47 bits, so this table relies on a 64-bit uintptr_t.
    const struct
    {
        uintptr_t address;
        const char* name;
    } cases[] = {
        {0x1A2B3C00, "YWindow1A2B3C00"},
        {0x00ABCDEF, "YWindowABCDEF"}, // no leading zeros
        {0x7FFF12345670, "YWindow7FFF12345670"},
        {0x10, "YWindow10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YWin32WindowSystem::MakeClassName(c.address).ToUtf8(), c.name);
}

TEST_F(ServiceTest, InitializeRegistersTheClassOfItsOwnAddressAndTellsWhatItIs)
{
    // The name is derived from the object's address, so two services alive at the same time can't
    // share a class name.
    EXPECT_EQ(system.GetClassName().ToUtf8(),
              YWin32WindowSystem::MakeClassName(reinterpret_cast<uintptr_t>(&system)).ToUtf8());
    EXPECT_EQ(system.GetOwner(), &windows);
    TestWindow window;
    Create(window);
    EXPECT_NE(HandleOf(window), 0u) << "the class is registered";

    int32_t capabilities = 0;
    system.GetCapabilities(capabilities);
    EXPECT_EQ(capabilities, 3);
    YComponentInformation information;
    system.GetInformation(information);
    EXPECT_EQ(information.number, 0);
    EXPECT_EQ(information.description.ToUtf8(), "Win32 native window-system");
    EXPECT_EQ(system.GetDefaultScale(), 1.0);
    system.DestroyNativeWindow(&window);
}

// A host's display layer comes and goes with the editors: a service made on one layer makes
// its windows, of its class, on the layer installed when they are made.
TEST_F(ServiceTest, AWindowIsMadeOfTheServicesClassOnTheLayerInstalledNow)
{
    // This layer replaces the fixture's one after the service was set up, so the window can only
    // appear here if the service looks up the installed layer at creation time.
    RecordingLayer next;
    YNativeLayer::Install(&next);
    TestWindow window;
    Create(window);
    // The handle is saved now because the control can no longer supply it after
    // DestroyNativeWindow, and the check that the window is gone needs it.
    const YNativeWindowHandle handle = HandleOf(window);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(next.ClassNameOf(handle), system.GetClassName().ToUtf8());
    system.DestroyNativeWindow(&window);
    EXPECT_FALSE(next.IsWindow(handle));
    // The fixture's layer goes back in before next leaves scope; otherwise the installed pointer
    // would refer to a destroyed object.
    YNativeLayer::Install(&layer);
}

TEST_F(ServiceTest, DestructionUnregistersTheClass)
{
    // The name is copied out of the block, because the service that owns it is destroyed at the
    // block's end.
    std::string name;
    {
        // Both services exist at once here, which is what makes their addresses, and so their
        // class names, differ.
        YWin32WindowSystem second;
        second.Initialize(windows);
        name = second.GetClassName().ToUtf8();
        EXPECT_NE(name, system.GetClassName().ToUtf8()) << "each service has a class of its own";
    }
    YNativeWindowParams params;
    params.className = name;
    // The layer answers 0 for a class it doesn't know, so a zero handle shows that the
    // registration went away with the service.
    EXPECT_EQ(layer.CreateWindow(params), 0u);
}

// The DPI scale: only with "HDPI" on in a DPI-aware process does a window follow its DPI,
// the window's own where the system tracks it, else its monitor's (never below 1.0).
TEST_F(ServiceTest, ScaleFollowsTheWindowsDpiOnlyWithHighDpiInAnAwareProcess)
{
    // The scale is the DPI divided by 96: 144 gives 1.5 and 72 gives 0.75. The last two rows
    // differ only in the source of the 72: taken from the monitor it is raised to 1.0, taken from
    // the window it stays 0.75.
    const struct Case
    {
        const char* name;
        bool highDpi;
        int32_t awareness;
        uint32_t monitorDpi; // after the window was made at 96
        uint32_t windowDpi;  // 0: not tracked per window (X11)
        double scale;
    } cases[] = {
        {"HDPI off", false, 1, 144, 0, 1.0},
        {"HDPI off, window DPI", false, 1, 96, 192, 1.0},
        {"not DPI aware", true, 0, 144, 0, 1.0},
        {"monitor 144", true, 1, 144, 0, 1.5},
        {"window 144", true, 2, 96, 144, 1.5},
        {"monitor 72 held to 1.0", true, 1, 72, 0, 1.0},
        {"window 72 not held", true, 1, 96, 72, 0.75},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Config::Set(Config::HDPI, c.highDpi);
        layer.SetProcessDpiAwareness(c.awareness);
        // The monitor goes back to 96 in each turn, before Initialize, because the previous row
        // left its own DPI behind and the service takes its starting scale from the primary
        // monitor.
        layer.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}});
        YWin32WindowSystem service;
        service.Initialize(windows);
        TestWindow window(400, 300);
        service.CreateNativeWindow(&window, YString("Scaled"), true, YPoint{100, 50}, 400, 300, false);
        EXPECT_EQ(service.GetScale(&window), 1.0);

        // The DPI changes only after the window exists, so the new scale has to come from
        // UpdateDpiScale and not from creation.
        layer.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, c.monitorDpi}});
        if (c.windowDpi != 0)
            layer.SetWindowDpi(HandleOf(window), c.windowDpi);
        // Two calls in a row must give a single size change; a second one would show that the
        // window is resized even when its scale stays the same.
        service.UpdateDpiScale(&window);
        service.RefreshScale(&window); // the same DPI again: nothing
        EXPECT_EQ(service.GetScale(&window), c.scale);
        const bool rescaled = c.scale != 1.0;
        ASSERT_EQ(window.sizeChanges.size(), rescaled ? 1u : 0u);
        if (rescaled)
        {
            // At 1.5 the 400 by 300 window becomes 600 by 450, and at 0.75 it becomes 300 by 225.
            EXPECT_EQ(window.sizeChanges[0].newWidth, int32_t(400 * c.scale));
            EXPECT_EQ(window.sizeChanges[0].newHeight, int32_t(300 * c.scale));
        }
        service.DestroyNativeWindow(&window);
        // Messages left by this row's window would otherwise still be queued when the next row
        // starts.
        DrainQueue();
    }
}

TEST_F(ServiceTest, ThePrimaryScaleComesFromThePrimaryMonitorAtStart)
{
    Config::Set(Config::HDPI, 1);
    layer.SetProcessDpiAwareness(1);
    // The first monitor holds the origin and is the primary one; the second has 96 DPI, so a scale
    // taken from the wrong monitor would show as 1.0.
    layer.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 144},
                       {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, 96}});
    YWin32WindowSystem service;
    service.Initialize(windows);
    EXPECT_EQ(service.GetPrimaryScale(), 1.5);
    // Without a control there is no window to ask, so the primary scale is the answer.
    EXPECT_EQ(service.GetScale(nullptr), 1.5);
    TestWindow window;
    service.CreateNativeWindow(&window, YString(), true, YPoint{100, 50}, 400, 300, false);
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&window)->scale, 1.5) << "a new window starts at it";
    // The window lies on the 144 DPI monitor and already has scale 1.5, so the update finds no
    // difference and sends no size change.
    service.UpdateDpiScale(&window);
    EXPECT_TRUE(window.sizeChanges.empty());
    service.DestroyNativeWindow(&window);
}

TEST_F(ServiceTest, WorkAreasComeFromTheNearestMonitor)
{
    // The two work areas differ from their monitors on different sides: the first loses 40 pixels
    // at the bottom, the second 30 at the top. Mixing up monitor and work area, or the two
    // monitors, therefore changes the result.
    layer.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96},
                       {{1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}, 96}});
    YWin32WindowSystem service;
    service.Initialize(windows);
    YRect processArea;
    GetWorkArea(processArea);
    // The native right and bottom edges 1920 and 1040 are exclusive and become 1919 and 1039 in a
    // YRect.
    EXPECT_EQ(processArea, (YRect{0, 0, 1919, 1039})) << "the process's work area is the primary one";

    // The last two points lie on no monitor at all, so they check that the nearest one is chosen
    // instead of the primary one or none.
    const struct
    {
        const char* name;
        std::optional<YPoint> point;
        YRect area;
    } pointCases[] = {
        {"none: primary", std::nullopt, {0, 0, 1919, 1039}},
        {"on the second", YPoint{2000, 500}, {1920, 30, 3199, 1023}},
        {"right of the second", YPoint{5000, 100}, {1920, 30, 3199, 1023}},
        {"above the first", YPoint{100, -400}, {0, 0, 1919, 1039}},
    };
    for (const auto& c : pointCases)
    {
        YRect area;
        // A null point asks for the primary work area, which is how the row without a point is
        // passed.
        service.GetWorkAreaAt(area, c.point ? &*c.point : nullptr);
        EXPECT_EQ(area, c.area) << c.name;
    }

    TestWindow window(400, 300);
    // The window covers x from 1800 to 2200: 120 columns lie on the first monitor and 280 on the
    // second, so the second one wins although the window's left edge is on the first.
    service.CreateNativeWindow(&window, YString(), true, YPoint{1800, 100}, 400, 300, false);
    YRect area;
    service.GetWorkArea(area, &window);
    EXPECT_EQ(area, (YRect{1920, 30, 3199, 1023})) << "most of the window is on the second monitor";
    TestWindow without;
    service.GetWorkArea(area, &without);
    EXPECT_EQ(area, (YRect{0, 0, 1919, 1039})) << "no window: the primary work area";
    service.DestroyNativeWindow(&window);
}

TEST_F(ServiceTest, MaximizeTwiceThenRestoreGoesBackToTheFirstRectangle)
{
    TestWindow window;
    Create(window);
    const YNativeRect before = WindowRect(window);
    // The later expectations rest on this rectangle: position (100, 50) and size 400 by 300 give
    // the exclusive edges 500 and 350, which are saved as 499 and 349.
    ASSERT_EQ(before, (YNativeRect{100, 50, 500, 350}));

    system.Restore(&window);
    EXPECT_EQ(WindowRect(window), before) << "neither maximised nor minimised: nothing";
    system.Maximize(&window);
    EXPECT_EQ(WindowRect(window), (YNativeRect{0, 0, 1920, 1040})) << "the work area";
    EXPECT_TRUE(system.IsMaximized(&window));
    system.Maximize(&window);
    // If the second call saved again, it would store the work area, and Restore would have no way
    // back to the original rectangle.
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&window)->savedRect, (YRect{100, 50, 499, 349}))
        << "the second Maximize keeps the first saved rectangle";
    system.Restore(&window);
    EXPECT_EQ(WindowRect(window), before);
    EXPECT_FALSE(system.IsMaximized(&window));
    EXPECT_FALSE(layer.IsMinimized(HandleOf(window))) << "the system's own states are never used";

    // A window that is both maximised and minimised needs just one Restore to lose both states.
    system.Maximize(&window);
    system.Minimize(&window);
    EXPECT_TRUE(system.IsMinimized(&window));
    system.Restore(&window);
    EXPECT_FALSE(system.IsMinimized(&window));
    EXPECT_FALSE(system.IsMaximized(&window)) << "restoring a minimised window clears the flag";
    system.DestroyNativeWindow(&window);
}

TEST_F(ServiceTest, EndModalKeepsTheFirstResultAndWakesTheLoopOnce)
{
    TestWindow window;
    Create(window);
    // Creating the window may leave messages behind, and the checks below count exactly what
    // EndModal posts.
    DrainQueue();
    // The higher value comes first so that keeping the first result can't be confused with keeping
    // the largest or the last: a last-one-wins rule would give 1.
    system.EndModal(&window, 2);
    system.EndModal(&window, 1);
    EXPECT_EQ(window.GetModalResult(), 2);
    YNativeMessage message;
    ASSERT_TRUE(layer.PeekMessage(message, 0, 0, true));
    EXPECT_EQ(message.message, uint32_t(WM_USER));
    EXPECT_EQ(message.window, HandleOf(window));
    // The lParam carries the control's address, which lets a modal loop tell its own wake-up from
    // one meant for another control.
    EXPECT_EQ(message.lParam, int64_t(reinterpret_cast<intptr_t>(&window)));
    EXPECT_FALSE(layer.PeekMessage(message, 0, 0, true)) << "one message only";
    system.DestroyNativeWindow(&window);
}

// How a modal loop ends: by what happens while it waits (the layer's idle hook).
TEST_F(ServiceTest, RunModalLoopEndsOnItsResultOnAQuitOrWhenNothingCanComeAnyMore)
{
    TestWindow window;
    Create(window);
    TestWindow other;
    Create(other);
    // The probe window belongs to neither control, so its hook sees just what the loop really
    // dispatches.
    ProbeClass probe(layer);
    const YNativeWindowHandle target = probe.Create();
    int32_t dispatched = 0;
    int32_t otherWakes = 0;
    probe.onMessage = [&](uint32_t message) {
        // Adding the comparison counts matching messages, as true adds 1 and false adds 0.
        dispatched += message == WM_USER + 7;
        otherWakes += message == WM_USER;
    };
    DrainQueue();

    // In the second row the result is set before the message is posted, so the message only wakes
    // the loop and must not be dispatched. In the last row the wake names the other control, so it
    // is dispatched like any message and the loop goes on until nothing more can come, with the
    // result still 0.
    const struct Case
    {
        const char* name;
        std::function<void()> whileWaiting; // run once
        int32_t modalResult;
        bool quitPostedAgain;
    } cases[] = {
        {"EndModal", [&] { system.EndModal(&window, 3); }, 3, false},
        {"result set meanwhile", [&] { window.SetModalResult(4); layer.PostMessage(target, WM_USER + 7, 0, 0); }, 4,
         false},
        {"quit", [&] { system.QuitMessageLoop(); }, 0, true},
        {"nothing comes", [] {}, 0, false},
        {"another control's wake is dispatched",
         [&] { layer.PostMessage(target, WM_USER, 0, int64_t(reinterpret_cast<intptr_t>(&other))); }, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The result of the previous row has to be cleared, since a loop that finds a result
        // already set would end without waiting.
        window.SetModalResult(0);
        bool ran = false;
        layer.SetIdleHook([&] {
            // The flag makes the action run once even if the loop waits again. In the last row,
            // repeating it would post a new wake after every dispatch and the loop would never run
            // dry.
            if (!std::exchange(ran, true))
                c.whileWaiting();
        });
        // Moving the clock gives each row its own start time, so a value left over from the
        // previous loop can't pass the check below.
        clock.Advance(5);
        system.RunModalLoop(&window);
        EXPECT_EQ(system.GetModalLoopStart(), ManualClock::Now.load());
        EXPECT_EQ(window.GetModalResult(), c.modalResult);
        // The hook refers to locals of this turn, and the GetMessage below could run it again, so
        // it is removed first.
        layer.SetIdleHook(nullptr);
        YNativeMessage message;
        // GetMessage answers 0 only for a quit; on a queue that nothing can fill any more it
        // answers -1.
        EXPECT_EQ(layer.GetMessage(message) == 0, c.quitPostedAgain) << "the loop outside sees the quit";
        DrainQueue();
    }
    EXPECT_EQ(dispatched, 0) << "a message taken after the result was set is not dispatched";
    EXPECT_EQ(otherWakes, 1);
    system.DestroyNativeWindow(&window);
    system.DestroyNativeWindow(&other);
}

TEST_F(ServiceTest, RunModalLoopDispatchesUntilADispatchedMessageEndsIt)
{
    TestWindow window;
    Create(window);
    ProbeClass probe(layer);
    const YNativeWindowHandle target = probe.Create();
    std::vector<uint32_t> seen;
    probe.onMessage = [&](uint32_t message) {
        // Windows also receive system messages numbered below WM_USER, and these would spoil the
        // recorded sequence.
        if (message < WM_USER)
            return;
        seen.push_back(message);
        if (message == WM_USER + 2)
            window.SetModalResult(9);
    };
    DrainQueue();
    // The second of the four messages sets the result while it is being dispatched. The loop must
    // notice this before it takes the third, which leaves two in the queue.
    for (uint32_t i = 1; i <= 4; ++i)
        layer.PostMessage(target, WM_USER + i, 0, 0);
    system.RunModalLoop(&window);
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(DrainQueue(), 2u) << "the rest waits";
    system.DestroyNativeWindow(&window);
}

TEST_F(ServiceTest, RunMessageLoopRunsUntilQuitAndCountsMeanwhile)
{
    ProbeClass probe(layer);
    const YNativeWindowHandle target = probe.Create();
    std::vector<int32_t> counts;
    probe.onMessage = [&](uint32_t message) {
        // The count is read from inside a dispatched message, the only moment at which the loop is
        // known to be running.
        if (message == WM_USER)
            counts.push_back(system.GetMessageLoopRecord()->Count);
    };
    system.QuitMessageLoop();
    layer.PostMessage(target, WM_USER, 0, 0); // posted messages come before the quit
    layer.PostMessage(target, WM_USER, 0, 0);
    system.RunMessageLoop();
    // Both entries are 1 since the loops aren't nested; the count returns to 0 when the loop ends.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 1})) << "counted while it runs";
    EXPECT_EQ(system.GetMessageLoopRecord()->Count, 0);
    YNativeMessage message;
    // An answer of 0 here would mean that the quit was still pending and would end the next loop
    // at once.
    EXPECT_EQ(layer.GetMessage(message), -1) << "the quit was taken";

    layer.PostMessage(target, WM_USER, 0, 0);
    system.RunMessageLoop();
    // No quit is posted this time: the loop dispatches the third message and then ends because the
    // layer has nothing more to give.
    EXPECT_EQ(counts.size(), 3u) << "a loop that nothing can reach any more ends";
}

TEST_F(ServiceTest, ProcessPendingMessagesBoundsItsWork)
{
    // Two bounds apply to one call: 1024 messages in total, and an unbroken run of 11 timers. Of
    // 2000 messages 976 stay, and of 20 timers 9 stay. A different message starts the run afresh,
    // so 10 + 1 + 10 + 1 are all taken, whereas 3 others and 12 timers stop after 3 + 11 = 14 with
    // one left.
    const struct Case
    {
        const char* name;
        std::vector<std::pair<uint32_t, int32_t>> queued; // message, count
        int32_t pumpSwitchLowered;
        int32_t dispatched;
        size_t left;
    } cases[] = {
        {"pump switch 0", {{WM_USER, 5}}, 1, 0, 5},
        {"2000 queued", {{WM_USER, 2000}}, 0, 1024, 976},
        {"20 WM_TIMER", {{WM_TIMER, 20}}, 0, 11, 9},
        {"a run of 10 paints and timers, then others", {{WM_TIMER, 10}, {WM_USER, 1}, {WM_TIMER, 10}, {WM_USER, 1}},
         0, 22, 0},
        {"the run reaches 11 after others", {{WM_USER, 3}, {WM_TIMER, 12}}, 0, 14, 1},
        {"nothing queued", {}, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Window 0 makes these thread messages, so they count as dispatched without any window
        // procedure having to run.
        for (const auto& [message, count] : c.queued)
            for (int32_t i = 0; i < count; ++i)
                layer.PostMessage(0, message, 0, 0);
        for (int32_t i = 0; i < c.pumpSwitchLowered; ++i)
            YWin32WindowSystem::LowerPumpSwitch();
        EXPECT_EQ(system.ProcessPendingMessages(), c.dispatched);
        // The switch is static and shared by all services, so each lowering is matched by one
        // raise; otherwise the following rows would dispatch nothing.
        for (int32_t i = 0; i < c.pumpSwitchLowered; ++i)
            YWin32WindowSystem::RaisePumpSwitch();
        EXPECT_EQ(DrainQueue(), c.left);
    }
}

TEST_F(ServiceTest, ProcessPendingMessagesLeavesAQuitToTheLoopOutside)
{
    Post(WM_USER, 2);
    system.QuitMessageLoop();
    // The quit isn't counted among the dispatched messages, and the call stops there without
    // swallowing it, so an outer loop can still end.
    EXPECT_EQ(system.ProcessPendingMessages(), 2);
    YNativeMessage message;
    EXPECT_EQ(layer.GetMessage(message), 0) << "the quit is still there";
}

// Shapes 0 to 15 are the system's cursors; any other shape shows the image's cursor,
// made once per image, and without an image the arrow.
TEST_F(ServiceTest, StandardCursorsByShapeAndTheArrowForUnknownShapesWithoutImage)
{
    // Shape and displayed cursor aren't the same for every row: 7 shows the arrow and 15 shows
    // cursor 4. The values 16, -1 and 1000 lie outside the range on both sides and fall back to 0
    // as no image is given.
    const struct
    {
        int32_t shape;
        int32_t shown; // as the layer logs it
    } cases[] = {
        {0, 0}, {1, 1}, {3, 3}, {7, 0}, {11, 11}, {13, 13} /* hidden */, {15, 4}, {16, 0}, {-1, 0}, {1000, 0},
    };
    for (const auto& c : cases)
    {
        system.SetCursorShape(nullptr, nullptr, c.shape);
        EXPECT_EQ(layer.GetCursorLog().back(), (YMemoryCursorLogEntry{c.shown, 0})) << c.shape;
    }
    // Standard shapes are shown by number, so none of the rows may create a cursor.
    EXPECT_EQ(layer.cursorsMade, 0);
}

TEST_F(ServiceTest, AnImageCursorIsMadeOnceAndGoesWithItsImage)
{
    // Declared outside the block so that the handle can still be looked up after the image is
    // gone.
    int32_t cursor = 0;
    {
        YCursorImage image;
        image.image = std::make_unique<YBitmap>(4, 3);
        // The alpha 0x30 is 48, just under the threshold, so all 4 * 3 = 12 pixels are expected as
        // 0 and the red is lost as well.
        image.image->Fill(YColor(0x30FF0000)); // every alpha below the threshold of 50
        image.hotX = 2;
        image.hotY = 1;
        system.SetCursorShape(nullptr, &image, 16);
        ASSERT_EQ(layer.cursorsMade, 1);
        // This is a copy, since the next SetCursorShape adds to the log and may move its entries.
        const YMemoryCursorLogEntry shown = layer.GetCursorLog().back();
        // A standard shape of -1 marks a log entry that shows a made cursor by its handle.
        ASSERT_EQ(shown.standardShape, -1);
        const YMemoryCursor* made = layer.FindCursor(shown.cursor);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->pixels, std::vector<uint32_t>(12, 0)) << "fully transparent";
        EXPECT_EQ(made->hotX, 2);
        EXPECT_EQ(made->hotY, 1);

        system.SetCursorShape(nullptr, &image, 16);
        EXPECT_EQ(layer.cursorsMade, 1) << "kept under W3CD";
        EXPECT_EQ(layer.GetCursorLog().back(), shown);
        // The key packs four characters into one number with W in the lowest byte; Find answers -1
        // when a key is absent.
        EXPECT_NE(image.GetAttachments().Find('W' | '3' << 8 | 'C' << 16 | 'D' << 24), -1);
        cursor = int32_t(shown.cursor);
    }
    EXPECT_EQ(layer.FindCursor(YNativeCursorHandle(cursor)), nullptr) << "destroyed with the image";
}

TEST_F(ServiceTest, CursorsBeforeInitializeAndFailures)
{
    YCursorImage image;
    image.image = std::make_unique<YBitmap>(2, 2);
    YWin32WindowSystem fresh;
    fresh.SetCursorShape(nullptr, &image, 3);
    // Shape 3 is a standard cursor for an initialised service, so the image appearing here shows
    // that the standard ones aren't available yet.
    EXPECT_EQ(layer.GetCursorLog().back().standardShape, -1) << "before Initialize every shape shows the image";
    fresh.SetCursorShape(nullptr, nullptr, 3);
    EXPECT_EQ(layer.GetCursorLog().back(), (YMemoryCursorLogEntry{0, 0})) << "and without one the arrow";

    YCursorImage empty;
    empty.image = std::make_unique<YBitmap>();
    system.SetCursorShape(nullptr, &empty, 20);
    EXPECT_EQ(layer.GetCursorLog().back(), (YMemoryCursorLogEntry{0, 0})) << "an empty image: the arrow";

    YCursorImage full;
    full.image = std::make_unique<YBitmap>(2, 2);
    // Every slot is taken by a key of its own, which leaves no room to attach a new cursor.
    for (int32_t key = 0; key < YCursorImage::AttachmentCount; ++key)
        full.GetAttachments().Set(key, YAttachedValue::FromNumber(key));
    const int32_t made = layer.cursorsMade;
    EXPECT_THROW(system.SetCursorShape(nullptr, &full, 16), YException) << "a full table refuses";
    // The cursor is made before the table refuses it, so the count still rises by one. The service
    // has to destroy it, as no image owns it.
    EXPECT_EQ(layer.cursorsMade, made + 1);
    // The layer numbers its cursors in the order they are made, so made + 1 is the handle of the
    // refused one.
    EXPECT_EQ(layer.FindCursor(YNativeCursorHandle(made + 1)), nullptr) << "the refused cursor is destroyed";
}

TEST_F(ServiceTest, SetMousePosMovesOnlyWhenThePointerIsElsewhereAndDropsQueuedMoves)
{
    TestWindow window;
    Create(window); // at (100, 50)
    DrainQueue();
    // With the window at (100, 50), the screen point (110, 70) is (10, 20) inside the window, the
    // very target of the first SetMousePos.
    ASSERT_TRUE(layer.SetCursorPos({110, 70}));
    layer.PostMessage(HandleOf(window), WM_MOUSEMOVE, 0, MakeLParam(10, 20));
    layer.PostMessage(HandleOf(window), WM_USER, 0, 0);

    EXPECT_TRUE(system.SetMousePos(&window, YPoint{10, 20}));
    EXPECT_EQ(layer.GetCursorPos().x, 110);
    EXPECT_EQ(DrainQueue(), 2u) << "already there: the queue stays";

    layer.PostMessage(HandleOf(window), WM_MOUSEMOVE, 0, MakeLParam(10, 20));
    // A move stands on either side of this message, so dropping only the first or the last move
    // would be noticed.
    layer.PostMessage(HandleOf(window), WM_USER, 0, 0);
    layer.PostMessage(HandleOf(window), WM_MOUSEMOVE, 0, MakeLParam(11, 20));
    EXPECT_TRUE(system.SetMousePos(&window, YPoint{30, 40}));
    // The target (30, 40) plus the window's origin (100, 50) gives the screen position (130, 90).
    EXPECT_EQ(layer.GetCursorPos().x, 130);
    EXPECT_EQ(layer.GetCursorPos().y, 90);
    YNativeMessage message;
    ASSERT_TRUE(layer.PeekMessage(message, 0, 0, true));
    EXPECT_EQ(message.message, uint32_t(WM_USER)) << "only the moves are dropped";
    EXPECT_FALSE(layer.PeekMessage(message, 0, 0, true));

    system.SetCursorWarpingAllowed(false);
    EXPECT_FALSE(system.SetMousePos(&window, YPoint{0, 0}));
    EXPECT_EQ(layer.GetCursorPos().x, 130);
    // Allowed again, so that the next refusal comes from the layer and not from this setting.
    system.SetCursorWarpingAllowed(true);

    layer.SetWarpFails(true);
    layer.PostMessage(HandleOf(window), WM_MOUSEMOVE, 0, MakeLParam(1, 2));
    EXPECT_FALSE(system.SetMousePos(&window, YPoint{0, 0})) << "the system refuses the warp";
    EXPECT_EQ(layer.GetCursorPos().x, 130);
    // Queued moves may be dropped only after the pointer has really moved; dropping them first
    // would lose the user's input when the warp fails.
    EXPECT_EQ(DrainQueue(), 1u) << "the user's own move stays queued";
    layer.SetWarpFails(false);

    TestWindow without;
    // Without a window there is nothing to move to, and the call still answers true, unlike a
    // forbidden or failed warp.
    EXPECT_TRUE(system.SetMousePos(&without, YPoint{0, 0}));
    EXPECT_EQ(layer.GetCursorPos().x, 130);

    YPoint position;
    // The position is both written to the argument and returned, so the two are checked
    // separately.
    EXPECT_EQ(system.GetMouseWindowPos(position, &window), (YPoint{30, 40}));
    EXPECT_EQ(position, (YPoint{30, 40}));
    EXPECT_EQ(system.GetMouseScreenPos(position), (YPoint{130, 90}));
    EXPECT_EQ(system.GetMouseWindowPos(position, &without), (YPoint{0, 0}));
    system.DestroyNativeWindow(&window);
}

TEST_F(ServiceTest, ModifierKeysAsOneByte)
{
    // The three pairs use separate bits, and together they give the last row: 0x14 | 0x41 | 0x22 =
    // 0x77. Caps Lock is also held there and adds nothing.
    const struct
    {
        std::vector<uint32_t> held;
        uint8_t keys;
    } cases[] = {
        {{}, 0x00},
        {{VK_CONTROL, VK_RBUTTON}, 0x14},
        {{VK_LBUTTON, VK_SHIFT}, 0x41},
        {{VK_MENU, VK_MBUTTON}, 0x22},
        {{VK_LBUTTON, VK_MBUTTON, VK_RBUTTON, VK_CONTROL, VK_MENU, VK_SHIFT, VK_CAPITAL}, 0x77},
    };
    for (const auto& c : cases)
    {
        for (uint32_t key : c.held)
            layer.InjectKeyDown(key);
        // Starting with all bits set reveals any bit that the call leaves untouched instead of
        // clearing.
        uint8_t keys = 0xFF;
        system.GetModifierKeys(keys);
        EXPECT_EQ(keys, c.keys);
        // Keys stay down in the layer until released, and would otherwise show up in the next row.
        for (uint32_t key : c.held)
            layer.InjectKeyUp(key);
    }
}

TEST_F(ServiceTest, TheKeyForwardingTargetIsAskedOfTheLayerEachTime)
{
    ProbeClass probe(layer);
    const YNativeWindowHandle first = probe.Create();
    const YNativeWindowHandle second = probe.Create();
    EXPECT_EQ(system.GetKeyForwardTarget(second), 0u) << "none by default";
    layer.SetKeyForwardTarget(first);
    EXPECT_EQ(system.GetKeyForwardTarget(second), first);
    // The target is closed without telling the service, so a handle remembered from the call above
    // would still be returned.
    layer.DestroyWindow(first);
    EXPECT_EQ(system.GetKeyForwardTarget(second), 0u) << "the closed window is not kept";
    layer.SetKeyForwardTarget(second);
    EXPECT_EQ(system.GetKeyForwardTarget(second), second);
}

TEST_F(ServiceTest, ShowFromAnotherThreadPostsAndHideRecordsTheTime)
{
    TestWindow window;
    Create(window);
    DrainQueue();
    // The thread is joined before anything is checked, so a window that is still hidden can't be
    // explained by a call that hasn't finished. The posted message lets the window's own thread do
    // the showing.
    std::thread([&] { system.Show(&window); }).join();
    EXPECT_FALSE(system.IsVisible(&window));
    YNativeMessage message;
    ASSERT_TRUE(layer.PeekMessage(message, 0, 0, true));
    EXPECT_EQ(message.message, YWin32WindowSystem::ShowWindowMessage);
    EXPECT_EQ(message.window, HandleOf(window));

    system.Show(&window);
    EXPECT_TRUE(system.IsVisible(&window));
    // Moving the clock separates the time of hiding from the time of showing.
    clock.Advance(40);
    system.Hide(&window);
    EXPECT_FALSE(system.IsVisible(&window));
    EXPECT_EQ(windows.GetHideTime(), ManualClock::Now.load());
    // The deadline lies 100 clock units after the moment of hiding.
    EXPECT_EQ(windows.GetHideDeadline(), ManualClock::Now.load() + 100);
    system.DestroyNativeWindow(&window);
}

TEST_F(ServiceTest, BringToFrontActivatesTheHostsWindowAndFocusesOurs)
{
    layer.RegisterForeignWindow(77, {0, 0, 800, 600});
    const YNativeWindowHandle host = layer.AdoptForeignWindow(77);
    TestWindow window;
    Create(window, true);
    // A window with a parent has to be WS_CHILD and not WS_POPUP, so the style changes together
    // with the parent, and back again when the parent is removed.
    system.SetNativeParent(&window, host);
    EXPECT_EQ(layer.GetParent(HandleOf(window)), host);
    EXPECT_EQ(layer.GetStyle(HandleOf(window)) & (WS_CHILD | WS_POPUP), WS_CHILD);
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&window)->nativeParent, host);

    // The window gets the focus when plugin keyboard input is on or when it isn't live while
    // inactive; only the row with input off and the flag set leaves the focus alone.
    const struct
    {
        bool keyboardInput;
        bool liveWhileInactive;
        bool focused;
    } cases[] = {{true, true, true}, {false, false, true}, {false, true, false}};
    for (const auto& c : cases)
    {
        // Focus and capture are reset for each row, since the state left by the previous one would
        // already satisfy the checks.
        layer.SetFocus(0);
        layer.SetCapture(HandleOf(window));
        Config::Set(Config::EnablePluginKeyboardInput, c.keyboardInput);
        window.SetFlag(YControl::Flag::LiveWhileInactive, c.liveWhileInactive);
        system.BringToFront(&window);
        EXPECT_EQ(layer.GetCapture(), 0u);
        // The embedded window is a child, so the host's window comes to the foreground in its
        // place.
        EXPECT_EQ(layer.GetForegroundWindow(), host);
        EXPECT_EQ(layer.GetFocus() == HandleOf(window), c.focused);
    }

    system.SetNativeParent(&window, 0);
    EXPECT_EQ(layer.GetParent(HandleOf(window)), 0u);
    EXPECT_EQ(layer.GetStyle(HandleOf(window)) & (WS_CHILD | WS_POPUP), WS_POPUP);
    system.BringToFront(&window);
    EXPECT_EQ(layer.GetForegroundWindow(), HandleOf(window));
    system.DestroyNativeWindow(&window);
}

TEST_F(ServiceTest, EmbedInWindowMakesTheWindowAChildOfTheOwnersWindow)
{
    TestWindow owner;
    Create(owner);
    TestWindow window(100, 80);
    Create(window);
    system.EmbedInWindow(&window, &owner, false);
    // With false as the last argument the parent stays as it was.
    EXPECT_EQ(layer.GetParent(HandleOf(window)), 0u) << "only when applied";
    system.EmbedInWindow(&window, &owner, true);
    EXPECT_EQ(layer.GetParent(HandleOf(window)), HandleOf(owner));
    EXPECT_EQ(layer.GetStyle(HandleOf(window)) & (WS_CHILD | WS_POPUP), WS_CHILD);
    TestWindow without;
    system.EmbedInWindow(&window, &without, true);
    // The window still has its parent from the call before, so this checks that the old parent is
    // removed and not just left in place.
    EXPECT_EQ(layer.GetParent(HandleOf(window)), 0u) << "an owner without window: none";
    system.DestroyNativeWindow(&window);
    system.DestroyNativeWindow(&owner);
}

TEST_F(ServiceTest, GeometryTitleCaptureAndInvalidation)
{
    TestWindow window;
    Create(window);
    const YNativeWindowHandle handle = HandleOf(window);
    EXPECT_EQ(system.GetNativeHandle(&window), handle);

    system.SetPosition(&window, YPoint{30, 40});
    // Only the position changes: 30 + 400 and 40 + 300 give the new right and bottom edges.
    EXPECT_EQ(WindowRect(window), (YNativeRect{30, 40, 430, 340}));
    EXPECT_EQ(window.GetX(), 30);
    EXPECT_EQ(window.GetY(), 40);
    // The inclusive edges 209 and 119 mean a size of 200 by 100, which the full invalidation
    // further down relies on.
    system.SetRect(&window, YRect{10, 20, 209, 119});
    EXPECT_EQ(WindowRect(window), (YNativeRect{10, 20, 210, 120}));
    YRect rect;
    system.GetWindowScreenRect(rect, &window);
    EXPECT_EQ(rect, (YRect{10, 20, 209, 119}));

    window.SetCaption(YString::FromUtf8("Über"));
    system.UpdateTitle(&window);
    EXPECT_EQ(layer.GetTitle(handle), u"Über");

    system.SetMouseCapture(&window, true);
    EXPECT_EQ(layer.GetCapture(), handle);
    system.SetMouseCapture(&window, false);
    EXPECT_EQ(layer.GetCapture(), 0u);

    // Painting clears the area that is already waiting for an update; without this the small
    // rectangle would be merged into it and couldn't be seen by itself.
    layer.BeginPaint(handle);
    const YRect dirty{5, 6, 14, 15};
    system.InvalidateWindowRect(&window, &dirty);
    YNativeRect update;
    ASSERT_TRUE(layer.GetUpdateRect(handle, update));
    // The inclusive edges 14 and 15 become the exclusive native edges 15 and 16.
    EXPECT_EQ(update, (YNativeRect{5, 6, 15, 16}));
    // A null rectangle invalidates the whole window, here 200 by 100 and counted from its own
    // corner instead of the screen's.
    system.InvalidateWindowRect(&window, nullptr);
    layer.GetUpdateRect(handle, update);
    EXPECT_EQ(update, (YNativeRect{0, 0, 200, 100}));

    layer.SetForegroundWindow(handle);
    EXPECT_EQ(system.GetForegroundControl(), &window);
    const YNativeWindowHandle helper = YWin32WindowSystem::CreateTemporaryBackgroundWindow();
    layer.SetForegroundWindow(helper);
    // The helper is a native window with no control behind it, so there is no control to report.
    EXPECT_EQ(system.GetForegroundControl(), nullptr);
    YWin32WindowSystem::DestroyTemporaryWindow(helper);
    system.DestroyNativeWindow(&window);
}

// A control without native window: every operation does nothing and answers its neutral value.
TEST_F(ServiceTest, OperationsOnAControlWithoutWindowAreNeutral)
{
    TestWindow control;
    const size_t cursorLog = layer.GetCursorLog().size();
    // The starting values aren't zero, so the check shows that the call clears the rectangle and
    // doesn't merely leave it alone.
    YRect rect{1, 2, 3, 4};
    system.GetWindowScreenRect(rect, &control);
    EXPECT_EQ(rect, YRect());
    EXPECT_EQ(system.GetNativeHandle(&control), 0u);
    EXPECT_FALSE(system.IsVisible(&control));
    EXPECT_FALSE(system.IsMaximized(&control));
    EXPECT_FALSE(system.IsMinimized(&control));
    EXPECT_EQ(system.GetDrawer(&control), nullptr);
    YBitmap shot;
    EXPECT_FALSE(system.GetScreenshot(&control, shot));
    // A control without a window and a null control take the same path, and neither may be
    // dereferenced for a native window.
    for (YControl* none : {static_cast<YControl*>(&control), static_cast<YControl*>(nullptr)})
    {
        system.Maximize(none);
        system.Restore(none);
        system.Show(none);
        system.Hide(none);
        system.BringToFront(none);
        system.SetPosition(none, YPoint{1, 1});
        system.SetRect(none, YRect{0, 0, 9, 9});
        system.UpdateTitle(none);
        system.UpdateDpiScale(none);
        system.InvalidateWindowRect(none, nullptr);
        system.UpdateNativeWindow(none);
        system.TrackMouseLeave(none, true);
        system.DestroyNativeWindow(none);
    }
    // Hide ran on both, and a deadline of 0 shows that it recorded no time for a window that was
    // never there.
    EXPECT_EQ(windows.GetHideDeadline(), 0u);
    EXPECT_EQ(layer.GetCursorLog().size(), cursorLog);
    EXPECT_EQ(DrainQueue(), 0u);
}

// A border drag's frame: four nested inverted outlines on the screen, a band 4 pixels wide
// of alternating pixels, drawn away again by the same call; with no screen nothing happens.
TEST_F(ServiceTest, TheDragFrameIsFourNestedInvertedOutlinesThatASecondCallRemoves)
{
    constexpr int32_t size = 24;
    constexpr uint32_t black = 0xFF000000u;
    const std::vector<uint32_t> blank(size * size, black);
    std::vector<uint32_t> pixels = blank;
    YGDI::Surface screen;
    screen.width = screen.height = size;
    screen.pixels = pixels.data();

    system.DrawDragFrame(nullptr, 2, 3, 15, 11);
    EXPECT_EQ(pixels, blank) << "no screen: nothing drawn";

    // The surface borrows the pixel vector, so it has to be taken out again before the vector goes
    // away.
    YGDI::SetScreenSurface(&screen);
    system.DrawDragFrame(nullptr, 2, 3, 15, 11);
    // The frame spans x 2..17 and y 3..14, both ends included.
    const auto inBand = [](int32_t x, int32_t y) {
        // The first outline runs from x 2 to 2 + 15 and from y 3 to 3 + 11. Each further one lies
        // a pixel further in on every side, so after four the untouched inside is x 6 to 13 and y
        // 7 to 10.
        const bool inOuter = x >= 2 && x <= 17 && y >= 3 && y <= 14;
        const bool inInner = x >= 6 && x <= 13 && y >= 7 && y <= 10;
        return inOuter && !inInner;
    };
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            ASSERT_EQ(pixels[size_t(y * size + x)], inBand(x, y) && (x + y) % 2 == 0 ? 0xFFFFFFFFu : black)
                << x << ", " << y;

    // Inverting the same pixels twice gives back the old values, so the frame needs no saved
    // background, provided both calls use the same rectangle.
    system.DrawDragFrame(nullptr, 2, 3, 15, 11);
    YGDI::SetScreenSurface(nullptr);
    EXPECT_EQ(pixels, blank) << "the second call removes the frame";
}

TEST_F(ServiceTest, TemporaryBackgroundWindowsAreHiddenToolWindows)
{
    const YNativeWindowHandle window = YWin32WindowSystem::CreateTemporaryBackgroundWindow();
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(layer.IsVisible(window));
    YNativeRect rect;
    layer.GetWindowRect(window, rect);
    EXPECT_EQ(rect, (YNativeRect{0, 0, 1, 1}));
    YWin32WindowSystem::DestroyTemporaryWindow(window);
    EXPECT_FALSE(layer.IsWindow(window));
    // A handle of 0 is accepted and ignored, so callers needn't check before destroying.
    YWin32WindowSystem::DestroyTemporaryWindow(0);

    layer.refusesWindows = true;
    try
    {
        YWin32WindowSystem::CreateTemporaryBackgroundWindow();
        // FAIL leaves the test at once, so this line is reached only when the refused window
        // raised nothing.
        FAIL() << "no exception";
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "Could not create temporary background window.");
    }
}
