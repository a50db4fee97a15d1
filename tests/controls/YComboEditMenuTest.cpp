#include "controls/YComboEditItem.h"
#include "controls/YComboEditMenu.h"
#include "core/YEventDispatcher.h"
#include "gui/WindowLifeFixture.h"
#include "platform/YWindowMessages.h"

#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Writes down the controls whose OnClose arrived.
struct CloseLog : YEventSubscriber
{
    void Closed(YControlEventArgs& args) { closed.push_back(args.Control); }
    std::vector<YControl*> closed;
};

YArray<YString> Texts(std::initializer_list<const char*> texts)
{
    YArray<YString> list;
    for (const char* text : texts)
        list.Add(YString(text));
    return list;
}

// Combo lists of an owner window on the in-memory layer under the process-wide window
// manager, in the menu test style; the layer's monitor has the work area 1920 x 1040.
struct ComboMenus : WindowLifeTest
{
    void SetUp() override
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetStyle(&style);
        owner->ShowWindow();
        menu = std::make_unique<YComboEditMenu>(owner.get(), YString());
        menu->SetStyle(&style);
        menu->OnClose.Subscribe(&log, &CloseLog::Closed);
        menu->SetItems(Texts({"Alpha", "Beta", "Gamma"}));
    }
    void TearDown() override
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        menu.reset();
    }

    // A list of the texts "Value 0", "Value 1", ...
    void SetValues(int32_t count)
    {
        YArray<YString> texts;
        for (int32_t i = 0; i < count; ++i)
            texts.Add(YString::FromUtf8(("Value " + std::to_string(i)).c_str()));
        menu->SetItems(texts);
    }
    static void Press(YControl& target, uint32_t key)
    {
        for (int32_t type : {YControlEventType::KeyDown, YControlEventType::KeyUp})
        {
            YControlEvent event;
            event.Control = &target;
            event.Type = type;
            event.Key = key;
            target.DispatchEvent(event);
        }
    }
    void Show()
    {
        menu->ShowModeless();
        GlobalEventDispatcher().ExecutePendingEvents();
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
        system->ProcessPendingMessages();
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    void SetMonitors(std::vector<YNativeRect> workAreas)
    {
        std::vector<YNativeMonitor> monitors;
        for (const YNativeRect& area : workAreas)
        {
            YNativeMonitor monitor = layer.GetMonitors().front();
            monitor.area = area;
            monitor.workArea = area;
            monitors.push_back(monitor);
        }
        layer.SetMonitors(monitors);
    }

    MenuTestStyle style;
    std::unique_ptr<YControl> owner;
    std::unique_ptr<YComboEditMenu> menu;
    CloseLog log;
};
} // namespace

TEST_F(ComboMenus, APopupOfItsOwnWindowWhoseRowsAreTheTexts)
{
    // The rest of its window is the popup menu's.
    EXPECT_EQ(menu->GetOwnerWindow(), owner.get());
    EXPECT_EQ(menu->GetControlType(), YMenu::ControlTypeMenu);
    EXPECT_EQ(menu->GetMinVisibleRows(), 0);

    ASSERT_EQ(menu->GetItemCount(), 3);
    const char* const expected[] = {"Alpha", "Beta", "Gamma"};
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* item = dynamic_cast<YComboEditItem*>(menu->GetMenuItem(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemText().ToUtf8(), expected[i]);
        EXPECT_EQ(item->GetCaption().GetText().ToUtf8(), expected[i]);
        EXPECT_EQ(item->GetCaption().Get()->GetTextFlags(), YItemContent::CenteredItem);
        EXPECT_EQ(item->GetValue(), 0);
        EXPECT_TRUE(item->IsEnabled());
        EXPECT_EQ(item->GetSubMenu(), nullptr);
    }
    menu->SetItems(Texts({"One"}));
    ASSERT_EQ(menu->GetItemCount(), 1);
    EXPECT_EQ(dynamic_cast<YComboEditItem*>(menu->GetMenuItem(0))->GetItemText().ToUtf8(), "One");
}

