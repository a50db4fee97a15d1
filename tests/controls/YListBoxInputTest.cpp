#include "controls/YListBox.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"

#include "ListBoxTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A list box of 200 x 280 with rows of 20 on the in-memory window layer.
struct ListInput : ListBoxFixture
{
    ListInput() : ListBoxFixture(YRect{10, 10, 209, 289}) {}
    void OpenWith(int32_t count, bool multi)
    {
        list.SetItemHeight(20, true);
        list.SetListBoxFlag(YListBox::MultiSelectFlag, multi);
        OpenWindow();
        Fill(count);
        RunPosted();
    }
    void Click(int32_t index, uint8_t modifiers = 0)
    {
        Press(YControlEventType::LeftButtonDown, index, modifiers);
        Press(YControlEventType::LeftButtonUp, index, modifiers);
    }
    // A press or double click on the middle of the item's check box.
    void OnCheckBox(int32_t type, int32_t index)
    {
        const YRect square = list.GetCheckBoxRect(list.GetItemRect(index));
        SendAt(type, (square.left + square.right) / 2, (square.top + square.bottom) / 2);
        SendAt(YControlEventType::LeftButtonUp, (square.left + square.right) / 2, (square.top + square.bottom) / 2);
    }
    int32_t KeyDirect(int32_t type, uint32_t key, uint8_t modifiers = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.Key = key;
        event.Modifiers = modifiers;
        return list.ProcessEvent(event);
    }
    // The items in their present order, as indexes into the items made by Fill.
    std::vector<int32_t> Order() const
    {
        std::vector<int32_t> order;
        for (int32_t index = 0; index < list.GetItemCount(); ++index)
            order.push_back(int32_t(std::find(items.begin(), items.end(), list.GetItem(index)) - items.begin()));
        return order;
    }
};
} // namespace

