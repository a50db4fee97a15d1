/*
 * Checks how a window routes pointer, key, focus, cursor and activation events through its control
 * tree: W holds panel and c, and panel holds a and b. Many tests inject input through the
 * fixture's layer and pump it; others call DispatchEvent, UpdateCursor or a setter directly to
 * read the answer. The outcome is read from two sides, the journal of what each probe was told ("a
 * LeftUp") and the state the controls report. Capture and hover are chains with one child per
 * level, so window and panel are checked separately. The journal gathers entries until it is
 * cleared, so tests clear it before a step where a missing entry counts.
 */
#include "ControlRoutingFixture.h"

#include "graphics/YBitmap.h"
#include "support/AllocationCounter.h"

#include <climits>

namespace
{
using Flag = YControl::Flag;
using Type = YControlEventType;

// Turns a click into text such as "a@40,40". The point is the one the event carries, in window
// coordinates: a begins at (30, 30), yet a press at (40, 40) is logged as 40,40 and not as 10,10.
struct ClickLog : YEventSubscriber
{
    std::vector<std::string> clicks;
    void OnClick(YControlPointArgs& click)
    {
        clicks.push_back(IdOf(click.Control) + "@" + std::to_string(click.X) + "," + std::to_string(click.Y));
    }
};

// Builds an event for handing straight to a control, past the layer and its message queue. The
// point is in the coordinates of the control that gets it; fields not set here keep the defaults
// of YControlEvent.
YControlEvent PointerEvent(int32_t type, int32_t x, int32_t y)
{
    YControlEvent event;
    event.Type = type;
    event.X = x;
    event.Y = y;
    return event;
}

// Sets no point, so a test that cares about the point of a key event fills in X or Y itself.
YControlEvent KeyEvent(int32_t type, uint32_t key, uint8_t modifiers = 0)
{
    YControlEvent event;
    event.Type = type;
    event.Key = key;
    event.Modifiers = modifiers;
    return event;
}

// The result follows the order of the list passed in, not the order in which the controls were
// entered, so expected lists must be written in that same order.
std::vector<std::string> Hovered(const std::vector<YControl*>& controls)
{
    std::vector<std::string> hovered;
    for (const YControl* control : controls)
        if (control->HasFlag(Flag::Hovered))
            hovered.push_back(IdOf(control));
    return hovered;
}
} // namespace

// --- Presses, capture and clicks -----------------------------------------------------------

TEST_F(ControlRoutingTest, APressCapturesAndTheReleaseClicksOnlyInsideThePressedControl)
{
    struct Case
    {
        int32_t releaseX, releaseY;
        const char* click; // nullptr: none
    };
    // The right edge is exclusive: a starts at 30 and is 50 wide, so 79 still clicks and 80 does
    // not.
    const Case cases[] = {
        {40, 40, "a@40,40"},   // inside
        {79, 79, "a@79,79"},   // the last pixel inside
        {80, 40, nullptr},     // just right of it
        {120, 40, nullptr},    // over b: the capture brings it to a all the same
        {390, 290, nullptr},   // elsewhere in the window
    };
    for (const Case& test : cases)
    {
        // A fresh log for each case, so that a click of an earlier case can't satisfy a later one.
        ClickLog log;
        a->OnClick.Subscribe(&log, &ClickLog::OnClick);
        b->OnClick.Subscribe(&log, &ClickLog::OnClick);
        journal.entries.clear();

        Press(VK_LBUTTON, 40, 40);
        EXPECT_TRUE(a->IsFocusedControl());
        EXPECT_TRUE(a->HasFlag(Flag::LeftPressed));
        // The capture is held at three levels: window points to panel, panel points to a, and the
        // layer holds it for the native window. A release has to undo all three, which is checked
        // again below.
        EXPECT_EQ(window->GetCaptureChild(), panel);
        EXPECT_EQ(panel->GetCaptureChild(), a);
        EXPECT_EQ(layer.GetCapture(), handle);

        Release(VK_LBUTTON, test.releaseX, test.releaseY);
        EXPECT_TRUE(journal.Has("a LeftUp")) << test.releaseX;
        // The prefix covers both "b LeftDown" and "b LeftUp". For the release at (120, 40) this
        // shows that the capture wins over the control under the pointer.
        EXPECT_TRUE(journal.Starting("b Left").empty()) << test.releaseX;
        EXPECT_FALSE(a->HasFlag(Flag::LeftPressed));
        EXPECT_EQ(window->GetCaptureChild(), nullptr);
        EXPECT_EQ(panel->GetCaptureChild(), nullptr);
        EXPECT_EQ(layer.GetCapture(), 0u);

        // The dispatcher's pending events are run before the log is read, as a click may still be
        // waiting there. It has to happen inside the loop, while this case's log is alive.
        GlobalEventDispatcher().ExecutePendingEvents();
        EXPECT_EQ(log.clicks, test.click ? std::vector<std::string>{test.click} : std::vector<std::string>{})
            << test.releaseX;
    }
}

