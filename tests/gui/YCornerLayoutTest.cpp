/*
 * Pins down how the corner, overlay and border layouts share out a rectangle and what minimum size
 * they report. Controls are made as children of the fixture's window and handed to a layout, by
 * Append or by a description's target. Arrange then places them and returns the area left over,
 * while ComputeMinimumExtent fills in frame and content sizes separately. Rectangles include their
 * right and bottom edges, so {0, 0, 199, 99} is 200 by 100 pixels.
 */
#include "gui/YBorderLayout.h"
#include "gui/YCornerLayout.h"
#include "gui/YOverlayLayout.h"

#include "LayoutTestSupport.h"

namespace
{
// Goes through LoadChildProperties, the path a loaded description takes, so the target names are
// parsed as well.
void Target(YCornerLayout& corner, YControl& child, const char* target)
{
    YDataNode node;
    SetText(node, "target", target);
    corner.LoadChildProperties(child, node);
}
} // namespace

TEST_F(LayoutTest, ACornerLayoutWithOnlyEdgesGapsByItsLayoutSpaceAlone)
{
    YCornerLayout& corner = YLayout::Create<YCornerLayout>(window);
    YDataNode description;
    SetInts(description, {{"layoutspace", 3}});
    corner.Load(description);
    YControl& left = Child(10, 20);
    YControl& bottom = Child(30, 8);
    Target(corner, left, "left");
    Target(corner, bottom, "BOTTOM");
    EXPECT_EQ(left.GetOwnerLayout(), &corner.GetEdge(YCornerLayout::LeftEdge));

    // Bands: the left stack 10 + its gap 1, the bottom stack 8 + 1.
    const YRect rest = corner.Arrange(window, {0, 0, 199, 99});
    // The layout space of 3 is added on the inner side of a band: 11 + 3 = 14 on the left, 99 - 9
    // - 3 = 87 at the bottom.
    EXPECT_EQ(rest, (YRect{11 + 3, 0, 199, 99 - 9 - 3}));
    // The left control is centred in the 91 rows above the bottom band: (91 - 20) / 2 gives 35.
    // The bottom one starts at the band's left end instead.
    EXPECT_EQ(Cell(left), (YRect{0, 35, 9, 54}));
    EXPECT_EQ(Cell(bottom), (YRect{11, 91, 40, 98}));

    YLayoutExtent extent;
    // A stale value, to show that the call resets the gap rather than adding to it.
    extent.GapRight = 4;
    corner.ComputeMinimumExtent(window, extent);
    // The frame counts the bands without the layout space, so 11 and not 14. The content takes the
    // bottom control's width and the left control's height.
    EXPECT_EQ(extent.FrameWidth, 11);
    EXPECT_EQ(extent.FrameHeight, 9);
    EXPECT_EQ(extent.ContentWidth, 30);
    EXPECT_EQ(extent.ContentHeight, 20);
    EXPECT_EQ(extent.GapRight, 0);
}

TEST_F(LayoutTest, CornerControlsWidenTheBandsAndKeepTheGap)
{
    YCornerLayout& corner = YLayout::Create<YCornerLayout>(window);
    YControl& topLeft = Child(12, 6, 0, 0, 12, 6);
    YControl& left = Child(10, 20);
    YControl& top = Child(40, 5);
    Target(corner, topLeft, "Corner0");
    Target(corner, left, "left");
    Target(corner, top, "top");
    EXPECT_EQ(topLeft.GetLayoutPlacement(), 0);

    const YRect rest = corner.Arrange(window, {0, 0, 199, 99});
    EXPECT_EQ(Cell(topLeft), (YRect{0, 0, 11, 5}));
    EXPECT_EQ(Cell(left), (YRect{0, 43, 9, 62})); // band from 6 + gap 1 down
    EXPECT_EQ(Cell(top), (YRect{13, 0, 52, 4}));  // band from 12 + gap 1 on
    // The wider of corner and edge stack sets a band: 12 + 1 beats 10 + 1 across, 6 + 1 beats 5 +
    // 1 down.
    EXPECT_EQ(rest, (YRect{13, 7, 199, 99}));

    YLayoutExtent extent;
    corner.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.FrameWidth, 13);
    EXPECT_EQ(extent.FrameHeight, 7);
    EXPECT_EQ(extent.ContentWidth, 40);
    EXPECT_EQ(extent.ContentHeight, 20);
}

