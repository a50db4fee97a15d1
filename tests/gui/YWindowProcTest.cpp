/*
 * These tests feed native messages to the window procedure and check what the controls receive,
 * what the procedure answers and what reaches the system's default procedure. The fixture installs
 * an in-memory layer, starts the window system on it and shows a recording window with one
 * recording child. Send calls the procedure directly and returns its answer, while injected input
 * is queued and needs Pump. The controls write into one shared log, in the order of arrival, and
 * the layer notes each message handed to the default procedure. Time comes from a manual clock, so
 * limits on taps, clicks and activation are crossed by advancing it.
 */
#include "gui/YWindowProc.h"

#include "core/YMessageLoopGuard.h"
#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YMemoryNativeLayer.h"
#include "support/ManualClock.h"
#include "support/SystemExceptionRecorder.h"
#include "support/YTestThreads.h"
#include "window/YWindowConfiguration.h"

#include "WindowManagerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using EventType = YControlEventType;
using Flag = YControl::Flag;

// The in-memory layer, noting every message the default procedure gets, so that a test
// sees what the window procedure passed on.
class CountingLayer : public YMemoryNativeLayer
{
public:
    int64_t DefWindowProc(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) override
    {
        // The message is noted before the base class acts on it, so messages that this sets off
        // come later in the list.
        defaults.push_back(message);
        return YMemoryNativeLayer::DefWindowProc(window, message, wParam, lParam);
    }
    bool PassedOn(uint32_t message) const
    {
        return std::find(defaults.begin(), defaults.end(), message) != defaults.end();
    }

    // The list grows until a test clears it, so PassedOn answers for everything since the last
    // clear.
    std::vector<uint32_t> defaults;
};

// One event as a control's ProcessEvent saw it.
struct Received
{
    const YControl* control = nullptr;
    // No event seen yet; real types overwrite it.
    int32_t type = -1;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t modifiers = 0;
    int32_t wheel = 0;
    int32_t contact = 0;
    uint8_t activated = 0;
    const YControl* otherWindow = nullptr;
};

// A control that writes every event it is asked to process into the shared log and
// handles the types it is told to; a test may run code inside its handling (during).
class RecordingControl : public YControl
{
public:
    RecordingControl(YControl* parent, std::vector<Received>& log) : YControl(parent, YString("R")), log(log) {}

    // The event is logged before the hook runs, so it is on record even when the hook throws. A
    // type missing from the handled set is answered 0, which lets the event go on to whatever
    // comes next for unhandled input.
    int32_t ProcessEvent(YControlEvent& event) override
    {
        log.push_back({this, event.Type, event.X, event.Y, event.Modifiers, event.WheelDelta, event.TouchContact,
                       event.Activated, event.OtherWindow});
        if (during)
            during(event);
        return handled.count(event.Type) ? 1 : 0;
    }

    bool Paint(YDrawer& drawer) override
    {
        if (paint)
            paint();
        return YControl::Paint(drawer);
    }

    // The names are kept even when the control then refuses the drop, so a test can look at them
    // in both cases.
    bool AcceptFiles(const YStringArray& files) override
    {
        for (const YString& file : files)
            dropped.push_back(file.ToUtf8());
        return acceptsDrops;
    }

    // A reference to the fixture's log, which must outlive the control; the window and its child
    // write to the same one.
    std::vector<Received>& log;
    // Empty at first, so a new control sees every event that comes to it but handles none.
    std::set<int32_t> handled;
    std::function<void(const YControlEvent&)> during;
    std::function<void()> paint;
    bool acceptsDrops = true;
    std::vector<std::string> dropped;
};

// The child covers x from 100 and y from 80 in the window, so points such as (5, 5) or (20, 30)
// hit the window alone, while (120, 110) hits the child.
constexpr int32_t WindowX = 200;
constexpr int32_t WindowY = 100;
constexpr int32_t WindowWidth = 400;
constexpr int32_t WindowHeight = 300;
constexpr int32_t ChildLeft = 100;
constexpr int32_t ChildTop = 80;
constexpr int32_t ChildSize = 200;

// A shown, active window of 400 x 300 at (200, 100) on the in-memory layer, with a
// recording window control and one recording child at (100, 80) of 200 x 200.
class YWindowProcTest : public testing::Test
{
protected:
    // tracksDpi: the service starts with "HDPI" on in a DPI-aware process.
    explicit YWindowProcTest(bool tracksDpi = false)
    {
        // The layer and the configuration have to be in place before the window system is started,
        // and the system before MakeWindow, which creates its native window through it.
        YNativeLayer::Install(&layer);
        YWindowConfiguration::Set(YWindowConfiguration::HDPI, tracksDpi);
        layer.SetProcessDpiAwareness(tracksDpi ? 2 : 0);
        YWindows::AcquireGlobal().EnsureWindowSystem(nullptr);
        system = YWindows::GetGlobal()->GetWindowSystem();
        window = MakeWindow(WindowX, WindowY);
        child = new RecordingControl(window.get(), log); // the window owns it
        child->SetWindowPosition(ChildLeft, ChildTop);
        child->SetSize(ChildSize, ChildSize);
        handle = system->GetNativeHandle(window.get());
        // An inactive window ignores moves and gets an extra activation on a press, so the tests
        // start with an active one.
        window->SetFlag(Flag::WindowActive, true);
        // Showing the window may queue messages. They are dispatched first and the records cleared
        // afterwards, so that each test begins with an empty log.
        Pump();
        log.clear();
        layer.defaults.clear();
    }

    ~YWindowProcTest() override
    {
        // The main window joins the others so that all go the same way: out of the manager, then
        // their native windows destroyed, then the controls deleted. This needs the service and
        // the layer alive, so the service is released afterwards and the layer is taken out last.
        windows.push_back(std::move(window));
        for (auto& made : windows)
        {
            YWindows::GetGlobal()->RemoveWindow(made.get());
            system->DestroyNativeWindow(made.get());
        }
        windows.clear();
        YWindows::ReleaseGlobal();
        YNativeLayer::Install(nullptr);
    }

