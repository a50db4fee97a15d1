/*
 * Builds menus and menu bars from XML descriptions and checks the items, icons, submenus and
 * ownership that come out, then runs context menus that an owner object fills. Parse turns the
 * text into a node tree for LoadProperties; rows end up as mark-up, so a recorder catches each
 * text as it is made and the tests look it up by its position. An owner's context menu takes a
 * fixed path: ShowContextMenu has the owner fill it, a choice or Escape closes it, and
 * ExecuteContextMenu is called with the value only when the global dispatcher runs.
 */
#include "controls/YContextMenu.h"
#include "controls/YContextMenuOwner.h"
#include "controls/YMenuBar.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "core/YNameIndex.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "gui/WindowLifeFixture.h"

#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The node of an XML description.
std::unique_ptr<YDataNode> Parse(const std::string& xml)
{
    auto root = std::make_unique<YDataNode>();
    YMemoryStream input;
    // The text belongs to the caller and lives until the function returns, longer than the stream
    // that is given its buffer.
    input.AttachBuffer(xml.data(), int64_t(xml.size()));
    root->LoadFromStream(input);
    return root;
}

// Menus and menu bars loaded from descriptions, with a recording mark-up maker that
// keeps the rows' mark-up texts in the order the items were made.
struct MenuDescriptions : WindowLifeTest
{
    void SetUp() override
    {
        owner = MakeWindow(nullptr, YString("Owner"));
        owner->SetStyle(&style);
    }
    std::unique_ptr<YContextMenu> LoadMenu(const std::string& xml)
    {
        auto menu = std::make_unique<YContextMenu>(owner.get(), YString("Menu"));
        // The node tree is a temporary that is gone after this statement, while the tests go on
        // using the menu, so nothing loaded may point into it.
        menu->LoadProperties(*Parse(xml));
        return menu;
    }
    // An index beyond the recorded rows throws, so a row that was never made fails the test
    // instead of reading past the end.
    static std::string Markup(size_t index) { return MarkupLog::texts().at(index); }

    MarkupLog markup;
    // Comes before the owner window, which is given its address, and is therefore destroyed after
    // it.
    MenuTestStyle style;
    std::unique_ptr<YControl> owner;
};

// Asks the name table, so a test can look for icon 0 without knowing its name. The blank at the
// end keeps a name from matching a longer one that begins the same way.
std::string IconTag(int32_t icon)
{
    return std::string("<img icon=") + YNameIndex::StandardIcons().GetName(icon) + " ";
}
} // namespace

TEST_F(MenuDescriptions, AMenuBarOfFileWithOpenAndSave)
{
    YMenuBar bar(owner.get(), YString("Bar"));
    // The outer item becomes a caption, the items inside it become the rows of its menu, and each
    // id becomes the row's value.
    bar.LoadProperties(*Parse("<menubar><item text=\"File\"><item text=\"Open\" id=\"1\"/>"
                              "<item text=\"Save\" id=\"2\" icon=\"save\"/></item></menubar>"));
    ASSERT_EQ(bar.GetItemCount(), 1);
    YMenuBarItem* file = bar.GetItem(0);
    EXPECT_EQ(file->GetCaption().GetText().ToUtf8(), "File");
    EXPECT_TRUE(file->OwnsMenu());
    EXPECT_TRUE(file->IsEnabled());
    ASSERT_NE(file->GetMenu(), nullptr);
    ASSERT_EQ(file->GetMenu()->GetItemCount(), 2);
    EXPECT_EQ(file->GetMenu()->GetMenuItem(0)->GetValue(), 1);
    EXPECT_EQ(file->GetMenu()->GetMenuItem(1)->GetValue(), 2);
    // Rows are recorded in the order of the description: Open is text 0 and Save is text 1. The
    // caption File takes no place before them.
    EXPECT_EQ(Markup(0).find("<img"), std::string::npos);
    EXPECT_NE(Markup(1).find("<img icon=save "), std::string::npos);
    // The icon-and-text row of a command item, not in bold.
    EXPECT_NE(Markup(1).find("<left>Save</td>"), std::string::npos);
    EXPECT_EQ(Markup(1).find("<b>"), std::string::npos);
}

