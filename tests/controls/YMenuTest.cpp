/*
 * Checks menus as windows of their own: the mark-up and ownership of items, filling, measuring in
 * columns, chains of submenus, keys, pointer and modal runs. The fixture makes the menus and runs
 * them on an in-memory window layer, so pointer, focus, monitor size and window rectangles are in
 * the test's hands. Input takes two routes: Key and Press dispatch to a control at once, while
 * injected input waits in the layer until DrainAndRun or a modal run fetches it. Modal runs block,
 * so their steps are put into whenIdle beforehand. Opening a submenu after a selection change, and
 * the report of a chosen item, need the global dispatcher to run.
 */
#include "controls/YContextMenu.h"
#include "controls/YControlModuleParts.h"
#include "controls/YMenu.h"
#include "controls/YMenuBar.h"
#include "core/YEventDispatcher.h"
#include "data/YModule.h"
#include "graphics/YControlDrawer.h"
#include "gui/MeasuringPainter.h"
#include "gui/WindowLifeFixture.h"
#include "platform/YWindowMessages.h"

#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Writes down the items chosen (their OnSelect).
struct ChoiceLog : YEventSubscriber
{
    void Watch(YMenuItem& item) { item.OnSelect.Subscribe(this, &ChoiceLog::Chosen); }
    void Chosen(YMenuItemArgs& args) { values.push_back(args.Item->GetValue()); }
    std::vector<int64_t> values;
};