    // The caller has to move the result into the windows list before the test ends. A window left
    // in a local variable would be deleted while the manager and the window system still know it;
    // the destructor undoes both registrations just for the windows in the list.
    std::unique_ptr<RecordingControl> MakeWindow(int32_t x, int32_t y)
    {
        auto made = std::make_unique<RecordingControl>(nullptr, log);
        made->SetSize(WindowWidth, WindowHeight);
        system->CreateNativeWindow(made.get(), YString("Test"), false, YPoint{x, y}, WindowWidth, WindowHeight, false);
        // What showing a window through the control tree records.
        made->SetFlag(Flag::HasNativeWindow, true);
        // The manager must know the window before it is shown, and the native window must exist
        // before either step.
        YWindows::GetGlobal()->AddWindow(made.get());
        system->Show(made.get());
        return made;
    }

    // Dispatches everything that is queued.
    void Pump()
    {
        YNativeMessage message;
        // Messages posted during a dispatch are taken as well, because the loop ends only when the
        // queue is empty.
        while (layer.PeekMessage(message, 0, 0, true))
            layer.DispatchMessage(message);
    }

    int64_t Send(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0)
    {
        // The message skips the queue, so its effects can be checked as soon as the call returns.
        return layer.SendMessage(handle, message, wParam, lParam);
    }

    // The input events (pointer, key and character) that the control saw, in order,
    // without the hover notices (enter, leave) and the notifications (activation, focus)
    // that come along.
    std::vector<Received> InputOf(const YControl* control) const
    {
        // The comparison relies on the order of the event types: the ones numbered above Char
        // count as notifications. A new input type placed after Char would be left out here.
        std::vector<Received> input;
        for (const Received& r : log)
            if (r.control == control && r.type <= EventType::Char && r.type != EventType::MouseEnter &&
                r.type != EventType::MouseLeave)
                input.push_back(r);
        return input;
    }

    std::vector<int32_t> InputTypes(const YControl* control) const
    {
        std::vector<int32_t> types;
        for (const Received& r : InputOf(control))
            types.push_back(r.type);
        return types;
    }

    // Gives the first matching event, or null if there is none. The pointer leads into the log and
    // is invalid once the log is cleared or grows, so results are read before the next message is
    // sent.
    const Received* Find(const YControl* control, int32_t type) const
    {
        for (const Received& r : log)
            if (r.control == control && r.type == type)
                return &r;
        return nullptr;
    }

    GPUSettingsFolder gpuSettings; // the manager reads "GPU.xml" of the test's own
    // Moves on only when a test advances it.
    ManualClock clock;
    CountingLayer layer;
    YWin32WindowSystem* system = nullptr;
    std::vector<Received> log;
    std::unique_ptr<RecordingControl> window;
    RecordingControl* child = nullptr;
    std::vector<std::unique_ptr<RecordingControl>> windows; // further windows of a test
    YNativeWindowHandle handle = 0;
};

// --- The message table ---------------------------------------------------------------------

TEST_F(YWindowProcTest, MessagesWithoutRouterAnswerTheirFixedResultOrGoToTheDefaultProcedure)
{
    // The first eight messages are answered by the procedure itself and must not reach the default
    // procedure. The last four have no handling of their own and are passed on, among them a user
    // message that nobody knows.
    struct Case
    {
        uint32_t message;
        int64_t result;
        bool passedOn;
    } cases[] = {
        {WM_CREATE, 0, false},
        {WM_DESTROY, 1, false},
        {WM_ERASEBKGND, 1, false},
        {WM_SHOWWINDOW, 0, false},
        {WM_SETCURSOR, 1, false},
        {WM_HELP, 0, false},
        {WM_NCHITTEST, HTCLIENT, false},
        {WM_TIMER, 0, false},
        {WM_STYLECHANGING, 0, true},
        {WM_STYLECHANGED, 0, true},
        {WM_SYSCOMMAND, 0, true},
        {WM_USER + 7, 0, true},
    };
    for (const Case& c : cases)
    {
        // The list is cleared per case, so a message passed on earlier cannot count for this one.
        layer.defaults.clear();
        EXPECT_EQ(Send(c.message), c.result) << c.message;
        EXPECT_EQ(layer.PassedOn(c.message), c.passedOn) << c.message;
    }
    // None of these messages may turn into an event for a control.
    EXPECT_TRUE(log.empty());
}

// Both messages act while they are being sent, so the visibility is right without dispatching the
// queue.
TEST_F(YWindowProcTest, TheHideAndShowMessagesHideAndShowTheWindow)
{
    Send(WM_USER + 3);
    EXPECT_FALSE(layer.IsVisible(handle));
    Send(YWin32WindowSystem::ShowWindowMessage);
    EXPECT_TRUE(layer.IsVisible(handle));
}

// The DPI setting is read when the window system starts, so it has to be chosen in the
// constructor; a test body would be too late.
class YWindowProcDpiTest : public YWindowProcTest
{
protected:
    YWindowProcDpiTest() : YWindowProcTest(true) {}
};

// The scale is the window's DPI divided by 96: 144 gives 1.5 and 192 gives 2.0. During a move or
// size loop the timer leaves the scale alone, and the first tick after the loop catches up.
TEST_F(YWindowProcDpiTest, TimerTicksAndDpiMessagesTakeTheWindowsDpiOutsideAMoveOrSizeLoop)
{
    YNativeWindow& native = *YWin32WindowSystem::FindNativeWindow(window.get());
    auto other = MakeWindow(0, 0);
    // Changing the DPI makes the layer send a message by itself. While another window is
    // exclusive, that message has no effect on this one, so the scale stays 1.0 and the timer has
    // something left to do.
    SetExclusiveWindow(other.get()); // the change's own message passes by
    layer.SetWindowDpi(handle, 144);
    SetExclusiveWindow(nullptr);
    EXPECT_EQ(native.scale, 1.0);

    layer.SetInMoveSizeLoop(true);
    Send(WM_TIMER);
    EXPECT_EQ(native.scale, 1.0);
    layer.SetInMoveSizeLoop(false);
    Send(WM_TIMER);
    EXPECT_EQ(native.scale, 1.5);

    // No timer is sent this time; the message of the change itself brings the new scale.
    layer.SetWindowDpi(handle, 192);
    EXPECT_EQ(native.scale, 2.0);
    windows.push_back(std::move(other));
}

