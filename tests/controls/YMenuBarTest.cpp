/*
 * Drives a menu bar with synthesized mouse and key events and checks caption geometry, painting
 * order, dropping and closing of menus, commands, and what happens when a bar, a caption or a menu
 * goes first. Tests that need positions add their captions, then call Open to show and lay out the
 * window, and only after that ask for edges or click. Events go straight into DispatchEvent, so
 * menu and highlight state can be checked on the next line. Commands and caption selections are
 * read through Run, which drains the global dispatcher before it hands out the log.
 */
#include "controls/YContextMenu.h"
#include "controls/YMenuBar.h"
#include "core/YEventDispatcher.h"
#include "gui/FixedCellLayout.h"
#include "gui/MeasuringPainter.h"
#include "gui/WindowLifeFixture.h"
#include "platform/YWindowMessages.h"

#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Writes down the bar's commands ("File:Open" with the menu's item value, "Help" for a
// caption without menu) and the captions' own selections.
struct CommandLog : YEventSubscriber
{
    // The prefix tells which path ran: "menu" with the chosen item's value, or -1 when the
    // arguments carry no item, and "caption" with the caption's text.
    void Command(YMenuBarCommandArgs& args)
    {
        if (args.Menu)
            entries.push_back("menu " + std::to_string(args.MenuItem ? args.MenuItem->GetValue() : -1));
        else
            entries.push_back("caption " + args.BarItem->GetCaption().GetText().ToUtf8());
    }
    void Selected(YMenuBarItemArgs& args) { entries.push_back("select " + args.Item->GetCaption().GetText().ToUtf8()); }
    std::vector<std::string> entries;
};

// A window of 300 x 200 on the in-memory layer whose bar fills its top 20 pixels, in the
// menu test style with captions' margins of 4 and an overlap of 6.
struct MenuBars : WindowLifeTest
{
    void SetUp() override
    {
        // The two margins add 8 pixels to every caption's measured width, and neighbours share 6;
        // the expected edges in the tests below are built from these numbers.
        style.metrics[YMenuBar::MetricLeftMargin] = 4;
        style.metrics[YMenuBar::MetricRightMargin] = 4;
        style.metrics[YMenuBar::MetricOverlap] = 6;
        window = MakeWindow(nullptr, YString("Window"));
        window->SetStyle(&style);
        bar = new YMenuBar(window.get(), YString("Bar"));
        // Right and bottom are inclusive here: 0 to 299 is 300 pixels wide and 0 to 19 is 20
        // pixels high.
        YLayout::Create<FixedCellLayout>(*window, *window).Add(*bar, YRect{0, 0, 299, 19});
        bar->OnCommand.Subscribe(&log, &CommandLog::Command);
    }
    // Delivers what a test left pending while the window, the bar and the log still exist, as the
    // fixture's members are destroyed only after TearDown.
    void TearDown() override { GlobalEventDispatcher().ExecutePendingEvents(); }

    // A caption; with items a menu of them (values 1, 2, ...) that the caption owns.
    YMenuBarItem& AddCaption(const char* text, int32_t menuItems = 0, bool enabled = true)
    {
        // Stays null without items, which makes the caption a command of its own instead of one
        // that drops a menu.
        YContextMenu* menu = nullptr;
        if (menuItems > 0)
        {
            menu = new YContextMenu(bar, YString(text));
            for (int32_t i = 1; i <= menuItems; ++i)
                menu->AddItem(TextItem((std::string(text) + " " + std::to_string(i)).c_str(), i));
        }
        auto* item = new YMenuBarItem(YItemContentRef::MakeText(YString(text)), menu, true, enabled);
        item->OnSelect.Subscribe(&log, &CommandLog::Selected);
        bar->AddItem(item);
        return *item;
    }
    void Open()
    {
        window->ShowWindow();
        window->RelayoutWindow();
    }
    // Coordinates and keys are meant for the target itself: mouse events for the bar go to the
    // window, keys for a dropped menu go to that menu.
    int32_t Send(YControl& target, int32_t type, int32_t x = 0, int32_t y = 0, uint32_t key = 0)
    {
        YControlEvent event;
        event.Control = &target;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Key = key;
        return target.DispatchEvent(event);
    }
    // The middle of the caption (window coordinates), outside the overlaps.
    int32_t Middle(int32_t index) { return (bar->GetItemLeft(index) + bar->GetItemRight(index)) / 2; }
    // Sends the press alone, without a release: menus open and close and captions run their
    // command on the button going down. The y of 10 is the middle of the bar's 20 rows.
    void Click(int32_t index) { Send(*window, YControlEventType::LeftButtonDown, Middle(index), 10); }
    YMenu* MenuOf(int32_t index) const { return bar->GetItem(index)->GetMenu(); }
    // Moves the entries out and leaves the log empty, so each call reports only what came in since
    // the previous one.
    std::vector<std::string> Run()
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        return std::exchange(log.entries, {});
    }

    // Declared before the window, which is given its address: members are destroyed in reverse
    // order, so the style outlives the window.
    MenuTestStyle style;
    std::unique_ptr<YControl> window;
    YMenuBar* bar = nullptr;
    CommandLog log;
};
} // namespace

