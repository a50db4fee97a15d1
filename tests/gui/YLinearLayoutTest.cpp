/*
 * Side layouts and stacks are tested here, which line up their children in a column or a row.
 * Children without a ratio keep their length, and the rest is shared by ratio among the others,
 * with a default gap of one pixel between neighbours. A side layout takes a band from one edge and
 * returns the area left, which the next layout receives, while a stack uses up its whole area. The
 * minimum extent is passed along in the same way, so the order of the calls affects the numbers.
 */
#include "gui/YLinearLayout.h"

#include "LayoutTestSupport.h"

using Flag = YControl::Flag;

TEST_F(LayoutTest, AColumnSharesWhatTheFixedChildrenLeave)
{
    // Fixed 20 and 30 and one stretching child: F = 20 + 30 + 3 x 1, S = 200 - (53 - 1).
    YSideLayout& side = YLayout::Create<YSideLayout>(window, YSideLayout::Left);
    YControl& first = Child(40, 20);
    YControl& second = Child(60, 30);
    YControl& stretching = Child(10, 5, 0, 100);
    for (YControl* child : {&first, &second, &stretching})
        side.Append(*child);
    const YRect rest = side.Arrange(window, {0, 0, 299, 199});
    EXPECT_EQ(Cell(first), (YRect{0, 0, 39, 19}));
    // The fixed child above ends at row 19 and row 20 is the gap. This one fills 21 to 50, and
    // after the gap at 51 the stretching child gets the 148 rows from 52 to 199.
    EXPECT_EQ(Cell(second), (YRect{0, 21, 59, 50}));
    EXPECT_EQ(Cell(stretching), (YRect{0, 52, 9, 199}));
    EXPECT_EQ(stretching.GetHeight(), 148);
    // The column is as wide as its widest child; the area left starts behind it and the gap.
    EXPECT_EQ(rest, (YRect{61, 0, 299, 199}));
}

TEST_F(LayoutTest, StretchingChildrenShareByRatioAndTheLastTakesTheRemainder)
{
    YSideLayout& side = YLayout::Create<YSideLayout>(window, YSideLayout::Right);
    YControl& small = Child(10, 5, 0, 100);
    YControl& large = Child(10, 5, 0, 200);
    side.Append(small);
    side.Append(large);
    // S = 302 - (2 - 1) = 301.
    const YRect rest = side.Arrange(window, {0, 0, 99, 301});
    // The ratios are 100 and 200, so the first child gets 301 x 100 / 300 = 100, rounded down. The
    // last one takes what remains, 201, so no pixel is lost to rounding.
    EXPECT_EQ(small.GetHeight(), 100);
    EXPECT_EQ(large.GetHeight(), 201);
    EXPECT_EQ(large.GetY(), 101);
    EXPECT_EQ(small.GetX(), 90);
    // The band is 10 wide and takes columns 90 to 99. Column 89 is the gap, so the area left ends
    // at 88.
    EXPECT_EQ(rest, (YRect{0, 0, 88, 301}));
}

TEST_F(LayoutTest, StretchingStopsAtTheLimits)
{
    YSideLayout& side = YLayout::Create<YSideLayout>(window, YSideLayout::Left);
    YControl& limited = Child(10, 5, 0, 100, 0, 30);
    // The area offers far more than 50 pixels, so the maximum decides here. What a limited child
    // cannot use stays empty.
    limited.SetMaximumSize(10, 50);
    YControl& notResizable = Child(10, 5, 0, 100, 0, 30);
    // A child that may not be resized does not stretch in spite of its ratio. It gets 30, its
    // minimum, which is more than its own height of 5.
    notResizable.SetFlag(Flag::ResizableY, false);
    YControl& negative = Child(10, 15, 0, -100); // counts as fixed: no division by zero
    side.Append(limited);
    side.Append(notResizable);
    side.Append(negative);
    side.Arrange(window, {0, 0, 99, 399});
    EXPECT_EQ(limited.GetHeight(), 50);
    EXPECT_EQ(notResizable.GetHeight(), 30);
    EXPECT_EQ(negative.GetHeight(), 15);
}

