#include "controls/YScrollableList.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YLinearLayout.h"

#include "ListTestStyle.h"

#include <gtest/gtest.h>

namespace
{
struct ScrollableListWindow : ListWindowFixture<YScrollableList>
{
};

// Loads the list from an element with the attributes (texts, as a description gives them).
void Load(YScrollableList& list, std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    YDataNode node(YString("list"));
    for (const auto& [key, value] : attributes)
        node.SetAttribute(YHashedString(YString(key)), YVariant(YString(value)));
    list.LoadProperties(node);
}
} // namespace

// A new list holds the bar "VScrollBar" (vertical, 0 .. 100 at 0, page 10) in a side
// layout on its right, no row metrics yet, a check box gap of 4 and two rows wanted.
TEST(ScrollableList, ConstructionMakesTheBarOnTheRight)
{
    YControl parent(nullptr, YString("Owner"));
    auto* list = new YScrollableList(&parent, YString("List"));
    ASSERT_EQ(list->GetChildCount(), 1);
    YScrollBar& bar = list->GetScrollBar();
    EXPECT_EQ(list->GetChild(0), &bar);
    EXPECT_EQ(bar.GetIdentifier().ToUtf8(), "VScrollBar");
    EXPECT_TRUE(bar.IsVertical());
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(bar.position, 0);
    EXPECT_EQ(bar.page, 10);
    ASSERT_EQ(list->GetLayouts().GetCount(), 1);
    EXPECT_NE(dynamic_cast<YSideLayout*>(list->GetLayouts()[0]), nullptr);
    EXPECT_EQ(bar.GetOwnerLayout(), list->GetLayouts()[0]);
    EXPECT_EQ(list->GetRowHeight(), 0);
    EXPECT_EQ(list->GetCheckBoxSize(), 0);
    EXPECT_EQ(list->GetCheckBoxGap(), 4);
    EXPECT_EQ(list->GetMinVisibleRows(), 2);
    EXPECT_EQ(list->GetItemHeight(), 0);
    EXPECT_EQ(list->GetListFlags(), 0);
    EXPECT_EQ(list->GetPlasticAxes(), 3);
    EXPECT_TRUE(list->AcceptsFocus());
}

// The row height is the largest of the font's line height, the item height (scaled by
// the style unless it is in pixels) and the style's shortest row (scaled); the check box
// side is the style's, scaled.
TEST_F(ScrollableListWindow, RowMetricsTakeTheLargestOfFontItemAndStyle)
{
    OpenWindow();
    const int32_t line = look.normal.GetLineHeight();
    ASSERT_GT(line, 10);
    struct Case
    {
        int32_t itemHeight;
        bool inPixels;
        int32_t minimumRow;
        double scale;
        int32_t rowHeight;
        int32_t checkBox;
    };
    const Case cases[] = {
        {0, false, 0, 1.0, line, 11},
        {line + 10, false, 0, 1.0, line + 10, 11},
        {line + 10, false, 0, 2.0, 2 * (line + 10), 22},
        {line + 10, true, 0, 2.0, line + 10, 22},
        {0, false, line + 4, 1.0, line + 4, 11},
        {0, false, line + 4, 2.0, 2 * (line + 4), 22},
        {-50, false, 0, 1.0, line, 11},
    };
    for (const Case& c : cases)
    {
        look.metrics[YScrollableList::MetricMinimumRowHeight] = c.minimumRow;
        look.scale = c.scale;
        list.SetItemHeight(c.itemHeight, c.inPixels);
        list.UpdateRowMetrics();
        EXPECT_EQ(list.GetRowHeight(), c.rowHeight) << c.itemHeight << " " << c.inPixels << " " << c.scale;
        EXPECT_EQ(list.GetCheckBoxSize(), c.checkBox) << c.scale;
    }
    look.scale = 1.0;
    // The content asks for the minimum visible rows and no width.
    look.metrics[YScrollableList::MetricMinimumRowHeight] = 0;
    list.SetItemHeight(30, true);
    list.SetMinVisibleRows(3);
    int32_t width = -1;
    int32_t height = -1;
    list.GetContentExtent(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 3 * std::max(30, line));
}

// "itemchecks", "itemheight" and "minvisiblerows" are read where present and leave the
// members alone where absent; rows wanted are held at 0 or more.
TEST(ScrollableList, LoadsItsAttributes)
{
    YControl parent(nullptr, YString("Owner"));
    auto* list = new YScrollableList(&parent, YString("List"));
    Load(*list, {{"itemchecks", "1"}, {"itemheight", "24"}, {"minvisiblerows", "5"}});
    EXPECT_TRUE(list->HasItemChecks());
    EXPECT_EQ(list->GetItemHeight(), 24);
    EXPECT_EQ(list->GetMinVisibleRows(), 5);
    Load(*list, {});
    EXPECT_TRUE(list->HasItemChecks());
    EXPECT_EQ(list->GetItemHeight(), 24);
    EXPECT_EQ(list->GetMinVisibleRows(), 5);
    Load(*list, {{"itemchecks", "0"}, {"minvisiblerows", "-3"}, {"itemheight", "junk"}});
    EXPECT_FALSE(list->HasItemChecks());
    EXPECT_EQ(list->GetMinVisibleRows(), 0);
    EXPECT_EQ(list->GetItemHeight(), 0);
}