TEST_F(MenuBars, CaptionsOverlapAndAPointInTheOverlapHitsTheLeftOne)
{
    AddCaption("File");
    AddCaption("Edit");
    AddCaption("View");
    Open();
    const int32_t widths[] = {bar->GetItem(0)->GetWidth(), bar->GetItem(1)->GetWidth(), bar->GetItem(2)->GetWidth()};
    // The checks below need a caption that is wider than the overlap, so the test stops here if it
    // is not.
    ASSERT_GT(widths[0], 6);
    EXPECT_EQ(bar->GetItemLeft(0), 0);
    // Left edge of the neighbour plus margins and text, less the overlap. With a text width of 30
    // caption 1 starts at 32, while caption 0 reaches to 37, so the pixels 32 to 37 are the 6 they
    // share.
    EXPECT_EQ(bar->GetItemLeft(1), 8 + widths[0] - 6);
    EXPECT_EQ(bar->GetItemRight(1), bar->GetItemLeft(1) + 8 + widths[1] - 1);
    EXPECT_EQ(bar->HitTestItem(bar->GetItemLeft(1), 10), 0) << "the overlap";
    EXPECT_EQ(bar->HitTestItem(bar->GetItemRight(0), 10), 0);
    // The right edge is inclusive, so one pixel further is the first that belongs to caption 1
    // alone.
    EXPECT_EQ(bar->HitTestItem(bar->GetItemRight(0) + 1, 10), 1);
    EXPECT_EQ(bar->HitTestItem(bar->GetItemRight(2) + 1, 10), -1);
    EXPECT_EQ(bar->HitTestItem(5, 25), -1) << "below the client rectangle";

    int32_t width = 0;
    int32_t height = 0;
    bar->GetContentExtent(width, height);
    // Three captions have two overlaps between them. With text widths of 30 each the bar needs 24
    // + 90 - 12 = 102 pixels.
    EXPECT_EQ(width, 3 * 8 + widths[0] + widths[1] + widths[2] - 2 * 6);
    EXPECT_EQ(height, bar->GetItem(0)->GetHeight());
}

TEST_F(MenuBars, TheHotCaptionIsPaintedOverItsNeighbours)
{
    AddCaption("File");
    AddCaption("Edit", 0, false);
    AddCaption("View");
    Open();
    // A disabled caption still becomes hot under the pointer, but moving over it does not start
    // menu mode.
    Send(*window, YControlEventType::MouseMove, Middle(1), 10);
    EXPECT_EQ(bar->GetHotIndex(), 1);
    EXPECT_FALSE(bar->IsInMenuMode());
    YBitmap target(300, 20);
    PaintControlInto(*bar, style, target);
    const std::string left1 = std::to_string(bar->GetItemLeft(1));
    // The style notes each caption's left edge and state in painting order. The order is 0, 2, 1:
    // the hot caption comes last, so its pixels win in the overlaps on both sides.
    EXPECT_EQ(style.captions, (std::vector<std::string>{"0", std::to_string(bar->GetItemLeft(2)), left1 + " hot disabled"}));
    EXPECT_EQ(target.GetPixel(bar->GetItemLeft(1) + 1, 5), MenuTestStyle::HotCaption) << "over the overlap";
}

TEST_F(MenuBars, AClickOpensTheMenuBelowItsCaptionASecondClickClosesIt)
{
    AddCaption("File", 2);
    AddCaption("Edit", 2);
    Open();
    Click(1);
    YMenu* menu = MenuOf(1);
    EXPECT_TRUE(bar->IsInMenuMode());
    EXPECT_EQ(bar->GetHotIndex(), 1);
    ASSERT_TRUE(menu->IsWindowShown());
    // The link back to the bar is set while the menu is down, and the flag lasts as long as menu
    // mode, as the checks after the closing click show.
    EXPECT_EQ(menu->GetNotificationControl(), bar);
    EXPECT_TRUE(bar->HasFlag(Flag::ClicksWhileInactive));
    YNativeRect shown;
    layer.GetWindowRect(HandleOf(*menu), shown);
    YNativeRect owner;
    layer.GetWindowRect(HandleOf(*window), owner);
    EXPECT_EQ(shown.left, owner.left + bar->GetItemLeft(1));
    // The bar covers the rows 0 to 19 of the window, so the menu's top is the first row below it.
    EXPECT_EQ(shown.top, owner.top + 20);

    // Moving over the other caption in menu mode opens its menu instead.
    Send(*window, YControlEventType::MouseMove, Middle(0), 10);
    EXPECT_FALSE(menu->IsWindowShown());
    EXPECT_TRUE(MenuOf(0)->IsWindowShown());

    // This press hits the caption whose menu is down. Menu mode ends, but the caption stays hot,
    // unlike after a choice in the menu.
    Click(0);
    EXPECT_FALSE(MenuOf(0)->IsWindowShown());
    EXPECT_FALSE(bar->IsInMenuMode());
    EXPECT_FALSE(bar->HasFlag(Flag::ClicksWhileInactive));
    EXPECT_EQ(bar->GetHotIndex(), 0);
    // Opening, switching and closing report nothing, neither a command of the bar nor a selection
    // of a caption.
    EXPECT_TRUE(Run().empty());
}