TEST_F(ControlRoutingTest, RightAndMiddlePressesFocusAndCaptureTheirControl)
{
    for (uint32_t button : {VK_RBUTTON, VK_MBUTTON})
    {
        // Takes the focus away from c again; otherwise the second button would find c focused by
        // the first and the focus check would prove nothing.
        window->SetFocus();
        Press(button, 260, 30);
        EXPECT_TRUE(c->IsFocusedControl());
        EXPECT_EQ(window->GetCaptureChild(), c);
        EXPECT_TRUE(c->HasFlag(button == VK_RBUTTON ? Flag::RightPressed : Flag::MiddlePressed));
        // Released over a on purpose: the capture must still bring the event to c, and a must hear
        // nothing of it.
        Release(button, 40, 40);
        EXPECT_EQ(window->GetCaptureChild(), nullptr);
        EXPECT_FALSE(c->HasFlag(Flag::RightPressed) || c->HasFlag(Flag::MiddlePressed));
        EXPECT_TRUE(journal.Has(button == VK_RBUTTON ? "c RightUp" : "c MiddleUp"));
        EXPECT_FALSE(journal.Has("a RightUp") || journal.Has("a MiddleUp"));
        journal.entries.clear();
    }
}

TEST_F(ControlRoutingTest, ATouchTheTouchedControlLeavesUnhandledGoesOnToTheControlsAbove)
{
    // The probe answers the listed types as handled. The move is offered to b, which leaves it,
    // then to panel, which takes it, so it must not climb on to W.
    panel->handled = {Type::MouseMove};
    layer.InjectPointer(handle, WM_POINTERDOWN, 7, 120, 40, true);
    layer.InjectPointer(handle, WM_POINTERUPDATE, 7, 125, 45, true);
    Pump();
    EXPECT_TRUE(journal.Has("b Move"));
    // Exactly one entry: panel gets the move once on the way up and not a second time while it is
    // routed down to b.
    EXPECT_EQ(journal.Starting("panel Move").size(), 1u);
    EXPECT_TRUE(journal.Starting("W Move").empty());
}

TEST_F(ControlRoutingTest, TouchNeitherTakesTheFocusNorCapturesNorHovers)
{
    // The focus starts on the window, so a touch that took it would be noticed below.
    window->SetFocus();
    Move(260, 30); // the mouse is over c
    ASSERT_TRUE(c->HasFlag(Flag::Hovered));
    layer.InjectPointer(handle, WM_POINTERDOWN, 7, 120, 40, true);
    Pump();
    EXPECT_TRUE(journal.Has("b LeftDown"));
    // A touch does set the pressed flag of its control; what it leaves alone are the focus, both
    // kinds of capture and the hover.
    EXPECT_TRUE(b->HasFlag(Flag::LeftPressed));
    EXPECT_TRUE(window->IsFocusedControl());
    EXPECT_EQ(window->GetCaptureChild(), nullptr);
    EXPECT_EQ(layer.GetCapture(), 0u);

    layer.InjectPointer(handle, WM_POINTERUPDATE, 7, 125, 45, true);
    Pump();
    EXPECT_TRUE(journal.Has("b Move"));
    EXPECT_FALSE(b->HasFlag(Flag::Hovered));
    // The hover belongs to the mouse, which still rests at (260, 30), so c keeps it while the
    // finger moves over b.
    EXPECT_TRUE(c->HasFlag(Flag::Hovered));
    EXPECT_EQ(window->GetHoverChild(), c);

    layer.InjectPointer(handle, WM_POINTERUP, 7, 125, 45, false);
    Pump();
    EXPECT_TRUE(journal.Has("b LeftUp"));
    EXPECT_FALSE(b->HasFlag(Flag::LeftPressed));
}

// --- Hover ---------------------------------------------------------------------------------

// A touched control that dies before the finger lifts is forgotten: the finger's moves and
// its lift reach no control, and the next touch finds the controls that are left.
TEST_F(ControlRoutingTest, ATouchedControlThatDiesIsForgotten)
{
    layer.InjectPointer(handle, WM_POINTERDOWN, 7, 120, 40, true);
    Pump();
    ASSERT_TRUE(journal.Has("b LeftDown"));
    delete b;
    // The fixture's pointer would dangle after the delete.
    b = nullptr;
    journal.entries.clear();
    layer.InjectPointer(handle, WM_POINTERUPDATE, 7, 125, 45, true);
    layer.InjectPointer(handle, WM_POINTERUP, 7, 125, 45, false);
    Pump();
    // The streamed message is evaluated only when the check fails, that is when there is an entry,
    // so front() isn't called on an empty journal.
    EXPECT_TRUE(journal.entries.empty()) << journal.entries.front();

    // A new contact with another pointer id, at (60, 60) inside a, shows that forgetting the dead
    // control does not block later touches.
    layer.InjectPointer(handle, WM_POINTERDOWN, 8, 60, 60, true);
    layer.InjectPointer(handle, WM_POINTERUP, 8, 60, 60, false);
    Pump();
    EXPECT_TRUE(journal.Has("a LeftDown"));
    EXPECT_TRUE(journal.Has("a LeftUp"));
}