// The columns: as many as the monitor's height needs (at least one row per column, also
// for a row taller than the monitor), at least the list's own column count, never more
// than fit side by side (W / column width), at least one.
TEST_F(ComboMenus, ColumnsFitTheMonitor)
{
    struct Case
    {
        int32_t screenWidth;
        int32_t screenHeight;
        int32_t items;
        int32_t listColumns;
        int32_t itemHeight; // in pixels, 0: measured
        int32_t expected;   // 0: at most what fits, fewer than the height asks for
    };
    const Case cases[] = {
        {1920, 1040, 4, 1, 0, 1},  // everything fits one column
        {1920, 1040, 4, 3, 0, 3},  // the list's own count stays
        {400, 200, 30, 1, 25, 4},  // eight rows a column
        {1920, 100, 5, 1, 500, 5}, // a row taller than the monitor: one row a column
        {120, 200, 30, 1, 25, 0},  // four wanted, fewer fit
        {200, 1040, 3, 5, 0, 0},   // the list's count is cut to the width
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) + ", " +
                     std::to_string(c.items) + " items");
        SetMonitors({YNativeRect{0, 0, c.screenWidth, c.screenHeight}});
        SetValues(c.items);
        menu->SetColumnCount(c.listColumns);
        menu->SetItemHeight(c.itemHeight, true);
        int32_t width = 0;
        int32_t height = 0;
        menu->GetContentExtent(width, height);
        const int32_t columns = menu->GetColumnCount();
        ASSERT_GE(columns, 1);
        ASSERT_EQ(width % columns, 0) << "columns of one width";
        const int32_t columnWidth = width / columns;
        const int32_t row = menu->GetItemHeight();
        ASSERT_GT(row, 0);
        const int32_t fitting = std::max(1, c.screenWidth / columnWidth);
        const int32_t rowsPerColumn = std::max(1, c.screenHeight / row);
        const int32_t wanted = std::max((c.items + rowsPerColumn - 1) / rowsPerColumn, c.listColumns);
        EXPECT_LE(columns, fitting);
        EXPECT_EQ(columns, std::min(wanted, fitting));
        if (c.expected > 0)
            EXPECT_EQ(columns, c.expected);
        else
            EXPECT_LT(columns, wanted);
        EXPECT_EQ(height, row * ((c.items + columns - 1) / columns));
        if (c.itemHeight > 0)
            EXPECT_EQ(row, std::max(c.itemHeight, style.metrics[8]));
    }
}

// Opened with its top-left corner at the pointer, the popup is pushed left and up only as
// far as the pointer's monitor requires, and never off its left or top edge; a second
// monitor beside it takes no part.
TEST_F(ComboMenus, APopupAtAMonitorEdgeMovesBackOntoIt)
{
    SetMonitors({YNativeRect{0, 0, 1280, 1000}, YNativeRect{1280, 0, 2560, 1000}});
    SetValues(5);
    Show();
    const YNativeRect first = WindowRect(*menu);
    const int32_t width = first.right - first.left;
    const int32_t height = first.bottom - first.top;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    menu->CloseWindow();

    struct Case
    {
        int32_t x, y;
        int32_t left, top;
    };
    const Case cases[] = {
        {300, 200, 300, 200},                          // room enough: at the pointer
        {1275, 200, 1280 - width, 200},                // right edge of the first monitor
        {300, 995, 300, 1000 - height},                // bottom edge
        {1279, 999, 1280 - width, 1000 - height},      // its corner
        {1281, 5, 1281, 5},                            // left edge of the second monitor
        {2555, 990, 2560 - width, 1000 - height},      // the second monitor's corner
        {-40, -30, 0, 0},                              // beside every monitor: onto the nearest
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        layer.SetCursorPos(YNativePoint{c.x, c.y});
        Show();
        const YNativeRect shown = WindowRect(*menu);
        EXPECT_EQ(shown.left, c.left);
        EXPECT_EQ(shown.top, c.top);
        EXPECT_EQ(shown.right - shown.left, width);
        menu->CloseWindow();
        GlobalEventDispatcher().ExecutePendingEvents();
    }
}

// Enter and Space choose the current row: the popup closes with its item and value 0 and
// then tells OnClose.
TEST_F(ComboMenus, EnterOrSpaceChoosesTheCurrentRow)
{
    for (uint32_t key : {VK_RETURN, VK_SPACE})
    {
        SCOPED_TRACE(key);
        log.closed.clear();
        Show();
        menu->SetSelection(1, false);
        Press(*menu, key);
        EXPECT_FALSE(menu->IsWindowShown());
        EXPECT_EQ(menu->GetChosenValue(), 0);
        ASSERT_NE(menu->GetChosenComboItem(), nullptr);
        EXPECT_EQ(menu->GetChosenComboItem()->GetItemText().ToUtf8(), "Beta");
        EXPECT_TRUE(log.closed.empty()) << "posted, not run at once";
        GlobalEventDispatcher().ExecutePendingEvents();
        EXPECT_EQ(log.closed, (std::vector<YControl*>{menu.get()}));
    }
}