TEST_F(LayoutTest, CornerTargets)
{
    YCornerLayout& corner = YLayout::Create<YCornerLayout>(window);
    YControl& first = Child(5, 5);
    YControl& second = Child(5, 5);
    corner.Append(first); // takes nothing
    EXPECT_EQ(first.GetOwnerLayout(), nullptr);

    Target(corner, first, "corner2");
    // Target names ignore case, and a newcomer displaces the control in its corner. The displaced
    // one loses its layout but stays a child of the window.
    Target(corner, second, "CORNER2");
    EXPECT_EQ(corner.GetCorner(YCornerLayout::BottomLeft), &second);
    EXPECT_EQ(first.GetOwnerLayout(), nullptr);
    EXPECT_EQ(first.GetParent(), &window);
    // Moving to another corner must also empty the old one, or one control would be held twice.
    Target(corner, second, "CoRnEr1");
    EXPECT_EQ(corner.GetCorner(YCornerLayout::BottomLeft), nullptr);
    EXPECT_EQ(corner.GetCorner(YCornerLayout::TopRight), &second);

    EXPECT_EQ(ThrownMessage([&] { Target(corner, first, "middle"); }), "Invalid target for corner layout.");
    YDataNode untargeted;
    EXPECT_NE(ThrownMessage([&] { corner.LoadChildProperties(first, untargeted); }).find("(target)"),
              std::string::npos);

    // A corner control that goes leaves its corner.
    delete &second;
    EXPECT_EQ(corner.GetCorner(YCornerLayout::TopRight), nullptr);
    // Arranging again shows that no pointer to the deleted control is still followed.
    corner.Arrange(window, {0, 0, 99, 99});
}

TEST_F(LayoutTest, AnOverlayShowsTheFirstVisibleChildAndMeasuresAll)
{
    YOverlayLayout& overlay = YLayout::Create<YOverlayLayout>(window);
    YLayoutExtent extent;
    EXPECT_EQ(overlay.Arrange(window, {0, 0, 9, 9}), (YRect{0, 0, 9, 9}));
    YControl& first = Child(10, 10);
    YControl& shown = Child(20, 5, 100, 100);
    YControl& last = Child(30, 40);
    for (YControl* child : {&first, &shown, &last})
    {
        overlay.Append(*child);
        // A marker position: a control still at -7 afterwards was not touched by Arrange.
        child->SetPosition(-7, -7);
    }
    first.SetVisible(false);
    last.SetVisible(false);
    // The visible child takes the whole area, so nothing is left over. Without children, as above,
    // the area comes back unchanged.
    EXPECT_TRUE(overlay.Arrange(window, {0, 0, 99, 49}).IsEmpty());
    EXPECT_EQ(Cell(shown), (YRect{0, 0, 99, 49}));
    EXPECT_EQ(first.GetX(), -7);
    EXPECT_EQ(last.GetX(), -7);
    overlay.ComputeMinimumExtent(window, extent);
    // Both figures come from the hidden last child, 30 by 40.
    EXPECT_EQ(extent.ContentWidth, 30);
    EXPECT_EQ(extent.ContentHeight, 40);
    EXPECT_EQ(extent.FrameWidth, 0);
}

TEST_F(LayoutTest, ABorderLayoutKeepsItsMargins)
{
    YBorderLayout& bottom = YLayout::Create<YBorderLayout>(window, 0, 0, 0, 8);
    EXPECT_EQ(bottom.Arrange(window, {0, 0, 99, 99}), (YRect{0, 0, 99, 91}));
    YLayoutExtent extent;
    bottom.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.FrameHeight, 8);
    EXPECT_EQ(extent.ContentHeight, 8);
    EXPECT_EQ(extent.FrameWidth, 0);

    // Narrower than its margins: one pixel wide.
    YBorderLayout& sides = YLayout::Create<YBorderLayout>(window, 30, 0, 30, 0);
    // The right edge would be 49 - 30 = 19, left of the left edge at 30, so it is held at 30.
    EXPECT_EQ(sides.Arrange(window, {0, 0, 49, 9}), (YRect{30, 0, 30, 9}));

    YControl& child = Child(5, 5);
    sides.Append(child); // takes nothing
    EXPECT_EQ(child.GetOwnerLayout(), nullptr);
}

TEST_F(LayoutTest, BorderMarginsFromADescription)
{
    YBorderLayout& border = YLayout::Create<YBorderLayout>(window);
    YDataNode node;
    SetInts(node, {{"x1", 2}, {"y1", 3}, {"x2", -4}});
    border.Load(node);
    EXPECT_EQ(border.GetLeft(), 2);
    EXPECT_EQ(border.GetTop(), 3);
    EXPECT_EQ(border.GetRight(), 0); // negative margins count as 0
    // With no y2 given, the bottom margin takes the 3 of y1.
    EXPECT_EQ(border.GetBottom(), 3);
    SetInts(node, {{"y2", 6}});
    border.Load(node);
    EXPECT_EQ(border.GetBottom(), 6);
}
