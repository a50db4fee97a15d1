// Window borders, resize rectangles, placement and the caption's window commands, called
// directly on windows of the in-memory window layer.
#include "DragTestStyle.h"
#include "WindowSystemFixture.h"

#include "core/YEventSubscriber.h"
#include "gui/YCaptionCheckBox.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
using Flag = YControl::Flag;
using DragRect = YControl::DragRect;

// Border bits as HitTestWindowBorder returns them and BeginWindowDrag takes them. A corner is two
// bits joined, such as Right | Bottom = 10, and 0 means no border.
constexpr uint8_t Left = 1;
constexpr uint8_t Right = 2;
constexpr uint8_t Top = 4;
constexpr uint8_t Bottom = 8;

YRect ScreenRect(YWin32WindowSystem& system, YControl& window)
{
    // The result includes the last pixel on both axes, unlike the layer's YNativeRect, whose right
    // and bottom lie one past it: a width of 400 at 100 gives 499 here and 500 there.
    YRect rect;
    system.GetWindowScreenRect(rect, &window);
    return rect;
}
} // namespace

// Lets a failed comparison print the rectangle in readable form. It stands outside the unnamed
// namespace because the test library finds it by argument-dependent lookup, which does not search
// unnamed namespaces.
std::ostream& operator<<(std::ostream& out, const DragRect& rect)
{
    return out << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}

// --- Border hit test ------------------------------------------------------------------------

TEST(WindowBorderHitTest, TheBorderCountsInFullInTheCornerSquaresAndAQuarterAlongTheEdges)
{
    // Unscoped, so that a failure message can stream the setup as its number, 0 for Plain up to 3
    // for FixedHeight.
    enum Setup
    {
        Plain,
        Embedded,
        FixedWidth,
        FixedHeight
    };
    // A point is on a border when its distance to that edge is below the border's width. At x =
    // 395 the distance is 400 - 395 = 5, below 6; at x = 6 it is 6 and misses. In a corner the
    // limit is 24: (377, 277) is 23 from both edges and hits both. The corner rule holds even
    // where one of its edges cannot be dragged, so the embedded window still answers Right at
    // (390, 5), 10 pixels from the edge.
    struct Case
    {
        Setup setup;
        int32_t x, y;
        uint8_t borders;
    };
    // 400 x 300, resizing border 24: 6 pixels along the edges, 24 in the corner squares.
    const Case cases[] = {
        {Plain, 395, 150, Right}, // 5 inside the right edge, half way down: 24 / 4 = 6
        {Plain, 390, 150, 0},     // 10 inside
        {Plain, 5, 150, Left},
        {Plain, 6, 150, 0},
        {Plain, 200, 3, Top},
        {Plain, 200, 296, Bottom},
        {Plain, 390, 290, Right | Bottom}, // the bottom-right corner square
        {Plain, 377, 277, Right | Bottom},
        {Plain, 376, 290, Bottom}, // the square's edge: the full border only downwards
        {Plain, 375, 290, 0},      // outside the square: the quarter
        {Plain, 20, 20, Left | Top},
        {Plain, 200, 150, 0},
        // Embedded in a host's window: only right and bottom.
        {Embedded, 395, 150, Right},
        {Embedded, 5, 150, 0},
        {Embedded, 200, 3, 0},
        {Embedded, 20, 20, 0},
        {Embedded, 390, 290, Right | Bottom},
        {Embedded, 390, 5, Right},
        // An axis that is not resizable has no borders.
        {FixedWidth, 395, 150, 0},
        {FixedWidth, 5, 150, 0},
        {FixedWidth, 390, 290, Bottom},
        {FixedHeight, 390, 290, Right},
        {FixedHeight, 200, 3, 0},
    };
    for (const Case& c : cases)
    {
        TestWindow window;
        window.SetFlag(Flag::EmbeddedInNativeParent, c.setup == Embedded);
        window.SetFlag(Flag::ResizableX, c.setup != FixedWidth);
        window.SetFlag(Flag::ResizableY, c.setup != FixedHeight);
        EXPECT_EQ(window.HitTestWindowBorder(c.x, c.y), c.borders) << c.setup << " at " << c.x << ", " << c.y;
    }
}

