#include "controls/YListBox.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YControlDrawer.h"
#include "graphics/YDrawerClipGuard.h"

#include "ListBoxTestSupport.h"
#include "gui/MeasuringPainter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A list box of 200 x 100 (client width 180: bar 16 and a gap of 4).
struct ListBoxes : ListBoxFixture
{
    // Moves the list to another cell (before the window opens).
    void Place(const YRect& cell) { cells.cells.back().second = cell; }
    // Loads the list from an element with the attributes, as a description gives them.
    void Load(std::initializer_list<std::pair<const char*, const char*>> attributes)
    {
        YDataNode node(YString("listbox"));
        for (const auto& [key, value] : attributes)
            node.SetAttribute(YHashedString(YString(key)), YVariant(YString(value)));
        list.LoadProperties(node);
    }
};

// An item of a fixed content width: a bitmap without borders.
class WideItem : public YListItem
{
public:
    explicit WideItem(int32_t width) : image(width, 10)
    {
        content = YItemContentRef::MakeBitmapCell(&image, 0, 0);
        content.GetForWriting()->SetBorder(0, 0);
    }
    YItemContentRef GetContent(YControl* /*list*/, int32_t& /*state*/) override { return content; }

    YBitmap image;
    YItemContentRef content;
};
} // namespace

// Seven items in three columns make three rows; item 4 lies in column 1 of row 1, and
// with rows of 20 scrolled by 15 its cell starts 5 below the rows' top. Hits find the
// cells; points beside the columns fall into the first or last one, below the last
// item there is none.
TEST_F(ListBoxes, CellsOfSevenItemsInThreeColumns)
{
    OpenWindow();
    list.SetItemHeight(20, true);
    list.SetColumnCount(3);
    list.SetMinVisibleRows(1);
    Fill(7);
    ASSERT_EQ(list.GetRowHeight(), 20);
    EXPECT_EQ(list.GetRowCount(), 3);
    const YRect client = list.GetClientRect();
    ASSERT_EQ(client.GetWidth(), 180);
    EXPECT_EQ(list.GetColumnWidth(), 60);
    // The bar's range is the rows' height; the page the client height.
    EXPECT_EQ(list.GetScrollBar().maximum, 59);
    EXPECT_EQ(list.GetScrollBar().page, std::min(60, client.GetHeight()));

    list.GetScrollBar().SetRange(0, 59, 15, 20, false);
    ASSERT_EQ(list.GetScrollPosition(), 15);
    const YRect cell = list.GetItemRect(4);
    EXPECT_EQ(cell.left, client.left + 60);
    EXPECT_EQ(cell.right, client.left + 119);
    EXPECT_EQ(cell.top, client.top + 5);
    EXPECT_EQ(cell.bottom, client.top + 24);
    EXPECT_EQ(list.HitTestItem(cell.left + 3, cell.top + 3), 4);
    EXPECT_EQ(list.HitTestItem(client.left - 8, cell.top + 3), 3);  // left of the columns
    EXPECT_EQ(list.HitTestItem(client.right + 40, cell.top + 3), 5); // right of them
    EXPECT_EQ(list.HitTestItem(cell.left + 3, cell.top + 20 + 3), -1); // row 2 holds item 6 only
    EXPECT_EQ(list.HitTestItem(client.left + 3, cell.top + 20 + 3), 6);
    for (int32_t invalid : {-1, 7, std::numeric_limits<int32_t>::max()})
        EXPECT_TRUE(list.GetItemRect(invalid).IsEmpty()) << invalid;

    list.GetScrollBar().SetPosition(0, false);
    EXPECT_EQ(list.HitTestItem(client.left + 3, client.top - 5), 0); // just above row 0
    EXPECT_EQ(list.HitTestItem(client.left + 3, client.top - 25), -1);
}

// With computecolumncount the columns are the client width over the widest item plus 20,
// at most one per item: 300 / (80 + 20) gives 3; two items give 2, one item 1.
TEST_F(ListBoxes, ComputedColumnsFitTheWidestItem)
{
    Place(YRect{10, 10, 329, 109});
    OpenWindow();
    ASSERT_EQ(list.GetClientRect().GetWidth(), 300);
    {
        YControlDrawer measure(nullptr, 0, 0, 0, 0, &list, &listLook);
        WideItem probe(80);
        int32_t width = 0;
        int32_t height = 0;
        probe.content.GetSize(measure, width, height);
        ASSERT_EQ(width, 80);
    }
    list.SetListBoxFlag(YListBox::ComputeColumnCountFlag, true);
    for (const auto& [count, columns] : {std::pair{5, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 1}})
    {
        auto* source = new YListItemSource(true);
        for (int32_t index = 0; index < count; ++index)
            source->Add(new WideItem(index == 1 ? 80 : 30));
        list.SetColumnCount(7);
        list.SetItemSource(source, true);
        list.Actualise();
        EXPECT_EQ(list.GetColumnCount(), columns) << count;
        EXPECT_EQ(list.GetColumnWidth(), 300 / columns) << count;
    }
}