// --- Mouse ---------------------------------------------------------------------------------

TEST_F(YWindowProcTest, MouseMessagesCarryTheirTypeAndTheModifiersOfTheMessage)
{
    // The modifiers are one bit each, added up: left button 0x01, middle 0x02, right 0x04, Ctrl
    // 0x10, Alt 0x20 and Shift 0x40. A left press with Ctrl and Shift is therefore 0x01 + 0x10 +
    // 0x40 = 0x51, and a right press with Alt is 0x04 + 0x20 = 0x24.
    struct Case
    {
        std::vector<uint32_t> keysHeld;
        std::function<void(CountingLayer&, YNativeWindowHandle)> input;
        int32_t type;
        uint8_t modifiers;
    } cases[] = {
        {{VK_CONTROL, VK_SHIFT},
         [](CountingLayer& l, YNativeWindowHandle w) { l.InjectButtonDown(w, VK_LBUTTON, 20, 30); },
         EventType::LeftButtonDown, 0x51},
        {{VK_MENU}, [](CountingLayer& l, YNativeWindowHandle w) { l.InjectButtonDown(w, VK_RBUTTON, 20, 30); },
         EventType::RightButtonDown, 0x24},
        {{}, [](CountingLayer& l, YNativeWindowHandle w) { l.InjectButtonDown(w, VK_MBUTTON, 20, 30); },
         EventType::MiddleButtonDown, 0x02},
        {{VK_SHIFT}, [](CountingLayer& l, YNativeWindowHandle w) { l.InjectMouseMove(w, 20, 30); },
         EventType::MouseMove, 0x40},
        {{}, [](CountingLayer& l, YNativeWindowHandle w) { l.InjectDoubleClick(w, VK_RBUTTON, 20, 30); },
         EventType::RightDoubleClick, 0x04},
    };
    for (const Case& c : cases)
    {
        log.clear();
        for (uint32_t key : c.keysHeld)
            layer.InjectKeyDown(key);
        c.input(layer, handle);
        // The type under test is handled, because an unhandled double click would be followed by a
        // press as well.
        window->handled = {c.type};
        Pump();
        // Keys and buttons are let go after the messages were dispatched. Left down, they would
        // add their bits to the next case.
        for (uint32_t key : c.keysHeld)
            layer.InjectKeyUp(key);
        for (uint32_t button : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
            layer.InjectButtonUp(handle, button, 20, 30);
        Pump();

        const Received* r = Find(window.get(), c.type);
        ASSERT_NE(r, nullptr) << c.type;
        EXPECT_EQ(r->x, 20);
        EXPECT_EQ(r->y, 30);
        EXPECT_EQ(r->modifiers, c.modifiers) << c.type;
    }
}

TEST_F(YWindowProcTest, ADoubleClickNobodyTakesArrivesAgainAsAPressWithThePointerAndKeysOfTheSystem)
{
    layer.InjectMouseMove(handle, 30, 40);
    layer.InjectKeyDown(VK_SHIFT);
    Pump();
    log.clear();
    // The message's own point and keys differ from the system's now.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(10, 12));

    ASSERT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::LeftDoubleClick, EventType::LeftButtonDown}));
    const Received& doubleClick = *Find(window.get(), EventType::LeftDoubleClick);
    EXPECT_EQ(doubleClick.x, 10);
    EXPECT_EQ(doubleClick.y, 12);
    EXPECT_EQ(doubleClick.modifiers, 0x01);
    const Received& press = *Find(window.get(), EventType::LeftButtonDown);
    EXPECT_EQ(press.x, 30);
    EXPECT_EQ(press.y, 40);
    EXPECT_EQ(press.modifiers, 0x40);

    log.clear();
    window->handled = {EventType::LeftDoubleClick};
    // Once the double click is handled the answer is 1 and no press follows.
    EXPECT_EQ(Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(10, 12)), 1);
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::LeftDoubleClick}));
}

// The event carries the wheel movement of the message unscaled, and the screen point is turned
// back into window coordinates by subtracting the window's position.
TEST_F(YWindowProcTest, AWheelNotchIs120AtThePointerPosition)
{
    layer.InjectWheel(handle, 50, 60, 120);
    Pump();
    const Received* wheel = Find(window.get(), EventType::MouseWheel);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->wheel, 120);
    EXPECT_EQ(wheel->x, 50); // the message holds the screen point (250, 160)
    EXPECT_EQ(wheel->y, 60);

    log.clear();
    layer.InjectWheel(handle, 50, 60, -240);
    Pump();
    ASSERT_NE(Find(window.get(), EventType::MouseWheel), nullptr);
    // Two notches backwards arrive as one event of -240, not as two.
    EXPECT_EQ(Find(window.get(), EventType::MouseWheel)->wheel, -240);
}

// Hiding a window sets a deadline. After 60 ms a press is still swallowed, after 100 ms it is
// delivered again, and the deadline is then back at 0.
TEST_F(YWindowProcTest, ClicksRightAfterAWindowWasHiddenAreDroppedMovesAreNot)
{
    auto popup = MakeWindow(0, 0);
    system->Hide(popup.get());
    windows.push_back(std::move(popup));
    // Making and hiding the popup may have logged events to the shared log.
    log.clear();

    clock.Advance(60);
    // A dropped click is answered 1, as if it had been handled; a move in the same span of time
    // passes.
    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5)), 1);
    Send(WM_MOUSEMOVE, 0, MakeLParam(6, 6));
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::MouseMove}));

    clock.Advance(40); // the deadline has passed
    log.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::LeftButtonDown}));
    EXPECT_EQ(YWindows::GetGlobal()->GetHideDeadline(), 0u);
}