// Multi-selection: from the anchor 2 a Shift+click on 5 marks 2 .. 5 only, makes 5 current
// and keeps the anchor; a second Shift+click on 0 marks 0 .. 2 only.
TEST_F(ListInput, ShiftClickMarksTheRangeFromTheAnchor)
{
    OpenWith(8, true);
    list.Select(2, false);
    list.GetItem(7)->SetSelected(true);
    ListEventLog log(list);
    Click(5, YControl::ModifierShift);
    RunPosted();
    EXPECT_EQ(Marked(), (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(list.GetSelection(), 5);
    EXPECT_EQ(list.GetAnchor(), 2);
    EXPECT_EQ(log.selects, 1);
    Click(0, YControl::ModifierShift);
    EXPECT_EQ(Marked(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.GetAnchor(), 2);
}

// Ctrl+click on a marked item clears its mark and makes it current, with one OnSelect;
// Ctrl+A marks every item and posts OnSelect; a plain click on the current item then
// clears all marks; a plain click on another unmarked item makes it the only one.
TEST_F(ListInput, CtrlClickCtrlAAndPlainClicks)
{
    OpenWith(6, true);
    list.Select(1, false);
    list.SetItemSelected(4, true, false);
    ListEventLog log(list);
    Click(4, YControl::ModifierCtrl);
    RunPosted();
    EXPECT_EQ(Marked(), (std::vector<int32_t>{1}));
    EXPECT_EQ(list.GetSelection(), 4);
    EXPECT_EQ(log.selects, 1);

    Key('A', YControl::ModifierCtrl);
    RunPosted();
    EXPECT_TRUE(list.AreAllSelected());
    EXPECT_EQ(log.selects, 2);
    Click(4);
    EXPECT_TRUE(Marked().empty());
    Click(2);
    EXPECT_EQ(Marked(), (std::vector<int32_t>{2}));
    // A plain click on another marked item keeps the other marks.
    list.SetItemSelected(5, true, false);
    Click(5);
    EXPECT_EQ(Marked(), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(list.GetSelection(), 5);
    // Escape clears the marks; Enter inverts the current item's mark.
    Key(VK_ESCAPE);
    EXPECT_TRUE(Marked().empty());
    Key(VK_RETURN);
    EXPECT_EQ(Marked(), (std::vector<int32_t>{5}));
}

// A press on a check box toggles it without making the item current (OnCheck with the
// item); the double click that follows toggles nothing more and makes the item current.
// A disabled item's check box does nothing and shows the forbidden cursor; an enabled
// one's the hand.
TEST_F(ListInput, CheckBoxPressesToggleWithoutSelecting)
{
    list.SetItemChecks(true);
    OpenWith(5, false);
    ListEventLog log(list);
    OnCheckBox(YControlEventType::LeftButtonDown, 3);
    RunPosted();
    EXPECT_EQ(items[3]->GetCheck(), 1);
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(log.checkedItems, (std::vector<YListItem*>{items[3]}));
    OnCheckBox(YControlEventType::LeftDoubleClick, 3);
    RunPosted();
    EXPECT_EQ(items[3]->GetCheck(), 1);
    EXPECT_EQ(list.GetSelection(), 3);

    const YRect square = list.GetCheckBoxRect(list.GetItemRect(1));
    const void* cursor = nullptr;
    EXPECT_EQ(list.GetCursorShape(square.left + 1, square.top + 1, cursor), YCursorKind::Hand);
    items[1]->SetEnabled(false);
    EXPECT_EQ(list.GetCursorShape(square.left + 1, square.top + 1, cursor), YCursorKind::Forbidden);
    OnCheckBox(YControlEventType::LeftButtonDown, 1);
    EXPECT_EQ(items[1]->GetCheck(), 0);
    EXPECT_NE(list.GetCursorShape(square.right + 30, square.top + 1, cursor), YCursorKind::Hand);

    // A check state of 2 toggles to 0; Enter toggles the current item's box.
    items[3]->SetCheck(2);
    list.ToggleCheck(3, false);
    EXPECT_EQ(items[3]->GetCheck(), 0);
    Key(VK_RETURN);
    EXPECT_EQ(items[3]->GetCheck(), 1);
}

// In a multi-selection list a toggle on a marked item sets every enabled marked item.
TEST_F(ListInput, ToggleOnAMarkedItemChecksAllMarkedItems)
{
    list.SetItemChecks(true);
    OpenWith(5, true);
    list.Select(1, false);
    for (int32_t index : {2, 4})
        list.SetItemSelected(index, true, false);
    items[2]->SetEnabled(false);
    list.ToggleCheck(4, true);
    EXPECT_EQ(items[1]->GetCheck(), 1);
    EXPECT_EQ(items[2]->GetCheck(), 0);
    EXPECT_EQ(items[4]->GetCheck(), 1);
    EXPECT_EQ(items[0]->GetCheck(), 0);
}

// Dragging in a multi-selection list of 6 with items 1 and 3 marked and 3 current onto
// item 5: item 3 goes to 5, item 1 to 3; origin 3, target 5. Each step runs OnItemMoving
// at once; the release posts OnItemsMoved and OnSelect.
TEST_F(ListInput, DraggingMovesTheMarkedItemsTogether)
{
    list.SetListBoxFlag(YListBox::ItemMovableFlag, true);
    OpenWith(6, true);
    list.Select(3, false);
    list.SetItemSelected(1, true, false);
    ListEventLog log(list);
    Press(YControlEventType::LeftButtonDown, 3);
    RunPosted();
    log.selects = 0;
    Press(YControlEventType::MouseMove, 5);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 2, 4, 1, 5, 3}));
    EXPECT_EQ(log.moving, (std::vector<std::pair<int32_t, int32_t>>{{3, 5}}));
    EXPECT_EQ(list.GetDragOrigin(), 3);
    EXPECT_EQ(list.GetDragTarget(), 5);
    EXPECT_EQ(list.GetSelection(), 5);
    EXPECT_TRUE(log.moved.empty());
    Press(YControlEventType::LeftButtonUp, 5);
    RunPosted();
    EXPECT_EQ(log.moved, (std::vector<std::pair<int32_t, int32_t>>{{3, 5}}));
    EXPECT_EQ(log.selects, 1);
    EXPECT_EQ(list.GetDragOrigin(), -1);

    // Back up: the marked items pack against the top.
    Press(YControlEventType::LeftButtonDown, 5);
    Press(YControlEventType::MouseMove, 0);
    EXPECT_EQ(Order(), (std::vector<int32_t>{1, 3, 0, 2, 4, 5}));
    Press(YControlEventType::LeftButtonUp, 0);
}

// A single-selection list moves its current item; a move without press, after a double
// click, or without itemmovable moves nothing.
TEST_F(ListInput, DraggingMovesTheCurrentItem)
{
    OpenWith(5, false);
    Press(YControlEventType::LeftButtonDown, 1);
    Press(YControlEventType::MouseMove, 3);
    Press(YControlEventType::LeftButtonUp, 3);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1, 2, 3, 4})); // not movable
    list.SetListBoxFlag(YListBox::ItemMovableFlag, true);
    Press(YControlEventType::MouseMove, 3);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 1, 2, 3, 4})); // not pressed
    Press(YControlEventType::LeftButtonDown, 1);
    Press(YControlEventType::MouseMove, 3);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 2, 3, 1, 4}));
    EXPECT_EQ(list.GetSelection(), 3);
    Press(YControlEventType::LeftButtonUp, 3);
    Press(YControlEventType::LeftDoubleClick, 3);
    Press(YControlEventType::MouseMove, 0);
    EXPECT_EQ(Order(), (std::vector<int32_t>{0, 2, 3, 1, 4}));
    Press(YControlEventType::LeftButtonUp, 0);
}