TEST(WindowBorderHitTest, TheStyleScalesTheBorderAndEnabledChildrenAndCollapsedWindowsHaveNone)
{
    DragTestStyle style;
    TestWindow window;
    window.SetStyle(&style);
    // The point is 400 - 389 = 11 pixels from the right edge: outside the 6 pixels of scale 1,
    // inside the 12 of scale 2. The style is asked at each hit test, so a changed scale counts
    // without setting the style again.
    EXPECT_EQ(window.HitTestWindowBorder(389, 150), 0);
    style.scale = 2; // 48 / 4 = 12
    EXPECT_EQ(window.HitTestWindowBorder(389, 150), Right);
    style.scale = 1;

    // A border over a control the user can work belongs to the control.
    YControl* child = new YControl(&window, YString("child"));
    // The child spans y 100 to 149 at the right edge, so of the two points probed below, y = 120
    // is on it and y = 160 is under it, on the bare border.
    child->SetWindowPosition(380, 100);
    child->SetSize(20, 50);
    EXPECT_EQ(window.HitTestWindowBorder(395, 120), 0);
    EXPECT_EQ(window.HitTestWindowBorder(395, 160), Right);
    child->SetEnabled(false);
    EXPECT_EQ(window.HitTestWindowBorder(395, 120), Right);
    child->SetEnabled(true);
    // A child that lets the mouse through does not claim the border, even though it is enabled
    // again.
    child->SetFlag(Flag::MouseTransparent, true);
    EXPECT_EQ(window.HitTestWindowBorder(395, 120), Right);

    window.SetCollapsed(true);
    EXPECT_EQ(window.HitTestWindowBorder(395, 160), 0);
    EXPECT_FALSE(window.IsResizable(false));
}

TEST(WindowResizable, NeedsAResizableAxisAndAnExpandedWindow)
{
    // The argument of IsResizable picks the question: false asks whether at least one axis can be
    // resized, true whether both can. Collapsing the window makes both answers false, whatever the
    // axis flags say.
    struct Case
    {
        bool across, down, collapsed;
        bool any, both;
    };
    const Case cases[] = {
        {true, true, false, true, true},   {true, false, false, true, false}, {false, true, false, true, false},
        {false, false, false, false, false}, {true, true, true, false, false},
    };
    for (const Case& c : cases)
    {
        TestWindow window;
        window.SetFlag(Flag::ResizableX, c.across);
        window.SetFlag(Flag::ResizableY, c.down);
        window.SetCollapsed(c.collapsed);
        EXPECT_EQ(window.IsResizable(false), c.any) << c.across << c.down << c.collapsed;
        EXPECT_EQ(window.IsResizable(true), c.both) << c.across << c.down << c.collapsed;
    }
}

// --- Resize rectangle -----------------------------------------------------------------------