TEST_F(YWindowProcTest, MouseInputOffOrBlockedByAModalWindowReachesNoControl)
{
    // The first argument is for the mouse and the second for the keyboard.
    system->SetInputEnabled(false, true);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    Send(WM_MOUSELEAVE);
    EXPECT_TRUE(InputTypes(window.get()).empty());

    system->SetInputEnabled(true, true);
    auto dialog = MakeWindow(0, 0);
    // The dialog blocks the window because it is modal and owned by it, though mouse input as a
    // whole is on again.
    dialog->SetOwnerWindow(window.get());
    dialog->SetFlag(Flag::Modal, true);
    // Input blocked by a modal window is answered 0, unlike a click dropped after a hide, which is
    // answered 1.
    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5)), 0);
    EXPECT_TRUE(InputTypes(window.get()).empty());
    dialog->SetOwnerWindow(nullptr);
    windows.push_back(std::move(dialog));
}

TEST_F(YWindowProcTest, AnInactiveWindowIsActivatedByAPressButIgnoresMovesExceptOverControlsThatTakeThem)
{
    // With both flags off the window has no reason of its own to take a move.
    window->SetFlag(Flag::WindowActive, false);
    window->SetFlag(Flag::LiveWhileInactive, false);
    Send(WM_MOUSEMOVE, 0, MakeLParam(5, 5));
    EXPECT_TRUE(InputTypes(window.get()).empty());
    EXPECT_FALSE(window->HasFlag(Flag::WindowActive));

    child->SetFlag(Flag::ClicksWhileInactive, true);
    // The child's flag lets the move through, and the window control sees it first because routing
    // starts there. The move must not activate the window.
    Send(WM_MOUSEMOVE, 0, MakeLParam(ChildLeft + 5, ChildTop + 5));
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::MouseMove}));
    EXPECT_FALSE(window->HasFlag(Flag::WindowActive));

    log.clear();
    // The press does both: it activates the window and is still delivered to it.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    EXPECT_TRUE(window->HasFlag(Flag::WindowActive));
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::LeftButtonDown}));
}

// Neither message carries a point, so the position of the leave event comes from the system's
// pointer, moved to (12, 34) before. With mouse input off, the leave is not reported at all.
TEST_F(YWindowProcTest, ALostCaptureOrAPointerThatLeftIsMouseLeaveAtThePointer)
{
    layer.InjectMouseMove(handle, 12, 34);
    Pump();
    for (uint32_t message : {WM_CAPTURECHANGED, WM_MOUSELEAVE})
    {
        log.clear();
        EXPECT_EQ(Send(message), 0);
        const Received* leave = Find(window.get(), EventType::MouseLeave);
        ASSERT_NE(leave, nullptr) << message;
        EXPECT_EQ(leave->x, 12);
        EXPECT_EQ(leave->y, 34);
    }
    log.clear();
    system->SetInputEnabled(false, true);
    Send(WM_MOUSELEAVE);
    EXPECT_TRUE(log.empty());
}

// --- Touch ---------------------------------------------------------------------------------

// What the touched child takes in the touch tests below: a touch left unhandled goes on to
// the window, whose routing brings it to the child under the point once more.
const std::set<int32_t> touchEvents = {EventType::LeftButtonDown, EventType::LeftButtonUp,
                                       EventType::LeftDoubleClick, EventType::RightButtonDown,
                                       EventType::RightButtonUp, EventType::MouseMove};

// The second tap comes 250 ms later and is off by (4, 3), near enough in time and place to count
// as a double click. It is reported at its own point, in window coordinates.
TEST_F(YWindowProcTest, TwoQuickTapsAtOnePlaceAreAPressAReleaseAndADoubleClick)
{
    child->handled = touchEvents;
    layer.InjectPointer(handle, WM_POINTERDOWN, 7, 100, 100, true);
    layer.InjectPointer(handle, WM_POINTERUP, 7, 100, 100, false);
    Pump();
    clock.Advance(250);
    layer.InjectPointer(handle, WM_POINTERDOWN, 8, 104, 103, true);
    Pump();

    ASSERT_EQ(InputTypes(child), (std::vector<int32_t>{EventType::LeftButtonDown, EventType::LeftButtonUp,
                                                       EventType::LeftDoubleClick}));
    const Received& doubleClick = *Find(child, EventType::LeftDoubleClick);
    EXPECT_EQ(doubleClick.x, 104);
    EXPECT_EQ(doubleClick.y, 103);
    // The contact is the slot number plus one, not the pointer id. The first tap gave its slot
    // back on release, so pointer 8 is contact 1 again.
    EXPECT_EQ(doubleClick.contact, 1);
}

// The first case is near enough but 450 ms late, the second quick enough but 30 units away. Either
// one alone is sufficient to make the second tap a new press.
TEST_F(YWindowProcTest, TapsTooLateOrTooFarApartAreTwoPresses)
{
    child->handled = touchEvents;
    struct Case
    {
        uint32_t pause;
        int32_t secondX;
    } cases[] = {{450, 104}, {100, 130}};
    for (const Case& c : cases)
    {
        log.clear();
        // A long pause keeps the last tap of the previous case from pairing with the first tap of
        // this one.
        clock.Advance(1000);
        layer.InjectPointer(handle, WM_POINTERDOWN, 7, 100, 100, true);
        layer.InjectPointer(handle, WM_POINTERUP, 7, 100, 100, false);
        Pump();
        clock.Advance(c.pause);
        layer.InjectPointer(handle, WM_POINTERDOWN, 8, c.secondX, 100, true);
        layer.InjectPointer(handle, WM_POINTERUP, 8, c.secondX, 100, false);
        Pump();
        EXPECT_EQ(InputTypes(child),
                  (std::vector<int32_t>{EventType::LeftButtonDown, EventType::LeftButtonUp, EventType::LeftButtonDown,
                                        EventType::LeftButtonUp}))
            << c.pause << " ms, x " << c.secondX;
    }
}