// The navigation keys in a single-selection list of 3 columns: Up and Down by a row,
// Left and Right by one, Page keys by a page of rows, Home and End; a one-column list
// swallows Left and Right without moving.
TEST_F(ListInput, NavigationKeysMoveTheCurrentItem)
{
    list.SetColumnCount(3);
    OpenWith(100, false);
    const int32_t pageRows = list.GetScrollBar().page / 20;
    ASSERT_GT(pageRows, 0);
    struct Step
    {
        uint32_t key;
        int32_t current;
    };
    const Step steps[] = {{VK_DOWN, 3},
                          {VK_RIGHT, 4},
                          {VK_LEFT, 3},
                          {VK_UP, 0},
                          {VK_UP, 0},
                          {VK_NEXT, 3 * pageRows},
                          {VK_END, 99},
                          {VK_DOWN, 99},
                          {VK_PRIOR, 99 - 3 * pageRows},
                          {VK_HOME, 0}};
    ListEventLog log(list);
    for (const Step& step : steps)
    {
        Key(step.key);
        EXPECT_EQ(list.GetSelection(), step.current) << step.key;
    }
    RunPosted();
    EXPECT_GT(log.selects, 0);

    list.SetColumnCount(1);
    list.Actualise();
    list.SetSelection(4, false);
    EXPECT_EQ(KeyDirect(YControlEventType::KeyDown, VK_LEFT), 1);
    EXPECT_EQ(KeyDirect(YControlEventType::KeyDown, VK_RIGHT), 1);
    EXPECT_EQ(KeyDirect(YControlEventType::KeyUp, VK_RIGHT), 1);
    EXPECT_EQ(list.GetSelection(), 4);
}

// Without a current item the first step forwards (Down, Right, Page Down, Home) makes the
// first item current and the first step back (Up, Left, Page Up, End) the last.
TEST_F(ListInput, NavigationKeysWithoutACurrentItem)
{
    list.SetColumnCount(3);
    list.SetListBoxFlag(YListBox::MayHaveNoCurrentFlag, true);
    OpenWith(10, false);
    struct Step
    {
        uint32_t key;
        int32_t current;
    };
    const Step steps[] = {{VK_DOWN, 0}, {VK_RIGHT, 0}, {VK_NEXT, 0}, {VK_HOME, 0},
                          {VK_UP, 9},   {VK_LEFT, 9},  {VK_PRIOR, 9}, {VK_END, 9}};
    for (const Step& step : steps)
    {
        list.ClearSelection();
        ASSERT_EQ(list.GetSelection(), -1);
        Key(step.key);
        EXPECT_EQ(list.GetSelection(), step.current) << step.key;
    }
}

