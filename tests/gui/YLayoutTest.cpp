/*
 * The common base of the layouts is tested here: which controls a layout holds, which default
 * borders it gives them, how a control's size is chosen and how it is placed in a cell. Layout and
 * control refer to each other, the layout through its child list and the control through its owner
 * layout and the PlacedByLayout flag, and both sides have to change together. A control belongs to
 * one layout at a time. Rectangles include their right and bottom edges, so 10 to 99 is 90 pixels
 * wide.
 */
#include "gui/YLayout.h"

#include "LayoutTestSupport.h"

#include <memory>

using Flag = YControl::Flag;

TEST_F(LayoutTest, AddRemoveAndAppendKeepTheChildsLayoutRecords)
{
    YLayout& layout = YLayout::Create<YLayout>(window);
    ASSERT_EQ(window.GetLayouts().GetCount(), 1);
    EXPECT_EQ(window.GetLayouts()[0], &layout);
    YControl& a = Child(10, 10);
    YControl& b = Child(10, 10);

    // A parameter left from elsewhere must not reach the new layout, so taking the control in
    // resets it to 0.
    a.SetLayoutParameter(0x00020003);
    layout.Append(a);
    layout.Add(b);
    EXPECT_EQ(a.GetLayoutParameter(), 0);
    EXPECT_TRUE(a.HasFlag(Flag::PlacedByLayout));
    EXPECT_EQ(a.GetOwnerLayout(), &layout);
    ASSERT_EQ(layout.GetChildren().GetCount(), 2);

    layout.Remove(a);
    EXPECT_FALSE(a.HasFlag(Flag::PlacedByLayout));
    EXPECT_EQ(a.GetOwnerLayout(), nullptr);
    ASSERT_EQ(layout.GetChildren().GetCount(), 1);
    EXPECT_EQ(layout.GetChildren()[0], &b);

    // A control outside every layout still loses the switch.
    a.SetFlag(Flag::PlacedByLayout, true);
    layout.Remove(a);
    EXPECT_FALSE(a.HasFlag(Flag::PlacedByLayout));
    EXPECT_EQ(layout.GetChildren().GetCount(), 1);

    // A control another layout holds stays that layout's.
    YLayout& other = YLayout::Create<YLayout>(window);
    other.Add(a);
    // Removing a control that is held by another layout changes nothing, neither the owner nor the
    // flag.
    layout.Remove(a);
    EXPECT_EQ(a.GetOwnerLayout(), &other);
    EXPECT_TRUE(a.HasFlag(Flag::PlacedByLayout));

    // Taken in by a second layout, a control leaves the first.
    layout.Add(a);
    EXPECT_EQ(other.GetChildren().GetCount(), 0);
    EXPECT_EQ(a.GetOwnerLayout(), &layout);
}

TEST_F(LayoutTest, DefaultBordersOverrideOnlyWhenSet)
{
    YLayout& layout = YLayout::Create<YLayout>(window);
    YControl& kept = Child(10, 10);
    kept.SetLayoutBorder(5, 6);
    layout.Add(kept);
    EXPECT_EQ(kept.GetLayoutBorderX(), 5);
    EXPECT_EQ(kept.GetLayoutBorderY(), 6);

    YDataNode node;
    // 0 is a real default border and replaces the control's own. The vertical default is not in
    // the node and stays at -1, which means not set, so the control keeps its 6.
    SetInts(node, {{"deflayoutborderx", 0}, {"layoutspace", -3}});
    layout.Load(node);
    EXPECT_EQ(layout.GetDefaultBorderX(), 0);
    EXPECT_EQ(layout.GetDefaultBorderY(), -1);
    EXPECT_EQ(layout.GetLayoutSpace(), -3);
    YControl& overridden = Child(10, 10);
    overridden.SetLayoutBorder(5, 6);
    // The defaults are applied when the control is taken in, so they must be loaded before this
    // call.
    layout.Add(overridden);
    EXPECT_EQ(overridden.GetLayoutBorderX(), 0);
    EXPECT_EQ(overridden.GetLayoutBorderY(), 6);
}

TEST_F(LayoutTest, TheBaseLayoutPlacesNothingAndPassesTheAreaOn)
{
    YLayout& layout = YLayout::Create<YLayout>(window);
    YControl& child = Child(10, 10);
    child.SetPosition(3, 4);
    layout.Append(child);
    const YRect area{5, 6, 105, 206};
    EXPECT_EQ(layout.Arrange(window, area), area);
    EXPECT_EQ(child.GetX(), 3);
    // The extent is passed through from layout to layout. The base layout must leave the 7 it
    // finds untouched.
    YLayoutExtent extent;
    extent.ContentWidth = 7;
    layout.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.ContentWidth, 7);
    EXPECT_EQ(extent.FrameWidth, 0);
}

TEST_F(LayoutTest, LayoutsAndChildrenGoInAnyOrder)
{
    // The layout goes first: its children survive without owner layout.
    YControl& early = Child(10, 10);
    {
        // This layout is not registered with the window, so it ends with the scope while its child
        // lives on. The child must then hold no pointer to it.
        auto layout = std::make_unique<YLayout>();
        layout->Append(early);
    }
    EXPECT_EQ(early.GetOwnerLayout(), nullptr);
    EXPECT_FALSE(early.HasFlag(Flag::PlacedByLayout));

    // The child goes first: it leaves the layout.
    YLayout& layout = YLayout::Create<YLayout>(window);
    YControl& late = Child(10, 10);
    layout.Append(late);
    layout.Append(early);
    // A deleted control takes itself out of its layout's list, so the layout is left with no
    // dangling entry.
    delete &late;
    ASSERT_EQ(layout.GetChildren().GetCount(), 1);
    EXPECT_EQ(layout.GetChildren()[0], &early);
    // The window deletes its layouts and children (the leak checker watches).
}