// The press of the first finger has already been delivered, so it is ended with a release before
// the right press begins. Both are placed at (120, 110); the second finger's point (180, 150) is
// not used.
TEST_F(YWindowProcTest, ASecondFingerTurnsTheTouchIntoARightClickAtTheFirstFingersPlace)
{
    child->handled = touchEvents;
    layer.InjectPointer(handle, WM_POINTERDOWN, 1, 120, 110, true);
    Pump();
    clock.Advance(100);
    layer.InjectPointer(handle, WM_POINTERDOWN, 2, 180, 150, true);
    Pump();
    ASSERT_EQ(InputTypes(child), (std::vector<int32_t>{EventType::LeftButtonDown, EventType::LeftButtonUp,
                                                             EventType::RightButtonDown}));
    for (const Received& r : log)
        if (r.type == EventType::LeftButtonUp || r.type == EventType::RightButtonDown)
        {
            EXPECT_EQ(r.x, 120);
            EXPECT_EQ(r.y, 110);
        }

    log.clear();
    // Lifting the first finger ends the right click, and lifting the second one afterwards must
    // add nothing.
    layer.InjectPointer(handle, WM_POINTERUP, 1, 120, 110, false);
    Pump();
    EXPECT_EQ(InputTypes(child), (std::vector<int32_t>{EventType::RightButtonUp}));
    log.clear();
    layer.InjectPointer(handle, WM_POINTERUP, 2, 180, 150, false);
    Pump();
    EXPECT_TRUE(InputTypes(child).empty());
}

TEST_F(YWindowProcTest, TouchMovesFollowTheTouchedControlAndAHoveringPenDoesNothing)
{
    child->handled = touchEvents;
    // A pointer that is not in contact sends no events and takes no slot; the lookup with false
    // searches without taking one.
    layer.InjectPointer(handle, WM_POINTERDOWN, 3, 10, 10, false);
    layer.InjectPointer(handle, WM_POINTERUPDATE, 3, 120, 120, false);
    Pump();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(FindPointerSlot(*YWin32WindowSystem::FindNativeWindow(window.get()), 3, false), -1);

    layer.InjectPointer(handle, WM_POINTERDOWN, 4, 120, 120, true);
    // The point (20, 20) is outside the child, yet the move goes to it because the touch began
    // there.
    layer.InjectPointer(handle, WM_POINTERUPDATE, 4, 20, 20, true); // off the control: still its move
    Pump();
    ASSERT_EQ(InputTypes(child), (std::vector<int32_t>{EventType::LeftButtonDown, EventType::MouseMove}));
    EXPECT_EQ(Find(child, EventType::MouseMove)->x, 20);
    // Handling a touch must leave cursor warping allowed when it is done.
    EXPECT_TRUE(system->IsCursorWarpingAllowed());
}

// There are 15 slots, so ids 100 to 114 fill 0 to 14. One more contact clears them all and gets
// slot 0, after which id 107 is no longer found and the next new id gets slot 1. Asking again for
// a known id returns its slot and takes no other.
TEST_F(YWindowProcTest, TheSixteenthContactFreesEverySlotAndTakesTheFirst)
{
    YNativeWindow& native = *YWin32WindowSystem::FindNativeWindow(window.get());
    for (int64_t id = 100; id < 115; ++id)
        EXPECT_EQ(FindPointerSlot(native, id, true), id - 100);
    EXPECT_EQ(FindPointerSlot(native, 107, false), 7);
    EXPECT_EQ(FindPointerSlot(native, 200, false), -1);

    EXPECT_EQ(FindPointerSlot(native, 200, true), 0);
    EXPECT_EQ(FindPointerSlot(native, 107, false), -1);
    EXPECT_EQ(FindPointerSlot(native, 201, true), 1);
    EXPECT_EQ(FindPointerSlot(native, 200, true), 0);
}

// The touches are never lifted, so each one keeps its slot. The fifteenth is contact 15; the
// sixteenth empties the table and becomes contact 1, and the seventeenth follows as contact 2.
TEST_F(YWindowProcTest, TheSixteenthTouchIsContactOneAndLaterTouchesFindFreeSlots)
{
    child->handled = touchEvents;
    // Far enough apart in time that no touch is taken for a double or right click.
    const auto touch = [&](uint16_t id) {
        // Half a second is longer than the 450 ms that already separate two taps.
        clock.Advance(500);
        layer.InjectPointer(handle, WM_POINTERDOWN, id, 110 + id, 110, true);
        Pump();
    };
    for (uint16_t id = 1; id <= 16; ++id)
        touch(id);
    const std::vector<Received> touches = InputOf(child);
    ASSERT_EQ(touches.size(), 16u);
    EXPECT_EQ(touches[14].contact, 15);
    EXPECT_EQ(touches[15].contact, 1);
    log.clear();
    touch(17);
    ASSERT_EQ(InputOf(child).size(), 1u);
    EXPECT_EQ(InputOf(child)[0].contact, 2);
}

// --- Keys ----------------------------------------------------------------------------------

TEST_F(YWindowProcTest, KeysAndCharactersReachTheWindowWithThePointerAndModifiers)
{
    layer.InjectMouseMove(handle, 33, 44);
    // Injected keys go to the window with the focus. Gaining it is logged too, so the log is
    // cleared after the dispatch.
    layer.SetFocus(handle);
    Pump();
    log.clear();
    window->handled = {EventType::KeyDown, EventType::Char};
    layer.InjectKeyDown(VK_CONTROL);
    layer.InjectKeyDown('S');
    // Ctrl+S arrives as the control character 0x13, since S is the nineteenth letter.
    layer.InjectChar(u'\x13');
    Pump();

    std::vector<Received> keys;
    for (const Received& r : log)
        if (r.type == EventType::KeyDown || r.type == EventType::Char)
            keys.push_back(r);
    // The whole log is counted, not just the window's part: Ctrl, S and the character, and none of
    // them a second time at another control.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].modifiers, 0x10);
    EXPECT_EQ(keys[1].x, 33);
    EXPECT_EQ(keys[1].y, 44);
    EXPECT_EQ(keys[2].type, EventType::Char);
    layer.InjectKeyUp('S');
    layer.InjectKeyUp(VK_CONTROL);
}

