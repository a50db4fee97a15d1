/*
 * Checks how a YGridLayout places children in cells and turns their sizes into column widths, row
 * heights and positions. Append puts a child in the cursor cell and moves the cursor on in reading
 * order, so the order of Append, AdvanceCursor and span calls decides the table each test gets.
 * Arrange then positions the children and returns the area left below them, while
 * ComputeMinimumExtent reports the size needed. Rectangles include their right and bottom edges,
 * so {0, 0, 99, 99} is 100 wide. The expected numbers count 8 between columns and 1 after each row
 * that shows something.
 */
#include "gui/YGridLayout.h"

#include "LayoutTestSupport.h"

#include <vector>

using Flag = YControl::Flag;

namespace
{
void LoadChild(YGridLayout& grid, YControl& child, std::initializer_list<std::pair<const char*, int32_t>> values)
{
    // The child is appended before its properties are loaded, because a column span moves the
    // cursor on from where Append left it.
    YDataNode node;
    SetInts(node, values);
    grid.Append(child);
    grid.LoadChildProperties(child, node);
}
} // namespace

TEST_F(LayoutTest, AGridFillsItsCellsInReadingOrder)
{
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 2);
    std::vector<YControl*> added;
    for (int32_t i = 0; i < 5; ++i)
    {
        added.push_back(&Child(10, 10));
        grid.Append(*added.back());
    }
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetCell(0, 0), added[0]);
    EXPECT_EQ(grid.GetCell(0, 1), added[1]);
    EXPECT_EQ(grid.GetCell(1, 0), added[2]);
    EXPECT_EQ(grid.GetCell(1, 1), added[3]);
    EXPECT_EQ(grid.GetCell(2, 0), added[4]);
    EXPECT_EQ(grid.GetCell(2, 1), nullptr);
    // The cursor names the next free cell, not the last one filled: five children in two columns
    // end at (2, 0), so it stands at (2, 1).
    EXPECT_EQ(grid.GetCursorRow(), 2);
    EXPECT_EQ(grid.GetCursorColumn(), 1);
    EXPECT_EQ(YGridLayout::GetColumnSpan(*added[0]), 1);
    EXPECT_EQ(YGridLayout::GetRowSpan(*added[0]), 1);

    // Leaving the cursor cell empty; a control that goes leaves its cell.
    grid.AdvanceCursor();
    EXPECT_EQ(grid.GetCursorRow(), 3);
    // The pointer dangles from here on, so only the grid's cell is read.
    delete added[4];
    EXPECT_EQ(grid.GetCell(2, 0), nullptr);
}

TEST_F(LayoutTest, ColumnSpansMoveTheCursor)
{
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 3);
    YControl& wide = Child(10, 10);
    YControl& next = Child(10, 10);
    // Append leaves the cursor at column 1 and the span of 2 moves it one further, so the next
    // child lands in column 2.
    LoadChild(grid, wide, {{"hspan", 2}});
    grid.Append(next);
    EXPECT_EQ(grid.GetCell(0, 2), &next);

    // "hspan" 3 in the last column: the cursor moves on to row 1, column 2.
    YControl& late = Child(10, 10);
    YGridLayout& other = YLayout::Create<YGridLayout>(window, 3);
    other.Append(Child(10, 10));
    other.Append(Child(10, 10));
    // Append at (0, 2) already wraps the cursor to (1, 0); the span then adds its other two
    // columns without being cut at the table's edge.
    LoadChild(other, late, {{"hspan", 3}});
    EXPECT_EQ(other.GetRowCount(), 2);
    EXPECT_EQ(other.GetCursorRow(), 1);
    EXPECT_EQ(other.GetCursorColumn(), 2);
    EXPECT_EQ(other.GetCell(1, 0), nullptr);
    EXPECT_EQ(other.GetCell(1, 1), nullptr);
}

TEST_F(LayoutTest, DescriptionCountsAreHeldToOne)
{
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 3);
    YControl& a = Child(10, 10);
    YControl& b = Child(10, 10);
    YControl& c = Child(10, 10);
    LoadChild(grid, a, {{"hspan", 0}, {"vspan", -4}});
    EXPECT_EQ(YGridLayout::GetColumnSpan(a), 1);
    EXPECT_EQ(YGridLayout::GetRowSpan(a), 1);
    grid.Append(b);
    EXPECT_EQ(grid.GetCursorColumn(), 2);

    // Fewer columns: the cells empty and the cursor stays inside the table.
    YDataNode fewer;
    // The column count is held to one like the spans. The cursor stood at row 0, column 2, which
    // no longer exists, so it goes to the start of row 1.
    SetInts(fewer, {{"columns", -3}});
    grid.Load(fewer);
    EXPECT_EQ(grid.GetColumnCount(), 1);
    EXPECT_EQ(grid.GetCell(0, 0), nullptr);
    EXPECT_EQ(grid.GetCursorRow(), 1);
    EXPECT_EQ(grid.GetCursorColumn(), 0);
    grid.Append(c);
    EXPECT_EQ(grid.GetCell(1, 0), &c);
    // Emptying the cells does not remove the children: the first two still belong to the grid but
    // have no cell, and arranging and measuring must cope with that.
    EXPECT_EQ(grid.GetChildren().GetCount(), 3);
    grid.Arrange(window, {0, 0, 99, 99});
    YLayoutExtent extent;
    grid.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.ContentWidth, 10);
}