TEST(WindowResizeRect, FollowsThePointerWithinTheLimitsAndKeepsTheOppositeEdge)
{
    // Right and bottom edges follow the pointer plus the grab offset: pressed at 398, the offset
    // is 2, and 450 + 2 = 452. Left and top edges go to the pointer itself: -50 gives x = 100 - 50
    // = 50 and a width of 450. When a limit cuts the size, x or y is counted back from the
    // opposite edge: dragged left to 300, the width of 100 is raised to 200 and x = 500 - 200 =
    // 300.
    struct Case
    {
        const char* name;
        uint8_t borders;
        int32_t pressX, pressY, dragX, dragY;
        DragRect rect;
        // Defaults to false so that only the rows about a fixed width need to name it.
        bool fixedWidth = false;
    };
    // A window at (100, 50) of 400 x 300, at least 200 x 100, at most 600 x 500.
    const Case cases[] = {
        {"right", Right, 398, 150, 450, 150, {100, 50, 452, 300}},
        {"right past the maximum", Right, 398, 150, 900, 150, {100, 50, 600, 300}},
        {"right past the minimum", Right, 398, 150, 20, 150, {100, 50, 200, 300}},
        {"left", Left, 2, 150, -50, 150, {50, 50, 450, 300}},
        {"left past the minimum keeps the right edge", Left, 2, 150, 300, 150, {300, 50, 200, 300}},
        {"left past the maximum keeps the right edge", Left, 2, 150, -300, 150, {-100, 50, 600, 300}},
        {"top past the minimum keeps the bottom edge", Top, 200, 2, 200, 250, {100, 250, 400, 100}},
        {"top past the maximum keeps the bottom edge", Top, 200, 2, 200, -400, {100, -150, 400, 500}},
        {"bottom", Bottom, 200, 297, 200, 350, {100, 50, 400, 353}},
        {"corner", Right | Bottom, 390, 290, 420, 330, {100, 50, 430, 340}},
        {"a fixed width is the minimum", Right, 398, 150, 450, 150, {100, 50, 200, 300}, true},
        {"also where its borders are not dragged", Bottom, 200, 297, 200, 350, {100, 50, 200, 353}, true},
    };
    for (const Case& c : cases)
    {
        TestWindow window;
        window.SetPosition(100, 50);
        window.SetMinimumSize(200, 100);
        window.SetMaximumSize(600, 500);
        window.SetFlag(Flag::ResizableX, !c.fixedWidth);
        // The limits and the axis flag are in place before the drag begins. ComputeResizeRect then
        // works from the borders and offsets stored here and only answers a rectangle, which is
        // why the position and size checked below are still the old ones.
        window.BeginWindowDrag(c.pressX, c.pressY, c.borders);
        EXPECT_EQ(window.ComputeResizeRect(c.dragX, c.dragY), c.rect) << c.name;
        EXPECT_EQ(window.GetX(), 100) << c.name << ": the window stays until the rectangle is applied";
        EXPECT_EQ(window.GetWidth(), 400) << c.name;
    }
}

// The offsets are static, shared by all windows, and each BeginWindowDrag overwrites both. A
// dragged axis stores its distance to the right or bottom edge, 400 - 390 = 10 and 300 - 280 = 20,
// also when the top border is dragged; the other axis is set to 0, so nothing remains from the
// drag before.
TEST(WindowResizeRect, TheGrabOffsetsCountOnlyOnDraggedAxes)
{
    TestWindow window;
    window.BeginWindowDrag(390, 280, Right | Bottom);
    EXPECT_EQ(YControl::GetResizeGrabOffsets(), (YPoint{10, 20}));
    window.BeginWindowDrag(390, 280, Right);
    EXPECT_EQ(YControl::GetResizeGrabOffsets(), (YPoint{10, 0}));
    window.BeginWindowDrag(390, 280, Top);
    EXPECT_EQ(YControl::GetResizeGrabOffsets(), (YPoint{0, 20}));
}

// --- Windows with native windows ------------------------------------------------------------

namespace
{
// A test window that gives its native window up when it goes; with evenSizes it
// constrains every size to even lengths.
class DragWindow : public TestWindow
{
public:
    using TestWindow::TestWindow;
    // The windows are locals that end before the fixture, so each hands its native window back
    // while the window system still exists. The pointer is checked because a window may have no
    // system to ask.
    ~DragWindow() override
    {
        if (YWin32WindowSystem* system = GetWindowSystem())
            system->DestroyNativeWindow(this);
    }
    // Clears the lowest bit of both lengths in place, which rounds down: 455 becomes 454, 456
    // stays.
    void ConstrainSize(int32_t& newWidth, int32_t& newHeight) override
    {
        if (!evenSizes)
            return;
        newWidth &= ~1;
        newHeight &= ~1;
    }

    bool evenSizes = false;
};

class WindowDragTest : public WindowSystemFixture
{
protected:
    // The window gets a native window at (100, 50).
    void Open(YControl& window, bool embedded = false)
    {
        // Create places the native window; the SetPosition after it records the place in the
        // control. On the control that call does not move the native window, which a later test
        // uses to make the two differ.
        Create(window, embedded);
        window.SetPosition(100, 50);
        window.SetFlag(Flag::EmbeddedInNativeParent, embedded);
    }
};

// Notes what a caption check box's record tells.
class CheckBoxListener : public YEventSubscriber
{
public:
    // Adds to both lists in one call, so the same index in windows and records belongs to the same
    // notice. Only the pointers are kept; the test owns what they point to.
    void Changed(YCaptionCheckBoxArgs& args)
    {
        windows.push_back(args.Window);
        records.push_back(args.Record);
    }