TEST_F(ControlRoutingTest, HoverFollowsThePointerDownTheTree)
{
    const std::vector<YControl*> all = {window.get(), panel, a, b, c};
    struct Step
    {
        int32_t x, y; // -1: outside the window
        std::vector<std::string> hovered;
        const char* left; // a control told MouseLeave on this step, or nullptr
    };
    // The steps build on each other, since each one leaves what the step before it hovered. From b
    // at (120, 40) to (200, 200) only b is left, as panel lies under both points; going on to c at
    // (260, 30) then leaves panel while W stays hovered.
    const std::vector<Step> steps = {
        {40, 40, {"W", "panel", "a"}, nullptr},
        {120, 40, {"W", "panel", "b"}, "a"},
        {200, 200, {"W", "panel"}, "b"},
        {260, 30, {"W", "c"}, "panel"},
        {10, 10, {"W"}, "c"},
        {-1, -1, {}, "W"},
    };
    for (const Step& step : steps)
    {
        journal.entries.clear();
        if (step.x < 0)
        {
            // Sent with window handle 0 and a screen point. The window's corner is at (200, 100)
            // on the screen, so (5, 5) lies outside it.
            layer.InjectMouseMove(0, 5, 5); // a screen point outside our window
            Pump();
        }
        else
        {
            Move(step.x, step.y);
        }
        EXPECT_EQ(Hovered(all), step.hovered) << step.x << "," << step.y;
        if (step.left)
        {
            EXPECT_TRUE(journal.Has(std::string(step.left) + " Leave")) << step.x << "," << step.y;
        }
    }
    // Leaving the window must also clear the hover children, not just the flags, or the chain
    // would still lead to controls the pointer has left.
    EXPECT_EQ(window->GetHoverChild(), nullptr);
    EXPECT_EQ(panel->GetHoverChild(), nullptr);
}

TEST_F(ControlRoutingTest, WhileACaptureHoldsNoOtherControlIsHovered)
{
    Move(40, 40);
    Press(VK_LBUTTON, 40, 40);
    journal.entries.clear();
    // The pointer is now over c, far outside a, but the captured control goes on receiving the
    // moves and keeps its hover flag.
    Move(260, 30);
    EXPECT_TRUE(journal.Has("a Move"));
    EXPECT_TRUE(journal.Starting("c ").empty());
    EXPECT_FALSE(c->HasFlag(Flag::Hovered));
    EXPECT_TRUE(a->HasFlag(Flag::Hovered));
    Release(VK_LBUTTON, 260, 30);
    // With the capture gone, the next move looks up the control under the pointer afresh, and the
    // hover passes from a to c.
    Move(262, 32);
    EXPECT_TRUE(c->HasFlag(Flag::Hovered));
    EXPECT_FALSE(a->HasFlag(Flag::Hovered));
}

TEST_F(ControlRoutingTest, ALostCaptureEndsBothChainsAndFindsTheHoverAgain)
{
    // A second native window is needed because the capture must pass to another handle for the
    // first one to lose it.
    auto other = MakeWindow("other", 700, 100);
    Move(40, 40);
    Press(VK_LBUTTON, 40, 40);
    ASSERT_EQ(panel->GetCaptureChild(), a);
    ASSERT_EQ(layer.GetCapture(), handle);
    journal.entries.clear();

    layer.SetCapture(system->GetNativeHandle(other.get())); // the window procedure hears WM_CAPTURECHANGED
    Pump();
    EXPECT_EQ(window->GetCaptureChild(), nullptr);
    EXPECT_EQ(panel->GetCaptureChild(), nullptr);
    EXPECT_FALSE(a->HasFlag(Flag::LeftPressed)); // its MouseLeave cleared the press
    EXPECT_TRUE(journal.Has("a Leave"));
    EXPECT_FALSE(a->HasFlag(Flag::Hovered));
    EXPECT_FALSE(panel->HasFlag(Flag::Hovered));
    // Found again at the pointer: the window hovers and leads towards the panel.
    EXPECT_TRUE(window->HasFlag(Flag::Hovered));
    // The chain is restored one level deep at this moment: panel is the window's hover child
    // although its own Hovered flag is still off.
    EXPECT_EQ(window->GetHoverChild(), panel);
    // Hands the window over to the fixture, so it outlives this test body.
    others.push_back(std::move(other));
}

// --- Cursor --------------------------------------------------------------------------------

