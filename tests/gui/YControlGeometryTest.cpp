/*
 * Checks how controls get their sizes and positions: placement in a cell, the layout pass that
 * computes minimum sizes, resizing, collapsing, rescaling and clipping, along with focus, captions
 * and showing windows. Most tests build a small tree under a parentless YControl that acts as the
 * window, run one operation and compare exact pixels. Those on the ControlGeometry fixture have a
 * simulated monitor and can create native windows, which they destroy while the control still
 * exists. Layout results depend on order: children, flags and limits are set first, then Layout or
 * RelayoutWindow turns them into sizes.
 */
#include "gui/YControl.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"

#include "ControlPaintSupport.h"
#include "FixedCellLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;
using Type = YControlEventType;

constexpr YColor Grey{0xFF808080};

// One monitor: 1000 x 800 with a work area of 1000 x 760.
struct ControlGeometry : ControlPaintFixture
{
    ControlGeometry() { layer.SetMonitors({{{0, 0, 1000, 800}, {0, 0, 1000, 760}, 96}}); }
};

// The edges of place are inclusive, so {0, 0, 49, 29} makes a control of 50 x 30. The control is
// attached to its parent in the constructor, and no test deletes the returned pointer.
YControl* Add(YControl& parent, const char* identifier, YRect place)
{
    return new FilledControl(&parent, identifier, place, Grey);
}

// Records the hidden notifications it receives.
struct Watching : YControl
{
    // The log is held by reference and must outlive the control, so a test declares it before the
    // window.
    Watching(YControl* parent, const char* identifier, std::vector<std::string>& log_)
        : YControl(parent, YString(identifier)), log(log_)
    {
        SetSize(10, 10);
    }
    // Logs the identifier, so the order of the entries shows the order in which a subtree is told.
    // Other events are ignored.
    int32_t ProcessEvent(YControlEvent& event) override
    {
        if (event.Type == Type::Hidden)
            log.push_back(GetIdentifier().ToUtf8());
        return 0;
    }
    // Lets the control take the focus, both when asked directly and when the focus moves along the
    // tab ring.
    bool AcceptsFocus() override { return true; }
    std::vector<std::string>& log;
};
} // namespace

TEST(YControlPlaceInRect, ByRatiosPlacementBordersAndSavedAspect)
{
    struct Case
    {
        const char* name;
        bool saveX, saveY;
        int32_t ratioX, ratioY;
        // Bits as the cases use them: 1 left, 2 right, 4 top, 8 bottom, 0x10 fill; 0 centres on
        // both axes.
        uint8_t placement;
        bool plastic;
        int32_t border;
        int32_t minWidth, minHeight;
        YRect expected; // x, y, x + width - 1, y + height - 1
    };
    const YRect cell{0, 0, 399, 399};
    // With both save switches the control grows to the largest size that keeps the proportions of
    // its minimum. In the second case borders of 10 leave 380 x 380, and a minimum of 50 x 100
    // gives 190 x 380, hence x from 104 to 293. If a minimum side is 0 there is no proportion to
    // keep, and the control fills the cell inside its borders. A fixed control keeps its 50 x 30:
    // at the right with border 5 it ends at 394 and so starts at 345.
    const Case cases[] = {
        {"aspect of the minimum, centred", true, true, 100, 100, 1, false, 0, 100, 50, YRect{0, 99, 399, 298}},
        {"aspect with borders", true, true, 0, 0, 1, false, 10, 50, 100, YRect{104, 10, 293, 389}},
        {"aspect without a minimum fills", true, true, 0, 0, 1, false, 2, 0, 50, YRect{2, 2, 397, 397}},
        {"one save switch fills", true, false, 0, 0, 1, false, 3, 100, 50, YRect{3, 3, 396, 396}},
        {"fill placement", false, false, 0, 0, 0x10, false, 0, 0, 0, YRect{0, 0, 399, 399}},
        {"fixed, left and top", false, false, 0, 0, 1 | 4, false, 5, 0, 0, YRect{5, 5, 54, 34}},
        {"fixed, right and bottom", false, false, 0, 0, 2 | 8, false, 5, 0, 0, YRect{345, 365, 394, 394}},
        {"fixed, centred", false, false, 0, 0, 0, false, 0, 0, 0, YRect{175, 185, 224, 214}},
        {"ratios stretch", false, false, 100, 1, 0, false, 4, 0, 0, YRect{4, 4, 395, 395}},
        {"plastic stretches", false, false, 0, 0, 1 | 4, true, 0, 0, 0, YRect{0, 0, 399, 399}},
    };
    for (const Case& c : cases)
    {
        YControl window(nullptr, YString("W"));
        YControl* parent = Add(window, "P", YRect{7, 9, 506, 508});
        // No layout runs in this test, so the parent's place in the window is set by hand; the
        // last two checks add the control's own position to it.
        parent->SetWindowPosition(7, 9);
        YControl* control = Add(*parent, "C", YRect{0, 0, 49, 29});
        control->SetFlag(Flag::LayoutSaveRatioX, c.saveX);
        control->SetFlag(Flag::LayoutSaveRatioY, c.saveY);
        control->SetFlag(Flag::Plastic, c.plastic);
        control->SetLayoutRatio(c.ratioX, c.ratioY);
        control->SetLayoutPlacement(c.placement);
        control->SetLayoutBorder(c.border, c.border);
        control->UpdateLayoutBorders();
        // Must come before PlaceInRect, because the cases that save the aspect take their
        // proportions from the minimum.
        control->SetMinimumSize(c.minWidth, c.minHeight);
        control->PlaceInRect(cell);
        EXPECT_EQ((YRect{control->GetX(), control->GetY(), control->GetX() + control->GetWidth() - 1,
                         control->GetY() + control->GetHeight() - 1}),
                  c.expected)
            << c.name;
        EXPECT_EQ(control->GetWindowX(), 7 + control->GetX()) << c.name;
        EXPECT_EQ(control->GetWindowY(), 9 + control->GetY()) << c.name;
    }
}