// Menus of an owner window on the in-memory layer under the process-wide window manager,
// in the menu test style; the layer's monitor has the work area 1920 x 1040.
struct Menus : WindowLifeTest
{
    void SetUp() override
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetStyle(&style);
        owner->ShowWindow();
    }
    // Pending events may concern the menus, so they are delivered first and the menus deleted
    // after that. The owner window and the style outlive both steps.
    void TearDown() override
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        menus.clear();
    }

    // A menu of the owner with text items "Item 0" .. with the values 100, 101, ...
    YContextMenu& MakeMenu(int32_t count, YControl* menuOwner = nullptr)
    {
        // Without a menuOwner the fixture's window is the owner. The vector holds pointers, so the
        // returned reference stays good when further menus are added.
        menus.push_back(std::make_unique<YContextMenu>(menuOwner ? menuOwner : owner.get(), YString("Menu")));
        YContextMenu& menu = *menus.back();
        menu.SetStyle(&style);
        for (int32_t i = 0; i < count; ++i)
            menu.AddItem(TextItem(("Item " + std::to_string(i)).c_str(), 100 + i));
        return menu;
    }
    // A submenu of three items hung on the item.
    YContextMenu* HangSubMenu(YMenu& menu, int32_t index)
    {
        // The parent menu becomes the owner window, and the item takes over the submenu, so no
        // test deletes it. Values start at 200 here and at 100 in the parent, so a chosen value
        // tells its level: 202 is the submenu's third row.
        auto* sub = new YContextMenu(&menu, YString("Sub"));
        for (int32_t i = 0; i < 3; ++i)
            sub->AddItem(TextItem(("Sub " + std::to_string(i)).c_str(), 200 + i));
        menu.GetMenuItem(index)->SetSubMenu(sub, true);
        return sub;
    }
    static int32_t Key(YControl& target, int32_t type, uint32_t key)
    {
        YControlEvent event;
        event.Control = &target;
        event.Type = type;
        event.Key = key;
        return target.DispatchEvent(event);
    }
    // The key up is sent even when the key down has closed the target. That works because closing
    // only hides a menu; the object stays until its owner deletes it.
    static void Press(YControl& target, uint32_t key)
    {
        Key(target, YControlEventType::KeyDown, key);
        Key(target, YControlEventType::KeyUp, key);
    }
    // Shows the menu modelessly at the pointer with its geometry up to date.
    void Show(YMenu& menu)
    {
        menu.ShowModeless();
        // Lets everything that showing has posted take effect before the test takes its own steps.
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    // A point inside the item's cell, in the menu's window.
    static YPoint Inside(YMenu& menu, int32_t index)
    {
        const YRect cell = menu.GetItemRect(index);
        return YPoint{cell.left + cell.GetWidth() / 2, cell.top + cell.GetHeight() / 2};
    }
    YNativeRect WindowRect(const YControl& control) const
    {
        YNativeRect rect;
        layer.GetWindowRect(HandleOf(control), rect);
        return rect;
    }
    // What the layer holds is delivered, then what that posted.
    void DrainAndRun()
    {
        // The layer comes first: a pointer message changes the selection, and that change posts
        // the event that opens a submenu. In the other order this event would still be pending on
        // return.
        system->ProcessPendingMessages();
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    void SmallScreen(int32_t width, int32_t height)
    {
        // Copies the first monitor, replaces its work area and makes it the only one. The work
        // area enters the measurement, so this has to come before the extent is asked for.
        YNativeMonitor monitor = layer.GetMonitors().front();
        monitor.workArea = YNativeRect{0, 0, width, height};
        layer.SetMonitors({monitor});
    }

    // First of these members and therefore destroyed last, after the window and the menus that
    // were given its address.
    MenuTestStyle style;
    std::unique_ptr<YControl> owner;
    std::vector<std::unique_ptr<YContextMenu>> menus;
    // One test binds a menu's selection to this number by address, so writing to it changes the
    // current row without a call to the menu. The menus are cleared in TearDown, before it goes.
    int32_t forcedIndex = 0;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Menu items

TEST(MenuItem, ANewItemIsEnabledUncheckedWithItsCheckBoxAndChoosesItsValue)
{
    YMenuItem item(YString("Open"), YString(), -1, 7);
    EXPECT_EQ(item.GetState(), 0x24);
    item.SetCheck(1);
    // The check shows in the lowest bit: 0x24 becomes 0x25 and the other bits stay as they were.
    EXPECT_EQ(item.GetState(), 0x25);
    EXPECT_EQ(item.GetValue(), 7);
    EXPECT_EQ(item.GetSubMenu(), nullptr);
    EXPECT_FALSE(item.IsIdentifiedByText());
}

TEST(MenuItem, TheRowMarkupHasTheIconCellTheEscapedCaptionAndTheHelpAsItIs)
{
    // An icon of -1 leaves the icon cell empty but keeps the cell itself, so captions with and
    // without an icon start at the same place.
    const std::string plain = FormatMenuItemMarkup(YString("Open"), YString("A file"), -1, false).ToUtf8();
    EXPECT_EQ(plain, "<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX fillalpha=50 "
                     "padding=3><center></center></td><td valign=center autosize=1><left><b>Open</b><p><alpha "
                     "value=128>A file</td></tr>");
    // The true adds a second pair of bold tags inside the one that the caption has anyway. The
    // caption is escaped, so a < turns into &lt;, whereas the help text goes in with its tags
    // working; a caller with plain help text has to escape it itself.
    const std::string checked = FormatMenuItemMarkup(YString("a < b"), YString("<b>bold</b>"), 93, true).ToUtf8();
    EXPECT_NE(checked.find("<center><img icon=checkboxon align=center valign=center></center>"), std::string::npos);
    EXPECT_NE(checked.find("<b><b>a &lt; b</b></b>"), std::string::npos);
    EXPECT_NE(checked.find("<alpha value=128><b>bold</b></td>"), std::string::npos);
    const std::string help = FormatMenuItemMarkup(YString("Help"), YString(), 30, false).ToUtf8();
    EXPECT_NE(help.find("<img icon=help "), std::string::npos);
    // An icon number that the table has no name for ends like -1, with an empty cell and no broken
    // image tag.
    EXPECT_NE(FormatMenuItemMarkup(YString("x"), YString(), 100000, false).ToUtf8().find("<center></center>"),
              std::string::npos)
        << "a number without name gives an empty cell";
}

TEST(MenuItem, ItsCaptionShowsTheRowAsMarkupWithoutBorders)
{
    // Has to exist before the item, because the item makes its mark-up text while it is
    // constructed.
    MarkupLog markup;
    YMenuItem item(YString("Save"), YString("To disk"), 42, 2);
    ASSERT_EQ(MarkupLog::texts().size(), 1u);
    EXPECT_EQ(MarkupLog::texts()[0], FormatMenuItemMarkup(YString("Save"), YString("To disk"), 42, false).ToUtf8());
    int32_t state = 0;
    const YItemContentRef caption = item.GetContent(nullptr, state);
    EXPECT_TRUE(caption.Get()->contentFlags & YItemContent::HasMarkup);
    EXPECT_EQ(caption.Get()->borderX, 0);
    EXPECT_EQ(caption.Get()->borderY, 0);
    // One reference is the item's, the other is the local caption. GetContent hands out the item's
    // own content, so a change through the caption would show in the row.
    EXPECT_EQ(caption.GetReferenceCount(), 2) << "the content is shared";

    // The short form takes no help text and leads to the icon-and-text row, here with bold
    // switched on by the last argument.
    YMenuItem short_(YString("Bass"), 93, 5, true);
    ASSERT_EQ(MarkupLog::texts().size(), 2u);
    EXPECT_EQ(MarkupLog::texts()[1], FormatIconTextMarkup(YString("Bass"), 93, true).ToUtf8());
    EXPECT_EQ(MarkupLog::texts()[1].find("<alpha"), std::string::npos) << "no help line";
    EXPECT_NE(MarkupLog::texts()[1].find("<left><b>Bass</td>"), std::string::npos);
}

TEST_F(Menus, AnOwnedSubMenuGoesWithItsItemAReplacedOneAtOnce)
{
    LifeLog log;
    auto* item = new YMenuItem(YString("More"), YString(), -1, 1);
    auto* first = new YContextMenu(owner.get(), YString("First"));
    auto* second = new YContextMenu(owner.get(), YString("Second"));
    first->OnDestroy.Subscribe(&log, &LifeLog::Destroyed);
    second->OnDestroy.Subscribe(&log, &LifeLog::Destroyed);
    item->SetSubMenu(first, true);
    // The item owns its submenu, so setting another deletes the first inside this call, and the
    // pointer to it is not valid any more. The log shows this before the item itself is deleted.
    item->SetSubMenu(second, true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"destroyed First"}));
    delete item;
    EXPECT_EQ(log.entries, (std::vector<std::string>{"destroyed First", "destroyed Second"}));
}