// Rows under pixel lines, their tops and the first visible row follow the scroll position;
// with a row height of 0 no line lies on a row.
TEST_F(ScrollableListWindow, RowGeometryFollowsTheScrollPosition)
{
    OpenWindow();
    list.SetItemHeight(20, true);
    list.UpdateRowMetrics();
    ASSERT_EQ(list.GetRowHeight(), 20);
    const YRect client = list.GetClientRect();
    // The bar takes the right edge, the layout's gap lies between it and the rows.
    EXPECT_EQ(list.GetScrollBar().GetWidth(), ListTestStyle::BarThickness);
    EXPECT_EQ(list.GetScrollBar().GetX() + ListTestStyle::BarThickness, list.GetWidth());
    EXPECT_EQ(client.right, list.GetScrollBar().GetX() - 1 - look.metrics[YStyleInterface::MetricDefLayoutSpace]);
    list.SetContentHeight(50 * 20);
    list.GetScrollBar().SetPosition(15, false);
    EXPECT_EQ(list.GetFirstVisibleRow(), 0);
    EXPECT_EQ(list.GetRowTop(1), client.top + 5);
    EXPECT_EQ(list.GetRowAt(client.top + 4), 0);
    EXPECT_EQ(list.GetRowAt(client.top + 5), 1);
    list.GetScrollBar().SetPosition(0, false);
    EXPECT_EQ(list.GetRowAt(client.top - 5), 0); // just above the first row: truncated to 0
    EXPECT_EQ(list.GetRowAt(client.top - 25), -1);
    const YRect row = list.GetRowRect(2);
    EXPECT_EQ(row.left, client.left);
    EXPECT_EQ(row.right, client.right);
    EXPECT_EQ(row.top, client.top + 40);
    EXPECT_EQ(row.bottom, client.top + 59);
    list.GetScrollBar().SetPosition(45, false);
    EXPECT_EQ(list.GetFirstVisibleRow(), 2);

    list.SetItemHeight(0, true);
    look.metrics[YScrollableList::MetricMinimumRowHeight] = 0;
    look.normal.Clear();
    list.UpdateRowMetrics();
    ASSERT_EQ(list.GetRowHeight(), 0);
    EXPECT_EQ(list.GetRowAt(client.top + 30), -1);
    EXPECT_EQ(list.GetFirstVisibleRow(), 0);
}

// The rows' height becomes the bar's range with the client height as its page: an empty
// list has the range 0 .. -1, page 1 and a disabled bar; the position is kept where it
// fits and no change is told.
TEST_F(ScrollableListWindow, ContentHeightSetsTheBarsRange)
{
    OpenWindow();
    YScrollBar& bar = list.GetScrollBar();
    int32_t changes = 0;
    struct Counter : YEventSubscriber
    {
        int32_t* count = nullptr;
        void Changed(YControlEventArgs& /*args*/) { ++*count; }
    } counter;
    counter.count = &changes;
    bar.OnChange.Subscribe(&counter, &Counter::Changed);
    const int32_t clientHeight = list.GetClientRect().GetHeight();

    list.SetContentHeight(0);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, -1);
    EXPECT_EQ(bar.page, 1);
    EXPECT_EQ(bar.position, 0);
    EXPECT_FALSE(bar.IsEnabled());

    list.SetContentHeight(1000);
    EXPECT_EQ(bar.maximum, 999);
    EXPECT_EQ(bar.page, clientHeight);
    EXPECT_TRUE(bar.IsEnabled());
    bar.SetPosition(700, false);
    list.SetContentHeight(600);
    EXPECT_EQ(bar.position, 600 - clientHeight);
    list.SetContentHeight(int64_t(1) << 40);
    EXPECT_EQ(bar.maximum, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(changes, 0);
}

// The wheel scrolls the rows and repaints the list; with Ctrl, Alt or Shift held it does
// not scroll.
TEST_F(ScrollableListWindow, WheelScrollsUnlessAModifierIsHeld)
{
    OpenWindow();
    list.SetContentHeight(1000);
    const int32_t step = list.GetScrollBar().GetLineStep();
    struct Case
    {
        uint8_t modifiers;
        bool scrolls;
    };
    const Case cases[] = {{0, true},
                          {YControl::ModifierCtrl, false},
                          {YControl::ModifierAlt, false},
                          {YControl::ModifierShift, false},
                          {YControl::ModifierLeftButton, true}};
    for (const Case& c : cases)
    {
        list.GetScrollBar().SetPosition(0, false);
        const int32_t before = list.GetInvalidationCount();
        SendAt(YControlEventType::MouseWheel, 20, 20, c.modifiers, -120);
        EXPECT_EQ(list.GetScrollPosition(), c.scrolls ? step : 0) << int(c.modifiers);
        EXPECT_EQ(list.GetInvalidationCount() > before, c.scrolls) << int(c.modifiers);
    }
}