TEST_F(YWindowProcTest, WithKeyboardInputOffAltF4IsAnsweredUnhandledWithoutTheDefaultProcedure)
{
    system->SetInputEnabled(true, false);
    // VK_F1 + 3 is F4, and bit 29 of lParam says that Alt is held. The default procedure would
    // turn this key into a request to close the window, so with keyboard input off it must not see
    // it.
    EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_F1 + 3, 1 | (1 << 29)), 0);
    EXPECT_FALSE(layer.PassedOn(WM_SYSKEYDOWN));
    EXPECT_TRUE(InputTypes(window.get()).empty());

    system->SetInputEnabled(true, true);
    // With input on, the window control is asked first and the unhandled key then goes to the
    // default procedure.
    EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_F1 + 3, 1 | (1 << 29)), 0);
    EXPECT_TRUE(layer.PassedOn(WM_SYSKEYDOWN));
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::KeyDown}));
}

TEST_F(YWindowProcTest, KeysNobodyHandledGoOnToTheForwardTargetWhenForwardingIsOn)
{
    auto host = MakeWindow(0, 0);
    const YNativeWindowHandle hostHandle = system->GetNativeHandle(host.get());
    // A key is posted on only if forwarding is on, the host flag is off, there is a target other
    // than the window itself and no control handled the key. The first case meets all of these and
    // each of the others breaks one.
    struct Case
    {
        bool forwarding;
        bool bitwig;
        YNativeWindowHandle target;
        bool handled;
        bool posted;
    } cases[] = {
        {true, false, hostHandle, false, true}, {false, false, hostHandle, false, false},
        {true, true, hostHandle, false, false}, {true, false, handle, false, false},
        {true, false, 0, false, false},         {true, false, hostHandle, true, false},
    };
    for (const Case& c : cases)
    {
        YWindowConfiguration::Set(YWindowConfiguration::ForwardPluginKeyboardInput, c.forwarding);
        YWindowConfiguration::SetBitwigHost(c.bitwig);
        layer.SetKeyForwardTarget(c.target);
        window->handled = c.handled ? std::set<int32_t>{EventType::KeyDown} : std::set<int32_t>{};
        Send(WM_KEYDOWN, 'Q', 1);
        YNativeMessage posted;
        // The message is removed as it is found, so it cannot be taken for the result of the next
        // case.
        const bool found = layer.PeekMessage(posted, WM_KEYDOWN, WM_KEYDOWN, true);
        EXPECT_EQ(found, c.posted) << c.forwarding << c.bitwig << c.target << c.handled;
        if (found)
        {
            EXPECT_EQ(posted.window, hostHandle);
            // The key goes on with its original parameters; just the window differs.
            EXPECT_EQ(posted.wParam, uint64_t('Q'));
            EXPECT_EQ(posted.lParam, 1);
        }
    }
    // This setting is static and would stay on for the tests that follow.
    YWindowConfiguration::SetBitwigHost(false);
    windows.push_back(std::move(host));
}

// The target changes between two keys, and each key must go to the one set at that time. A
// remembered target would send both to the first window.
TEST_F(YWindowProcTest, TheForwardTargetIsAskedAgainForEveryKey)
{
    auto first = MakeWindow(0, 0);
    auto second = MakeWindow(0, 0);
    YWindowConfiguration::Set(YWindowConfiguration::ForwardPluginKeyboardInput, 1);
    layer.SetKeyForwardTarget(system->GetNativeHandle(first.get()));
    Send(WM_KEYUP, 'Q', 1);
    layer.SetKeyForwardTarget(system->GetNativeHandle(second.get()));
    Send(WM_KEYUP, 'W', 1);

    YNativeMessage posted;
    // The posted keys come out in the order they were sent, so the first one belongs to the first
    // target.
    ASSERT_TRUE(layer.PeekMessage(posted, WM_KEYUP, WM_KEYUP, true));
    EXPECT_EQ(posted.window, system->GetNativeHandle(first.get()));
    ASSERT_TRUE(layer.PeekMessage(posted, WM_KEYUP, WM_KEYUP, true));
    EXPECT_EQ(posted.window, system->GetNativeHandle(second.get()));
    windows.push_back(std::move(first));
    windows.push_back(std::move(second));
}

// --- Sizing, closing, activation, painting, drops ------------------------------------------

TEST_F(YWindowProcTest, SizingKeepsTheProposedRectangleWithinTheWindowsLimits)
{
    // A limit moves the right or bottom edge to start + limit + 1: a minimum width of 100 from
    // left 10 gives 111, and a maximum of 300 gives 311. An axis that cannot be resized gets the
    // minimum whatever was proposed, so both 500 and 30 become 111. The left and top edges do not
    // move.
    struct Case
    {
        bool resizableX;
        bool resizableY;
        YNativeRect proposed;
        YNativeRect bounded;
    } cases[] = {
        // minimum 100 x 50, maximum 300 x unlimited
        {false, true, {10, 20, 500, 220}, {10, 20, 111, 220}},
        {false, true, {10, 20, 30, 220}, {10, 20, 111, 220}},
        {true, true, {10, 20, 500, 40}, {10, 20, 311, 71}},
        {true, true, {10, 20, 200, 9000}, {10, 20, 200, 9000}},
        {true, false, {10, 20, 200, 9000}, {10, 20, 200, 71}},
    };
    window->SetMinimumSize(100, 50);
    // The largest 32-bit value stands for no limit. Added to the top edge of 20 it would exceed 32
    // bits, yet a proposed bottom of 9000 has to come back unchanged.
    window->SetMaximumSize(300, 0x7FFFFFFF);
    for (const Case& c : cases)
    {
        window->SetFlag(Flag::ResizableX, c.resizableX);
        window->SetFlag(Flag::ResizableY, c.resizableY);
        // The message carries the address of this copy, and the procedure corrects it in place.
        YNativeRect rect = c.proposed;
        EXPECT_EQ(Send(WM_SIZING, 0, int64_t(reinterpret_cast<intptr_t>(&rect))), 0);
        EXPECT_EQ(rect.left, c.bounded.left);
        EXPECT_EQ(rect.top, c.bounded.top);
        EXPECT_EQ(rect.right, c.bounded.right) << c.proposed.right;
        EXPECT_EQ(rect.bottom, c.bounded.bottom) << c.proposed.bottom;
    }
}