TEST_F(ControlGeometry, TheNativeRectangleFollowsTheSizeGridAndTheWorkArea)
{
    struct Case
    {
        int32_t grid;
        int32_t width, height;
        YNativeRect expected;
    };
    // The grid rounds the size up and leaves the corner alone: with a grid of 4, a width of 301
    // becomes 304 and the right edge 100 + 304 = 404, while 200 is already a multiple and stays. A
    // window of 1200 x 900 is cut to the work area of 1000 x 760 and has to move to its origin to
    // fit.
    const Case cases[] = {
        {1, 301, 200, YNativeRect{100, 50, 401, 250}},
        {4, 301, 200, YNativeRect{100, 50, 404, 250}},
        {4, 300, 201, YNativeRect{100, 50, 400, 254}},
        {1, 1200, 900, YNativeRect{0, 0, 1000, 760}}, // larger than the work area
    };
    for (const Case& c : cases)
    {
        YControl window(nullptr, YString("W"));
        window.SetSize(c.width, c.height);
        Create(window);
        window.SetPosition(100, 50);
        YControl::SetWindowSizeGrid(c.grid);
        window.UpdateNativeWindowRect();
        // The grid is a static setting shared by all windows, so it goes back to 1 before a check
        // can fail or another test can run.
        YControl::SetWindowSizeGrid(1);
        EXPECT_EQ(WindowRect(window), c.expected) << c.grid << " " << c.width;
        // The control takes over the adjusted size, so it and the native window agree.
        EXPECT_EQ(window.GetWidth(), c.expected.right - c.expected.left);
        EXPECT_EQ(window.GetHeight(), c.expected.bottom - c.expected.top);
        system.DestroyNativeWindow(&window);
    }
}

TEST_F(ControlGeometry, AWindowIsCentredOnItsFirstRelayoutOnly)
{
    YControl window(nullptr, YString("W"));
    window.SetSize(200, 100);
    Open(window);
    // Centred in the work area, not the monitor. The middle of 0 to 759 is row 379, and half the
    // height of 100 taken from it gives 329; in x, 499 - 100 = 399.
    EXPECT_EQ(window.GetX(), 399);
    EXPECT_EQ(window.GetY(), 329);
    EXPECT_EQ(WindowRect(window), (YNativeRect{399, 329, 599, 429}));
    // Clearing this flag is what makes the centring happen once: the relayout further down finds
    // it off and leaves x at 10.
    EXPECT_FALSE(window.HasFlag(Flag::MoveToScreenCenter));
    EXPECT_TRUE(window.HasFlag(Flag::LaidOut));
    EXPECT_TRUE(window.HasFlag(Flag::LayoutValid));

    window.SetPosition(10, 20);
    window.RelayoutWindow();
    EXPECT_EQ(window.GetX(), 10) << "centred once";
    system.DestroyNativeWindow(&window);
}