TEST_F(ControlRoutingTest, TheCursorIsAskedOfTheControlUnderThePointerAndItsLaterSiblings)
{
    YCursorImage image;
    // b keeps a plain pointer to this local image. The last case has bImage false and so clears
    // the pointer before the image goes out of scope.
    image.image = std::make_unique<YBitmap>(4, 4);
    Probe* behindB = new Probe(panel, "behindB", journal); // later than b, at b's place
    behindB->Place(100, 30, 50, 50);

    struct Case
    {
        const char* name;
        // Three states: a decided kind, Undecided, which passes the question on to the next
        // sibling at that place, and no value, which the case "the base" uses and which ends with
        // the arrow.
        std::optional<int32_t> bKind;
        bool bImage;
        std::optional<int32_t> behindKind;
        int32_t shape;
    };
    const Case cases[] = {
        {"b decides", YCursorKind::Hand, false, YCursorKind::Cross, YCursorKind::Hand},
        {"b leaves it to the sibling behind", YCursorKind::Undecided, false, YCursorKind::Cross, YCursorKind::Cross},
        {"nobody decides", YCursorKind::Undecided, false, YCursorKind::Undecided, YCursorKind::Arrow},
        // An image ends the question: the kind is the arrow's.
        {"b hands out an image", YCursorKind::Undecided, true, YCursorKind::Cross, YCursorKind::Arrow},
        {"the base", std::nullopt, false, std::nullopt, YCursorKind::Arrow},
    };
    for (const Case& test : cases)
    {
        b->cursorKind = test.bKind;
        b->cursorImage = test.bImage ? &image : nullptr;
        behindB->cursorKind = test.behindKind;
        // Emptied so that a shape left by the case before can't pass for the answer of this one;
        // several cases expect the same arrow.
        layer.shapes.clear();
        Move(120, 40);
        EXPECT_EQ(layer.LastShape(), test.shape) << test.name;
    }

    // Inactive windows show the arrow; the wait cursor overrides the controls.
    b->cursorKind = YCursorKind::Hand;
    window->SetFlag(Flag::WindowActive, false);
    // Asks b directly, with a point in its own coordinates, so the answer depends on the flags set
    // here and not on a pointer event.
    b->UpdateCursor(5, 5);
    EXPECT_EQ(layer.LastShape(), YCursorKind::Arrow);
    window->SetFlag(Flag::WindowActive, true);
    YWindows::GetGlobal()->BeginWaitCursor();
    b->UpdateCursor(5, 5);
    EXPECT_EQ(layer.LastShape(), YCursorKind::Busy);
    // Every BeginWaitCursor needs its EndWaitCursor: the window manager is global, and b's own
    // Hand comes back only once the wait has ended.
    YWindows::GetGlobal()->EndWaitCursor();
    b->UpdateCursor(5, 5);
    EXPECT_EQ(layer.LastShape(), YCursorKind::Hand);
}

TEST_F(ControlRoutingTest, TheWaitCursorShowsAtOnceOverTheForegroundWindow)
{
    b->cursorKind = YCursorKind::Hand;
    layer.SetForegroundWindow(handle);
    Move(120, 40);
    ASSERT_EQ(layer.LastShape(), YCursorKind::Hand);

    // No pointer move between: the window manager itself asks the foreground window.
    YWindows::GetGlobal()->BeginWaitCursor();
    EXPECT_EQ(layer.LastShape(), YCursorKind::Busy);
    YWindows::GetGlobal()->EndWaitCursor();
    EXPECT_EQ(layer.LastShape(), YCursorKind::Hand);

    // A window that is not in the foreground keeps its cursor until the pointer moves.
    std::unique_ptr<Probe> other = MakeWindow("other", 700, 500);
    layer.SetForegroundWindow(system->GetNativeHandle(other.get()));
    others.push_back(std::move(other));
    // Starts from an empty list, so the check that follows can demand that no shape at all was
    // set, not merely that the last one is unchanged.
    layer.shapes.clear();
    YWindows::GetGlobal()->BeginWaitCursor();
    EXPECT_TRUE(layer.shapes.empty());
    YWindows::GetGlobal()->EndWaitCursor();
}

TEST_F(ControlRoutingTest, KeysRefreshTheCursorAtThePointer)
{
    c->cursorKind = YCursorKind::Hand;
    Move(260, 30);
    ASSERT_EQ(layer.LastShape(), YCursorKind::Hand);
    // The kind changes while the pointer stands still, so only the key press can be the reason for
    // the new shape.
    c->cursorKind = YCursorKind::TextBeam;
    Key('A');
    EXPECT_EQ(layer.LastShape(), YCursorKind::TextBeam);
    EXPECT_TRUE(journal.Has("W KeyDown")); // no control has the focus: the window takes it

    // A disabled control is not asked: the cursor is its parent's.
    c->SetEnabled(false);
    layer.shapes.clear();
    window->RefreshHover();
    // Compares the whole list: the refresh sets the shape once, to the window's arrow, without
    // first showing c's TextBeam.
    EXPECT_EQ(layer.shapes, std::vector<int32_t>{YCursorKind::Arrow});
}

TEST_F(ControlRoutingTest, PointerQueriesAnswerInWindowScreenAndControlCoordinates)
{
    Move(40, 45);
    // One pointer position seen three ways. In the window it is (40, 45); the screen adds the
    // window's corner, giving (240, 145); a subtracts its own corner (30, 30), giving (10, 15).
    EXPECT_EQ(a->GetWindowCursorPos(), (YPoint{40, 45}));
    EXPECT_EQ(a->GetScreenCursorPos(), (YPoint{ScreenX + 40, ScreenY + 45}));
    EXPECT_EQ(a->GetCursorPos(), (YPoint{10, 15}));

    layer.InjectKeyDown(VK_SHIFT);
    // Read before any Pump, so the state comes from the layer itself and not from a dispatched key
    // message.
    EXPECT_EQ(a->GetModifierKeys(), YControl::ModifierShift);

    // Asked while Shift is still down, so the 0 below comes from the lack of a native window and
    // not from a released key.
    Probe loose(nullptr, "loose", journal); // no native window
    EXPECT_EQ(loose.GetScreenCursorPos(), (YPoint{0, 0}));
    EXPECT_EQ(loose.GetCursorPos(), (YPoint{0, 0}));
    EXPECT_EQ(loose.GetModifierKeys(), 0);
    layer.InjectKeyUp(VK_SHIFT);
    Pump();
}