// Moving the native window sends the move and size messages at once. The control takes over
// position and size, and the messages still go on to the default procedure.
TEST_F(YWindowProcTest, SizeAndMoveMessagesUpdateTheWindowControl)
{
    layer.MoveWindow(handle, 250, 120, 320, 240, false);
    EXPECT_EQ(window->GetX(), 250);
    EXPECT_EQ(window->GetY(), 120);
    EXPECT_EQ(window->GetWidth(), 320);
    EXPECT_EQ(window->GetHeight(), 240);
    EXPECT_TRUE(layer.PassedOn(WM_MOVE));
    EXPECT_TRUE(layer.PassedOn(WM_SIZE));

    // The system's maximised state is not kept: the window covers the work area.
    Send(WM_SIZE, SIZE_MAXIMIZED, MakeLParam(1920, 1040));
    YNativeRect rect;
    ASSERT_TRUE(layer.GetWindowRect(handle, rect));
    const YNativeMonitor primary = layer.GetMonitors()[0];
    EXPECT_EQ(rect.left, primary.workArea.left);
    EXPECT_EQ(rect.top, primary.workArea.top);
    EXPECT_EQ(rect.right, primary.workArea.right);
    EXPECT_EQ(rect.bottom, primary.workArea.bottom);
}

// Closing a modal window posts a message naming the control and changes nothing yet: the window
// stays visible and its result stays 0. A modeless window is hidden at once and keeps its native
// window, so it can be shown again.
TEST_F(YWindowProcTest, CloseEndsAModalWindowsLoopAndHidesAModelessWindow)
{
    window->SetFlag(Flag::Modal, true);
    EXPECT_EQ(Send(WM_CLOSE), 0);
    YNativeMessage posted;
    ASSERT_TRUE(layer.PeekMessage(posted, WM_USER, WM_USER, true));
    EXPECT_EQ(posted.window, handle);
    EXPECT_EQ(posted.wParam, 0u);
    EXPECT_EQ(posted.lParam, int64_t(reinterpret_cast<intptr_t>(window.get())));
    EXPECT_EQ(window->GetModalResult(), 0); // the modal loop decides what closing means
    EXPECT_TRUE(window->IsVisible());

    window->SetFlag(Flag::Modal, false);
    Send(WM_CLOSE);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(layer.IsWindow(handle)); // closing is not the system's default destruction
}

TEST_F(YWindowProcTest, FocusChangesAreActivationEventsNamingTheOtherWindowOfOurs)
{
    auto other = MakeWindow(0, 0);
    // The window starts active in this fixture, so the flag is cleared for the focus message to
    // have something to change.
    window->SetFlag(Flag::WindowActive, false);
    Send(WM_SETFOCUS);
    EXPECT_TRUE(window->HasFlag(Flag::WindowActive));
    const Received* gained = Find(window.get(), EventType::WindowActivation);
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(gained->activated, 1);

    log.clear();
    // The parameter is the native handle of the window that gets the focus, which the event
    // translates into its control.
    Send(WM_KILLFOCUS, system->GetNativeHandle(other.get()));
    const Received* lost = Find(window.get(), EventType::WindowActivation);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->activated, 0);
    EXPECT_EQ(lost->otherWindow, other.get());
    EXPECT_FALSE(window->HasFlag(Flag::WindowActive));

    log.clear();
    // No window is named here, so the event's other window is null. The event is sent although the
    // window is already inactive.
    Send(WM_KILLFOCUS, 0);
    ASSERT_NE(Find(window.get(), EventType::WindowActivation), nullptr);
    EXPECT_EQ(Find(window.get(), EventType::WindowActivation)->otherWindow, nullptr);
    windows.push_back(std::move(other));
}

TEST_F(YWindowProcTest, AModalWindowThatClosesWhenDeactivatedHearsOfALostActivationOnlyAfter100Ms)
{
    window->SetFlag(Flag::Modal, true);
    window->SetFlag(Flag::CloseWhenDeactivated, true);
    // Both start with the value that would fail the test, so a hook that never ran cannot pass for
    // a good result.
    bool toldEarly = true;
    bool toldLater = false;
    bool ran = false;
    // The hook runs inside the modal loop, the only place where the delay applies to this window.
    // The exchange lets its body run once, and ending the modal state there is what makes
    // RunModalLoop return.
    layer.SetIdleHook([&] {
        if (std::exchange(ran, true))
            return;
        clock.Advance(90);
        // After 90 ms the loss is kept from the window; after 20 more, 110 in all, it is told.
        Send(WM_KILLFOCUS);
        toldEarly = Find(window.get(), EventType::WindowActivation) != nullptr;
        clock.Advance(20);
        Send(WM_KILLFOCUS);
        toldLater = Find(window.get(), EventType::WindowActivation) != nullptr;
        system->EndModal(window.get(), 1);
    });
    system->RunModalLoop(window.get());
    EXPECT_TRUE(ran);
    EXPECT_FALSE(toldEarly);
    EXPECT_TRUE(toldLater);
    // The hook refers to local variables and is taken out before they end.
    layer.SetIdleHook(nullptr);
}

TEST_F(YWindowProcTest, PaintingRunsTheServicesPaintUnderItsPaintLock)
{
    bool painted = false;
    bool lockFreeDuringPaint = true;
    window->paint = [&] {
        painted = true;
        // The lock is tried on another thread, since a lock that its holder may enter again would
        // be granted on this one. The attempt must not wait, because the painting thread stands
        // still until the answer comes.
        lockFreeDuringPaint = OnOtherThread([&] {
            const bool taken = system->GetPaintLock().Lock(false);
            // If the lock was free after all, it is given back so that the failed check does not
            // block later painting.
            if (taken)
                system->GetPaintLock().Unlock();
            return taken;
        });
    };
    layer.InvalidateRect(handle, nullptr);
    EXPECT_EQ(Send(WM_PAINT), 0);
    EXPECT_TRUE(painted);
    EXPECT_FALSE(lockFreeDuringPaint);
    YNativeRect left;
    // Painting validates the window, which is why the second paint message finds nothing to do.
    EXPECT_FALSE(layer.GetUpdateRect(handle, left));

    painted = false;
    Send(WM_PAINT); // nothing invalid: nothing painted
    EXPECT_FALSE(painted);
}