// ---------------------------------------------------------------------------------------
// The menu and its items

TEST_F(Menus, AMenuIsAWindowOfItsOwnWithAnEmptyMenuSource)
{
    YContextMenu& menu = MakeMenu(0);
    EXPECT_TRUE(menu.HasFlag(Flag::HasNativeWindow));
    EXPECT_TRUE(menu.IsWindowControl());
    EXPECT_EQ(menu.GetOwnerWindow(), owner.get());
    EXPECT_EQ(menu.GetControlType(), YMenu::ControlTypeMenu);
    EXPECT_EQ(menu.GetCaptionType(), 0);
    // Even a menu without rows has a source of its own, so items can be added without setting one
    // first.
    ASSERT_NE(menu.GetMenuItemSource(), nullptr);
    EXPECT_EQ(menu.GetItemCount(), 0);
    EXPECT_TRUE(menu.HasFlag(Flag::CloseWhenDeactivated));
    EXPECT_FALSE(menu.HasFlag(Flag::ResizableX) || menu.HasFlag(Flag::ResizableY));
    EXPECT_TRUE(menu.HasListBoxFlag(YListBox::SelectOnMoveFlag));
    EXPECT_TRUE(menu.HasListBoxFlag(YListBox::SkipDisabledFlag));
    EXPECT_FALSE(menu.GetScrollBar().IsVisible());
    // No value has been chosen so far; the same -1 is found after a cancelled run.
    EXPECT_EQ(menu.GetChosenValue(), -1);
    EXPECT_EQ(menu.GetSubMenuColumnWidth(), 12);
    EXPECT_NE(owner->GetDisplayFlags(), 1) << "a plain window starts otherwise";
    EXPECT_EQ(menu.GetDisplayFlags(), 1) << "no help of its own, never maximised";
    EXPECT_FALSE(menu.ShowsHelp());
}

// A menu's window is a popup menu's, placed by the menu itself: neither a system menu nor
// minimise and maximise boxes, as a window of its own has.
TEST_F(Menus, AMenusWindowHasNoSystemMenuNorBoxes)
{
    YContextMenu& menu = MakeMenu(1);
    constexpr uint32_t WindowParts = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    // The mask leaves the popup bit and the three window parts. Being equal to WS_POPUP means that
    // the popup bit is set and none of the three is.
    EXPECT_EQ(layer.GetStyle(HandleOf(menu)) & (WS_POPUP | WindowParts), WS_POPUP);
    EXPECT_EQ(layer.GetStyle(HandleOf(*owner)) & WindowParts, WindowParts);
}

// A command item is its caption and icon alone, without the help line under the caption
// and not in bold: the icon-and-text row that the plug-in editor's context menu shows.
TEST_F(Menus, ACommandItemHasNoHelpLine)
{
    YContextMenu& menu = MakeMenu(0);
    // Made after the empty menu and before the item, so text 0 is the row of Copy.
    MarkupLog markup;
    menu.AddCommandItem(YString("Copy"), 63, 220);
    ASSERT_EQ(MarkupLog::texts().size(), 1u);
    EXPECT_EQ(MarkupLog::texts()[0], FormatIconTextMarkup(YString("Copy"), 63, false).ToUtf8());
    EXPECT_EQ(MarkupLog::texts()[0].find("<alpha"), std::string::npos);
    EXPECT_EQ(MarkupLog::texts()[0].find("<b>"), std::string::npos);
    EXPECT_NE(MarkupLog::texts()[0].find("<img icon=clipboardcopy "), std::string::npos);
    ASSERT_EQ(menu.GetItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItem(0)->GetValue(), 220);
}

TEST_F(Menus, LowerLayersFillTheMenuThroughItsInterface)
{
    YContextMenu& menu = MakeMenu(0);
    // Calls through the interface land in the same item list. The arguments are caption, help
    // text, icon and value, in this order.
    YMenuInterface& filled = menu;
    filled.AddMenuItem(YString("Maximum value"), YString(), 93, 1000);
    filled.AddMenuItem(YString("Help"), YString("Shows the help"), 30, 2);
    ASSERT_EQ(menu.GetItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItem(0)->GetValue(), 1000);
    EXPECT_EQ(menu.GetMenuItem(1)->GetValue(), 2);
    // An index past the last item gives null, so a caller can ask without checking the count
    // first.
    EXPECT_EQ(menu.GetMenuItem(2), nullptr);
}