// Enter in a single-selection list without check boxes posts OnActivate and is the
// list's own only while someone listens; otherwise the base sees it on key down and up.
TEST_F(ListInput, EnterActivatesOrGoesToTheBase)
{
    OpenWith(4, false);
    EXPECT_EQ(KeyDirect(YControlEventType::KeyDown, VK_RETURN), 0);
    EXPECT_EQ(KeyDirect(YControlEventType::KeyUp, VK_RETURN), 0);
    ListEventLog log(list);
    EXPECT_EQ(KeyDirect(YControlEventType::KeyDown, VK_RETURN), 1);
    EXPECT_EQ(KeyDirect(YControlEventType::KeyUp, VK_RETURN), 1);
    RunPosted();
    EXPECT_EQ(log.activations, 1);
}

// The wheel scrolls, not with Ctrl held, and not at all with selectonmove, where the
// pointer's moves make the item under it current.
TEST_F(ListInput, WheelAndSelectOnMove)
{
    OpenWith(40, false);
    SendAt(YControlEventType::MouseWheel, 30, 30, YControl::ModifierCtrl, -120);
    EXPECT_EQ(list.GetScrollPosition(), 0);
    SendAt(YControlEventType::MouseWheel, 30, 30, 0, -120);
    const int32_t scrolled = list.GetScrollPosition();
    EXPECT_GT(scrolled, 0);
    list.SetListBoxFlag(YListBox::SelectOnMoveFlag, true);
    SendAt(YControlEventType::MouseWheel, 30, 30, 0, -120);
    EXPECT_EQ(list.GetScrollPosition(), scrolled);
    const int32_t under = list.HitTestItem(30, 50);
    SendAt(YControlEventType::MouseMove, 30, 50);
    EXPECT_EQ(list.GetSelection(), under);
}

// Right presses select the item under the pointer and never reach the base; presses on
// disabled items do nothing with skip disabled.
TEST_F(ListInput, RightPressesAndSkippedItems)
{
    OpenWith(5, false);
    Press(YControlEventType::RightButtonDown, 2);
    Press(YControlEventType::RightButtonUp, 2);
    EXPECT_EQ(list.GetSelection(), 2);
    list.SetListBoxFlag(YListBox::SkipDisabledFlag, true);
    items[4]->SetEnabled(false);
    Click(4);
    EXPECT_EQ(list.GetSelection(), 2);
}

// Moving an item takes it out and puts it at the place, the others shifting by one;
// indexes are held to the items and an empty source moves nothing.
TEST(ListItemSource, MoveItemShiftsTheItemsBetween)
{
    struct Case
    {
        int32_t from, to;
        std::vector<int32_t> order;
    };
    const Case cases[] = {{1, 3, {0, 2, 3, 1, 4}}, {3, 1, {0, 3, 1, 2, 4}}, {2, 2, {0, 1, 2, 3, 4}},
                          {-5, 9, {1, 2, 3, 4, 0}}, {9, -1, {4, 0, 1, 2, 3}}};
    for (const Case& c : cases)
    {
        YListItemSource source(true);
        std::vector<YListItem*> made;
        for (int32_t index = 0; index < 5; ++index)
        {
            made.push_back(new PlainTestItem);
            source.Add(made.back());
        }
        EXPECT_TRUE(source.MoveItem(c.from, c.to));
        std::vector<int32_t> order;
        for (int32_t index = 0; index < 5; ++index)
            order.push_back(int32_t(std::find(made.begin(), made.end(), source.GetItem(index)) - made.begin()));
        EXPECT_EQ(order, c.order) << c.from << " -> " << c.to;
        for (int32_t index = 0; index < 5; ++index)
            EXPECT_EQ(source.IndexOf(made[size_t(c.order[size_t(index)])]), index);
    }
    YListItemSource empty(true);
    EXPECT_FALSE(empty.MoveItem(0, 0));
    EXPECT_EQ(empty.IndexOf(nullptr), -1);
}