TEST_F(MenuBars, AChoiceInTheMenuPostsOneCommandAndRemovesTheHighlight)
{
    AddCaption("File", 3);
    Open();
    Click(0);
    YMenu* menu = MenuOf(0);
    // Row 1 is the second item, and AddCaption numbers the values from 1, so the command carries
    // the value 2.
    menu->SetSelection(1, false);
    Send(*menu, YControlEventType::KeyDown, 0, 0, VK_RETURN);
    EXPECT_FALSE(menu->IsWindowShown());
    EXPECT_FALSE(bar->IsInMenuMode());
    EXPECT_EQ(bar->GetHotIndex(), -1);
    EXPECT_EQ(Run(), (std::vector<std::string>{"menu 2"}));
    // The keyboard has to return to the window that holds the bar and not stay with the hidden
    // menu.
    EXPECT_EQ(layer.GetForegroundWindow(), HandleOf(*window));
}

TEST_F(MenuBars, EscapeInTheMenuKeepsTheCaptionHighlighted)
{
    AddCaption("File", 3);
    Open();
    Click(0);
    Send(*MenuOf(0), YControlEventType::KeyDown, 0, 0, VK_ESCAPE);
    EXPECT_FALSE(MenuOf(0)->IsWindowShown());
    EXPECT_FALSE(bar->IsInMenuMode());
    // The difference from a choice: the hot index remains 0 instead of becoming -1, and no command
    // follows.
    EXPECT_EQ(bar->GetHotIndex(), 0);
    EXPECT_TRUE(Run().empty());
}

// Right on a plain item of a dropped menu moves on to the next caption's menu; Left and
// Right stop at the ends.
TEST_F(MenuBars, RightAndLeftInAMenuMoveAlongTheCaptions)
{
    AddCaption("File", 2);
    AddCaption("Edit", 2);
    Open();
    Click(0);
    Send(*MenuOf(0), YControlEventType::KeyDown, 0, 0, VK_RIGHT);
    EXPECT_EQ(bar->GetHotIndex(), 1);
    EXPECT_FALSE(MenuOf(0)->IsWindowShown());
    EXPECT_TRUE(MenuOf(1)->IsWindowShown());
    Send(*MenuOf(1), YControlEventType::KeyDown, 0, 0, VK_RIGHT);
    EXPECT_EQ(bar->GetHotIndex(), 1) << "Right on the last caption";
    EXPECT_TRUE(MenuOf(1)->IsWindowShown());
    // Each key goes to the menu that is open at that moment, so the target changes along with the
    // hot caption.
    Send(*MenuOf(1), YControlEventType::KeyDown, 0, 0, VK_LEFT);
    EXPECT_EQ(bar->GetHotIndex(), 0);
    Send(*MenuOf(0), YControlEventType::KeyDown, 0, 0, VK_LEFT);
    EXPECT_EQ(bar->GetHotIndex(), 0) << "Left on the first caption";
    EXPECT_TRUE(MenuOf(0)->IsWindowShown());
}

TEST_F(MenuBars, ACaptionWithoutMenuIsACommandUnlessItIsDisabled)
{
    AddCaption("File", 2);
    AddCaption("Help");
    AddCaption("About", 0, false);
    Open();
    Click(1);
    // One press gives two entries in this order: first the caption's own OnSelect, then the bar's
    // OnCommand without a menu.
    EXPECT_EQ(Run(), (std::vector<std::string>{"select Help", "caption Help"}));
    EXPECT_EQ(bar->GetHotIndex(), -1);
    EXPECT_FALSE(bar->IsInMenuMode());
    Click(2);
    EXPECT_TRUE(Run().empty()) << "a disabled caption runs no command";
    EXPECT_FALSE(bar->IsInMenuMode());
}