TEST_F(Menus, SeparatorsFollowItemsOnlyAndAreDisabled)
{
    YContextMenu& menu = MakeMenu(0);
    // Refused with false while the menu is empty, and nothing is added, as the count of 3 further
    // down confirms.
    EXPECT_FALSE(menu.AddSeparator()) << "a menu never begins with a separator";
    menu.AddItem(TextItem("Cut", 1));
    EXPECT_TRUE(menu.AddSeparator());
    EXPECT_TRUE(menu.AddSeparator()) << "two in a row";
    ASSERT_EQ(menu.GetItemCount(), 3);
    // A separator is a real row: it counts and takes an index, so the items after it move on by
    // one. Being disabled with the value 0, it is no item to choose.
    for (int32_t i : {1, 2})
    {
        EXPECT_FALSE(menu.GetMenuItem(i)->IsEnabled());
        EXPECT_EQ(menu.GetMenuItem(i)->GetValue(), 0);
        EXPECT_EQ(menu.GetMenuItem(i)->GetCaption().Get()->alignment, 1);
    }
}

TEST_F(Menus, ASeparatorNeedsASourceOfMenuItems)
{
    YContextMenu& menu = MakeMenu(0);
    // The menu accepts any list source, but its own functions need one that holds menu items. The
    // plain row is counted while GetMenuItem gives null for it, so a count above 0 does not
    // promise a menu item at that index.
    auto* plain = new YListItemSource(true);
    plain->Add(new TextTestItem("Row"));
    menu.SetItemSource(plain, true);
    EXPECT_FALSE(menu.AddSeparator());
    EXPECT_EQ(menu.GetItemCount(), 1);
    EXPECT_EQ(menu.GetMenuItem(0), nullptr);
    menu.AddItem(TextItem("Dropped", 1));
    EXPECT_EQ(menu.GetItemCount(), 1) << "a menu item has no place in another source";
}

// ---------------------------------------------------------------------------------------
// Measuring

TEST_F(Menus, ItemsThatDoNotFitTheScreensHeightWrapIntoEqualColumns)
{
    SmallScreen(400, 200);
    YContextMenu& menu = MakeMenu(30);
    int32_t width = 0;
    int32_t height = 0;
    menu.GetContentExtent(width, height);
    const int32_t columns = menu.GetColumnCount();
    const int32_t row = menu.GetItemHeight();
    ASSERT_GT(row, 0);
    const int32_t rowsPerScreen = 200 / row;
    // Columns are rounded up from the items, then limited by the width. With rows of 20 pixels 10
    // fit the height of 200, so 30 items ask for (29 + 10) / 10 = 3 columns. If a column were 150
    // wide, only 400 / 150 = 2 would be used.
    EXPECT_EQ(columns, std::min((30 - 1 + rowsPerScreen) / rowsPerScreen, 400 / (width / columns)));
    EXPECT_GT(columns, 1);
    EXPECT_EQ(width % columns, 0) << "every column has the same width";
    EXPECT_LE(columns, 400 / (width / columns)) << "no more columns than fit the screen's width";
    // The rows are rounded up as well: 30 items in 3 columns give 32 / 3 = 10 rows. When the width
    // allows only 2 columns there are 15, and the menu may become taller than the screen.
    EXPECT_EQ(height, row * ((30 + columns - 1) / columns));
}

TEST_F(Menus, OneColumnWhenTheItemsFit)
{
    YContextMenu& menu = MakeMenu(4);
    int32_t width = 0;
    int32_t height = 0;
    menu.GetContentExtent(width, height);
    EXPECT_EQ(menu.GetColumnCount(), 1);
    // Four rows are far from filling the work area's height of 1040, so nothing wraps and the
    // height is their plain sum.
    EXPECT_EQ(height, 4 * menu.GetItemHeight());
    EXPECT_GE(menu.GetItemHeight(), style.metrics[8]) << "at least the style's shortest row";
}

// A row taller than the screen still makes one row per screen: no division by zero, at
// least one column and never more than fit the width.
TEST_F(Menus, ARowTallerThanTheScreenCountsAsOneRowPerScreen)
{
    // Here 200 / 500 gives 0 rows per screen in whole numbers, and the number of columns is found
    // by dividing by that count, so it has to be raised to 1. Five items then ask for five
    // columns, cut down to what the width of 400 takes.
    SmallScreen(400, 200);
    YContextMenu& menu = MakeMenu(5);
    menu.SetItemHeight(500, true);
    int32_t width = 0;
    int32_t height = 0;
    menu.GetContentExtent(width, height);
    const int32_t columns = menu.GetColumnCount();
    EXPECT_GE(columns, 1);
    EXPECT_LE(columns, std::max(1, 400 / (width / columns)));
    // Only a lower bound: with rows of 500 the menu is taller than the screen whatever the number
    // of columns.
    EXPECT_GE(height, menu.GetItemHeight() * ((5 + columns - 1) / columns));
}