// The stored state names the current item and the checked and marked items by text and
// reads them back; a stored text that matches no item changes nothing; items without
// text store only what every control stores.
TEST_F(ListInput, StateRoundTripsByItemText)
{
    list.SetItemChecks(true);
    OpenWith(6, true);
    list.Select(4, false);
    list.SetItemSelected(1, true, false);
    list.SetItemCheck(2, 1, false);
    list.SetItemCheck(4, 2, false);
    YDataNode state(YString("List"));
    ASSERT_TRUE(list.StoreState(state));
    EXPECT_EQ(state.GetAttributeText(YHashedString::Constant("selected"), YString()).ToUtf8(), "Item 4");
    int32_t stored = 0;
    for (YDataNode* entry = state.GetFirstSubItem(); entry; entry = entry->GetNext())
        stored += entry->GetName() == YString("item") ? 1 : 0;
    EXPECT_EQ(stored, 3);

    list.Select(0, false);
    list.SetItemCheck(2, 0, false);
    list.SetItemCheck(5, 1, false);
    ListEventLog log(list);
    list.LoadState(state);
    RunPosted();
    EXPECT_EQ(list.GetSelection(), 4);
    EXPECT_EQ(Marked(), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(items[2]->GetCheck(), 1);
    EXPECT_EQ(items[4]->GetCheck(), 2);
    EXPECT_EQ(items[5]->GetCheck(), 0);
    EXPECT_GT(log.selects, 0);

    YDataNode stale(YString("List"));
    stale.SetAttribute(YHashedString::Constant("selected"), YVariant(YString("Gone")));
    list.LoadState(stale);
    EXPECT_EQ(list.GetSelection(), 4);

    auto* plain = new YListItemSource(true);
    plain->Add(new PlainTestItem);
    list.SetItemSource(plain, true);
    YDataNode bare(YString("List"));
    YDataNode base(YString("List"));
    EXPECT_EQ(list.StoreState(bare), static_cast<YControl&>(list).YControl::StoreState(base));
    EXPECT_EQ(bare.GetSubItemCount(), base.GetSubItemCount());
    EXPECT_FALSE(bare.HasAttribute(YHashedString::Constant("selected")));
}

// Stored state from outside: check values of any size end in the item's two check bits,
// missing ids and odd types are skipped, nothing breaks.
TEST_F(ListInput, OddStoredStateIsHeldToWhatItemsCanHold)
{
    list.SetItemChecks(true);
    OpenWith(4, true);
    YDataNode state(YString("List"));
    state.SetAttribute(YHashedString::Constant("selected"), YVariant(int32_t(77)));
    YDataNode* first = state.AddSubItem(YString("item"));
    first->SetAttribute(YHashedString::Constant("id"), YVariant(YString("item 1")));
    first->SetAttribute(YHashedString::Constant("check"), YVariant(int32_t(0x7FFFFFFF)));
    first->SetAttribute(YHashedString::Constant("selected"), YVariant(YString("yes")));
    state.AddSubItem(YString("item"))->SetAttribute(YHashedString::Constant("check"), YVariant(int32_t(1)));
    YDataNode* third = state.AddSubItem(YString("item"));
    third->SetAttribute(YHashedString::Constant("id"), YVariant(2.5));
    state.AddSubItem(YString("other"))->SetAttribute(YHashedString::Constant("id"), YVariant(YString("Item 0")));
    list.LoadState(state);
    EXPECT_EQ(items[1]->GetCheck(), 3);
    EXPECT_EQ(items[0]->GetCheck(), 0);
    EXPECT_EQ(list.GetSelection(), 0);
    list.Invalidate();
    Repaint();
}

// The help names the list and lists its lines: eight for a multi-selection list with
// movable items, five for a plain one.
TEST_F(ListInput, HelpNamesTheListAndItsLines)
{
    OpenWith(3, false);
    YDataNode plain(YString("help"));
    list.StoreHelpInfo(plain);
    EXPECT_EQ(plain.GetAttributeText(YHashedString::Constant("controlname"), YString()).ToUtf8(), "Listbox");
    EXPECT_EQ(plain.GetSubItemCount(), 5);
    list.SetListBoxFlag(YListBox::MultiSelectFlag, true);
    list.SetListBoxFlag(YListBox::ItemMovableFlag, true);
    YDataNode multi(YString("help"));
    list.StoreHelpInfo(multi);
    EXPECT_EQ(multi.GetAttributeText(YHashedString::Constant("controlname"), YString()).ToUtf8(),
              "Multi-selection listbox");
    ASSERT_EQ(multi.GetSubItemCount(), 8);
    EXPECT_EQ(multi.GetFirstSubItem()->GetNext()->GetValue().ToText().ToUtf8(),
              "<control>Left mouse button drag</control> changes the order of items by moving the selected item(s).");
}