TEST_F(LayoutTest, ASingleVisibleChildGetsTheWholeBandAndSpacesFollowChildren)
{
    YSideLayout& side = YLayout::Create<YSideLayout>(window, YSideLayout::Top);
    YControl& hidden = Child(50, 20);
    YControl& only = Child(30, 10);
    // A hidden child takes neither length nor gap, so the visible one starts at 0.
    hidden.SetVisible(false);
    side.Append(hidden);
    side.Append(only);
    side.Arrange(window, {0, 0, 199, 99});
    EXPECT_EQ(Cell(only), (YRect{0, 0, 29, 9}));

    YDataNode spaced;
    SetInts(spaced, {{"space", 7}});
    hidden.SetVisible(true);
    // The extra space is kept with the child and comes after it: 50 for the child, 1 for the gap
    // and 7 more put the next one at 58.
    side.LoadChildProperties(hidden, spaced);
    const YRect rest = side.Arrange(window, {0, 0, 199, 99});
    EXPECT_EQ(hidden.GetX(), 0);
    EXPECT_EQ(only.GetX(), 50 + 1 + 7);
    EXPECT_EQ(rest, (YRect{0, 21, 199, 99}));
}

TEST_F(LayoutTest, AReversedRowsFirstFillerTakesWhatTheOthersLeave)
{
    YSideLayout& side = YLayout::Create<YSideLayout>(window, YSideLayout::Bottom);
    // Reversed, the row is filled from the right end. The button gets 160 to 199, and the filler
    // takes the 159 columns left of the gap, although it was appended first.
    side.SetReversed(true);
    YControl& filler = Child(1, 10, 100, 0);
    filler.SetNoBackground(true);
    YControl& button = Child(40, 10);
    side.Append(filler);
    side.Append(button);
    side.Arrange(window, {0, 0, 199, 99});
    EXPECT_EQ(Cell(button), (YRect{160, 90, 199, 99}));
    EXPECT_EQ(Cell(filler), (YRect{0, 90, 158, 99}));
}

TEST_F(LayoutTest, SideExtents)
{
    YSideLayout& left = YLayout::Create<YSideLayout>(window, YSideLayout::Left);
    YControl& a = Child(40, 20);
    YControl& b = Child(60, 30, 0, 100, 0, 25);
    left.Append(a);
    left.Append(b);
    YLayoutExtent extent;
    // Stands for content measured earlier. The band needs 60 + 1 = 61 columns, which is more than
    // these 30, so no content width remains.
    extent.ContentWidth = 30;
    left.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.FrameWidth, 61);
    EXPECT_EQ(extent.GapLeft, 1); // 61 - 30 clamped to the gap
    EXPECT_EQ(extent.ContentWidth, 0);
    // 20 + 2 gaps - 1 gap + the stretching child's 25 x 100 / 100.
    EXPECT_EQ(extent.ContentHeight, 20 + 2 - 1 + 25);

    YSideLayout& top = YLayout::Create<YSideLayout>(window, YSideLayout::Top);
    YControl& c = Child(70, 12);
    top.Append(c);
    // Continues with the extent the left layout has just written. Its content height of 46 gives
    // 13 to the new band, 12 for the child and 1 for the gap, and the row's own length becomes the
    // content width of 70.
    top.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.FrameHeight, 13);
    EXPECT_EQ(extent.GapTop, 0); // the content height before exceeds the band
    EXPECT_EQ(extent.GapLeft, 0);
    EXPECT_EQ(extent.ContentWidth, 70);
    EXPECT_EQ(extent.ContentHeight, 46 - 13);
    EXPECT_EQ(left.GetPlasticAxes(), 0);
}

TEST_F(LayoutTest, AnInvalidSideDirectionIsReportedOnlyWithChildren)
{
    // The value 4 is none of the four sides. As long as the layout is empty the direction is not
    // looked at, so Arrange returns the area unchanged. With a child, both calls throw.
    YSideLayout& side = YLayout::Create<YSideLayout>(window, 4);
    YLayoutExtent extent;
    EXPECT_EQ(side.Arrange(window, {0, 0, 9, 9}), (YRect{0, 0, 9, 9}));
    side.ComputeMinimumExtent(window, extent);
    side.Append(Child(10, 10));
    EXPECT_EQ(ThrownMessage([&] { side.Arrange(window, {0, 0, 9, 9}); }), "Invalid side-layout direction.");
    EXPECT_EQ(ThrownMessage([&] { side.ComputeMinimumExtent(window, extent); }), "Invalid side-layout direction.");
    EXPECT_EQ(side.GetPlasticAxes(), 0);
}