// Computing the columns measures every item with the drawer the window's observer lends,
// and gives it back; the columns are the same as with the software drawer.
TEST_F(ListBoxes, ComputedColumnsMeasureWithTheLentDrawer)
{
    Place(YRect{10, 10, 329, 109});
    OpenWindow();
    auto* source = new YListItemSource(true);
    for (const int32_t width : {30, 80, 30})
        source->Add(new WideItem(width));
    list.SetListBoxFlag(YListBox::ComputeColumnCountFlag, true);
    list.SetItemSource(source, true);
    MeasuringPainter::Log log;
    const LentMeasuringPainter lent(*list.GetWindowControl(), log, true);
    list.Actualise();
    EXPECT_GT(log.created, 0);
    EXPECT_EQ(log.deleted, log.created);
    EXPECT_TRUE(log.deletedTheOneMade);
    EXPECT_EQ(list.GetColumnCount(), 3);
}

// An empty list keeps current index 0 and a disabled bar over 0 .. -1 with a page of 1;
// without a source the bar is disabled over 0 .. 1. Neither paints or hits anything.
TEST_F(ListBoxes, AnEmptyListHasNoRange)
{
    OpenWindow();
    list.Actualise();
    EXPECT_FALSE(list.GetScrollBar().IsEnabled());
    EXPECT_EQ(list.GetScrollBar().maximum, 1);
    EXPECT_EQ(list.HitTestItem(20, 20), -1);

    Fill(3);
    list.SetSelection(2, false);
    Fill(0);
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.GetScrollBar().minimum, 0);
    EXPECT_EQ(list.GetScrollBar().maximum, -1);
    EXPECT_EQ(list.GetScrollBar().page, 1);
    EXPECT_FALSE(list.GetScrollBar().IsEnabled());
    EXPECT_EQ(list.HitTestItem(20, 20), -1);
    EXPECT_EQ(list.FindItemByText(YString("Item 0")), -1);
    EXPECT_EQ(list.GetItemState(0), 4);
}

// SetSelection takes an index of an existing item: it sets the anchor, repaints, scrolls
// to the item and posts OnSelect when asked; the same index again does nothing. A bound
// variable becomes the current index.
TEST_F(ListBoxes, SetSelectionChangesOnlyOnANewIndex)
{
    OpenWindow();
    Fill(50);
    ListEventLog log(list);
    list.SetSelection(40, true);
    RunPosted();
    EXPECT_EQ(list.GetSelection(), 40);
    EXPECT_EQ(list.GetAnchor(), 40);
    EXPECT_EQ(log.selects, 1);
    const int32_t top = 40 * list.GetRowHeight();
    EXPECT_LE(list.GetScrollPosition(), top);
    EXPECT_GE(list.GetScrollPosition() + list.GetScrollBar().page, top + list.GetRowHeight());

    const int32_t invalidations = list.GetInvalidationCount();
    list.SetSelection(40, true);
    for (int32_t invalid : {-1, 50, 1000})
        list.SetSelection(invalid, true);
    RunPosted();
    EXPECT_EQ(list.GetInvalidationCount(), invalidations);
    EXPECT_EQ(log.selects, 1);
    EXPECT_EQ(list.GetSelection(), 40);

    int32_t outside = 3;
    list.SetSelection(YValueBinding<int32_t>::Bind(&outside), false);
    EXPECT_EQ(list.GetSelection(), 3);
    EXPECT_EQ(list.GetAnchor(), 3);
    outside = 7;
    EXPECT_EQ(list.GetSelection(), 7);
    list.SetSelection(9, false);
    EXPECT_EQ(outside, 9);
}