// A saved position takes the place of centring; a state file without one does not.
TEST_F(ControlGeometry, ASavedPositionIsTakenInsteadOfCentring)
{
    // Both passes save under the same identifier, so the second also shows that the 30, 40 stored
    // by the first does not come back.
    for (const bool withPosition : {true, false})
    {
        {
            // Lives in its own block, so it is gone before the window with the same identifier is
            // made and reads the state.
            YControl saved(nullptr, YString("Saved"));
            saved.SetSize(200, 100);
            saved.SetPosition(30, 40);
            saved.SetFlag(Flag::SaveWindowPos, withPosition);
            saved.SetFlag(Flag::SaveWindowSize, withPosition);
            saved.SetFlag(Flag::Collapsable, true); // something to store either way
            ASSERT_FALSE(saved.SaveControlState());
        }
        YControl window(nullptr, YString("Saved"));
        window.SetSize(200, 100);
        Open(window);
        EXPECT_EQ(window.GetX(), withPosition ? 30 : 399) << withPosition;
        EXPECT_EQ(window.GetY(), withPosition ? 40 : 329) << withPosition;
        EXPECT_FALSE(window.HasFlag(Flag::MoveToScreenCenter));
        system.DestroyNativeWindow(&window);
    }
}

TEST(YControlLayoutPass, TheMinimumComesFromLayoutsChildrenAndLimits)
{
    RecordingStyle style;
    {
        // Free children: their bounding box; a layout's frame adds to it.
        YControl window(nullptr, YString("W"));
        window.SetStyle(&style);
        Add(window, "free", YRect{10, 20, 39, 59});
        YControl* placed = Add(window, "placed", YRect{0, 0, 9, 9});
        AddFixedCellLayout(window).Add(*placed, YRect{0, 0, 99, 9});
        window.Layout();
        // The free child reaches to x 39 and y 59, so its box from the origin is 40 x 60. The
        // layout's cell is 100 x 10, and the two are added on each axis.
        EXPECT_EQ(window.GetMinWidth(), 100 + 40);
        EXPECT_EQ(window.GetMinHeight(), 10 + 60);
    }
    {
        // Sizes as large as code may set them: the minimum saturates instead of wrapping.
        YControl window(nullptr, YString("W"));
        window.SetStyle(&style);
        YControl* free = Add(window, "free", YRect{0, 20, 9, 29});
        // Only 15 below the largest int32_t. In x the layout's 100 pushes the sum over the limit;
        // in y the child's own offset of 20 is already enough.
        free->SetSize(0x7FFFFFF0, 0x7FFFFFF0);
        YControl* placed = Add(window, "placed", YRect{0, 0, 9, 9});
        AddFixedCellLayout(window).Add(*placed, YRect{0, 0, 99, 99});
        window.Layout();
        EXPECT_EQ(window.GetMinWidth(), 0x7FFFFFFF);
        EXPECT_EQ(window.GetMinHeight(), 0x7FFFFFFF);
    }
    {
        // minclientsizex above the frame adds the difference; a maximum caps one axis.
        YControl window(nullptr, YString("W"));
        window.SetStyle(&style);
        YDataNode description(YString("control"));
        // The layout needs 100 in width, so a client minimum of 150 adds the missing 50.
        description.SetAttribute(YHashedString(YString("minclientsizex")), YVariant(int32_t(150)));
        window.LoadProperties(description);
        YControl* placed = Add(window, "placed", YRect{0, 0, 9, 9});
        AddFixedCellLayout(window).Add(*placed, YRect{0, 0, 99, 9});
        // The largest int32_t leaves the width without a cap, while 5 cuts the height of 10 that
        // the layout asks for.
        window.SetMaximumSize(0x7FFFFFFF, 5);
        window.Layout();
        EXPECT_EQ(window.GetMinWidth(), 150);
        EXPECT_EQ(window.GetMinHeight(), 5);
    }
    {
        // Without the automatic minimum in x the stored minimum width stays.
        YControl window(nullptr, YString("W"));
        window.SetStyle(&style);
        Add(window, "free", YRect{0, 0, 19, 29});
        window.SetFlag(Flag::AutoMinimalSizeX, false);
        // Just the width of 77 survives. The height is still automatic, so the 3 is replaced by
        // the child's 30.
        window.SetMinimumSize(77, 3);
        window.Layout();
        EXPECT_EQ(window.GetMinWidth(), 77);
        EXPECT_EQ(window.GetMinHeight(), 30);
    }
    {
        // A collapsed client-layout child counts with its collapsed size.
        YControl window(nullptr, YString("W"));
        window.SetStyle(&style);
        YControl* client = Add(window, "client", YRect{0, 0, 9, 9});
        Add(*client, "big", YRect{0, 0, 299, 199});
        // The client-layout child is itself 10 x 10, but it counts with the minimum of its
        // content, 300 x 200.
        window.SetClientLayoutControl(client);
        window.Layout();
        EXPECT_EQ(window.GetMinWidth(), 300);
        EXPECT_EQ(window.GetMinHeight(), 200);
        client->SetFlag(Flag::Collapsable, true);
        client->SetCollapsed(true);
        window.Layout();
        EXPECT_EQ(window.GetMinWidth(), style.collapsedWidth);
        EXPECT_EQ(window.GetMinHeight(), style.collapsedHeight);
    }
}

