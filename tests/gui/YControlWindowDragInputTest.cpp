// Moving and resizing a window with the mouse, through the in-memory layer's input and
// the window procedure: the press starts the drag, the moves follow it live, the release
// ends it.
#include "ControlRoutingFixture.h"
#include "DragTestStyle.h"

#include <gtest/gtest.h>

namespace
{
using Flag = YControl::Flag;

// The caption of the drag test style: the top 30 pixels move the window.
DragTestStyle captionStyle;

// Drives a real press, move and release through the layer's message queue and reads the result
// from both the control and its native window, since a drag has to keep the two in step. Press and
// Move take points inside the window; the helpers here take screen points, because a moving left
// edge or a moved window would change what a window point means in mid-drag. A test presses first,
// then moves, then releases, and Pump delivers each input before the checks look at it.
class WindowDragInputTest : public ControlRoutingTest
{
protected:
    // Runs before the base fixture's members go, so the window has let go of captionStyle, which
    // it was given by plain pointer, by the time it is torn down itself.
    ~WindowDragInputTest() override { window->SetStyle(nullptr); }

    // Input at screen points: the window moves and grows under the pointer.
    void MoveOnScreen(int32_t x, int32_t y)
    {
        layer.InjectMouseMove(0, x, y);
        Pump();
    }
    void ReleaseOnScreen(int32_t x, int32_t y)
    {
        layer.InjectButtonUp(0, VK_LBUTTON, x, y);
        Pump();
    }
    // The rectangle includes its last pixel, so right is left + width - 1: a window 455 wide at
    // ScreenX ends at ScreenX + 454.
    YRect ScreenRect() const
    {
        YRect rect;
        system->GetWindowScreenRect(rect, window.get());
        return rect;
    }
};
} // namespace

TEST_F(WindowDragInputTest, AResizeFollowsThePointerLiveAndTheReleaseEndsItAndTheCapture)
{
    Move(395, 295);
    EXPECT_EQ(layer.LastShape(), YCursorKind::DiagonalResize);
    Press(VK_LBUTTON, 395, 295); // the bottom-right corner: grabbed 5, 5 inside
    ASSERT_TRUE(window->HasFlag(Flag::WindowDragRunning));
    EXPECT_EQ(layer.GetCapture(), handle);

    // The grab offset of 5 is added to the pointer on both axes, so the corner stays under the
    // same pixel: 450 + 5 = 455 wide and 350 + 5 = 355 high.
    MoveOnScreen(ScreenX + 450, ScreenY + 350);
    EXPECT_EQ(ScreenRect(), (YRect{ScreenX, ScreenY, ScreenX + 454, ScreenY + 354}));
    EXPECT_EQ(window->GetWidth(), 455);
    // Over c the moves still belong to the window.
    journal.entries.clear();
    MoveOnScreen(ScreenX + 300, ScreenY + 60);
    EXPECT_EQ(ScreenRect(), (YRect{ScreenX, ScreenY, ScreenX + 304, ScreenY + 64}));
    EXPECT_TRUE(journal.Starting("c ").empty());

    // The release point counts as a last move: 500 + 5 = 505 wide and 400 + 5 = 405 high, although
    // no move to that point came before.
    ReleaseOnScreen(ScreenX + 500, ScreenY + 400);
    EXPECT_EQ(ScreenRect(), (YRect{ScreenX, ScreenY, ScreenX + 504, ScreenY + 404}));
    EXPECT_EQ(window->GetHeight(), 405);
    EXPECT_FALSE(window->HasFlag(Flag::WindowDragRunning));
    EXPECT_EQ(layer.GetCapture(), 0u);
    EXPECT_FALSE(journal.Has("W LeftUp")) << "the release belonged to the drag";

    Move(450, 300);
    EXPECT_EQ(ScreenRect().right, ScreenX + 504) << "the drag has ended";
    EXPECT_TRUE(journal.Has("W Move"));
}

TEST_F(WindowDragInputTest, DraggingTheLeftBorderMovesTheWindowAndKeepsItsRightEdge)
{
    window->SetMinimumSize(200, 100);
    Press(VK_LBUTTON, 2, 150);
    // A dragged left edge goes to the pointer itself, without the 2 pixels of the grab: left
    // becomes -48 and the width 400 + 48 = 448, which keeps the right edge at 399.
    MoveOnScreen(ScreenX - 48, ScreenY + 150);
    EXPECT_EQ(ScreenRect(), (YRect{ScreenX - 48, ScreenY, ScreenX + 399, ScreenY + 299}));
    // The pointer would leave 400 - 350 = 50 pixels. The minimum of 200 wins, and the left edge
    // stops at 400 - 200 = 200 instead of pushing the right edge along.
    MoveOnScreen(ScreenX + 350, ScreenY + 150); // far past the minimum width
    EXPECT_EQ(ScreenRect(), (YRect{ScreenX + 200, ScreenY, ScreenX + 399, ScreenY + 299}));
    ReleaseOnScreen(ScreenX + 350, ScreenY + 150);
    EXPECT_EQ(window->GetX(), ScreenX + 200);
    EXPECT_EQ(window->GetWidth(), 200);
}