// Escape, or the activation going to another window, closes the popup with nothing chosen.
TEST_F(ComboMenus, EscapeOrAnotherWindowClosesWithNothingChosen)
{
    auto other = MakeWindow(nullptr, YString("Other"));
    other->ShowWindow();
    for (bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "Escape" : "another window");
        log.closed.clear();
        Show();
        menu->SetSelection(2, false);
        if (escape)
        {
            Press(*menu, VK_ESCAPE);
        }
        else
        {
            clock.Advance(500);
            layer.SetFocus(HandleOf(*menu));
            DrainAndRun();
            ASSERT_TRUE(menu->IsWindowShown()) << "its own activation keeps it open";
            layer.SetFocus(HandleOf(*other));
            DrainAndRun();
        }
        GlobalEventDispatcher().ExecutePendingEvents();
        EXPECT_FALSE(menu->IsWindowShown());
        EXPECT_EQ(menu->GetChosenValue(), -1);
        EXPECT_EQ(menu->GetChosenComboItem(), nullptr);
        EXPECT_EQ(log.closed, (std::vector<YControl*>{menu.get()}));
    }
}

// An empty list opens without rows; Enter, like Enter on a disabled row, chooses nothing
// and the popup stays open.
TEST_F(ComboMenus, NoRowOrADisabledRowChoosesNothing)
{
    menu->SetItems(YArray<YString>());
    int32_t width = 0;
    int32_t height = 0;
    menu->GetContentExtent(width, height);
    EXPECT_EQ(height, 0);
    Show();
    Press(*menu, VK_RETURN);
    EXPECT_TRUE(menu->IsWindowShown());
    EXPECT_EQ(menu->GetChosenValue(), -1);
    menu->CloseWindow();

    menu->SetItems(Texts({"On", "Off"}));
    menu->GetMenuItem(1)->SetEnabled(false);
    Show();
    menu->SetSelection(1, false);
    Press(*menu, VK_RETURN);
    EXPECT_TRUE(menu->IsWindowShown());
    EXPECT_EQ(menu->GetChosenComboItem(), nullptr);
}

// New rows drop a choice that OnClose has not told yet: its item is gone with the old rows.
TEST_F(ComboMenus, NewRowsDropAChoiceNotYetRead)
{
    YComboEditItem* chosen = nullptr;
    struct Reader : YEventSubscriber
    {
        void Read(YControlEventArgs&) { *chosen = menu->GetChosenComboItem(); }
        YComboEditMenu* menu;
        YComboEditItem** chosen;
    } reader;
    reader.menu = menu.get();
    reader.chosen = &chosen;
    menu->OnClose.Subscribe(&reader, &Reader::Read);
    Show();
    Press(*menu, VK_RETURN);
    menu->SetItems(Texts({"New"}));
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(menu->GetChosenValue(), -1);
}

// Run modally, the popup runs the window layer's nested loop: a click on a row ends it
// with 1, Escape with 2.
TEST_F(ComboMenus, AModalRunEndsWithAClickOrEscape)
{
    layer.SetCursorPos(YNativePoint{200, 150});
    whenIdle = [&] {
        const YRect cell = menu->GetItemRect(2);
        const int32_t x = (cell.left + cell.right) / 2;
        const int32_t y = (cell.top + cell.bottom) / 2;
        layer.InjectMouseMove(HandleOf(*menu), x, y);
        layer.InjectButtonDown(HandleOf(*menu), VK_LBUTTON, x, y);
        layer.InjectButtonUp(HandleOf(*menu), VK_LBUTTON, x, y);
    };
    EXPECT_EQ(menu->ExecuteModal(), 1);
    ASSERT_NE(menu->GetChosenComboItem(), nullptr);
    EXPECT_EQ(menu->GetChosenComboItem()->GetItemText().ToUtf8(), "Gamma");
    EXPECT_EQ(WindowRect(*menu).left, 200);

    whenIdle = [&] {
        layer.InjectKeyDown(VK_ESCAPE);
        layer.InjectKeyUp(VK_ESCAPE);
    };
    EXPECT_EQ(menu->ExecuteModal(), 2);
    EXPECT_EQ(menu->GetChosenValue(), -1);
    EXPECT_FALSE(menu->IsWindowShown());
}