    std::vector<YControl*> windows;
    std::vector<YCaptionCheckBoxRecord*> records;
};
} // namespace

TEST_F(WindowDragTest, AMaximisedWindowHasNoBordersAndADragChangesOnlyTheGrabOffsets)
{
    DragWindow window;
    Open(window);
    window.MaximizeWindow();
    ASSERT_TRUE(window.IsWindowMaximized());
    EXPECT_EQ(window.HitTestWindowBorder(395, 150), 0);
    EXPECT_EQ(window.HitTestWindowBorder(390, 290), 0);

    // The offsets are stored before the maximised state stops the drag. No capture is taken and
    // the position stays at 100, where reading it back would have given the maximised window's 0.
    window.BeginWindowDrag(390, 280, Right | Bottom);
    EXPECT_EQ(YControl::GetResizeGrabOffsets(), (YPoint{10, 20}));
    EXPECT_FALSE(window.HasFlag(Flag::WindowDragRunning));
    EXPECT_EQ(layer.GetCapture(), 0u);
    EXPECT_EQ(window.GetX(), 100) << "the position is not read back";
    EXPECT_FALSE(window.TrackWindowDrag(420, 300)) << "no resize runs";
    EXPECT_EQ(window.GetWidth(), 400);

    // Nor does a move start.
    window.BeginWindowMove(200, 10);
    EXPECT_FALSE(window.HasFlag(Flag::WindowDragActive));
    EXPECT_FALSE(window.TrackWindowDrag(250, 10));
}

TEST_F(WindowDragTest, ADragReadsThePositionBackAndTakesTheCaptureUntilTheRelease)
{
    DragWindow window;
    Open(window);
    window.SetPosition(0, 0); // out of date: the native window is at (100, 50)
    // Reads the native position into the control before the drag starts. Without that the resize
    // would be computed from (0, 0) and the first tracked point would make the window jump there.
    window.BeginWindowDrag(398, 150, Right);
    EXPECT_EQ(window.GetX(), 100);
    EXPECT_EQ(window.GetY(), 50);
    EXPECT_TRUE(window.HasFlag(Flag::WindowDragRunning));
    EXPECT_EQ(layer.GetCapture(), HandleOf(window));

    EXPECT_TRUE(window.TrackWindowDrag(450, 150));
    EXPECT_EQ(ScreenRect(system, window), (YRect{100, 50, 100 + 452 - 1, 50 + 300 - 1}));
    // Ending applies its own point first, 500 + 2 = 502, and then gives up the flag and the
    // capture. The return value tells whether a drag was running, so the second call answers
    // false.
    EXPECT_TRUE(window.EndWindowDrag(500, 150));
    EXPECT_EQ(window.GetWidth(), 502);
    EXPECT_EQ(ScreenRect(system, window).right, 100 + 502 - 1);
    EXPECT_FALSE(window.HasFlag(Flag::WindowDragRunning));
    EXPECT_EQ(layer.GetCapture(), 0u);
    EXPECT_FALSE(window.TrackWindowDrag(600, 150)) << "the drag has ended";
    EXPECT_FALSE(window.EndWindowDrag(600, 150));
}

TEST_F(WindowDragTest, AnEmbeddedWindowIsOnlySizedAndTheConstrainedSizeIsTaken)
{
    DragWindow window;
    window.evenSizes = true;
    Open(window, true); // the host's window holds it at (0, 0)
    window.BeginWindowDrag(395, 295, Right | Bottom);
    // Has to come after BeginWindowDrag, which would otherwise replace it by the native position.
    window.SetPosition(100, 50); // where a window of its own would be moved to
    // The grab offsets are 5 and 5, so the raw size is 455 x 356, and ConstrainSize makes it 454 x
    // 356. The end point gives 456 x 357, which becomes 456 x 356.
    window.TrackWindowDrag(450, 351);
    EXPECT_EQ(window.GetWidth(), 454);
    EXPECT_EQ(window.GetHeight(), 356);
    EXPECT_TRUE(window.EndWindowDrag(451, 352));
    EXPECT_EQ(window.GetWidth(), 456);
    EXPECT_EQ(window.GetHeight(), 356);
    EXPECT_EQ(WindowRect(window).left, 0) << "an embedded window keeps its place";
    EXPECT_EQ(WindowRect(window).top, 0);
}