TEST_F(Menus, TheWindowsPainterLendsTheDrawerTheMenuMeasuresWith)
{
    YContextMenu& menu = MakeMenu(3);
    // Without a submenu there would be no arrow to measure, and the check on the drawer's queries
    // would have nothing to count.
    HangSubMenu(menu, 1);
    int32_t plainWidth = 0;
    int32_t plainHeight = 0;
    menu.GetContentExtent(plainWidth, plainHeight);

    // In the first pass the painter lends a drawer, in the second it has none to give. The menu
    // then has to measure by other means and still reach the same size.
    for (const bool handsOut : {true, false})
    {
        // A fresh log for each pass, so the counts of the first do not carry over into the second.
        MeasuringPainter::Log log;
        const LentMeasuringPainter lent(menu, log, handsOut);
        int32_t width = 0;
        int32_t height = 0;
        menu.GetContentExtent(width, height);
        EXPECT_EQ(log.created > 0, handsOut);
        EXPECT_EQ(log.deleted, log.created);
        EXPECT_TRUE(log.deletedTheOneMade) << "given back at the end of the measurement";
        EXPECT_EQ(log.queries > 0, handsOut) << "the arrow is measured with the lent drawer";
        EXPECT_EQ(width, plainWidth);
        EXPECT_EQ(height, plainHeight);
        // What was created up to here belongs to the extent. Without this mark the check below
        // would pass even if MeasureItems never asked for a drawer.
        const int32_t createdForExtent = log.created;
        // Rows as high as their tallest item: every item is measured.
        menu.SetItemHeight(0, false);
        menu.MeasureItems();
        EXPECT_EQ(log.created > createdForExtent, handsOut) << "the items are measured with it too";
        EXPECT_EQ(log.deleted, log.created);
    }
}

TEST_F(Menus, SubMenusAndCheckBoxesWidenTheItems)
{
    YContextMenu& menu = MakeMenu(3);
    int32_t plainWidth = 0;
    int32_t height = 0;
    menu.GetContentExtent(plainWidth, height);
    EXPECT_FALSE(menu.HasSubMenus());
    // A submenu on one row is enough to widen the whole menu, because the items share one column
    // width.
    HangSubMenu(menu, 1);
    int32_t withArrow = 0;
    menu.GetContentExtent(withArrow, height);
    EXPECT_TRUE(menu.HasSubMenus());
    EXPECT_EQ(withArrow - plainWidth, 12 + 7) << "the column width and the arrow's";
    menu.SetItemChecks(true);
    // Row metrics come first and items second, so that the item widths include the room for the
    // check boxes before the extent is read.
    menu.UpdateRowMetrics();
    menu.MeasureItems();
    int32_t withChecks = 0;
    menu.GetContentExtent(withChecks, height);
    // The gap stands on both sides of the box: a box of 13 with a gap of 4 would add 13 + 2 * 4 =
    // 21 pixels.
    EXPECT_EQ(withChecks - withArrow, menu.GetCheckBoxSize() + 2 * menu.GetCheckBoxGap());
}

TEST_F(Menus, TheSingleColumnFlagMeasuresItemsAtTheirNaturalSize)
{
    YContextMenu& menu = MakeMenu(40);
    // The flag overrules the wrapping: 40 items stay in one column although the work area is only
    // 200 high, so the menu may be taller than the screen.
    menu.SetMenuFlags(YMenu::SingleColumnFlag);
    SmallScreen(400, 200);
    int32_t width = 0;
    int32_t height = 0;
    menu.GetContentExtent(width, height);
    EXPECT_EQ(menu.GetColumnCount(), 1);
    // There is no common item height in this mode, so the total is compared with the row height
    // below.
    EXPECT_EQ(menu.GetItemHeight(), 0);
    EXPECT_GE(height, 40 * menu.GetRowHeight());
}

// ---------------------------------------------------------------------------------------
// Chains, keys and runs

TEST_F(Menus, ASubMenuOpensBesideItsItemOnTheWorkArea)
{
    YContextMenu& menu = MakeMenu(4);
    YContextMenu* sub = HangSubMenu(menu, 2);
    // The pointer is placed before the menu is shown, as the menu opens there. This position
    // leaves room on the right for the submenu.
    layer.SetCursorPos(YNativePoint{300, 200});
    Show(menu);
    menu.OpenItemSubMenu(2);
    ASSERT_EQ(menu.GetChildMenu(), sub);
    EXPECT_EQ(sub->GetParentMenu(), &menu);
    EXPECT_TRUE(sub->IsWindowShown());
    const YNativeRect parent = WindowRect(menu);
    const YNativeRect child = WindowRect(*sub);
    // Native rectangles have an exclusive right edge, so equal numbers mean that the two windows
    // touch without a gap or an overlap.
    EXPECT_EQ(child.left, parent.right);
    EXPECT_EQ(child.top, parent.top + menu.GetItemRect(2).top);
    EXPECT_EQ(layer.GetForegroundWindow(), HandleOf(menu)) << "the keyboard stays with the parent";

    // Near the screen's right edge the submenu stays on the work area.
    menu.ShowSubMenu(nullptr, 0);
    // Only 20 pixels are left up to the work area's edge at 1920, too few for a menu, so the
    // windows have to move to the left.
    layer.SetCursorPos(YNativePoint{1900, 200});
    Show(menu);
    menu.OpenItemSubMenu(2);
    const YNativeRect kept = WindowRect(*sub);
    EXPECT_LE(kept.right, 1920);
    EXPECT_GE(kept.left, 0);
}