TEST_F(LayoutTest, TheTwoSizePolicies)
{
    // The numbers are width, height, the two ratios and the minimum size. A control that stretches
    // counts with its minimum under the first policy and with its current size under the second,
    // plus the border on both sides: 80 + 2 x 2 = 84 against 300 + 4.
    YControl& stretching = Child(300, 40, 100, 100, 80, 20);
    stretching.SetLayoutBorder(2, 3);
    stretching.UpdateLayoutBorders();
    // Without a ratio both policies use the current size, raised to the minimum where it is
    // smaller: the width stays 300, and the height of 40 becomes 50.
    YControl& fixed = Child(300, 40, 0, 0, 80, 50);
    YControl& negative = Child(300, 40, -100, -5, 80, 20); // negative ratios count as 0
    const YLayoutSizePolicy& minimum = YLayoutSizePolicy::MinimumExtent();
    const YLayoutSizePolicy& current = YLayoutSizePolicy::CurrentExtent();
    EXPECT_EQ(minimum.GetWidth(stretching), 80 + 4);
    EXPECT_EQ(current.GetWidth(stretching), 300 + 4);
    EXPECT_EQ(minimum.GetHeight(stretching), 20 + 6);
    EXPECT_EQ(current.GetHeight(stretching), 40 + 6);
    EXPECT_EQ(minimum.GetWidth(fixed), 300);
    EXPECT_EQ(minimum.GetHeight(fixed), 50);
    EXPECT_EQ(current.GetHeight(fixed), 50);
    EXPECT_EQ(minimum.GetWidth(negative), 300);
    EXPECT_EQ(YLayout::RatioX(negative), 0);

    bool collapsed = true;
    // The control keeps a pointer to the local flag, so it is detached with null further down.
    // While the flag is true, the collapsed size replaces the normal one under both policies.
    fixed.ShareCollapsed(&collapsed);
    fixed.SetCollapsedSize(320, 12);
    EXPECT_EQ(minimum.GetWidth(fixed), 320);
    EXPECT_EQ(minimum.GetHeight(fixed), 12);
    EXPECT_EQ(current.GetWidth(fixed), 320);
    EXPECT_EQ(current.GetHeight(fixed), 12);
    fixed.ShareCollapsed(nullptr);

    // A plastic control counts with its minimum width of 80 even though it is 300 wide and has no
    // ratio.
    fixed.SetFlag(Flag::Plastic, true);
    EXPECT_EQ(minimum.GetWidth(fixed), 80);
    EXPECT_EQ(current.GetWidth(fixed), 80);
    EXPECT_EQ(current.GetHeight(fixed), 50);
}

TEST_F(LayoutTest, ACellPlacesAControlByItsRatiosAndPlacement)
{
    YControl& fixed = Child(30, 10);
    fixed.SetLayoutBorder(2, 1);
    fixed.UpdateLayoutBorders();
    struct Case
    {
        uint8_t placement;
        YRect expected;
    };
    // The cell is 90 x 20 and the control 30 x 10 with borders of 2 and 1. Placement 1 puts it at
    // the left border, 10 + 2 = 12, and 2 at the right one, ending at 99 - 2 = 97. 0 centres it,
    // 10 + (90 - 30) / 2 = 40. 5 adds the top edge to the left one, 10 is right and bottom, and 16
    // fills the cell inside the borders.
    const Case cases[] = {{1, {12, 25, 41, 34}}, {2, {68, 25, 97, 34}},  {0, {40, 25, 69, 34}},
                          {5, {12, 21, 41, 30}}, {10, {68, 29, 97, 38}}, {16, {12, 21, 97, 38}}};
    for (const Case& c : cases)
    {
        // PlaceInRect may change the size, so each case starts again from 30 x 10.
        fixed.SetSize(30, 10);
        fixed.SetLayoutPlacement(c.placement);
        fixed.PlaceInRect({10, 20, 99, 39});
        EXPECT_EQ(Cell(fixed), c.expected) << "placement " << int(c.placement);
    }
    // A stretching control fills its cell inside the borders.
    YControl& stretching = Child(30, 10, 100, 100);
    stretching.PlaceInRect({10, 20, 99, 39});
    EXPECT_EQ(Cell(stretching), (YRect{10, 20, 99, 39}));
    // Keeping its minimum size's aspect, centred.
    YControl& square = Child(30, 10, 100, 100, 10, 10);
    // The minimum of 10 x 10 sets the aspect to 1:1. The cell's height of 20 limits the square to
    // 20 x 20, which leaves 34 columns free on its left and 36 on its right.
    square.SetFlag(Flag::LayoutSaveRatioX, true);
    square.SetFlag(Flag::LayoutSaveRatioY, true);
    square.PlaceInRect({10, 20, 99, 39});
    EXPECT_EQ(Cell(square), (YRect{44, 20, 63, 39}));
    // A cell smaller than the borders leaves no extent.
    fixed.SetLayoutPlacement(16);
    // The cell is 2 x 1, but the borders need 4 x 2. The size has to stop at 0 and not turn
    // negative.
    fixed.PlaceInRect({10, 20, 11, 20});
    EXPECT_EQ(fixed.GetWidth(), 0);
    EXPECT_EQ(fixed.GetHeight(), 0);
}