TEST_F(WindowDragInputTest, TheCursorShowsTheBorderUnderThePointerAndStaysDuringAResize)
{
    struct Case
    {
        int32_t x, y, shape;
    };
    const Case cases[] = {
        {395, 150, YCursorKind::HorizontalResize}, {3, 150, YCursorKind::HorizontalResize},
        {200, 3, YCursorKind::VerticalResize},     {200, 297, YCursorKind::VerticalResize},
        {390, 290, YCursorKind::DiagonalResize},   {5, 5, YCursorKind::DiagonalResize},
        {380, 250, YCursorKind::Arrow},
    };
    for (const Case& c : cases)
    {
        Move(c.x, c.y);
        EXPECT_EQ(layer.LastShape(), c.shape) << c.x << ", " << c.y;
    }

    // Held back by its maximum, the window leaves the pointer outside: the resize cursor stays.
    window->SetMaximumSize(420, 320);
    // The grab offset of 5 would make the window 600 + 5 = 605 wide, so the maximum of 420 leaves
    // the pointer far outside, where a plain hit test finds no border.
    Press(VK_LBUTTON, 395, 150);
    MoveOnScreen(ScreenX + 600, ScreenY + 150);
    EXPECT_EQ(window->GetWidth(), 420);
    layer.shapes.clear();
    // A key press makes the window choose its cursor again without a mouse move. The list was
    // cleared just before, so it holds shapes set during the held resize and nothing older.
    Key('A');
    ASSERT_FALSE(layer.shapes.empty());
    for (int32_t shape : layer.shapes)
        EXPECT_EQ(shape, YCursorKind::HorizontalResize);
    ReleaseOnScreen(ScreenX + 600, ScreenY + 150);
}

TEST_F(WindowDragInputTest, ABorderOverAnEnabledChildBelongsToTheChild)
{
    // The child covers x 380 to 399 and y 100 to 149, so the point (395, 120) lies on it and on
    // the right border as well.
    c->Place(380, 100, 20, 50);
    Move(395, 120);
    EXPECT_EQ(layer.LastShape(), YCursorKind::Arrow);
    Press(VK_LBUTTON, 395, 120);
    EXPECT_TRUE(journal.Has("c LeftDown"));
    EXPECT_FALSE(window->HasFlag(Flag::WindowDragRunning));
    MoveOnScreen(ScreenX + 450, ScreenY + 120);
    EXPECT_EQ(window->GetWidth(), 400);
    ReleaseOnScreen(ScreenX + 450, ScreenY + 120);

    // Disabled, the child gives the border back.
    c->SetEnabled(false);
    Move(395, 120);
    EXPECT_EQ(layer.LastShape(), YCursorKind::HorizontalResize);
    Press(VK_LBUTTON, 395, 120);
    MoveOnScreen(ScreenX + 450, ScreenY + 120);
    EXPECT_EQ(window->GetWidth(), 455);
    ReleaseOnScreen(ScreenX + 450, ScreenY + 120);
}

TEST_F(WindowDragInputTest, APressOnTheStylesDragAreaMovesTheWindowWithThePointer)
{
    window->SetStyle(&captionStyle);
    Press(VK_LBUTTON, 300, 10);
    ASSERT_TRUE(window->HasFlag(Flag::WindowDragActive));
    EXPECT_EQ(layer.GetCapture(), handle);
    // The window shifts by the distance from the press point, here 350 - 300 = 50 and 60 - 10 =
    // 50. The next point is measured from the same press: 400 - 300 = 100.
    MoveOnScreen(ScreenX + 350, ScreenY + 60);
    EXPECT_EQ(ScreenRect(), (YRect{ScreenX + 50, ScreenY + 50, ScreenX + 449, ScreenY + 349}));
    EXPECT_EQ(window->GetX(), ScreenX + 50);
    MoveOnScreen(ScreenX + 400, ScreenY + 90);
    EXPECT_EQ(ScreenRect().left, ScreenX + 100);
    ReleaseOnScreen(ScreenX + 400, ScreenY + 90);
    EXPECT_FALSE(window->HasFlag(Flag::WindowDragActive));
    EXPECT_FALSE(window->HasFlag(Flag::WindowDragRunning));
    EXPECT_EQ(layer.GetCapture(), 0u);
    Move(300, 20);
    EXPECT_EQ(ScreenRect().left, ScreenX + 100) << "the move has ended";
}

TEST_F(WindowDragInputTest, APressMovesTheWindowOnlyWhereTheWindowAndItsStyleAllowIt)
{
    struct Case
    {
        const char* name;
        bool styled, movable, embedded, styleDecides;
        int32_t x, y;
        bool moves;
    };
    const Case cases[] = {
        {"the caption", true, true, false, true, 300, 10, true},
        {"below the caption", true, true, false, true, 300, 250, false},
        {"the neutral look has no drag area", false, true, false, true, 300, 10, false},
        {"not movable by its background", true, false, false, true, 300, 10, false},
        {"embedded", true, true, true, true, 300, 10, false},
        {"the window decides: anywhere", false, true, false, false, 300, 250, true},
    };
    // One window serves all rows, so each row sets the style and all three flags anew; a value
    // left from the row before would decide the wrong case.
    for (const Case& c : cases)
    {
        window->SetStyle(c.styled ? &captionStyle : nullptr);
        window->SetFlag(Flag::MovableByBackground, c.movable);
        window->SetFlag(Flag::EmbeddedInNativeParent, c.embedded);
        window->SetFlag(Flag::StyleDecidesDragArea, c.styleDecides);
        // Puts the window back after a row that moved it, since the expected edges are counted
        // from ScreenX and ScreenY.
        system->SetPosition(window.get(), YPoint{ScreenX, ScreenY});
        Press(VK_LBUTTON, c.x, c.y);
        MoveOnScreen(ScreenX + c.x + 40, ScreenY + c.y + 30);
        EXPECT_EQ(ScreenRect().left, c.moves ? ScreenX + 40 : ScreenX) << c.name;
        EXPECT_EQ(ScreenRect().top, c.moves ? ScreenY + 30 : ScreenY) << c.name;
        ReleaseOnScreen(ScreenX + c.x + 40, ScreenY + c.y + 30);
        EXPECT_FALSE(window->HasFlag(Flag::WindowDragRunning)) << c.name;
    }
}