TEST_F(ControlGeometry, ANonPlasticWindowTakesItsMinimumAndAPlasticAxisKeepsItsSize)
{
    YControl window(nullptr, YString("W"));
    window.SetStyle(&style);
    window.SetSize(500, 500);
    YControl* placed = Add(window, "placed", YRect{0, 0, 9, 9});
    FixedCellLayout& layout = AddFixedCellLayout(window);
    layout.Add(*placed, YRect{0, 0, 99, 49});
    // Axis bits: 1 is x and 2 is y. The layout can stretch in x alone, so the window keeps its
    // width of 500 and its height drops from 500 to the minimum of 50. The resizable flags follow
    // the same bits.
    layout.axes = 1;
    window.RelayoutWindow();
    EXPECT_EQ(window.GetWidth(), 500) << "plastic width";
    EXPECT_EQ(window.GetHeight(), 50);
    EXPECT_TRUE(window.HasFlag(Flag::ResizableX));
    EXPECT_FALSE(window.HasFlag(Flag::ResizableY));
    EXPECT_EQ(placed->GetWidth(), 100) << "the layout placed it";
    EXPECT_GE(layout.arranged, 1);
}

TEST_F(ControlGeometry, InvalidateLayoutActsAtOnceOnlyBeforeTheFirstLayout)
{
    YControl window(nullptr, YString("W"));
    YControl* child = Add(window, "c", YRect{0, 0, 9, 9});
    Add(*child, "grand", YRect{0, 0, 49, 29});
    // The window has not been laid out yet, so the call runs the layout itself, and the child
    // grows from 10 x 10 to hold its 50 x 30 grandchild.
    child->InvalidateLayout();
    EXPECT_EQ(child->GetMinWidth(), 50) << "laid out at once";
    EXPECT_EQ(child->GetWidth(), 50);

    window.RelayoutWindow();
    Add(*child, "more", YRect{0, 0, 79, 9});
    // Both flags are set by hand after the new child was added, so that the cleared flag checked
    // below can come from InvalidateLayout and nothing else.
    child->SetFlag(Flag::LayoutValid, true);
    window.SetFlag(Flag::LayoutValid, true);
    child->InvalidateLayout();
    EXPECT_FALSE(child->HasFlag(Flag::LayoutValid)) << "only marked";
    // The new child is 80 wide, so a layout run at this point would have raised the minimum from
    // 50.
    EXPECT_EQ(child->GetMinWidth(), 50);
}