TEST_F(ControlRoutingTest, SetCursorPosMovesThePointerOnlyWhereItMay)
{
    struct Case
    {
        const char* name;
        bool keep;
        bool tabletMode;
        bool warpingAllowed;
        bool warpFails;
        bool moved;
    };
    const Case cases[] = {
        {"moved", false, false, true, false, true},
        {"kept by the caller", true, false, true, false, false},
        {"tablet mode", false, true, true, false, false},
        {"the system refuses (a touch is delivered)", false, false, false, false, false},
        {"the display server cannot warp", false, false, true, true, false},
    };
    for (const Case& test : cases)
    {
        // Puts the pointer back to a known place for each case. A refused move must leave it at
        // exactly (5, 5).
        PointAt(5, 5);
        YWindowConfiguration::Set(YWindowConfiguration::TabletMode, test.tabletMode);
        system->SetCursorWarpingAllowed(test.warpingAllowed);
        layer.SetWarpFails(test.warpFails);
        // The first point is the target in b's coordinates, the second the answer for a refusal. b
        // begins at (100, 30), so a move to (10, 20) ends at (110, 50) in the window and returns
        // (10, 20); a refusal returns (-1, -2).
        const YPoint answer = b->SetCursorPos(YPoint{10, 20}, YPoint{-1, -2}, test.keep);
        EXPECT_EQ(answer, test.moved ? (YPoint{10, 20}) : (YPoint{-1, -2})) << test.name;
        EXPECT_EQ(b->GetWindowCursorPos(), test.moved ? (YPoint{110, 50}) : (YPoint{5, 5})) << test.name;
    }
    // Undoes what the last cases changed; the tablet mode is set through a static call and isn't
    // tied to this test's objects.
    YWindowConfiguration::Set(YWindowConfiguration::TabletMode, false);
    system->SetCursorWarpingAllowed(true);
    layer.SetWarpFails(false);
    Probe loose(nullptr, "loose", journal); // no native window
    EXPECT_EQ(loose.SetCursorPos(YPoint{10, 20}, YPoint{-1, -2}, false), (YPoint{-1, -2}));
}

// --- Keyboard focus ------------------------------------------------------------------------

TEST_F(ControlRoutingTest, TabAndTheArrowKeysWalkTheRingToControlsThatCanTakeTheFocus)
{
    // Ring: W, panel, a, b, c. Only the controls named focusable keep their tab stop.
    struct Case
    {
        std::vector<Probe*> focusable;
        Probe* start;
        uint32_t key;
        bool shift;
        Probe* focused;
    };
    Probe* const W = window.get();
    // Controls without a tab stop are stepped over. Tab from c passes W and panel and lands on a;
    // Shift+Tab from a passes panel and W and lands on c. Right and Down act like Tab, Left and Up
    // like Shift+Tab.
    const std::vector<Case> cases = {
        {{a, b, c}, a, VK_TAB, false, b},
        {{a, b, c}, a, VK_TAB, true, c}, // backwards, round the ring past the window
        {{a, b, c}, c, VK_TAB, false, a},
        {{a, b, c}, b, VK_RIGHT, false, c},
        {{a, b, c}, b, VK_DOWN, false, c},
        {{a, b, c}, b, VK_LEFT, false, a},
        {{a, b, c}, b, VK_UP, false, a},
        {{a}, a, VK_TAB, false, a}, // the only focusable control keeps it
        {{a}, a, VK_TAB, true, a},
        {{W, a}, W, VK_TAB, false, a},
    };
    for (const Case& test : cases)
    {
        // Writes the flag of all five, on or off, because the settings of the previous case are
        // still in place.
        for (Probe* probe : {W, panel, a, b, c})
            probe->SetFlag(Flag::TabStop,
                           std::find(test.focusable.begin(), test.focusable.end(), probe) != test.focusable.end());
        test.start->SetFocus();
        ASSERT_TRUE(test.start->IsFocusedControl());
        // Cleared after the start control got the focus, so its own "Focus" entry isn't mistaken
        // for one caused by the key.
        journal.entries.clear();
        // Shift must be down in the layer before the key arrives, and is let go afterwards so the
        // next case starts without it.
        if (test.shift)
            layer.InjectKeyDown(VK_SHIFT);
        Key(test.key);
        if (test.shift)
            layer.InjectKeyUp(VK_SHIFT);
        EXPECT_TRUE(test.focused->IsFocusedControl())
            << IdOf(test.start) << " key " << test.key << " shift " << test.shift;
        // A focus that stays is not given again.
        if (test.focused == test.start)
        {
            EXPECT_TRUE(journal.Starting(IdOf(test.start) + " Focus").empty());
        }
    }
}