TEST_F(WindowDragTest, MoveWindowToKeepsTheWindowInTheWorkAreaNearestThePoint)
{
    // The primary work area is (0, 0) to (1919, 1039); a second monitor lies to its right.
    layer.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1000}, 96}});
    struct Case
    {
        const char* name;
        int32_t width, height;
        YPoint point, placed;
    };
    // An overhang is subtracted from the wanted position: 1550 + 400 = 1950 is 30 past 1920, so x
    // becomes 1520. The left and top edges are applied last and win, which is why a window 2000
    // wide starts at 0. The point also picks the monitor: 3700 is on the second one, whose work
    // area ends at 3840 and 1000, giving 3840 - 400 = 3440 and 1000 - 300 = 700.
    const Case cases[] = {
        {"inside", 400, 300, {200, 100}, {200, 100}},
        {"30 past the right edge: 30 to the left", 400, 300, {1550, 100}, {1520, 100}},
        {"60 past the bottom edge: 60 up", 400, 300, {100, 800}, {100, 740}},
        {"wider than the work area: its left edge", 2000, 300, {500, 100}, {0, 100}},
        {"left of and above the area", 400, 300, {-50, -20}, {0, 0}},
        {"on the second monitor, by its work area", 400, 300, {3700, 800}, {3440, 700}},
    };
    for (const Case& c : cases)
    {
        DragWindow window(c.width, c.height);
        Open(window);
        window.MoveWindowTo(c.point);
        EXPECT_EQ((YPoint{window.GetX(), window.GetY()}), c.placed) << c.name;
        const YRect rect = ScreenRect(system, window);
        EXPECT_EQ((YPoint{rect.left, rect.top}), c.placed) << c.name;
    }

    // Without native window only the position changes.
    DragWindow unopened;
    // The work area is respected here as well, 1920 - 400 = 1520, so the clamping does not depend
    // on a native window.
    unopened.MoveWindowTo(YPoint{1550, 100});
    EXPECT_EQ(unopened.GetX(), 1520);
}

TEST_F(WindowDragTest, PlaceNextToCentresTheWindowOnTheAnchorInsideTheWorkArea)
{
    // The middle of the anchor, window x + anchor x + 40, minus half the placed width gives x; y
    // is the anchor's bottom when below is set and its top otherwise. The result is then drawn
    // into the work area. At the bottom edge 900 + 100 + 20 = 1020 would end at 1120, so y becomes
    // 1040 - 100 = 940. With the anchor at 20, y is 940 by itself and ends on row 1039, so nothing
    // is shifted. At the right edge 1700 + 300 + 40 - 100 = 1940 becomes 1920 - 200 = 1720.
    struct Case
    {
        const char* name;
        YPoint anchorWindow; // the anchor window's place on the screen
        int32_t anchorX, anchorY;
        bool below;
        YPoint placed;
    };
    // The anchor is 80 x 20, the placed window 200 x 100; the work area (0, 0) to (1919, 1039).
    const Case cases[] = {
        {"below", {100, 50}, 50, 100, true, {100 + 50 + 40 - 100, 50 + 100 + 20}},
        {"over", {100, 50}, 50, 100, false, {90, 150}},
        {"the bottom edge", {100, 900}, 50, 100, true, {90, 940}},
        {"ending on the last row", {100, 900}, 50, 20, true, {90, 940}},
        {"the right edge", {1700, 50}, 300, 100, true, {1720, 170}},
        {"the left edge", {0, 50}, 0, 100, true, {0, 170}},
    };
    for (const Case& c : cases)
    {
        DragWindow anchorWindow;
        Open(anchorWindow);
        system.SetPosition(&anchorWindow, c.anchorWindow);
        YControl* anchor = new YControl(&anchorWindow, YString("anchor"));
        anchor->SetWindowPosition(c.anchorX, c.anchorY);
        anchor->SetSize(80, 20);
        // Puts the pointer off the anchor. Its 7 and 9 appear in no expected place, so a placement
        // that followed the pointer would fail.
        layer.SetCursorPos(YNativePoint{c.anchorWindow.x + 7, c.anchorWindow.y + 9});

        DragWindow placed;
        placed.SetFixedSize(200, 100); // what its layout pass finds
        Open(placed);
        // Raised beforehand so that the check after the placement shows PlaceNextTo clearing it.
        placed.SetFlag(Flag::MoveToScreenCenter, true);
        placed.PlaceNextTo(*anchor, c.below);
        EXPECT_EQ((YPoint{placed.GetX(), placed.GetY()}), c.placed) << c.name;
        EXPECT_EQ(ScreenRect(system, placed), (YRect{c.placed.x, c.placed.y, c.placed.x + 199, c.placed.y + 99}))
            << c.name << ": placing keeps the size";
        EXPECT_FALSE(placed.HasFlag(Flag::MoveToScreenCenter));
        EXPECT_FALSE(placed.HasFlag(Flag::SaveWindowPos));
    }
}