TEST_F(Menus, ShowSubMenuWithTheOpenOneChangesNothingWithNoneItClosesTheChain)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 0);
    YContextMenu* subSub = HangSubMenu(*sub, 1);
    Show(menu);
    menu.OpenItemSubMenu(0);
    sub->OpenItemSubMenu(1);
    ASSERT_TRUE(subSub->IsWindowShown());
    // Asking for the submenu that is already open has to leave it alone. Closing and opening it
    // again would take the third level down with it.
    menu.ShowSubMenu(sub, 0);
    EXPECT_TRUE(subSub->IsWindowShown());
    EXPECT_EQ(sub->GetChildMenu(), subSub);
    menu.ShowSubMenu(nullptr, 0);
    EXPECT_FALSE(sub->IsWindowShown());
    EXPECT_FALSE(subSub->IsWindowShown());
    // Both ends of each link are cleared, child and parent, so the menus can be put into a chain
    // again later.
    EXPECT_EQ(menu.GetChildMenu(), nullptr);
    EXPECT_EQ(sub->GetChildMenu(), nullptr);
    EXPECT_EQ(subSub->GetParentMenu(), nullptr);
}

TEST_F(Menus, ADisabledItemClosesTheChainInsteadOfOpeningItsSubMenu)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* first = HangSubMenu(menu, 0);
    HangSubMenu(menu, 1);
    Show(menu);
    menu.OpenItemSubMenu(0);
    ASSERT_EQ(menu.GetChildMenu(), first);
    // Disabled only after the other submenu has opened, so the request meets an open chain. It is
    // still closed, as otherwise a submenu would stay beside a row that is no longer the one asked
    // for.
    menu.GetMenuItem(1)->SetEnabled(false);
    menu.OpenItemSubMenu(1);
    EXPECT_EQ(menu.GetChildMenu(), nullptr);
    EXPECT_FALSE(first->IsWindowShown());
}

TEST_F(Menus, TheCurrentItemFollowingThePointerOpensItsSubMenu)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 1);
    Show(menu);
    // Taken after Show, when the item rectangles are up to date.
    const YPoint inside = Inside(menu, 1);
    layer.InjectMouseMove(HandleOf(menu), inside.x, inside.y);
    // Two steps happen here: the injected move makes row 1 current, then the selection change that
    // this posted opens the submenu.
    DrainAndRun();
    EXPECT_EQ(menu.GetSelection(), 1);
    EXPECT_EQ(menu.GetChildMenu(), sub);
}

// A run starts with no current row: nothing is marked and Enter chooses nothing until the
// pointer or a key makes a row current; the first step down makes the first row current,
// the first step up the last.
TEST_F(Menus, ARunStartsWithoutACurrentRowUntilThePointerOrAKeyMakesOne)
{
    const struct
    {
        uint32_t key;
        int32_t current;
    } cases[] = {{VK_DOWN, 0}, {VK_UP, 3}, {VK_HOME, 0}, {VK_END, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        YContextMenu& menu = MakeMenu(4);
        // The run has to drop this old selection. If row 2 stayed current, Down would lead to 3
        // and Up to 1 instead of 0 and 3.
        menu.SetSelection(2, false); // as an earlier run left it
        Show(menu);
        EXPECT_EQ(menu.GetSelection(), -1);
        Press(menu, VK_RETURN);
        EXPECT_TRUE(menu.IsWindowShown()) << "Enter without a current row chooses nothing";
        EXPECT_EQ(menu.GetChosenValue(), -1);
        Press(menu, c.key);
        EXPECT_EQ(menu.GetSelection(), c.current);
        // Closes the chain before the next case shows its own menu; the object itself stays in the
        // fixture until TearDown.
        menu.CloseChain();
    }
}

// The selection change opens the selected item's submenu once the dispatcher runs; an
// item without one closes it; an index outside the items leaves the chain open.
TEST_F(Menus, AMovedSelectionOpensOrClosesTheSubMenuOutsideIndexesKeepIt)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 1);
    Show(menu);
    menu.SetSelection(1, true);
    EXPECT_EQ(menu.GetChildMenu(), nullptr) << "not before the dispatcher runs";
    DrainAndRun();
    EXPECT_EQ(menu.GetChildMenu(), sub);
    // These are the two indexes next to the valid range 0 to 2. Since -1 also stands for no
    // current row, a menu that loses its row keeps the submenu open.
    for (int32_t outside : {-1, 3})
    {
        menu.OpenItemSubMenu(outside);
        EXPECT_EQ(menu.GetChildMenu(), sub) << outside;
    }
    // Row 2 is valid but has no submenu, which closes the open one, in contrast to the indexes
    // outside.
    menu.SetSelection(2, true);
    DrainAndRun();
    EXPECT_EQ(menu.GetChildMenu(), nullptr);
    EXPECT_FALSE(sub->IsWindowShown());
}