TEST_F(ControlRoutingTest, FocusKeysAreHandledAlsoWhereTheRingEnds)
{
    Probe* late = new Probe(window.get(), "late", journal); // made after the ring was built
    late->Place(10, 250, 20, 20);
    late->SetFocus();
    YControlEvent tab = KeyEvent(Type::KeyDown, VK_TAB);
    // Answered with 1 although the focus finds nowhere to go and stays on late: the key counts as
    // handled whether or not the focus moves.
    EXPECT_EQ(window->DispatchEvent(tab), 1);
    EXPECT_TRUE(late->IsFocusedControl());
    for (uint32_t key : {VK_TAB, VK_LEFT, VK_DOWN})
    {
        YControlEvent up = KeyEvent(Type::KeyUp, key);
        EXPECT_EQ(window->DispatchEvent(up), 1) << key;
    }
    // The counterpart to the loop above: the key-up of an ordinary key is left unhandled.
    YControlEvent other = KeyEvent(Type::KeyUp, 'A');
    EXPECT_EQ(window->DispatchEvent(other), 0);
}

TEST_F(ControlRoutingTest, DisablingMovesTheFocusOnOnlyWhenThePathRunsThroughTheControl)
{
    struct Case
    {
        const char* name;
        Probe* focused;
        Probe* disabled;
        std::vector<Probe*> notFocusable;
        Probe* expected;
    };
    // Disabling panel also rules out b inside it, so the focus goes from a past b to c. In the
    // last case neither c nor the window is a tab stop, and a keeps the focus although its panel
    // is disabled.
    const std::vector<Case> cases = {
        {"a panel holding the focus", a, panel, {}, c},
        {"the focused control", a, a, {}, b},
        {"a sibling", a, b, {}, a},
        {"a panel beside the focus", c, panel, {}, c},
        {"no other control can take it", a, panel, {c, window.get()}, a},
    };
    for (const Case& test : cases)
    {
        // Undoes the previous case, which left a control disabled and perhaps some tab stops off;
        // SetFocus below needs a control that can take it.
        for (Probe* probe : {window.get(), panel, a, b, c})
        {
            probe->SetEnabled(true);
            probe->SetFlag(Flag::TabStop, true);
        }
        for (Probe* probe : test.notFocusable)
            probe->SetFlag(Flag::TabStop, false);
        test.focused->SetFocus();
        ASSERT_TRUE(test.focused->IsFocusedControl()) << test.name;
        test.disabled->SetEnabled(false);
        EXPECT_TRUE(test.expected->IsFocusedControl()) << test.name;
    }
}

TEST_F(ControlRoutingTest, SetEnabledActsOnlyOnAChangeAndCarriesTheLinkedControlAlong)
{
    a->SetLinkedControl(c);
    c->SetLinkedControl(a); // a loop ends where nothing changes
    const int32_t before = a->GetInvalidationCount();
    a->SetEnabled(true);
    EXPECT_EQ(a->GetInvalidationCount(), before);
    a->SetEnabled(false);
    // One more invalidation, not two: disabling a disables c, c passes it back to a, and a is
    // already disabled, so the loop stops there.
    EXPECT_EQ(a->GetInvalidationCount(), before + 1);
    EXPECT_FALSE(c->IsEnabled());
    // The link works from the other end too: enabling c enables a.
    c->SetEnabled(true);
    EXPECT_TRUE(a->IsEnabled());

    // ResetState enables the tree again.
    panel->SetEnabled(false);
    window->ResetState();
    EXPECT_TRUE(panel->IsEnabled());
}

TEST_F(ControlRoutingTest, EscapeClosesTheWindowOnlyWithCloseOnEscape)
{
    struct Case
    {
        bool closeOnEscape;
        bool closable;
        int32_t downResult;
        int32_t upResult;
        bool visibleAfter;
    };
    // The middle case separates handling from closing: a window that refuses to close stays
    // visible, but Escape is still answered with 1.
    const Case cases[] = {
        {true, true, 1, 1, false},
        {true, false, 1, 1, true},
        {false, true, 0, 0, true},
    };
    for (const Case& test : cases)
    {
        // The first case hides the window, so each case shows it again before a takes the focus.
        window->SetVisible(true);
        window->SetFlag(Flag::CloseOnEscape, test.closeOnEscape);
        window->closable = test.closable;
        a->SetFocus();
        ASSERT_TRUE(a->IsFocusedControl());
        YControlEvent down = KeyEvent(Type::KeyDown, VK_ESCAPE);
        EXPECT_EQ(window->DispatchEvent(down), test.downResult);
        EXPECT_EQ(window->IsVisible(), test.visibleAfter);
        YControlEvent up = KeyEvent(Type::KeyUp, VK_ESCAPE);
        // The key-up gets the same answer as the key-down, even when the key-down has already
        // hidden the window.
        EXPECT_EQ(window->DispatchEvent(up), test.upResult);
    }
}