TEST_F(MenuDescriptions, ACaptionWithoutItemsIsACommandWithTheHandCursor)
{
    style.metrics[YMenuBar::MetricLeftMargin] = 4;
    style.metrics[YMenuBar::MetricRightMargin] = 4;
    YMenuBar& bar = *new YMenuBar(owner.get(), YString("Bar"));
    bar.LoadProperties(*Parse("<menubar><item text=\"Help\"/></menubar>"));
    ASSERT_EQ(bar.GetItemCount(), 1);
    EXPECT_EQ(bar.GetItem(0)->GetMenu(), nullptr);
    // No layout runs here, so size and geometry are set by hand; before that the caption has no
    // area to hit. The x of 6 lies just past the left margin of 4.
    bar.SetSize(200, 20);
    bar.UpdateGeometry();
    const void* image = nullptr;
    EXPECT_EQ(bar.GetCursorShape(6, 10, image), YCursorKind::Hand);
}

TEST_F(MenuDescriptions, IconsByNameEmptyGivesZeroAbsentGivesNone)
{
    // The rows cover an empty name, no attribute, an unknown name and a known one. Empty and
    // unknown both end at icon 0; only a missing attribute leaves the row without an image.
    auto menu = LoadMenu("<menu><item text=\"a\" icon=\"\"/><item text=\"b\"/><item text=\"c\" icon=\"nosuchicon\"/>"
                         "<item text=\"d\" icon=\"help\"/></menu>");
    ASSERT_EQ(menu->GetItemCount(), 4);
    EXPECT_NE(Markup(0).find(IconTag(0)), std::string::npos) << "present but empty";
    EXPECT_EQ(Markup(1).find("<img"), std::string::npos) << "absent";
    EXPECT_NE(Markup(2).find(IconTag(0)), std::string::npos) << "unknown";
    EXPECT_NE(Markup(3).find("<img icon=help "), std::string::npos);
    EXPECT_EQ(menu->GetMenuItem(1)->GetValue(), 0) << "no id";
}

TEST_F(MenuDescriptions, NestedItemsMakeASubMenuThatTakesTheListSettings)
{
    // Three levels: the root holds More, More holds x, y and z, and z holds the row with the value
    // 9. The setting for item checks stands on the root alone.
    auto menu = LoadMenu("<menu itemchecks=\"1\"><item text=\"More\" id=\"5\"><item text=\"x\"/><item text=\"y\"/>"
                         "<item text=\"z\"><item text=\"deep\" id=\"9\"/></item></item></menu>");
    ASSERT_EQ(menu->GetItemCount(), 1);
    YMenuItem* more = menu->GetMenuItem(0);
    ASSERT_NE(more->GetSubMenu(), nullptr);
    EXPECT_TRUE(more->OwnsSubMenu());
    YMenu* sub = more->GetSubMenu();
    EXPECT_EQ(sub->GetItemCount(), 3);
    EXPECT_TRUE(sub->HasItemChecks()) << "taken over from the parent";
    EXPECT_NE(dynamic_cast<YContextMenu*>(sub), nullptr);
    ASSERT_NE(sub->GetMenuItem(2)->GetSubMenu(), nullptr);
    EXPECT_EQ(sub->GetMenuItem(2)->GetSubMenu()->GetMenuItem(0)->GetValue(), 9);
    // The window of a submenu belongs to the menu above it, not to the window that owns the root.
    EXPECT_EQ(sub->GetOwnerWindow(), menu.get());
}

namespace
{
// A context menu whose check box gap differs from the default.
struct WideGapMenu : YContextMenu
{
    // The gap is in place before LoadProperties runs, because the submenus take it over while the
    // description is loaded.
    WideGapMenu(YControl* owner, int32_t gap) : YContextMenu(owner, YString("Menu")) { SetCheckBoxGap(gap); }
};
} // namespace

TEST_F(MenuDescriptions, SubMenusTakeTheCheckBoxGapDownEveryLevel)
{
    WideGapMenu menu(owner.get(), 11);
    // Guards the test itself: if the default were 11 as well, the checks below would pass without
    // anything being handed down.
    ASSERT_NE(menu.GetCheckBoxGap(), YContextMenu(owner.get(), YString("Plain")).GetCheckBoxGap());
    menu.LoadProperties(*Parse("<menu><item text=\"a\"><item text=\"b\"><item text=\"c\"/></item></item></menu>"));
    YMenu* sub = menu.GetMenuItem(0)->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetCheckBoxGap(), 11);
    ASSERT_NE(sub->GetMenuItem(0)->GetSubMenu(), nullptr);
    // The second level shows that a submenu passes on the gap it was given.
    EXPECT_EQ(sub->GetMenuItem(0)->GetSubMenu()->GetCheckBoxGap(), 11);
}