TEST_F(YWindowProcTest, DroppedFilesReachTheControlUnderThePointerWholeAndUnchanged)
{
    child->SetFlag(Flag::AcceptsFiles, true);
    window->SetFlag(Flag::AcceptsFiles, true);
    // The name has 11 + 1500 + 4 = 1515 characters, far beyond the usual 260 of a path, so a
    // buffer of fixed length would cut it. All are ASCII, so the UTF-8 text has the same length.
    const std::u16string longName = u"/home/user/" + std::u16string(1500, u'a') + u".wav";
    layer.InjectFileDrop(handle, ChildLeft + 10, ChildTop + 10, {longName, u"\\\\server\\share\\x.wav", u"/tmp/b.wav"});
    Pump();

    ASSERT_EQ(child->dropped.size(), 3u);
    EXPECT_EQ(child->dropped[0].size(), longName.size());
    EXPECT_EQ(child->dropped[1], "\\\\server\\share\\x.wav");
    EXPECT_EQ(child->dropped[2], "/tmp/b.wav");
    EXPECT_EQ(layer.GetOpenDropCount(), 0u);
    EXPECT_FALSE(layer.PassedOn(WM_DROPFILES));

    // When the control refuses, the message goes on to the default procedure, and the drop must be
    // closed in this case too.
    child->acceptsDrops = false;
    layer.InjectFileDrop(handle, ChildLeft + 10, ChildTop + 10, {u"/tmp/c.wav"});
    Pump();
    EXPECT_TRUE(layer.PassedOn(WM_DROPFILES));
    EXPECT_EQ(layer.GetOpenDropCount(), 0u);
}

// --- The guards ----------------------------------------------------------------------------

TEST_F(YWindowProcTest, AMessageWhileAnotherThreadRunsACountedOperationFailsTheCounterCheck)
{
    SystemExceptionRecorder recorder;
    // The main thread waits until the guard is held before it sends anything; otherwise the
    // messages could arrive too early and be handled normally.
    std::atomic<bool> counting{false}, done{false};
    std::thread other([&] {
        YMessageLoopGuard counted(system->GetMessageLoopRecord(), YMessageLoopGuard::Counting);
        counting = true;
        while (!done)
            std::this_thread::yield();
    });
    while (!counting)
        std::this_thread::yield();
    EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5)), 0);
    EXPECT_EQ(Send(WM_MOVE, 0, MakeLParam(1, 2)), 0);
    done = true;
    // The thread is joined before the results are checked, and nothing above may leave the test
    // early, because destroying a thread that is still joinable ends the program.
    other.join();

    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(layer.PassedOn(WM_MOVE));
    // One report per refused message. Both were answered 0 and neither reached a control or the
    // default procedure.
    EXPECT_EQ(recorder.GetTexts(),
              (std::vector<std::string>(2, "YWindowProc (messages): MessageLoopCounter not available.")));

    // With the other thread's guard gone, the same press is delivered normally.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::LeftButtonDown}));
}

// Each kind of input has its own guard, which catches what a control throws, reports it once under
// its name and answers 0. The exception must not travel through the system's call into the sender.
TEST_F(YWindowProcTest, ExceptionsOfTheControlTreeStayInTheirRoutersGuard)
{
    struct Case
    {
        uint32_t message;
        uint64_t wParam;
        const char* report;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, "SYSTEM EXCEPTION! WndProcMouse"},
        {WM_KEYDOWN, 'A', "SYSTEM EXCEPTION! Processing keyboard event KeyDown"},
        {WM_KEYUP, 'A', "SYSTEM EXCEPTION! Processing keyboard event KeyUp"},
        {WM_CHAR, 'a', "SYSTEM EXCEPTION! Processing keyboard event Char"},
        {WM_SETFOCUS, 0, "SYSTEM EXCEPTION! YWindowProc (messages)"},
    };
    // The hook throws after the event was logged and is set on the window, where the messages of
    // the table arrive.
    window->during = [](const YControlEvent&) { throw std::runtime_error("broken"); };
    for (const Case& c : cases)
    {
        SystemExceptionRecorder recorder;
        EXPECT_EQ(Send(c.message, c.wParam, MakeLParam(5, 5)), 0);
        EXPECT_EQ(recorder.GetTexts(), std::vector<std::string>{c.report});
    }

    SystemExceptionRecorder recorder;
    // A touch goes straight to the child under the point, so the child has to throw as well.
    child->during = window->during;
    layer.InjectPointer(handle, WM_POINTERDOWN, 1, ChildLeft + 5, ChildTop + 5, true);
    Pump();
    EXPECT_EQ(recorder.GetTexts(), std::vector<std::string>{"SYSTEM EXCEPTION! Touch down"});
    // The ban on cursor warping during a touch must be lifted even when the handling ends in an
    // exception.
    EXPECT_TRUE(system->IsCursorWarpingAllowed());
}

// The setting is for the whole process. The press on the ordinary window reaches the default
// procedure but no control, while the exclusive window gets its own as usual.
TEST_F(YWindowProcTest, WhileAnExclusiveWindowIsSetOtherWindowsOnlyGetTheDefaultProcedure)
{
    auto other = MakeWindow(0, 0);
    SetExclusiveWindow(other.get());
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(layer.PassedOn(WM_LBUTTONDOWN));

    layer.SendMessage(system->GetNativeHandle(other.get()), WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    EXPECT_EQ(InputTypes(other.get()), (std::vector<int32_t>{EventType::LeftButtonDown}));
    // Cleared before the window is destroyed; otherwise the setting would name a deleted control
    // and shut out the windows of later tests.
    SetExclusiveWindow(nullptr);

    log.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
    EXPECT_EQ(InputTypes(window.get()), (std::vector<int32_t>{EventType::LeftButtonDown}));
    windows.push_back(std::move(other));
}
} // namespace