TEST(YControlSizes, ResizeTakesTheMinimumForEmptySidesAndKeepsAtLeastIt)
{
    struct Case
    {
        int32_t width, height;
        int32_t expectedWidth, expectedHeight;
    };
    // A side of zero or less makes both sides take the minimum: 0 x 300 becomes 80 x 20 and the
    // 300 is dropped. With two positive sides each is raised on its own, so 50 x 50 becomes 80 x
    // 50.
    const Case cases[] = {{0, 300, 80, 20}, {50, 50, 80, 50}, {100, -1, 80, 20}, {120, 30, 120, 30}};
    for (const Case& c : cases)
    {
        YControl window(nullptr, YString("W"));
        YControl* control = Add(window, "c", YRect{0, 0, 9, 9});
        control->SetMinimumSize(80, 20);
        control->Resize(c.width, c.height);
        EXPECT_EQ(control->GetWidth(), c.expectedWidth) << c.width << "," << c.height;
        EXPECT_EQ(control->GetHeight(), c.expectedHeight) << c.width << "," << c.height;
    }
    YControl window(nullptr, YString("W"));
    YControl* folded = Add(window, "f", YRect{0, 0, 9, 9});
    folded->SetMinimumSize(80, 20);
    folded->SetCollapsed(true);
    folded->Resize(50, 5);
    // The width stays at the 10 it was created with, even though the minimum is 80 and the request
    // was 50.
    EXPECT_EQ(folded->GetWidth(), 10) << "a collapsed control keeps its size";
}

TEST_F(ControlGeometry, AWindowSizeIsKeptInsideTheWorkArea)
{
    YControl window(nullptr, YString("W"));
    Create(window);
    // The native window exists by now, so the width is limited at once to the work area's 1000;
    // the height fits and is left as it is.
    window.SetSize(1500, 300);
    EXPECT_EQ(window.GetWidth(), 1000);
    EXPECT_EQ(window.GetHeight(), 300);
    window.SetFixedSize(120, 90);
    EXPECT_EQ(window.GetMinWidth(), 120);
    // The automatic minimum has to be off, or the next layout would replace the fixed width by one
    // computed from the children.
    EXPECT_FALSE(window.HasFlag(Flag::AutoMinimalSizeX));
    system.DestroyNativeWindow(&window);
}

TEST_F(ControlGeometry, CollapsingGivesBackWhatExpandingAdded)
{
    YControl window(nullptr, YString("W"));
    window.SetStyle(&style);
    YControl* section = Add(window, "section", YRect{0, 0, 99, 79});
    section->SetFlag(Flag::Collapsable, true);
    // Folded before the first layout, so the window starts at the collapsed height although the
    // section is 80 high when open.
    section->SetCollapsed(true);
    window.RelayoutWindow();
    EXPECT_EQ(window.GetHeight(), style.collapsedHeight);

    section->SetCollapsed(false);
    EXPECT_EQ(window.GetHeight(), 80) << "expanding grew the window";
    // The shrink must match the earlier growth exactly; a difference would make the window creep
    // with each fold and unfold.
    section->SetCollapsed(true);
    EXPECT_EQ(window.GetHeight(), style.collapsedHeight) << "collapsing shrinks it again";
    EXPECT_EQ(window.GetWidth(), 100);
}

TEST_F(ControlGeometry, HidingNotifiesTheVisibleSubtreeAndMovesTheFocus)
{
    std::vector<std::string> hidden;
    YControl window(nullptr, YString("W"));
    window.SetSize(100, 100);
    auto* first = new Watching(&window, "first", hidden);
    auto* second = new Watching(&window, "second", hidden);
    auto* inner = new Watching(second, "inner", hidden);
    auto* already = new Watching(second, "already", hidden);
    auto* third = new Watching(&window, "third", hidden);
    // Hidden before the window opens, so hiding its parent later must not notify it a second time.
    already->SetVisible(false);
    Open(window);
    // Drops whatever was logged during setup, so the list holds the result of the calls below.
    hidden.clear();
    inner->SetFocus();
    ASSERT_TRUE(inner->IsFocusedControl());

    EXPECT_FALSE(first->SetVisible(true)) << "visible already";
    // Hiding the parent also takes the focus away from inner, which sits inside it. The search
    // goes forward along the ring, so it ends at third and not at first.
    EXPECT_TRUE(second->SetVisible(false));
    EXPECT_EQ(hidden, (std::vector<std::string>{"second", "inner"})) << "not the one hidden already";
    EXPECT_TRUE(third->IsFocusedControl()) << "the next on the ring that takes it";

    hidden.clear();
    // The control's own flag does change, hence true, but it was already out of sight with its
    // parent and gets no notification.
    EXPECT_TRUE(inner->SetVisible(false)) << "inside a hidden parent";
    EXPECT_TRUE(hidden.empty()) << "it was not shown";
    EXPECT_FALSE(inner->IsShown());
    system.DestroyNativeWindow(&window);
}

