// The menus controls keep for themselves are also their module's listed windows: the
// module's shutdown may delete them before their controls, or the controls may go first.
// Each menu is deleted once either way (AddressSanitizer sees a second delete).

#include "controls/YContextMenu.h"
#include "controls/YEdit.h"
#include "controls/YSwitcher.h"
#include "controls/YTabSet.h"
#include "core/YEventDispatcher.h"
#include "gui/WindowLifeFixture.h"
#include "gui/YWindowsModule.h"
#include "platform/YWindowMessages.h"

#include "ControlTestStyle.h"
#include "ValueControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The menus a control keeps: the switcher's value menu, opened and closed by Escape (it
// stays for the next time), the edit's clipboard menu and the tab set's menu, both open.
enum class Kept
{
    ValueMenuClosedByEscape,
    ClipboardMenu,
    TabSetMenu
};
constexpr Kept AllKept[] = {Kept::ValueMenuClosedByEscape, Kept::ClipboardMenu, Kept::TabSetMenu};

const char* NameOf(Kept kind)
{
    switch (kind)
    {
    case Kept::ValueMenuClosedByEscape:
        return "value menu closed by Escape";
    case Kept::ClipboardMenu:
        return "clipboard menu";
    case Kept::TabSetMenu:
        return "tab set menu";
    }
    return "";
}

// A window of a module with GUI holding a switcher, an edit and a tab set; the log holds
// the window's end and the ends of the menus opened.
struct MenuOwners
{
    explicit MenuOwners(YStyleInterface& style)
    {
        module.InitializeGUI(nullptr, new CountedStyle(), nullptr);
        window = new YControl(module.GetDesktopControl(), YString("Owner"));
        window->SetFlag(YControl::Flag::AutoSaveState, false);
        window->SetStyle(&style);
        window->SetFixedSize(400, 300);
        window->CreateWindow(nullptr, YString("Owner"), true, YPoint{}, 0, 0, false);
        window->OnDestroy.Subscribe(&log, &LifeLog::Destroyed);
        window->ShowWindow();
        switcher = new YSwitcher(window, YString("Mode"), &list.value, false, false);
        edit = new YEdit(window, YString("Edit"), YString("some text"), false);
        tabSet = new YTabSet(window, YString("Tabs"), false);
        for (const char* caption : {"One", "Two", "Three"})
            tabSet->AddTab(YItemContentRef::MakeText(YString(caption)));
    }
    ~MenuOwners() { module.CloseYWindows(); }

    // Opens the kind of menu and answers it; the menu's end is logged from then on.
    YContextMenu* Open(Kept kind)
    {
        switch (kind)
        {
        case Kept::ValueMenuClosedByEscape:
        {
            switcher->ShowValueMenu();
            YControlEvent escape;
            escape.Control = switcher->GetValueMenu();
            escape.Type = YControlEventType::KeyDown;
            escape.Key = VK_ESCAPE;
            switcher->GetValueMenu()->DispatchEvent(escape);
            break;
        }
        case Kept::ClipboardMenu:
        {
            YControlEvent release;
            release.Control = window;
            release.Type = YControlEventType::RightButtonUp;
            edit->ProcessEvent(release);
            break;
        }
        case Kept::TabSetMenu:
            tabSet->ShowContextMenu();
            break;
        }
        GlobalEventDispatcher().ExecutePendingEvents();
        YContextMenu* menu = Menu(kind);
        if (menu)
            menu->OnDestroy.Subscribe(&log, &LifeLog::Destroyed);
        return menu;
    }
    YContextMenu* Menu(Kept kind) const
    {
        switch (kind)
        {
        case Kept::ValueMenuClosedByEscape:
            return switcher->GetValueMenu();
        case Kept::ClipboardMenu:
            return edit->GetClipboardMenu();
        case Kept::TabSetMenu:
            return tabSet->GetContextMenu();
        }
        return nullptr;
    }

    LifeLog log; // first: it hears every end
    TestListValue<> list{{"A", "B", "C"}};
    YWindowsModule module;
    YControl* window = nullptr;
    YSwitcher* switcher = nullptr;
    YEdit* edit = nullptr;
    YTabSet* tabSet = nullptr;
};

struct KeptMenuShutdown : WindowLifeTest
{
    ~KeptMenuShutdown() override { GlobalEventDispatcher().ExecutePendingEvents(); }

    ControlTestStyle style;
};
} // namespace

// The menu is newer than its controls' window: the shutdown deletes it first, then the
// window with the control that kept it.
TEST_F(KeptMenuShutdown, TheModulesShutdownDeletesTheMenuBeforeItsControlOnce)
{
    for (Kept kind : AllKept)
    {
        SCOPED_TRACE(NameOf(kind));
        MenuOwners owners(style);
        YContextMenu* menu = owners.Open(kind);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(IsListed(*menu));
        EXPECT_EQ(menu->GetModule(), &owners.module);
        EXPECT_EQ(menu->IsWindowShown(), kind != Kept::ValueMenuClosedByEscape);
        const std::string menuEnd = "destroyed " + menu->GetIdentifier().ToUtf8();

        owners.module.CloseYWindows();
        EXPECT_EQ(owners.log.entries, (std::vector<std::string>{menuEnd, "destroyed Owner"}));
        EXPECT_EQ(windows->GetWindowList().GetCount(), 0);
    }
}

TEST_F(KeptMenuShutdown, AControlThatGoesFirstDeletesItsMenu)
{
    for (Kept kind : AllKept)
    {
        SCOPED_TRACE(NameOf(kind));
        MenuOwners owners(style);
        YContextMenu* menu = owners.Open(kind);
        ASSERT_NE(menu, nullptr);
        const std::string menuEnd = "destroyed " + menu->GetIdentifier().ToUtf8();

        delete owners.window;
        EXPECT_EQ(owners.log.entries, (std::vector<std::string>{"destroyed Owner", menuEnd}));
        EXPECT_EQ(windows->GetWindowList().GetCount(), 0) << "nothing left for the shutdown";
    }
}