// "selected" takes an existing item only, without an event; the flags, columns and the
// scrollable list's attributes are read, and a column count below 1 is held at 1.
TEST_F(ListBoxes, DescriptionAttributes)
{
    OpenWindow();
    Fill(3);
    ListEventLog log(list);
    Load({{"selected", "5"}});
    EXPECT_EQ(list.GetSelection(), 0);
    Load({{"selected", "1"}});
    RunPosted();
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(list.GetAnchor(), 1);
    EXPECT_EQ(log.selects, 0);

    Load({{"multiselect", "1"},
          {"selectonmove", "1"},
          {"itemmovable", "1"},
          {"computecolumncount", "1"},
          {"columncount", "4"},
          {"columnwidth", "33"},
          {"itemchecks", "1"},
          {"minvisiblerows", "6"}});
    EXPECT_EQ(list.GetListBoxFlags(), YListBox::DefaultListBoxFlags | YListBox::MultiSelectFlag |
                                          YListBox::SelectOnMoveFlag | YListBox::ItemMovableFlag |
                                          YListBox::ComputeColumnCountFlag);
    EXPECT_EQ(list.GetColumnCount(), 4);
    EXPECT_EQ(list.GetColumnWidth(), 33);
    EXPECT_TRUE(list.HasItemChecks());
    EXPECT_EQ(list.GetMinVisibleRows(), 6);
    Load({{"multiselect", "0"}, {"computecolumncount", "0"}});
    EXPECT_FALSE(list.IsMultiSelect());
    EXPECT_FALSE(list.HasListBoxFlag(YListBox::ComputeColumnCountFlag));
    EXPECT_TRUE(list.HasListBoxFlag(YListBox::ItemMovableFlag));

    for (const char* columns : {"0", "-3", "junk"})
    {
        Load({{"columncount", columns}});
        EXPECT_EQ(list.GetColumnCount(), 1) << columns;
        list.Actualise();
        EXPECT_EQ(list.GetItemRect(2).top, list.GetItemRect(1).top + list.GetRowHeight()) << columns;
    }
}

// A description of any values never breaks the list: huge and negative heights, widths,
// rows and indexes leave it measurable, paintable and hit-testable.
TEST_F(ListBoxes, OutlandishDescriptionsAreSurvived)
{
    OpenWindow();
    Fill(20);
    const char* values[] = {"-2147483648", "2147483647", "-1", "0", "99999999999", "x"};
    for (const char* a : values)
        for (const char* b : values)
        {
            Load({{"columncount", a},
                  {"columnwidth", b},
                  {"itemheight", b},
                  {"minvisiblerows", a},
                  {"selected", b},
                  {"computecolumncount", a}});
            list.Actualise();
            int32_t width = 0;
            int32_t height = 0;
            list.GetContentExtent(width, height);
            EXPECT_GE(list.GetColumnCount(), 1);
            EXPECT_GE(height, 0);
            const int32_t hit = list.HitTestItem(30, 30);
            EXPECT_GE(hit, -1);
            EXPECT_LT(hit, 20);
            list.EnsureVisible(19);
            list.Invalidate();
            Repaint();
        }
}

// EnsureVisible before the first measurement keeps the index; the next Actualise scrolls
// to it.
TEST_F(ListBoxes, EnsureVisibleWaitsForTheRowHeight)
{
    auto* source = new YListItemSource(true);
    for (int32_t index = 0; index < 100; ++index)
        source->Add(new TextTestItem("Row " + std::to_string(index)));
    list.SetItemSource(source, true);
    ASSERT_EQ(list.GetRowHeight(), 0);
    list.EnsureVisible(80);
    EXPECT_EQ(list.GetPendingVisibleIndex(), 80);
    EXPECT_EQ(list.GetScrollPosition(), 0);
    OpenWindow();
    EXPECT_EQ(list.GetPendingVisibleIndex(), -1);
    const int32_t top = 80 * list.GetRowHeight();
    EXPECT_GT(list.GetScrollPosition(), 0);
    EXPECT_GE(list.GetScrollPosition() + list.GetScrollBar().page, top + list.GetRowHeight());
}

// With skip disabled the current index moves forward past disabled items (0 to 2 with
// items 0 and 1 disabled) and ends on the last item when all are disabled.
TEST_F(ListBoxes, SkipDisabledMovesTheCurrentItemForward)
{
    OpenWindow();
    list.SetListBoxFlag(YListBox::SkipDisabledFlag, true);
    Fill(4);
    items[0]->SetEnabled(false);
    items[1]->SetEnabled(false);
    list.SetSelection(3, false);
    list.SetSelection(0, false);
    list.Actualise();
    EXPECT_EQ(list.GetSelection(), 2);
    for (TextTestItem* item : items)
        item->SetEnabled(false);
    list.SetSelection(0, false);
    list.Actualise();
    EXPECT_EQ(list.GetSelection(), 3);
    // Without the flag a disabled current item stays current.
    list.SetListBoxFlag(YListBox::SkipDisabledFlag, false);
    list.SetSelection(0, false);
    list.Actualise();
    EXPECT_EQ(list.GetSelection(), 0);
}