// --- Caption commands ---------------------------------------------------------------------

TEST_F(WindowDragTest, MaximisingTogglesWithTheWindowSystemAndEndsARunningMove)
{
    DragWindow window;
    Open(window);
    // The move takes the capture, which maximising has to release; otherwise later mouse moves
    // would still go to a drag of a window that now fills the work area.
    window.BeginWindowMove(200, 10);
    ASSERT_EQ(layer.GetCapture(), HandleOf(window));
    window.ToggleMaximized();
    EXPECT_TRUE(window.IsWindowMaximized());
    EXPECT_EQ(WindowRect(window), (YNativeRect{0, 0, 1920, 1040}));
    EXPECT_EQ(layer.GetCapture(), 0u);
    EXPECT_FALSE(window.HasFlag(Flag::WindowDragRunning));
    EXPECT_FALSE(window.TrackWindowDrag(300, 10)) << "the move ended";

    // The second toggle returns to the rectangle from before, 400 x 300 at (100, 50).
    // RestoreWindow on a window that is already restored leaves it there.
    window.ToggleMaximized();
    EXPECT_FALSE(window.IsWindowMaximized());
    EXPECT_EQ(WindowRect(window), (YNativeRect{100, 50, 500, 350}));
    window.RestoreWindow();
    EXPECT_EQ(WindowRect(window), (YNativeRect{100, 50, 500, 350}));

    // Only a resizable window maximises.
    window.SetFlag(Flag::ResizableX, false);
    window.SetFlag(Flag::ResizableY, false);
    // With both axes fixed, the direct command and the toggle are both refused.
    window.MaximizeWindow();
    window.ToggleMaximized();
    EXPECT_FALSE(window.IsWindowMaximized());
}

TEST_F(WindowDragTest, CaptionCommandsNeedANativeWindow)
{
    // Not opened yet, so every command up to Open has to leave the window as it is.
    DragWindow window;
    window.MaximizeWindow();
    window.ToggleMaximized();
    window.MinimizeWindow();
    EXPECT_FALSE(window.IsWindowMaximized());
    window.ToggleCollapsed();
    EXPECT_FALSE(window.IsCollapsed());

    bool value = false;
    YCaptionCheckBoxRecord record(&value);
    YControl* box = new YControl(&window, YString("box"));
    // The record is attached by pointer under a fixed key, which is how OnCaptionCheckBox finds it
    // from the box alone. Without a native window neither the record's Set nor the bool behind it
    // is touched.
    box->GetAttachments().Set(YCaptionCheckBoxRecord::AttachmentKey, YAttachedValue::FromPointer(&record));
    window.OnCaptionCheckBox(*box, true);
    EXPECT_FALSE(value);
    EXPECT_FALSE(record.Set);

    // The same window now obeys the collapse command, so the missing native window was what held
    // it back.
    Open(window);
    window.ToggleCollapsed();
    EXPECT_TRUE(window.IsCollapsed());
    window.ToggleCollapsed();
    EXPECT_FALSE(window.IsCollapsed());
}