// --- Activation and modal windows ----------------------------------------------------------

TEST_F(ControlRoutingTest, AModalWindowBelowBlocksItsOwnersAndTakesTheirActivation)
{
    auto dialog = MakeWindow("dialog", 300, 200);
    auto modal = MakeWindow("modal", 320, 220);
    auto nested = MakeWindow("nested", 340, 240);
    // Builds one chain of owners: W owns dialog, dialog owns modal, modal owns nested.
    dialog->SetOwnerWindow(window.get());
    modal->SetOwnerWindow(dialog.get());
    nested->SetOwnerWindow(modal.get());

    struct Case
    {
        const char* name;
        bool modalShown;
        bool nestedModal;
        std::vector<bool> active; // W, dialog, modal, nested
    };
    const Case cases[] = {
        // Found below a modeless owned window.
        {"a modal window", true, false, {false, false, true, true}},
        {"a modal window in a modal window", true, true, {false, false, false, true}},
        // A hidden modal window blocks nothing itself, but is searched through.
        {"a modal window below a hidden one", false, true, {false, false, false, true}},
    };
    modal->SetFlag(Flag::Modal, true);
    modal->SetVisible(false);
    const std::vector<YControl*> windows = {window.get(), dialog.get(), modal.get(), nested.get()};
    {
        // The starting point for the cases: with modal hidden and nested not yet modal, nothing
        // blocks, and all four windows count as active.
        const std::vector<bool> expected = {true, true, true, true};
        std::vector<bool> active;
        for (YControl* w : windows)
            active.push_back(w->IsActiveModalWindow());
        EXPECT_EQ(active, expected) << "hidden modal, nothing nested";
    }
    for (const Case& test : cases)
    {
        modal->SetVisible(test.modalShown);
        nested->SetFlag(Flag::Modal, test.nestedModal);
        std::vector<bool> active;
        for (YControl* w : windows)
            active.push_back(w->IsActiveModalWindow());
        EXPECT_EQ(active, test.active) << test.name;
    }
    // Still in the state of the last case: the search from W goes through dialog and the hidden
    // modal and ends at nested.
    EXPECT_EQ(window->FindModalWindow(), nested.get());
    EXPECT_EQ(a->IsActiveModalWindow(), false);

    // Activating the blocked window brings the modal one to the front instead.
    window->SetFlag(Flag::WindowActive, false);
    window->ActivateWindow();
    EXPECT_EQ(layer.GetForegroundWindow(), system->GetNativeHandle(nested.get()));
    EXPECT_FALSE(window->HasFlag(Flag::WindowActive));

    others.push_back(std::move(nested));
    others.push_back(std::move(modal));
    others.push_back(std::move(dialog));
}

TEST_F(ControlRoutingTest, ActivatingAnOwnedWindowTellsTheOwnerItLostTheActivation)
{
    auto dialog = MakeWindow("dialog", 300, 200);
    dialog->SetOwnerWindow(window.get());
    // Switched off first, so that the activation below is a real change for dialog.
    dialog->SetFlag(Flag::WindowActive, false);
    journal.entries.clear();
    dialog->ActivateWindow();
    EXPECT_TRUE(journal.Has("W Activation"));
    EXPECT_FALSE(window->HasFlag(Flag::WindowActive));
    EXPECT_TRUE(journal.Has("panel Activation")); // passed on to the children
    EXPECT_TRUE(journal.Has("dialog Activated"));
    EXPECT_TRUE(dialog->HasFlag(Flag::WindowActive));
    EXPECT_EQ(layer.GetForegroundWindow(), system->GetNativeHandle(dialog.get()));
    others.push_back(std::move(dialog));
}

TEST_F(ControlRoutingTest, AModalWindowThatClosesWhenDeactivatedEndsWithResultTwo)
{
    struct Case
    {
        bool closesWhenDeactivated;
        bool ownsShownModal;
        int32_t result;
    };
    // The third case stays at 0 because menu lost the activation while it owns a modal window. A
    // submenu that isn't modal does not hold it open, so the first case ends with 2.
    const Case cases[] = {{true, false, 2}, {false, false, 0}, {true, true, 0}};
    for (const Case& test : cases)
    {
        // New windows for each case, so a modal result of 2 can't carry over from the case before.
        auto menu = MakeWindow("menu", 300, 200);
        auto submenu = MakeWindow("submenu", 320, 220);
        menu->SetFlag(Flag::Modal, true);
        menu->SetFlag(Flag::CloseWhenDeactivated, test.closesWhenDeactivated);
        submenu->SetOwnerWindow(menu.get());
        submenu->SetFlag(Flag::Modal, test.ownsShownModal);
        YControlEvent lost;
        lost.Type = Type::WindowActivation;
        // The event names the window it concerns and is handed over directly; no native activation
        // takes part.
        lost.Control = menu.get();
        menu->DispatchEvent(lost);
        EXPECT_EQ(menu->GetModalResult(), test.result) << test.closesWhenDeactivated << test.ownsShownModal;
        others.push_back(std::move(submenu));
        others.push_back(std::move(menu));
    }
}

// --- Between windows ------------------------------------------------------------------------