// Items are found by their whole text, letter case aside; not for an empty text or items
// not identified by text.
TEST_F(ListBoxes, FindItemByText)
{
    OpenWindow();
    Fill(12);
    EXPECT_EQ(list.FindItemByText(YString("item 11")), 11);
    EXPECT_EQ(list.FindItemByText(YString("ITEM 1")), 1);
    EXPECT_EQ(list.FindItemByText(YString("Item")), -1);
    EXPECT_EQ(list.FindItemByText(YString()), -1);
    auto* plain = new YListItemSource(true);
    plain->Add(new PlainTestItem);
    list.SetItemSource(plain, true);
    EXPECT_EQ(list.FindItemByText(YString("")), -1);
    EXPECT_EQ(list.FindItemByText(YString("Item 1")), -1);
}

// The row height is the fixed item height (not below the font's line), else the tallest
// item measured at the client width less the check box room of items that show one, and
// at least the style's shortest row; the check box side is the style's.
TEST_F(ListBoxes, MeasuringTakesTheTallestItem)
{
    OpenWindow();
    Fill(3);
    std::vector<int32_t> widths;
    for (TextTestItem* item : items)
    {
        item->fixedHeight = 10;
        item->measuredWidths = &widths;
    }
    items[1]->fixedHeight = 31;
    items[2]->SetShowCheckBox(false);
    list.MeasureItems();
    EXPECT_EQ(list.GetRowHeight(), 31);
    EXPECT_EQ(list.GetCheckBoxSize(), 12);
    EXPECT_EQ(widths, (std::vector<int32_t>{180, 180, 180}));

    widths.clear();
    list.SetItemChecks(true);
    list.MeasureItems();
    EXPECT_EQ(widths, (std::vector<int32_t>{180 - 20, 180 - 20, 180}));

    items[1]->fixedHeight = 2;
    list.MeasureItems();
    EXPECT_EQ(list.GetRowHeight(), 18); // the style's shortest row
    list.SetItemHeight(40, false);
    listLook.scale = 2.0;
    list.MeasureItems();
    EXPECT_EQ(list.GetRowHeight(), 80);
    EXPECT_EQ(list.GetCheckBoxSize(), 24);
    listLook.scale = 1.0;
    list.SetItemHeight(3, true);
    list.MeasureItems();
    EXPECT_EQ(list.GetRowHeight(), std::max(18, listLook.normal.GetLineHeight()));

    list.SetMinVisibleRows(4);
    list.SetColumnCount(2);
    int32_t width = 0;
    int32_t height = 0;
    list.GetContentExtent(width, height);
    EXPECT_EQ(width, (2 * 4 + 12) * 2);
    EXPECT_EQ(height, 4 * list.GetRowHeight());
}

// Painting visits only the cells in view, each under a clip inside its cell and the
// client area, with the check box square left in the cell and centred across the row; a
// single-selection list paints its current item selected.
TEST_F(ListBoxes, PaintingVisitsOnlyTheRowsInView)
{
    OpenWindow();
    list.SetItemChecks(true);
    list.SetItemHeight(20, true);
    list.SetColumnCount(2);
    Fill(1000);
    std::vector<int32_t> painted;
    for (TextTestItem* item : items)
        item->paintedIndexes = &painted;
    list.SetSelection(500, false);
    list.GetScrollBar().SetPosition(list.GetScrollPosition() + 7, false);
    listLook.recordRows = true;
    list.Invalidate();
    Repaint();

    const YRect client = list.GetClientRect();
    const int32_t firstRow = list.GetScrollPosition() / 20;
    const int32_t rowsInView = (client.GetHeight() + 7 + 19) / 20;
    ASSERT_EQ(int32_t(painted.size()), 2 * rowsInView);
    for (size_t i = 0; i < painted.size(); ++i)
        EXPECT_EQ(painted[i], firstRow * 2 + int32_t(i));
    ASSERT_EQ(listLook.rows.size(), painted.size());
    ASSERT_EQ(listLook.squares.size(), painted.size());
    for (size_t i = 0; i < painted.size(); ++i)
    {
        const ListBoxTestStyle::PaintedRow& row = listLook.rows[i];
        const YRect cell = list.GetItemRect(painted[i]);
        EXPECT_EQ(row.row, cell);
        EXPECT_EQ(row.clip, YDrawerClipGuard::Intersect(cell, client)) << painted[i];
        EXPECT_EQ(row.current, painted[i] == 500);
        EXPECT_EQ((row.state & 0x08) != 0, painted[i] == 500);
        const YRect square = listLook.squares[i];
        EXPECT_EQ(square.left, cell.left + 4);
        EXPECT_EQ(square.GetWidth(), 12);
        EXPECT_EQ(square.top, cell.top + 10 - 6);
    }
}