TEST(YControlCaption, TheSameTextInOtherLettersChangesNothing)
{
    YControl window(nullptr, YString("W"));
    window.SetCaption(YString("Title"), 2);
    // Same type, and the same text apart from case, so the call is dropped.
    window.SetCaption(YString("TITLE"), 2);
    EXPECT_EQ(window.GetCaption(), YString("Title"));
    // The type differs now, 1 against 2, so the call goes through.
    window.SetCaption(YString("TITLE"), 1);
    EXPECT_EQ(window.GetCaption(), YString("TITLE"));
    EXPECT_EQ(window.GetCaptionType(), 1);
    window.SetCaptionType(3);
    EXPECT_EQ(window.GetCaptionType(), 3);
}

TEST(YControlPlasticAxes, AClientLayoutControlPlasticBothWaysAnswersAlone)
{
    struct Plastic : YControl
    {
        using YControl::YControl;
        uint8_t GetPlasticAxes() override { return answer; }
        uint8_t answer = 3;
    };
    YControl window(nullptr, YString("W"));
    auto* client = new Plastic(&window, YString("client"));
    window.SetClientLayoutControl(client);
    FixedCellLayout& layout = AddFixedCellLayout(window);
    layout.axes = 2;
    // With 3 the client has claimed both axes and nothing is left to find out, so the layout is
    // not asked at all.
    EXPECT_EQ(window.GetPlasticAxes(), 3);
    EXPECT_EQ(layout.axesAsked, 0);
    client->answer = 1;
    EXPECT_EQ(window.GetPlasticAxes(), 3) << "1 from the client, 2 from the layout";
    // A hidden client no longer contributes, which leaves the layout's 2.
    client->SetVisible(false);
    EXPECT_EQ(window.GetPlasticAxes(), 2);
}

TEST(YControlPlasticSize, AdaptingNeverLowersTheMinimum)
{
    // Keeps its area: the height for a width w is 20000 / w, and the other way round.
    struct AreaKeeping : YControl
    {
        using YControl::YControl;
        // The lower bound of 1 keeps a length of 0 from dividing by zero.
        int32_t ComputePlasticSize(int32_t length, int32_t /*axis*/) override { return 20000 / std::max(length, 1); }
    };
    // One start is too small for the area and one far too large. A width of 10 calls for a height
    // of 2000, so the size has to grow; a width of 900 calls for just 22, which must not pull the
    // height below its minimum of 900.
    for (const auto& [minWidth, minHeight] : {std::pair{10, 10}, std::pair{900, 900}})
    {
        YControl window(nullptr, YString("W"));
        AreaKeeping control(&window, YString("p"));
        int32_t width = minWidth;
        int32_t height = minHeight;
        control.AdaptPlasticSize(width, height);
        EXPECT_GE(width, minWidth);
        EXPECT_GE(height, minHeight);
        EXPECT_FALSE(control.HasFlag(Flag::Plastic)) << "cleared afterwards";
    }
}

TEST_F(ControlGeometry, RescalingScalesTheSizeAndTellsIt)
{
    struct Sized : YControl
    {
        using YControl::YControl;
        void SizeChanged(int32_t ow, int32_t oh, int32_t nw, int32_t nh) override
        {
            changes.push_back({ow, oh, nw, nh});
        }
        std::vector<std::vector<int32_t>> changes;
    };
    Sized window(nullptr, YString("W"));
    window.SetSize(200, 100);
    // Goes from scale 1.0 to 1.5, so 200 x 100 becomes 300 x 150.
    window.Rescale(1.0, 1.5);
    EXPECT_EQ(window.GetWidth(), 300);
    EXPECT_EQ(window.GetHeight(), 150);
    ASSERT_FALSE(window.changes.empty());
    // Looks at the last entry, as the SetSize above may have been recorded too.
    EXPECT_EQ(window.changes.back(), (std::vector<int32_t>{200, 100, 300, 150}));
    EXPECT_FALSE(window.HasFlag(Flag::LayoutValid));
}