TEST_F(WindowDragTest, ACaptionCheckBoxWritesItsBoolAndTellsItsRecordsListeners)
{
    DragWindow window;
    Open(window);
    bool value = false;
    YCaptionCheckBoxRecord record(&value);
    CheckBoxListener listener;
    record.OnChange.Subscribe(&listener, &CheckBoxListener::Changed);
    YControl* box = new YControl(&window, YString("box"));
    box->GetAttachments().Set(YCaptionCheckBoxRecord::AttachmentKey, YAttachedValue::FromPointer(&record));

    // The new state goes to the record's Set and to the bool it points to, and the listener has
    // been called by the time the call returns.
    window.OnCaptionCheckBox(*box, true);
    EXPECT_TRUE(value);
    EXPECT_TRUE(record.Set);
    ASSERT_EQ(listener.windows.size(), 1u) << "at once, not posted";
    EXPECT_EQ(listener.windows[0], &window);
    EXPECT_EQ(listener.records[0], &record);
    window.OnCaptionCheckBox(*box, false);
    EXPECT_FALSE(value);
    EXPECT_EQ(listener.windows.size(), 2u);

    // A record without bool only tells; a box without record changes nothing.
    YCaptionCheckBoxRecord tellingOnly(nullptr);
    tellingOnly.OnChange.Subscribe(&listener, &CheckBoxListener::Changed);
    // Replaces the record under the same key, so the next click reaches tellingOnly. Its bool
    // pointer is null: Set still changes and the listener is still told, but no bool is written.
    box->GetAttachments().Set(YCaptionCheckBoxRecord::AttachmentKey, YAttachedValue::FromPointer(&tellingOnly));
    window.OnCaptionCheckBox(*box, true);
    EXPECT_TRUE(tellingOnly.Set);
    EXPECT_EQ(listener.records.back(), &tellingOnly);
    YControl* plain = new YControl(&window, YString("plain"));
    // No record is attached to this box, so the count stays at 3: two notices from the first
    // record and one from the second.
    window.OnCaptionCheckBox(*plain, true);
    EXPECT_EQ(listener.windows.size(), 3u);
}

TEST_F(WindowDragTest, MinimisingAModalDialogMinimisesItsModalOwnersAndTheFirstOtherOwner)
{
    DragWindow top, owner, dialog, innerDialog;
    for (DragWindow* window : {&top, &owner, &dialog, &innerDialog})
        Open(*window);
    // Builds the chain innerDialog, dialog, owner, top. Minimising starts at the inner end and
    // goes on to the next owner as long as the current window is modal, so owner is the last one
    // reached.
    owner.SetOwnerWindow(&top);
    dialog.SetOwnerWindow(&owner);
    innerDialog.SetOwnerWindow(&dialog);
    dialog.SetFlag(Flag::Modal, true);
    innerDialog.SetFlag(Flag::Modal, true);

    EXPECT_TRUE(innerDialog.CanMinimize());
    innerDialog.MinimizeWindow();
    EXPECT_TRUE(system.IsMinimized(&innerDialog));
    EXPECT_TRUE(system.IsMinimized(&dialog));
    EXPECT_TRUE(system.IsMinimized(&owner));
    EXPECT_FALSE(system.IsMinimized(&top)) << "the walk ends at the first window that is not modal";
}

TEST_F(WindowDragTest, NothingMinimisesWhenTheWalkUpTheModalOwnersReachesAnEmbeddedWindow)
{
    // The walk is checked as a whole before anything is minimised. A modal dialog under an
    // embedded owner therefore stays up itself, while a modeless one ends the walk at once: it
    // minimises alone and its embedded owner is never looked at.
    struct Case
    {
        const char* name;
        bool ownerEmbedded, dialogModal, dialogEmbedded;
        bool canMinimize, ownerMinimised;
    };
    const Case cases[] = {
        {"modal dialog", false, true, false, true, true},
        {"embedded itself", false, true, true, false, false},
        {"modal, owned by an embedded window", true, true, false, false, false},
        {"modeless, owned by an embedded window", true, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        // The dialog is declared second and so destroyed first, before the owner it refers to.
        DragWindow owner, dialog;
        Open(owner, c.ownerEmbedded);
        Open(dialog, c.dialogEmbedded);
        dialog.SetOwnerWindow(&owner);
        dialog.SetFlag(Flag::Modal, c.dialogModal);
        EXPECT_EQ(dialog.CanMinimize(), c.canMinimize) << c.name;
        dialog.MinimizeWindow();
        EXPECT_EQ(system.IsMinimized(&dialog), c.canMinimize) << c.name;
        EXPECT_EQ(system.IsMinimized(&owner), c.ownerMinimised) << c.name;
    }
}