TEST_F(MenuDescriptions, OtherElementsAreIgnoredAndTooDeepNestingIsRefused)
{
    // The label is skipped, but an item without any attribute still makes a row, so two of the
    // three elements count.
    auto menu = LoadMenu("<menu><label text=\"x\"/><item text=\"a\"/><item/></menu>");
    EXPECT_EQ(menu->GetItemCount(), 2);

    std::string deep;
    // The index runs from 0 to the limit + 1 inclusive, which nests limit + 2 items around the
    // empty one: with a limit of 3 that would be five. The description is thus too deep wherever
    // the counting starts.
    for (int32_t i = 0; i <= YContextMenu::MaxDescriptionDepth + 1; ++i)
        deep += "<item text=\"level\">";
    deep += "<item/>";
    for (int32_t i = 0; i <= YContextMenu::MaxDescriptionDepth + 1; ++i)
        deep += "</item>";
    // The load ends with an exception and not with a shortened tree; the half-built menu is freed
    // by the unique_ptr in LoadMenu.
    EXPECT_THROW(LoadMenu("<menu>" + deep + "</menu>"), YException);
    YMenuBar bar(owner.get(), YString("Bar"));
    EXPECT_THROW(bar.LoadProperties(*Parse("<menubar>" + deep + "</menubar>")), YException);
}

// ---------------------------------------------------------------------------------------
// Context menus of an owner

namespace
{
// Fills each menu with as many rows as items says, with values from 10 up, and records the calls.
// Whenever a command arrives, it checks that it concerns the menu filled last and the control the
// test expects.
struct Owner : YContextMenuOwner
{
    void FillContextMenu(YMenu& menu) override
    {
        filled.push_back(&menu);
        for (int32_t i = 0; i < items; ++i)
            menu.AddItem(TextItem("Entry", 10 + i));
    }
    void ExecuteContextMenu(YMenu& menu, int64_t value, YControl* control) override
    {
        executed.push_back(value);
        EXPECT_EQ(&menu, filled.back());
        EXPECT_EQ(control, expectedControl);
    }
    int32_t items = 2;
    std::vector<YMenu*> filled;
    std::vector<int64_t> executed;
    YControl* expectedControl = nullptr;
};
} // namespace

TEST_F(MenuDescriptions, AContextMenuRunsItsCommandWhenItHasClosed)
{
    owner->ShowWindow();
    Owner menuOwner;
    menuOwner.expectedControl = owner.get();
    menuOwner.ShowContextMenu(owner.get());
    YContextMenu* menu = menuOwner.GetCurrentMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsWindowShown());
    EXPECT_EQ(menu->GetOwnerWindow(), owner.get());
    // Row 1 has the value 10 + 1 = 11, which is what the owner receives.
    menu->SetSelection(1, false);
    menu->ExecuteSelected();
    EXPECT_FALSE(menu->IsWindowShown());
    EXPECT_TRUE(menuOwner.executed.empty()) << "the close event is posted";
    // The menu is hidden already, but the call to the owner follows only now. Afterwards the owner
    // has no current menu, so the local pointer is not used below this line.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(menuOwner.executed, (std::vector<int64_t>{11}));
    EXPECT_EQ(menuOwner.GetCurrentMenu(), nullptr);
}

TEST_F(MenuDescriptions, AnEmptyContextMenuIsNeitherShownNorExecuted)
{
    owner->ShowWindow();
    Owner menuOwner;
    menuOwner.items = 0;
    menuOwner.ShowContextMenu(owner.get());
    // An empty menu is created and stays current but is never shown; nothing closes it, so no
    // command can follow.
    ASSERT_NE(menuOwner.GetCurrentMenu(), nullptr);
    EXPECT_FALSE(menuOwner.GetCurrentMenu()->IsWindowShown());
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_TRUE(menuOwner.executed.empty());

    // The next call replaces it; an Escape closes with -1.
    menuOwner.items = 1;
    menuOwner.expectedControl = owner.get();
    menuOwner.ShowContextMenu(owner.get());
    YControlEvent escape;
    escape.Control = menuOwner.GetCurrentMenu();
    escape.Type = YControlEventType::KeyDown;
    escape.Key = VK_ESCAPE;
    menuOwner.GetCurrentMenu()->DispatchEvent(escape);
    GlobalEventDispatcher().ExecutePendingEvents();
    // A cancelled menu is reported to the owner too, so ExecuteContextMenu has to expect -1, which
    // belongs to no row.
    EXPECT_EQ(menuOwner.executed, (std::vector<int64_t>{-1}));
}