TEST_F(ControlGeometry, VisibleRectanglesAreCutByTheAncestors)
{
    YControl window(nullptr, YString("W"));
    // A fixed size keeps the relayout from growing the window to the 150 x 150 that the panel
    // reaches to.
    window.SetFixedSize(100, 100);
    YControl* panel = Add(window, "panel", YRect{50, 50, 149, 149});
    YControl* inner = Add(*panel, "inner", YRect{40, -10, 59, 9});
    YControl* overlay = Add(*panel, "overlay", YRect{0, 0, 9, 9});
    overlay->SetFlag(Flag::OverlayControl, true);
    overlay->SetOffset(30, 30, false);
    window.RelayoutWindow();
    // The panel starts at 50 in a window of 100, so 50 of its 100 columns and rows remain. Visible
    // rectangles are in the control's own coordinates.
    EXPECT_EQ(panel->GetVisibleRect(), (YRect{0, 0, 49, 49}));
    // Starts at x 40 in the panel, whose visible part ends at 49, so columns 0 to 9 remain. Its
    // top lies 10 above the panel, so rows 0 to 9 are cut and 10 to 19 remain.
    EXPECT_EQ(inner->GetVisibleRect(), (YRect{0, 10, 9, 19}));
    EXPECT_EQ(inner->GetWindowX(), 90);
    EXPECT_EQ(inner->GetWindowY(), 40);
    EXPECT_EQ(overlay->GetWindowX(), 50) << "an overlay control's offset is left out";
}

// Showing a window lays it out, gives the focus to the first control of the tab ring that
// takes it, shows the native window with the owned windows that were shown, and
// activates it.
TEST_F(ControlGeometry, ShowingAWindowLaysItOutFocusesAndShowsItsOwnedWindows)
{
    for (const bool focusable : {true, false})
    {
        YControl window(nullptr, YString("W"));
        window.SetStyle(&style);
        window.SetSize(200, 100);
        YControl* label = Add(window, "label", YRect{0, 0, 49, 19});
        // The label and the window give up their tab stops, so the field is the one candidate for
        // the focus; in the second pass there is none and the focus stays null.
        label->SetFlag(Flag::TabStop, false);
        YControl* field = Add(window, "field", YRect{0, 20, 49, 39});
        field->SetFlag(Flag::TabStop, focusable);
        window.SetFlag(Flag::TabStop, false);
        YControl owned(nullptr, YString("Owned"));
        owned.SetSize(50, 50);
        owned.SetOwnerWindow(&window);
        Create(window);
        Create(owned);
        // Marks the owned window as one that was shown before; that is what brings it back with
        // its owner.
        owned.SetFlag(Flag::ShowPending, true);

        window.ShowWindow();
        EXPECT_TRUE(window.HasFlag(Flag::LaidOut));
        EXPECT_TRUE(window.HasFlag(Flag::ShowPending));
        EXPECT_TRUE(system.IsVisible(&window));
        EXPECT_TRUE(system.IsVisible(&owned)) << "shown again with its owner";
        EXPECT_TRUE(owned.HasFlag(Flag::LaidOut));
        EXPECT_TRUE(window.HasFlag(Flag::WindowActive));
        EXPECT_EQ(window.GetFocusedControl(), focusable ? field : nullptr) << focusable;
        // The owned window is unlinked and destroyed first, so its owner goes away with no window
        // attached to it.
        owned.SetOwnerWindow(nullptr);
        system.DestroyNativeWindow(&owned);
        system.DestroyNativeWindow(&window);
    }
    YControl plain(nullptr, YString("Plain"));
    plain.ShowWindow();
    EXPECT_FALSE(plain.HasFlag(Flag::LaidOut)) << "nothing without a native window";
}

TEST_F(ControlGeometry, RelayoutKeepingTheSizeLaysOutFromTheMinimum)
{
    YControl window(nullptr, YString("W"));
    window.SetStyle(&style);
    window.SetSize(200, 100);
    Open(window);
    // The panel is 150 x 80 while its content needs 60 x 30, so keeping the size and starting from
    // the minimum give different results.
    YControl* panel = Add(window, "panel", YRect{0, 0, 149, 79});
    Add(*panel, "inside", YRect{0, 0, 59, 29});
    panel->RelayoutKeepSize(true);
    EXPECT_EQ(panel->GetWidth(), 150) << "kept";
    EXPECT_EQ(panel->GetMinWidth(), 60);
    panel->RelayoutKeepSize(false);
    EXPECT_EQ(panel->GetWidth(), 60) << "from the minimum";
    EXPECT_EQ(panel->GetHeight(), 30);
    EXPECT_TRUE(window.HasFlag(Flag::LaidOut)) << "given back";
    system.DestroyNativeWindow(&window);
}