TEST_F(ControlRoutingTest, SendEventToMovesAPointerEventIntoTheTargetsCoordinates)
{
    auto popup = MakeWindow("popup", 500, 150);
    popup->handled = {Type::MouseMove, Type::KeyDown};
    YControlEvent move = PointerEvent(Type::MouseMove, 5, 6);
    // The event is passed by reference and converted in place, so the caller's copy shows the new
    // point afterwards.
    EXPECT_EQ(a->SendEventTo(popup.get(), move), 1);
    // a at (30, 30) of a window at (200, 100): screen (235, 136) is (-265, -14) in the popup.
    EXPECT_EQ(move.X, 30 + 5 + ScreenX - 500);
    EXPECT_EQ(move.Y, 30 + 6 + ScreenY - 150);
    YControlEvent key = KeyEvent(Type::KeyDown, 'A');
    key.X = 5;
    EXPECT_EQ(a->SendEventTo(popup.get(), key), 1);
    EXPECT_EQ(key.X, 5); // keys keep their point
    // Without a target there is nothing to deliver, and the answer is 0.
    EXPECT_EQ(a->SendEventTo(nullptr, key), 0);
    others.push_back(std::move(popup));
}

// --- Robustness -----------------------------------------------------------------------------

TEST_F(ControlRoutingTest, EventsOfAnyTypeAndPointAreAnsweredWithoutHarm)
{
    const int32_t types[] = {INT32_MIN, -7, -1, Type::LeftButtonDown, Type::MouseMove, Type::MouseLeave,
                             Type::Char, Type::Hidden, 20, 22, 1000, INT32_MAX};
    const int32_t points[] = {INT32_MIN, -1, 0, 40, 399, INT32_MAX};
    for (int32_t type : types)
        for (int32_t x : points)
        {
            // The same number serves as both coordinates, as key and as touch contact. The
            // extremes matter: adding an offset to INT32_MAX or subtracting one from INT32_MIN
            // would overflow.
            YControlEvent event = PointerEvent(type, x, x);
            event.Key = uint32_t(x);
            event.TouchContact = x;
            event.Modifiers = 0xFF;
            const int32_t result = window->DispatchEvent(event);
            EXPECT_TRUE(result == 0 || result == 1) << type << " " << x;
            // Negative types, 20 and those past WindowActivated must be turned down. For the
            // remaining types either answer is accepted, since it depends on the point.
            if (type < 0 || type == 20 || type > Type::WindowActivated)
            {
                EXPECT_EQ(result, 0) << type;
            }
        }
    // Controls that went away leave no trace in the routing.
    Move(40, 40);
    Press(VK_LBUTTON, 40, 40);
    // Deleted while a inside it holds the capture, the hover and the focus, so each of these
    // chains must let go of the dead controls before the events below are routed.
    delete panel;
    Move(45, 45);
    Release(VK_LBUTTON, 45, 45);
    EXPECT_EQ(window->GetCaptureChild(), nullptr);
    EXPECT_EQ(window->GetHoverChild(), nullptr);
    EXPECT_EQ(window->GetFocusedControl(), nullptr);
    Key(VK_TAB);
    // With the focus lost, Tab starts anew and has to end on a control that is left.
    EXPECT_TRUE(c->IsFocusedControl() || window->IsFocusedControl());
}

TEST_F(ControlRoutingTest, RoutingPressesMovesKeysAndHoverChangesAllocateNothing)
{
    b->cursorKind = YCursorKind::Hand;
    // Recording a shape must not make the list itself grow, as that allocation would be counted.
    layer.shapes.reserve(4096);
    a->SetFocus();
    auto round = [&] {
        for (int32_t x : {40, 120, 260, 10})
        {
            // DispatchEvent goes past the layer, so the pointer is put in place separately; cursor
            // queries then see the same position as the event.
            PointAt(x, 40);
            YControlEvent move = PointerEvent(Type::MouseMove, x, 40);
            window->DispatchEvent(move);
        }
        PointAt(120, 40);
        for (int32_t type : {Type::LeftButtonDown, Type::MouseMove, Type::LeftButtonUp, Type::RightButtonDown,
                             Type::RightButtonUp})
        {
            YControlEvent event = PointerEvent(type, 120, 40);
            window->DispatchEvent(event);
        }
        YControlEvent tab = KeyEvent(Type::KeyDown, VK_TAB);
        window->DispatchEvent(tab);
        YControlEvent tabUp = KeyEvent(Type::KeyUp, VK_TAB);
        window->DispatchEvent(tabUp);
    };
    // Journal entries are strings and would allocate on every event.
    journal.recording = false;
    // One uncounted round first, so that storage set up on first use and then kept isn't charged
    // to the routing.
    round();
    const int64_t before = CountedAllocations();
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ(CountedAllocations(), before);
    // Proves that the rounds did real work, since routing that ignored the events would also
    // allocate nothing. With 21 rounds, four shapes in each make 84, and two presses in each make
    // 42 captures.
    EXPECT_GT(layer.shapes.size(), 80u);
    EXPECT_GT(layer.captureChanges, 40);
}