TEST_F(LayoutTest, GridColumnsRowsAndGaps)
{
    // Three columns, the middle one empty: one column gap only.
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 3);
    YControl& a = Child(30, 10);
    YControl& b = Child(20, 14);
    YControl& hiddenRow = Child(5, 50);
    grid.Append(a);
    // Skips the middle column. It holds no child, so it takes neither width nor gap, and the third
    // column starts at 30 + 8 = 38.
    grid.AdvanceCursor();
    grid.Append(b);
    grid.Append(hiddenRow);
    hiddenRow.SetVisible(false);
    hiddenRow.SetPosition(-3, -3);
    const YRect rest = grid.Arrange(window, {0, 0, 199, 99});
    // The row is 14 high, so the child of 10 is centred with 2 above it.
    EXPECT_EQ(Cell(a), (YRect{0, 2, 29, 11}));
    EXPECT_EQ(Cell(b), (YRect{38, 0, 57, 13}));
    // A hidden child is not moved, and its row gets height 0 and no gap.
    EXPECT_EQ(hiddenRow.GetX(), -3);
    EXPECT_EQ(rest, (YRect{0, 15, 199, 99})); // one row of 14 and its gap
    EXPECT_EQ(grid.GetRowHeight(1), 0);

    YLayoutExtent extent;
    // A leftover value, to show that the grid overwrites the field instead of adding to it.
    extent.ContentHeight = 4;
    grid.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.ContentWidth, 30 + 8 + 20);
    EXPECT_EQ(extent.FrameHeight, 15);
    EXPECT_EQ(extent.ContentHeight, 0);
    EXPECT_EQ(extent.GapTop, 1);
}

TEST_F(LayoutTest, AGridOfHiddenChildrenTakesNothing)
{
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 2);
    YControl& hidden = Child(30, 10);
    hidden.SetVisible(false);
    grid.Append(hidden);
    EXPECT_EQ(grid.Arrange(window, {1, 2, 99, 99}), (YRect{1, 2, 99, 99}));
    YLayoutExtent extent;
    extent.GapTop = 3;
    grid.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.FrameHeight, 0);
    // With nothing visible the gap keeps the caller's value, whereas a grid with a visible row
    // sets it to 1.
    EXPECT_EQ(extent.GapTop, 3);
}

TEST_F(LayoutTest, VerticalFillSharesTheHeightByRowRatios)
{
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 1);
    YDataNode fill;
    fill.SetAttribute(YHashedString(YString("verticalfill")), YVariant(true));
    grid.Load(fill);
    YControl& upper = Child(10, 10, 0, 100);
    YControl& lower = Child(10, 10, 0, 300);
    grid.Append(upper);
    grid.Append(lower);
    // The height is 401; less one gap of 1, 400 is shared 100 : 300. The gap after the last row
    // puts the rest's top at 402, below the area's bottom, so the rest is empty.
    const YRect rest = grid.Arrange(window, {0, 0, 99, 400});
    EXPECT_EQ(Cell(upper), (YRect{0, 0, 9, 99}));
    EXPECT_EQ(Cell(lower), (YRect{0, 101, 9, 400}));
    EXPECT_TRUE(rest.IsEmpty());
    EXPECT_EQ(rest.top, 402);
}