TEST_F(MenuBars, ADisabledCaptionNeverOpensItsMenuAndShowsTheDefaultCursor)
{
    AddCaption("File", 2, false);
    AddCaption("Edit", 2);
    Open();
    Click(0);
    EXPECT_FALSE(MenuOf(0)->IsWindowShown());
    const void* image = nullptr;
    EXPECT_NE(bar->GetCursorShape(Middle(0), 10, image), YCursorKind::Hand);
    EXPECT_EQ(bar->GetCursorShape(Middle(1), 10, image), YCursorKind::Hand);
    // Enter is held to the same rule as the press: the disabled caption's menu stays closed.
    Send(*window, YControlEventType::KeyDown, 0, 0, VK_RETURN);
    EXPECT_FALSE(MenuOf(0)->IsWindowShown());
}

TEST_F(MenuBars, AMenuThatGoesFirstLeavesItsCaptionWithoutMenu)
{
    auto* menu = new YContextMenu(bar, YString("Loose"));
    auto* item = new YMenuBarItem(YItemContentRef::MakeText(YString("Tools")), menu, false, true);
    bar->AddItem(item);
    // An item and a menu it does not own know each other: the item points to the menu, and the
    // menu carries the item's link as an attachment. Whichever goes first has to clear the other's
    // side, or the survivor would keep a dangling pointer.
    EXPECT_NE(menu->GetAttachments().Get(YMenuBarItem::LinkKey), nullptr);
    delete menu;
    EXPECT_EQ(item->GetMenu(), nullptr);

    auto* kept = new YContextMenu(bar, YString("Kept"));
    {
        // Never added to the bar, so the end of the block destroys the item alone; the false
        // leaves the menu alive for the check that follows.
        YMenuBarItem unowned(YItemContentRef::MakeText(YString("View")), kept, false, true);
    }
    EXPECT_EQ(kept->GetAttachments().Get(YMenuBarItem::LinkKey), nullptr) << "the item's link goes with it";
    delete kept;
}

TEST_F(MenuBars, AMenuTheBarDoesNotOwnForgetsTheBarThatGoes)
{
    auto* loose = new YContextMenu(window.get(), YString("Loose"));
    loose->AddItem(TextItem("Loose 1", 1));
    bar->AddItem(new YMenuBarItem(YItemContentRef::MakeText(YString("Tools")), loose, false, true));
    AddCaption("File", 1);
    Open();
    Click(0);
    ASSERT_EQ(loose->GetNotificationControl(), bar);
    auto* other = new YContextMenu(window.get(), YString("Other"));
    bar->AddItem(new YMenuBarItem(YItemContentRef::MakeText(YString("View")), other, false, true));
    // Gives this menu the window as its notification control although its caption sits on the bar,
    // so the bar has to tell the two menus apart when it goes.
    other->PrepareRun(window.get());

    // Both menus survive this because their captions do not own them. Only the one that still
    // names the bar may have its notification control cleared.
    delete bar;
    bar = nullptr;
    EXPECT_EQ(loose->GetNotificationControl(), nullptr);
    EXPECT_EQ(other->GetNotificationControl(), window.get()) << "a menu that tells another control keeps it";
    delete other;
    delete loose;
}

TEST_F(MenuBars, MeasuringMakesCaptionsPrivateAndCentred)
{
    YItemContentRef shared = YItemContentRef::MakeText(YString("File"));
    bar->AddItem(new YMenuBarItem(shared, nullptr, true, true));
    bar->MeasureItems(20);
    // Measuring changes a caption's alignment from 5 to 0. The content is reference counted and
    // the caller still holds it, so the bar has to make the change on a copy of its own.
    EXPECT_EQ(shared.Get()->alignment, 5) << "the caller's content stays";
    EXPECT_EQ(bar->GetItem(0)->GetCaption().Get()->alignment, 0);
    EXPECT_GT(bar->GetItem(0)->GetWidth(), 0);
}

// Captions are measured with the drawer the window's observer lends, to the same sizes.
TEST_F(MenuBars, CaptionsAreMeasuredWithTheLentDrawer)
{
    bar->AddItem(new YMenuBarItem(YItemContentRef::MakeText(YString("File")), nullptr, true, true));
    bar->MeasureItems(20);
    const int32_t plainWidth = bar->GetItem(0)->GetWidth();
    // Hides the fixture's command log of the same name within this test. It is declared before the
    // lending object that writes to it, so it also outlives it.
    MeasuringPainter::Log log;
    const LentMeasuringPainter lent(*bar->GetWindowControl(), log, true);
    bar->MeasureItems(20);
    // One drawer is made for the whole measurement and given back at its end, not one for each
    // caption.
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(bar->GetItem(0)->GetWidth(), plainWidth);
}