// A row height of 0 (no item height, no font, no shortest row) paints and hits nothing.
TEST_F(ListBoxes, ARowHeightOfZeroPaintsNothing)
{
    OpenWindow();
    listLook.metrics[YListBox::MetricMinimumItemHeight] = 0;
    Fill(5);
    std::vector<int32_t> painted;
    for (TextTestItem* item : items)
    {
        item->fixedHeight = 0;
        item->paintedIndexes = &painted;
    }
    items[0]->fixedHeight = 12;
    list.Actualise();
    list.Invalidate();
    Repaint();
    ASSERT_EQ(painted.size(), 5u);
    painted.clear();
    items[0]->fixedHeight = 0;
    list.Actualise();
    ASSERT_EQ(list.GetRowHeight(), 0);
    list.Invalidate();
    Repaint();
    EXPECT_TRUE(painted.empty());
    EXPECT_EQ(list.HitTestItem(20, 20), -1);
    list.EnsureVisible(3);
    EXPECT_EQ(list.GetPendingVisibleIndex(), 3);
}

// The pixels: the current row filled in the selection colour and framed, the check
// boxes in their state's colour, the other rows showing the list's look.
TEST_F(ListBoxes, PaintsBackgroundsAndCheckBoxes)
{
    OpenWindow();
    list.SetItemChecks(true);
    list.SetItemHeight(20, true);
    Fill(10);
    items[2]->SetCheck(1);
    list.SetSelection(1, false);
    Repaint();
    const YBitmap& picture = BackBuffer(window);
    auto at = [&](int32_t x, int32_t y) { return picture.GetPixel(list.GetWindowX() + x, list.GetWindowY() + y); };
    const YRect current = list.GetItemRect(1);
    EXPECT_EQ(at(current.left, current.top + 5), ListBoxTestStyle::CurrentFrame);
    EXPECT_EQ(at(current.right - 1, current.top + 5), ListBoxTestStyle::Selected);
    const YRect unchecked = list.GetCheckBoxRect(list.GetItemRect(0));
    const YRect checked = list.GetCheckBoxRect(list.GetItemRect(2));
    EXPECT_EQ(at(unchecked.left + 2, unchecked.top + 2), ListBoxTestStyle::Unchecked);
    EXPECT_EQ(at(checked.left + 2, checked.top + 2), ListBoxTestStyle::Checked);
    const YRect plain = list.GetItemRect(3);
    EXPECT_NE(at(plain.right - 1, plain.top + 5), ListBoxTestStyle::Selected);
}

// Painting allocates nothing per row: a pass over many rows allocates no more than one
// over a few.
TEST_F(ListBoxes, PaintingAllocatesNothingPerRow)
{
    Place(YRect{10, 10, 209, 289});
    OpenWindow();
    list.SetItemChecks(true);
    list.SetItemHeight(20, true);
    Fill(1000);
    YBitmap target(list.GetWidth(), list.GetHeight());
    auto allocationsOfPaint = [&](const YRect& clip) {
        YDrawerToYBitmap bitmapDrawer(&target, &list, &listLook);
        bitmapDrawer.SetClipRect(clip);
        list.PaintContents(bitmapDrawer); // warms caches (glyphs)
        const int64_t before = CountedAllocatorCallsOfThisThread();
        list.PaintContents(bitmapDrawer);
        return CountedAllocatorCallsOfThisThread() - before;
    };
    const int64_t few = allocationsOfPaint(YRect{0, 0, 199, 39});
    const int64_t many = allocationsOfPaint(YRect{0, 0, 199, 279});
    EXPECT_EQ(many, few);
}