TEST_F(LayoutTest, ASpanningChildWidensItsColumns)
{
    // Columns of 30 and 10 under a child of minimum width 60 spanning both.
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 2);
    YControl& left = Child(30, 10);
    YControl& right = Child(10, 10);
    // The minimum width of 60 counts here, not the width of 50. The gap of 8 is not deducted from
    // it: the two columns alone must add up to 60.
    YControl& spanning = Child(50, 10, 0, 0, 60, 10);
    // A plastic child alone in its row shows its column's width as its height.
    SquareControl& probe = Child<SquareControl>(1, 1, 100, 0);
    probe.SetFlag(Flag::Plastic, true);
    for (YControl* child : {&left, &right})
    {
        child->SetLayoutPlacement(YControl::PlacementFill);
        grid.Append(*child);
    }
    grid.Append(spanning);
    grid.SetColumnSpan(spanning, 2, true);
    // The span has moved the cursor to (2, 0); this skips it so that the probe stands in the right
    // column and shows 15, not 45.
    grid.AdvanceCursor();
    grid.Append(probe);

    // The extent: in proportion to the widths, 45 and 15.
    YLayoutExtent extent;
    grid.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.ContentWidth, 45 + 8 + 15);
    EXPECT_EQ(grid.GetRowHeight(2), 15);
    EXPECT_EQ(extent.FrameHeight, 10 + 10 + 15 + 2 + 1);

    // Arranging: 10 more for each.
    grid.Arrange(window, {0, 0, 299, 99});
    EXPECT_EQ(Cell(left), (YRect{0, 0, 39, 9}));
    EXPECT_EQ(Cell(right), (YRect{48, 0, 67, 9}));
}

TEST_F(LayoutTest, ARowSpanningChildCoversBothRowsAndTheGap)
{
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 2);
    YControl& tall = Child(10, 90, 0, 100);
    YControl& upper = Child(10, 20);
    YControl& lower = Child(10, 30);
    LoadChild(grid, tall, {{"vspan", 2}});
    grid.Append(upper);
    // The cursor does not pass over cells covered by a row span. It stands at (1, 0), under the
    // tall child, and has to be moved on by hand.
    grid.AdvanceCursor();
    grid.Append(lower);
    grid.Arrange(window, {0, 0, 99, 199});
    EXPECT_EQ(grid.GetRowHeight(0), 20);
    EXPECT_EQ(grid.GetRowHeight(1), 30);
    // 20 + 1 + 30 = 51 high; the child's own height of 90 does not stretch the rows.
    EXPECT_EQ(Cell(tall), (YRect{0, 0, 9, 50}));
    EXPECT_EQ(Cell(lower), (YRect{18, 21, 27, 50}));
}

TEST_F(LayoutTest, StretchingGridColumnsShareTheFreeWidth)
{
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 3);
    YControl& fixed = Child(20, 10);
    YControl& one = Child(5, 10, 100, 0);
    YControl& two = Child(5, 10, 200, 0);
    YControl& negative = Child(7, 10, -50, 0); // counts as fixed
    for (YControl* child : {&fixed, &one, &two, &negative})
        grid.Append(*child);
    grid.Arrange(window, {0, 0, 115, 99});
    // 116 - 2 gaps - the fixed 20 = 80, shared 100 : 200.
    EXPECT_EQ(Cell(one), (YRect{28, 0, 53, 9}));
    EXPECT_EQ(Cell(two), (YRect{62, 0, 115, 9}));
    EXPECT_EQ(negative.GetWidth(), 7);
}

TEST_F(LayoutTest, ASpanningChildSharesItsWidthAmongTheStretchingColumnsByTheirRatios)
{
    // A fixed column of 20 and stretching ones of ratios 100 and 300 under a child of
    // width and minimum width 100 spanning all three.
    YGridLayout& grid = YLayout::Create<YGridLayout>(window, 3);
    YControl& fixed = Child(20, 10);
    YControl& one = Child(10, 10, 100, 0, 10, 10);
    YControl& three = Child(10, 10, 300, 0, 10, 10);
    YControl& spanning = Child(100, 10, 0, 0, 100, 10);
    spanning.SetLayoutPlacement(YControl::PlacementFill);
    for (YControl* child : {&fixed, &one, &three})
        grid.Append(*child);
    grid.Append(spanning);
    grid.SetColumnSpan(spanning, 3, true);

    // The extent: the 80 the fixed column leaves go 20 : 60 to the stretching ones.
    YLayoutExtent extent;
    grid.ComputeMinimumExtent(window, extent);
    EXPECT_EQ(extent.ContentWidth, 20 + 8 + 20 + 8 + 60);

    // Arranging in a narrower area: the stretching columns keep those widths.
    grid.Arrange(window, {0, 0, 59, 99});
    EXPECT_EQ(Cell(fixed), (YRect{0, 0, 19, 9}));
    EXPECT_EQ(Cell(one), (YRect{28, 0, 47, 9}));
    EXPECT_EQ(Cell(three), (YRect{56, 0, 115, 9}));
    // The child covers the two gaps as well, so it is 116 wide and reaches past the area's right
    // edge at 59.
    EXPECT_EQ(Cell(spanning), (YRect{0, 11, 115, 20}));
}
