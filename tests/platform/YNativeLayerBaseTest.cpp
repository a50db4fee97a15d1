#include "NativeLayerFixture.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

using NativeLayerBase = NativeLayerFixture;

// Posted messages come first, then the quit request, then a paint of a shown window with an
// invalid area, then a due timer; hidden windows (or children of hidden ones) are not painted.
TEST_F(NativeLayerBase, TakesPostedThenQuitThenPaintThenTimer)
{
    const YNativeWindowHandle shown = Create(0, 0, 100, 100);
    const YNativeWindowHandle hidden = Create(0, 0, 100, 100, 0, 0);
    const YNativeWindowHandle childOfHidden = Create(0, 0, 10, 10, hidden);
    layer.SetTimer(shown, 5, 10);
    clock.Advance(10);
    for (YNativeWindowHandle window : {shown, hidden, childOfHidden})
        layer.InvalidateRect(window, nullptr);
    layer.PostMessage(shown, WM_USER + 1, 0, 0);
    layer.PostQuitMessage(7);
    layer.PostMessage(shown, WM_USER + 2, 0, 0);

    std::vector<YNativeMessage> taken;
    YNativeMessage message;
    int32_t answer = 0;
    while ((answer = layer.GetMessage(message)) != -1)
    {
        EXPECT_EQ(answer, message.message == WM_QUIT ? 0 : 1);
        taken.push_back(message);
        layer.DispatchMessage(message);
    }
    EXPECT_EQ(MessageNumbers(taken), (std::vector<uint32_t>{WM_USER + 1, WM_USER + 2, WM_QUIT, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(taken[2].wParam, 7u);
    EXPECT_EQ(taken[3].window, shown);
    EXPECT_EQ(taken[4].wParam, 5u);
    YNativeRect rect;
    EXPECT_TRUE(layer.GetUpdateRect(hidden, rect)); // waits to be shown
}

// A paint that the procedure leaves unvalidated comes again, also behind newer posted
// messages, until BeginPaint takes the invalid area.
TEST_F(NativeLayerBase, PaintComesAgainUntilValidated)
{
    validatesPaint = false;
    const YNativeWindowHandle window = Create(0, 0, 50, 50);
    layer.InvalidateRect(window, nullptr);
    EXPECT_EQ(MessageNumbers(DispatchReady(3)), (std::vector<uint32_t>{WM_PAINT, WM_PAINT, WM_PAINT}));
    layer.PostMessage(window, WM_USER, 0, 0);
    EXPECT_EQ(MessageNumbers(DispatchReady(2)), (std::vector<uint32_t>{WM_USER, WM_PAINT}));

    const YNativeRect painted = layer.BeginPaint(window);
    layer.EndPaint(window);
    EXPECT_EQ(painted.right, 50);
    EXPECT_TRUE(DispatchReady().empty());
}

// The invalid area is the bounding box of the rectangles, inside the client area.
TEST_F(NativeLayerBase, InvalidAreaIsOneBoundingBoxInsideTheWindow)
{
    struct Case
    {
        std::vector<YNativeRect> invalidated;
        bool invalid;
        YNativeRect expected;
    };
    const Case cases[] = {
        {{{10, 10, 20, 20}, {30, 5, 40, 15}}, true, {10, 5, 40, 20}},
        {{{40, 40, 100, 100}}, true, {40, 40, 50, 50}},
        {{{-10, -10, 5, 5}}, true, {0, 0, 5, 5}},
        {{{60, 0, 70, 10}, {5, 5, 5, 20}}, false, {}}, // outside, and empty
    };
    for (const Case& c : cases)
    {
        const YNativeWindowHandle window = Create(0, 0, 50, 50);
        for (const YNativeRect& rect : c.invalidated)
            layer.InvalidateRect(window, &rect);
        YNativeRect rect;
        EXPECT_EQ(layer.GetUpdateRect(window, rect), c.invalid);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
        layer.DestroyWindow(window);
    }
}

// Timers run on YClock: due after their period, again a period after they were taken; the
// same window and id replace the timer; the earliest due comes first; killed ones never.
TEST_F(NativeLayerBase, TimersFollowTheClock)
{
    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    const YNativeWindowHandle other = Create(0, 0, 10, 10);
    YNativeMessage message;
    EXPECT_EQ(layer.GetMillisecondsToNextTimer(), UINT32_MAX);

    layer.SetTimer(window, 1, 100);
    clock.Advance(99);
    EXPECT_FALSE(layer.PeekMessage(message, 0, 0, true));
    EXPECT_EQ(layer.GetMillisecondsToNextTimer(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(layer.PeekMessage(message, WM_TIMER, WM_TIMER, false)); // looked at, stays due
    ASSERT_TRUE(layer.PeekMessage(message, 0, 0, true));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(message.window, window);
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_EQ(layer.GetMillisecondsToNextTimer(), 100u);

    layer.SetTimer(window, 1, 25); // replaces: 100 then 25 ms is one timer
    clock.Advance(100);
    EXPECT_EQ(DispatchReady().size(), 1u);

    layer.SetTimer(other, 1, 50); // the same id on another window is another timer
    layer.SetTimer(window, 2, 30);
    clock.Advance(60);
    const std::vector<YNativeMessage> due = DispatchReady();
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].window, window); // id 1, due after 25 ms
    EXPECT_EQ(due[1].wParam, 2u);     // 30 ms
    EXPECT_EQ(due[2].window, other);  // 50 ms

    for (const auto& [w, id] : {std::pair{window, 1u}, {window, 2u}, {other, 1u}})
        layer.KillTimer(w, id);
    clock.Advance(1000);
    EXPECT_FALSE(layer.PeekMessage(message, 0, 0, true));
    EXPECT_EQ(layer.GetMillisecondsToNextTimer(), UINT32_MAX);
}

TEST_F(NativeLayerBase, KeepsEveryPostedMessageInOrder)
{
    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    for (int32_t i = 0; i < 2000; ++i)
        ASSERT_TRUE(layer.PostMessage(window, WM_USER, 0, i));
    const std::vector<YNativeMessage> taken = DispatchReady();
    ASSERT_EQ(taken.size(), 2000u);
    for (int32_t i = 0; i < 2000; ++i)
        ASSERT_EQ(taken[size_t(i)].lParam, i);
}

// PeekMessage's range picks messages out of the queue; the others keep their order.
TEST_F(NativeLayerBase, PeekTakesOnlyTheRange)
{
    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    for (uint32_t number : {WM_USER, WM_MOUSEMOVE, WM_USER + 1, WM_MOUSEMOVE})
        layer.PostMessage(window, number, 0, 0);
    YNativeMessage message;
    while (layer.PeekMessage(message, WM_MOUSEMOVE, WM_MOUSEMOVE, true))
        EXPECT_EQ(message.message, WM_MOUSEMOVE);
    EXPECT_EQ(MessageNumbers(DispatchReady()), (std::vector<uint32_t>{WM_USER, WM_USER + 1}));
}

// Other threads post while the GUI thread takes; nothing is lost, and posting to a window
// that is gone fails there too.
TEST_F(NativeLayerBase, PostsFromOtherThreads)
{
    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    const YNativeWindowHandle gone = Create(0, 0, 10, 10);
    layer.DestroyWindow(gone);
    std::atomic<int32_t> refused{0};
    auto poster = [&](int64_t base) {
        for (int64_t i = 0; i < 500; ++i)
        {
            layer.PostMessage(window, WM_USER, 0, base + i);
            refused += layer.PostMessage(gone, WM_USER, 0, 0) ? 0 : 1;
        }
    };
    std::thread first(poster, 0);
    std::thread second(poster, 1000);
    std::vector<int64_t> seen;
    YNativeMessage message;
    while (seen.size() < 1000)
    {
        if (layer.PeekMessage(message, 0, 0, true))
            seen.push_back(message.lParam);
        else
            std::this_thread::yield();
    }
    first.join();
    second.join();
    EXPECT_EQ(refused.load(), 1000);
    std::sort(seen.begin(), seen.end());
    for (int64_t i = 0; i < 500; ++i)
    {
        EXPECT_EQ(seen[size_t(i)], i);
        EXPECT_EQ(seen[size_t(500 + i)], 1000 + i);
    }
}

// Destroying a window tells it and its descendants (parents first), then takes their queued
// messages, timers, invalid areas and focus with them; a sibling keeps its own.
TEST_F(NativeLayerBase, DestroyTakesTheWholeTreeWithItsMessages)
{
    const YNativeWindowHandle parent = Create(0, 0, 100, 100);
    const YNativeWindowHandle child = Create(10, 10, 50, 50, parent);
    const YNativeWindowHandle grandchild = Create(5, 5, 10, 10, child);
    const YNativeWindowHandle sibling = Create(0, 0, 100, 100);
    for (YNativeWindowHandle window : {parent, child, grandchild, sibling})
    {
        layer.PostMessage(window, WM_USER, 0, 0);
        layer.SetTimer(window, 1, 10);
        layer.InvalidateRect(window, nullptr);
    }
    layer.SetFocus(grandchild);
    std::vector<YNativeWindowHandle> toldDestroyed;
    onMessage = [&](const YNativeMessage& m) {
        if (m.message == WM_DESTROY)
        {
            EXPECT_TRUE(layer.IsWindow(m.window)); // still usable while told
            toldDestroyed.push_back(m.window);
        }
    };

    EXPECT_TRUE(layer.DestroyWindow(parent));
    EXPECT_FALSE(layer.DestroyWindow(child));
    EXPECT_EQ(toldDestroyed, (std::vector<YNativeWindowHandle>{parent, child, grandchild}));
    for (YNativeWindowHandle window : {parent, child, grandchild})
        EXPECT_FALSE(layer.IsWindow(window));
    EXPECT_EQ(layer.GetFocus(), 0u);
    clock.Advance(10);
    received.clear();
    const std::vector<YNativeMessage> left = DispatchReady();
    EXPECT_EQ(MessageNumbers(left), (std::vector<uint32_t>{WM_USER, WM_PAINT, WM_TIMER}));
    for (const YNativeMessage& m : left)
        EXPECT_EQ(m.window, sibling);
}

// WM_MOVE and WM_SIZE come only for what changed, with signed positions; a grown window's
// new strips are invalid, a repaint invalidates it all.
TEST_F(NativeLayerBase, MoveAndSizeSendWhatChanged)
{
    const YNativeWindowHandle window = Create(0, 0, 100, 100);
    DispatchReady();
    struct Step
    {
        std::function<void()> change;
        std::vector<uint32_t> messages;
        int64_t moveLParam;
        int64_t sizeLParam;
    };
    const Step steps[] = {
        {[&] { layer.MoveWindow(window, 10, 20, 300, 200, false); }, {WM_MOVE, WM_SIZE}, MakeLParam(10, 20),
         MakeLParam(300, 200)},
        {[&] { layer.SetWindowPosition(window, 10, 20); }, {}, 0, 0},
        {[&] { layer.SetWindowSize(window, 300, 200); }, {}, 0, 0},
        {[&] { layer.SetWindowSize(window, 50, 60); }, {WM_SIZE}, 0, MakeLParam(50, 60)},
        {[&] { layer.SetWindowPosition(window, -5, -7); }, {WM_MOVE}, MakeLParam(-5, -7), 0},
    };
    for (const Step& step : steps)
    {
        received.clear();
        step.change();
        EXPECT_EQ(MessageNumbers(received), step.messages);
        for (const YNativeMessage& m : received)
        {
            EXPECT_EQ(m.lParam, m.message == WM_MOVE ? step.moveLParam : step.sizeLParam);
            EXPECT_EQ(m.wParam, SIZE_RESTORED);
        }
    }
    EXPECT_EQ(SignedLowWord(ReceivedBy(window, WM_MOVE).back().lParam), -5);

    YNativeRect rect;
    layer.BeginPaint(window);
    layer.SetWindowSize(window, 80, 60); // 30 wider
    ASSERT_TRUE(layer.GetUpdateRect(window, rect));
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.right, 80);
    EXPECT_EQ(rect.bottom, 60);
    layer.BeginPaint(window);
    layer.MoveWindow(window, -5, -7, 80, 60, true);
    ASSERT_TRUE(layer.GetUpdateRect(window, rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 80);
}

// Positions of children are in their parent's client area; screen points go through every
// parent.
TEST_F(NativeLayerBase, ChildCoordinatesGoThroughTheParents)
{
    const YNativeWindowHandle top = Create(100, 200, 400, 300);
    const YNativeWindowHandle child = Create(10, 20, 100, 100, top);
    const YNativeWindowHandle grandchild = Create(1, 2, 30, 40, child);
    const YNativePoint screen = layer.ClientToScreen(grandchild, {3, 4});
    EXPECT_EQ(screen.x, 114);
    EXPECT_EQ(screen.y, 226);
    const YNativePoint back = layer.ScreenToClient(grandchild, screen);
    EXPECT_EQ(back.x, 3);
    EXPECT_EQ(back.y, 4);
    YNativeRect rect;
    ASSERT_TRUE(layer.GetWindowRect(grandchild, rect));
    EXPECT_EQ(rect.left, 111);
    EXPECT_EQ(rect.bottom, 262);
    EXPECT_FALSE(layer.GetWindowRect(0, rect));

    EXPECT_FALSE(layer.SetParent(top, grandchild)); // no cycles
    EXPECT_FALSE(layer.SetParent(child, child));
    EXPECT_TRUE(layer.SetParent(grandchild, 0));
    EXPECT_EQ(layer.ClientToScreen(grandchild, {3, 4}).x, 4);
}

// Owners: a top-level window belongs to another window (a child one too), never to a window
// of its own tree; a child has none; an owner that goes leaves its windows without one.
TEST_F(NativeLayerBase, TopLevelWindowsBelongToTheirOwners)
{
    const YNativeWindowHandle editorFrame = Create(100, 100, 400, 300);
    const YNativeWindowHandle editor = Create(0, 0, 400, 300, editorFrame);
    const YNativeWindowHandle dialog = Create(150, 150, 200, 100);
    const YNativeWindowHandle question = Create(180, 180, 100, 50);
    EXPECT_TRUE(layer.SetOwner(dialog, editor));
    EXPECT_TRUE(layer.SetOwner(question, dialog));
    EXPECT_EQ(layer.GetOwner(dialog), editor);
    EXPECT_EQ(layer.GetOwner(question), dialog);

    EXPECT_FALSE(layer.SetOwner(editor, dialog));       // a child window has none
    EXPECT_FALSE(layer.SetOwner(editorFrame, editor));  // nor belongs to its own tree
    EXPECT_FALSE(layer.SetOwner(dialog, 4711));         // an unknown owner
    EXPECT_EQ(layer.GetOwner(editor), 0u);
    EXPECT_EQ(layer.GetOwner(dialog), editor);

    layer.DestroyWindow(dialog);
    EXPECT_EQ(layer.GetOwner(question), 0u);
    EXPECT_TRUE(layer.SetOwner(question, 0));
}

// Focus: the window that loses it hears of the one that takes it and the other way round.
TEST_F(NativeLayerBase, FocusChangeTellsBothWindows)
{
    const YNativeWindowHandle a = Create(0, 0, 10, 10);
    const YNativeWindowHandle b = Create(0, 0, 10, 10);
    layer.SetFocus(a);
    layer.SetFocus(b);
    layer.SetFocus(b);
    layer.SetFocus(0);
    const std::vector<YNativeMessage> focusMessages = [&] {
        std::vector<YNativeMessage> found;
        for (const YNativeMessage& m : received)
            if (m.message == WM_SETFOCUS || m.message == WM_KILLFOCUS)
                found.push_back(m);
        return found;
    }();
    const std::vector<YNativeMessage> expected = {
        {a, WM_SETFOCUS, 0, 0}, {a, WM_KILLFOCUS, b, 0}, {b, WM_SETFOCUS, a, 0}, {b, WM_KILLFOCUS, 0, 0}};
    ASSERT_EQ(focusMessages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(focusMessages[i].window, expected[i].window) << i;
        EXPECT_EQ(focusMessages[i].message, expected[i].message) << i;
        EXPECT_EQ(focusMessages[i].wParam, expected[i].wParam) << i;
    }
    EXPECT_EQ(layer.GetFocus(), 0u);
}

// A window that passes the focus on while it loses it: the window it was meant for is not
// told it has it.
TEST_F(NativeLayerBase, FocusPassedOnWhileLosingIt)
{
    const YNativeWindowHandle a = Create(0, 0, 10, 10);
    const YNativeWindowHandle b = Create(0, 0, 10, 10);
    const YNativeWindowHandle c = Create(0, 0, 10, 10);
    layer.SetFocus(a);
    onMessage = [&](const YNativeMessage& m) {
        if (m.window == a && m.message == WM_KILLFOCUS)
            layer.SetFocus(c);
    };
    layer.SetFocus(b);
    EXPECT_EQ(layer.GetFocus(), c);
    EXPECT_TRUE(ReceivedBy(b, WM_SETFOCUS).empty());
    ASSERT_EQ(ReceivedBy(c, WM_SETFOCUS).size(), 1u);
}

// Capture: the window that loses it gets WM_CAPTURECHANGED (lParam: the new window), once.
TEST_F(NativeLayerBase, CaptureChangeTellsTheOldWindow)
{
    const YNativeWindowHandle a = Create(0, 0, 10, 10);
    const YNativeWindowHandle b = Create(0, 0, 10, 10);
    layer.SetCapture(a);
    layer.SetCapture(a);
    layer.SetCapture(b);
    EXPECT_EQ(layer.GetCapture(), b);
    layer.ReleaseCapture();
    layer.ReleaseCapture();
    const std::vector<YNativeMessage> toA = ReceivedBy(a, WM_CAPTURECHANGED);
    const std::vector<YNativeMessage> toB = ReceivedBy(b, WM_CAPTURECHANGED);
    ASSERT_EQ(toA.size(), 1u);
    EXPECT_EQ(toA[0].lParam, int64_t(b));
    ASSERT_EQ(toB.size(), 1u);
    EXPECT_EQ(toB[0].lParam, 0);
    EXPECT_EQ(layer.GetCaptureLog(), (std::vector<YNativeWindowHandle>{a, b, 0}));
}

// Hide, show, minimise and restore, with the messages that tell the window; a window that
// comes into sight is invalid as a whole.
TEST_F(NativeLayerBase, ShowStates)
{
    const YNativeWindowHandle window = Create(0, 0, 40, 30, 0, 0);
    const YNativeWindowHandle child = Create(0, 0, 10, 10, window);
    EXPECT_FALSE(layer.IsVisible(child)); // its parent is hidden
    struct Step
    {
        int32_t command;
        bool visible;
        bool minimized;
        std::vector<uint32_t> messages;
        uint64_t wParam; // of the last message
        bool invalid;
    };
    const Step steps[] = {
        {SW_SHOWNORMAL, true, false, {WM_SHOWWINDOW}, 1, true},
        {SW_SHOWNORMAL, true, false, {}, 0, false},
        {SW_MINIMIZE, true, true, {WM_SIZE}, SIZE_MINIMIZED, false},
        {SW_HIDE, false, true, {WM_SHOWWINDOW}, 0, false},
        {SW_RESTORE, true, false, {WM_SHOWWINDOW, WM_SIZE}, SIZE_RESTORED, true},
    };
    for (const Step& step : steps)
    {
        received.clear();
        layer.BeginPaint(window);
        layer.ShowWindow(window, step.command);
        EXPECT_EQ(layer.IsVisible(window), step.visible) << step.command;
        EXPECT_EQ(layer.IsMinimized(window), step.minimized) << step.command;
        EXPECT_EQ(MessageNumbers(received), step.messages) << step.command;
        if (!received.empty())
        {
            EXPECT_EQ(received.back().wParam, step.wParam) << step.command;
        }
        YNativeRect rect;
        EXPECT_EQ(layer.GetUpdateRect(window, rect), step.invalid) << step.command;
    }
    EXPECT_EQ(received.back().lParam, MakeLParam(40, 30));
    EXPECT_TRUE(layer.IsVisible(child));
    layer.SetStyle(window, WS_POPUP); // visibility is ShowWindow's
    EXPECT_TRUE(layer.IsVisible(window));
}

// The default procedure: close destroys, erase and hit test answer for the client area,
// paint validates; windows of the class "STATIC" use it.
TEST_F(NativeLayerBase, DefaultProcedure)
{
    YNativeWindowParams params;
    params.className = "STATIC";
    params.width = 10;
    params.height = 10;
    params.style = WS_VISIBLE;
    const YNativeWindowHandle helper = layer.CreateWindow(params);
    ASSERT_NE(helper, 0u);
    EXPECT_EQ(layer.SendMessage(helper, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(layer.SendMessage(helper, WM_NCHITTEST, 0, 0), HTCLIENT);
    EXPECT_EQ(layer.SendMessage(helper, WM_USER, 0, 0), 0);
    layer.InvalidateRect(helper, nullptr);
    EXPECT_EQ(DispatchReady().size(), 1u); // one paint, validated by default
    layer.SendMessage(helper, WM_CLOSE, 0, 0);
    EXPECT_FALSE(layer.IsWindow(helper));

    params.className = "Unknown";
    EXPECT_EQ(layer.CreateWindow(params), 0u);
    EXPECT_FALSE(layer.RegisterClass("Recorded", nullptr)); // already there
}

// WM_CREATE is sent before CreateWindow returns; a window made with WS_VISIBLE is then shown.
TEST_F(NativeLayerBase, CreationTellsTheWindow)
{
    const YNativeWindowHandle window = Create(1, 2, 3, 4);
    EXPECT_EQ(MessageNumbers(received), (std::vector<uint32_t>{WM_CREATE, WM_SHOWWINDOW}));
    EXPECT_TRUE(layer.IsVisible(window));
    EXPECT_EQ(layer.GetStyle(window), WS_POPUP | WS_VISIBLE);
    onMessage = [&](const YNativeMessage& m) {
        if (m.message == WM_CREATE)
            layer.DestroyWindow(m.window);
    };
    EXPECT_EQ(Create(0, 0, 1, 1), 0u);
}

namespace
{
// An in-memory back end that logs the base's calls to the system side.
class HookLog : public YMemoryNativeLayer
{
public:
    std::vector<std::string> calls;
    bool refusesWindows = false;

protected:
    bool OnWindowCreated(YNativeWindowHandle window) override
    {
        calls.push_back("created " + std::to_string(window));
        return !refusesWindows;
    }
    void OnWindowDestroyed(YNativeWindowHandle window) override
    {
        calls.push_back("destroyed " + std::to_string(window));
        YMemoryNativeLayer::OnWindowDestroyed(window);
    }
    void OnWindowMoved(YNativeWindowHandle window) override { calls.push_back("moved " + std::to_string(window)); }
    void OnWindowShowStateChanged(YNativeWindowHandle window) override
    {
        calls.push_back("shown " + std::to_string(window));
    }
    void OnWindowReparented(YNativeWindowHandle window) override
    {
        calls.push_back("reparented " + std::to_string(window));
    }
    void OnWindowRetitled(YNativeWindowHandle window) override
    {
        calls.push_back("retitled " + std::to_string(window));
    }
    void OnWindowRestyled(YNativeWindowHandle window) override
    {
        calls.push_back("restyled " + std::to_string(window));
    }
    void OnFocusChanged(YNativeWindowHandle window) override { calls.push_back("focus " + std::to_string(window)); }
    bool WaitForSystemEvents(uint32_t timeoutMs) override
    {
        calls.push_back("wait " + std::to_string(timeoutMs));
        return false;
    }
};
}

// The system side hears of every change it must follow; children are destroyed before their
// parent; GetMessage waits until the next timer and answers -1 when the back end says nothing
// can come.
TEST(NativeLayerBaseHooks, TellTheSystemSide)
{
    ManualClock clock;
    HookLog layer;
    YNativeWindowParams params;
    params.className = "STATIC";
    params.width = 10;
    params.height = 10;
    const YNativeWindowHandle parent = layer.CreateWindow(params);
    params.parent = parent;
    const YNativeWindowHandle child = layer.CreateWindow(params);
    layer.MoveWindow(child, 1, 1, 10, 10, false);
    layer.MoveWindow(child, 1, 1, 10, 10, false); // no change
    layer.ShowWindow(child, SW_SHOWNORMAL);
    layer.SetParent(child, 0);
    layer.SetParent(child, parent);
    layer.SetTitle(child, u"Title");
    layer.SetStyle(child, WS_CHILD);
    layer.SetFocus(child);
    layer.SetTimer(child, 1, 40);
    YNativeMessage message;
    while (layer.PeekMessage(message, 0, 0, true))
        layer.DispatchMessage(message);
    EXPECT_EQ(layer.GetMessage(message), -1);
    layer.DestroyWindow(parent);
    layer.refusesWindows = true;
    params.parent = 0;
    EXPECT_EQ(layer.CreateWindow(params), 0u);

    const std::string p = std::to_string(parent);
    const std::string c = std::to_string(child);
    const std::vector<std::string> expected = {
        "created " + p, "created " + c,    "moved " + c,      "shown " + c,     "reparented " + c,
        "reparented " + c, "retitled " + c, "restyled " + c,  "focus " + c,     "wait 40",
        "destroyed " + c, "destroyed " + p, "created " + std::to_string(child + 1)};
    EXPECT_EQ(layer.calls, expected);
    EXPECT_EQ(layer.GetTitle(child), u"");
    EXPECT_FALSE(layer.IsWindow(child + 1));
}