TEST_F(Menus, EnterOnADisabledItemDoesNothingOnASubMenuItemOpensIt)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 2);
    Show(menu);
    menu.GetMenuItem(1)->SetEnabled(false);
    // A menu skips disabled rows when it moves its selection. Binding the selection to a number
    // gets a disabled row current all the same, so that Enter can be tried on it.
    menu.SetSelection(YValueBinding<int32_t>::Bind(&forcedIndex), false);
    forcedIndex = 1;
    Press(menu, VK_RETURN);
    EXPECT_TRUE(menu.IsWindowShown());
    EXPECT_EQ(menu.GetChosenValue(), -1);
    forcedIndex = 2;
    Press(menu, VK_RETURN);
    EXPECT_EQ(menu.GetChildMenu(), sub);
    EXPECT_EQ(menu.GetChosenValue(), -1) << "opening is no choice";
    EXPECT_TRUE(menu.IsWindowShown());
}

TEST_F(Menus, LeftClosesOnlyTheSubMenu)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 0);
    Show(menu);
    menu.SetSelection(0, false);
    Press(menu, VK_RIGHT);
    ASSERT_EQ(menu.GetChildMenu(), sub);
    // The submenu takes the keyboard when it is opened by a key; OpenItemSubMenu, as used in the
    // tests above, leaves it with the parent.
    EXPECT_EQ(layer.GetForegroundWindow(), HandleOf(*sub)) << "Right activates the submenu";
    // Uses Key and not Press because the result matters: 1 says that the submenu has taken the
    // key.
    EXPECT_EQ(Key(*sub, YControlEventType::KeyDown, VK_LEFT), 1);
    EXPECT_FALSE(sub->IsWindowShown());
    EXPECT_TRUE(menu.IsWindowShown());
    EXPECT_EQ(menu.GetChildMenu(), nullptr);
    EXPECT_EQ(sub->GetParentMenu(), nullptr);
    EXPECT_EQ(layer.GetForegroundWindow(), HandleOf(menu));
    // At the root there is no submenu to leave and no menu bar to pass the step on to. The key
    // still counts as handled, and the menu stays open.
    EXPECT_EQ(Key(menu, YControlEventType::KeyDown, VK_LEFT), 1) << "the root without notification control";
    EXPECT_TRUE(menu.IsWindowShown());
}

TEST_F(Menus, TheCursorIsTheHandOverItemsAndForbiddenInTheGapAfterTheLast)
{
    YContextMenu& menu = MakeMenu(3);
    menu.SetColumnCount(2);
    Show(menu);
    const void* image = nullptr;
    const YPoint item = Inside(menu, 2);
    EXPECT_EQ(menu.GetCursorShape(item.x, item.y, image), YCursorKind::Hand);
    // Items run row by row, so 0 and 1 are in the first row and 2 is in the second. The empty cell
    // has no rectangle of its own: its left comes from item 1 above it, its top from item 2 beside
    // it.
    const YRect last = menu.GetItemRect(2);
    const YRect first = menu.GetItemRect(1);
    // Row 1, column 1: the cell after the last item.
    EXPECT_EQ(menu.GetCursorShape(first.left + 2, last.top + 2, image), YCursorKind::Forbidden);
}

// The control base's help popup is a context menu at the pointer: choosing its one row
// opens the control's help; cancelling it opens nothing.
TEST_F(Menus, TheHelpPopupRunsAsAContextMenuOfTheOwner)
{
    // Static, so that the box function below can use it without a capture; it keeps its content
    // between runs of the test and is therefore cleared first.
    static std::vector<std::string> shownCaptions;
    shownCaptions.clear();
    RegisterControlModuleParts();
    YModule module; // installs the popup runner of the menus while it lives
    YControl::SetInformationBox([](YControl*, const YItemContentRef&, const YString& caption) {
        shownCaptions.push_back(caption.ToUtf8());
    });
    owner->SetHelp(YString("Plays the sound."));
    // The menu takes the keyboard: the first key goes to its one row, Enter chooses it.
    auto type = [&](std::vector<uint32_t> keys) {
        // The keys are copied into the returned function, because the parameter is gone by the
        // time whenIdle runs it.
        return [this, keys] {
            for (uint32_t key : keys)
            {
                layer.InjectKeyDown(key);
                layer.InjectKeyUp(key);
            }
        };
    };
    // Down has to come first: a run starts without a current row, so Enter alone would choose
    // nothing and the popup would stay open.
    whenIdle = type({VK_DOWN, VK_RETURN});
    owner->ShowHelpPopup();
    // An empty whenIdle proves that the keys were really sent during the run. Had the popup never
    // run, it would still be set.
    EXPECT_EQ(whenIdle, nullptr);
    EXPECT_EQ(shownCaptions, (std::vector<std::string>{"Help"}));

    whenIdle = type({VK_ESCAPE});
    owner->ShowHelpPopup();
    EXPECT_EQ(whenIdle, nullptr);
    // Still the one caption from the first popup, so Escape opened no help.
    EXPECT_EQ(shownCaptions.size(), 1u);
    // The box function is set for all controls and not for this owner alone, so it is taken back
    // for the tests that follow.
    YControl::SetInformationBox(nullptr);
}