TEST_F(LayoutTest, APlasticChildTakesItsLengthFromTheBand)
{
    YSideLayout& side = YLayout::Create<YSideLayout>(window, YSideLayout::Top);
    // The control's minimum height follows the width it is offered, so Arrange must settle the
    // width first. An area 80 wide gives a height of 80, though the control itself is 10 x 10.
    SquareControl& text = Child<SquareControl>(10, 10, 100, 0);
    text.SetFlag(Flag::Plastic, true);
    side.Append(text);
    // Alone in a row: its minimum height follows from the area's width.
    side.Arrange(window, {0, 0, 79, 199});
    EXPECT_EQ(text.GetMinHeight(), 80);
    EXPECT_EQ(Cell(text), (YRect{0, 0, 79, 79}));
}

TEST_F(LayoutTest, AStackFillsItsAreaAndLeavesNothing)
{
    // A ratio-100 child beside a fixed 30: F = 30 + 2, S = 200 - 31.
    YStackLayout& stack = YLayout::Create<YStackLayout>(window, YStackLayout::Vertical);
    YSideLayout& after = YLayout::Create<YSideLayout>(window, YSideLayout::Left);
    YControl& stretching = Child(10, 10, 100, 100);
    YControl& fixed = Child(10, 30, 100, 0);
    YControl& late = Child(10, 10, 0, 100);
    stack.Append(stretching);
    stack.Append(fixed);
    after.Append(late);
    const YRect rest = stack.Arrange(window, {0, 0, 99, 199});
    EXPECT_TRUE(rest.IsEmpty());
    // S is 200 - 31 = 169, which fills rows 0 to 168. Row 169 is the gap, and the fixed child
    // keeps its 30 rows from 170 to 199.
    EXPECT_EQ(Cell(stretching), (YRect{0, 0, 99, 168}));
    EXPECT_EQ(Cell(fixed), (YRect{0, 170, 99, 199}));
    // The following layout places its children in the empty area.
    after.Arrange(window, rest);
    // An empty area must give a length of 0. The stretching child may not end up with a negative
    // height.
    EXPECT_EQ(late.GetHeight(), 0);
}

TEST_F(LayoutTest, StackRowsAndExtents)
{
    YStackLayout& row = YLayout::Create<YStackLayout>(window, YStackLayout::Horizontal);
    YLayoutExtent extent;
    extent.GapTop = 5;
    row.ComputeMinimumExtent(window, extent); // no children: nothing changes
    EXPECT_EQ(extent.GapTop, 5);
    EXPECT_TRUE(row.Arrange(window, {0, 0, 99, 9}).IsEmpty());

    YControl& a = Child(20, 10);
    YControl& b = Child(30, 14);
    row.Append(a);
    row.Append(b);
    row.Arrange(window, {0, 0, 199, 19});
    // Without ratios the children keep their size and are centred across the row of 20: (20 - 10)
    // / 2 = 5 for the first, (20 - 14) / 2 = 3 for the second.
    EXPECT_EQ(Cell(a), (YRect{0, 5, 19, 14}));
    EXPECT_EQ(Cell(b), (YRect{21, 3, 50, 16}));
    row.ComputeMinimumExtent(window, extent);
    // The frame is the highest child plus one gap, 14 + 1. Now that there are children, the top
    // gap of 5 set above is overwritten.
    EXPECT_EQ(extent.FrameHeight, 15);
    EXPECT_EQ(extent.ContentWidth, 20 + 30 + 1);
    EXPECT_EQ(extent.GapTop, 0);
}

TEST_F(LayoutTest, APlasticRowChildOfRatioZeroKeepsItsLengthOutOfTheStretchSpace)
{
    YSideLayout& side = YLayout::Create<YSideLayout>(window, YSideLayout::Top);
    // The width of 3 is not used. The minimum height of 10 sets the row's height, and the icon's
    // length follows from it. Were that length left out of the fixed part, the stretching child
    // would get 10 columns too many; it gets 200 - 10 - 1 = 189.
    SquareControl& icon = Child<SquareControl>(3, 3, 0, 0, 0, 10);
    icon.SetFlag(Flag::Plastic, true);
    YControl& stretching = Child(5, 10, 100, 0);
    side.Append(icon);
    side.Append(stretching);
    side.Arrange(window, {0, 0, 199, 99});
    // The icon is as wide as the row is high; the rest, 200 - 10 - gap, stretches.
    EXPECT_EQ(Cell(icon), (YRect{0, 0, 9, 9}));
    EXPECT_EQ(Cell(stretching), (YRect{11, 0, 199, 9}));
}