TEST_F(Menus, AChosenItemEndsTheModalRunWithOneAndItsValue)
{
    YContextMenu& menu = MakeMenu(3);
    ChoiceLog log;
    log.Watch(*menu.GetMenuItem(1));
    layer.SetCursorPos(YNativePoint{200, 150});
    // Set before the call that blocks. The point is worked out inside the function, when the menu
    // is shown and its rectangles are valid.
    whenIdle = [&] {
        const YPoint inside = Inside(menu, 1);
        layer.InjectMouseMove(HandleOf(menu), inside.x, inside.y);
        layer.InjectButtonDown(HandleOf(menu), VK_LBUTTON, inside.x, inside.y);
        layer.InjectButtonUp(HandleOf(menu), VK_LBUTTON, inside.x, inside.y);
    };
    // The result only says how the run ended, 1 for a choice and 2 for a cancel. Which item it was
    // has to be asked of the menu.
    EXPECT_EQ(menu.ExecuteModal(), 1);
    EXPECT_EQ(menu.GetChosenValue(), 101);
    EXPECT_EQ(menu.GetChosenItem(), menu.GetMenuItem(1));
    EXPECT_FALSE(menu.IsWindowShown());
    // A hidden window keeps its rectangle, so the place can still be read after the run.
    const YNativeRect shown = WindowRect(menu);
    EXPECT_EQ(shown.left, 200) << "the run starts at the pointer";
    // The item's OnSelect comes through the dispatcher after the modal run has returned, so a
    // caller cannot rely on it having run by then.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(log.values, (std::vector<int64_t>{101}));
}

TEST_F(Menus, ChoosingInASubMenuEndsTheWholeChainAtTheRoot)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 0);
    whenIdle = [&] {
        menu.OpenItemSubMenu(0);
        sub->SetSelection(2, false);
        Press(*sub, VK_RETURN);
    };
    EXPECT_EQ(menu.ExecuteModal(), 1);
    // Row 2 of the submenu has the value 202. The root reports it together with the submenu's
    // item, so the caller never needs to know in which menu of the chain the choice was made.
    EXPECT_EQ(menu.GetChosenValue(), 202);
    EXPECT_EQ(menu.GetChosenItem(), sub->GetMenuItem(2));
    EXPECT_FALSE(sub->IsWindowShown());
    EXPECT_EQ(menu.GetChildMenu(), nullptr);
}

TEST_F(Menus, EscapeInASubMenuCancelsTheChain)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 0);
    whenIdle = [&] {
        menu.OpenItemSubMenu(0);
        // Unlike Left, which goes back one level, Escape in a submenu ends the run of the root as
        // well.
        Press(*sub, VK_ESCAPE);
    };
    EXPECT_EQ(menu.ExecuteModal(), 2);
    EXPECT_EQ(menu.GetChosenValue(), -1);
    EXPECT_FALSE(sub->IsWindowShown());
}

// A click outside every menu of a chain without notification control (the system moves
// the focus to another window) cancels the whole chain with 2; the activation moving to
// a menu of the chain does not.
TEST_F(Menus, AClickOutsideTheChainCancelsItWithTwo)
{
    YContextMenu& menu = MakeMenu(3);
    YContextMenu* sub = HangSubMenu(menu, 0);
    auto other = MakeWindow(nullptr, YString("Other"));
    other->ShowWindow();
    bool stillOpen = false;
    whenIdle = [&] {
        clock.Advance(500);
        menu.OpenItemSubMenu(0);
        layer.SetFocus(HandleOf(*sub));
        layer.SetFocus(HandleOf(menu));
        // Read during the run, after the focus has moved twice within the chain; once ExecuteModal
        // has returned, the menu is closed in any case. A result of 0 means that the run has not
        // been ended yet.
        stillOpen = menu.IsWindowShown() && menu.GetModalResult() == 0;
        // This window belongs to no menu of the chain, so losing the focus to it is what ends the
        // run.
        layer.SetFocus(HandleOf(*other));
    };
    EXPECT_EQ(menu.ExecuteModal(), 2);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(sub->IsWindowShown());
    EXPECT_EQ(menu.GetChildMenu(), nullptr);
}
