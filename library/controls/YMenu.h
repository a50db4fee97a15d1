#pragma once

#include "controls/YListBox.h"
#include "controls/YMenuItem.h"
#include "controls/YMenuItemSource.h"
#include "window/YMenuInterface.h"

#include <cstdint>

// A popup menu: a list box of menu items in a window of its own, run modally (ExecuteModal
// answers 1 when an item was chosen, 2 otherwise) or shown modelessly. Items follow the
// pointer; an item with a submenu opens it beside its row, so menus form chains: each
// knows the menu it was opened from (its parent) and the one open beside it (its child).
// Choosing an item, Escape, or the activation going to a window outside the chain ends
// the chain at its root menu, which keeps the chosen item and its command value (-1 when
// nothing was chosen). A root menu with a notification control (the menu bar) tells that
// control instead of ending a run: it receives WindowActivated with the root menu as its
// control and the outcome 1 (chosen) or 2 (cancelled).
//
// Too many items for the screen's height wrap into columns of one width, never more than
// fit the screen's width. Lower layers fill menus through YMenuInterface.
class YMenu : public YListBox, public YMenuInterface
{
public:
    static constexpr int32_t ControlTypeMenu = MenuControlType;
    // The style's standard bitmap of the submenu arrow and the colour it is drawn in.
    static constexpr int32_t SubMenuArrowBitmap = 1;
    static constexpr int32_t SubMenuArrowColour = 1;
    static constexpr int32_t DefaultSubMenuColumnWidth = 12;
    enum MenuFlag : uint8_t
    {
        SingleColumnFlag = 0x01 // items measured one by one, never wrapped into columns
    };

    // A menu of the owner: a window of its own (owned by the owner's window) under the
    // desktop control of the owner's module, with no items yet.
    YMenu(YControl* owner, const YString& identifier);
    ~YMenu() override;

    // --- Items ---
    // Appends the item; the menu takes it over.
    void AddItem(YMenuItem* item);
    // YMenuInterface: appends an item of the caption, help text, icon and command value.
    void AddMenuItem(const YString& caption, const YString& help, int32_t icon, int64_t command) override;
    // Appends an item of the caption and the icon alone, without a help line under the
    // caption: one line, centred on its row as the icon is.
    virtual void AddCommandItem(const YString& caption, int32_t icon, int64_t command);
    // Appends a separator line, a disabled item; nothing while the menu has no items (a
    // menu never begins with one) or when its items are no menu items. True when added.
    bool AddSeparator();
    // The list's source when it holds menu items, else none.
    YMenuItemSource* GetMenuItemSource() const;
    // The menu item at the index; none out of range.
    YMenuItem* GetMenuItem(int32_t index) const;

    // --- The chain ---
    YMenu* GetParentMenu() const { return parentMenu; }
    YMenu* GetChildMenu() const { return childMenu; }
    // The first menu of the chain (this one without parent).
    YMenu* GetRootMenu();
    YControl* GetNotificationControl() const { return notificationControl; }
    // The item chosen last and its command value (-1: none), kept on the root menu.
    YMenuItem* GetChosenItem() const { return chosenItem; }
    int64_t GetChosenValue() const { return chosenValue; }
    // Makes the menu the root of a new run for the control that is told of its end
    // (none: the run itself ends): nothing chosen, no row current, no parent, no child.
    void PrepareRun(YControl* notified);
    // The control goes away: a chain that would tell it tells nobody.
    void ForgetNotificationControl(const YControl& control);
    // Opens the submenu beside the item at the index, closing the chain open below this
    // menu first; none only closes it. The keyboard stays with this menu.
    void ShowSubMenu(YMenu* subMenu, int32_t index);
    // ShowSubMenu with the item's submenu when the item is enabled, else with none;
    // nothing for an index out of range.
    void OpenItemSubMenu(int32_t index);
    // Closes every menu below this one and unlinks them.
    void CloseChildMenus();
    // Closes this menu and the menus below it, unlinked from them.
    void CloseChain();
    // Chooses the current item: an item with a submenu opens it, an enabled item ends the
    // chain with it; nothing for a disabled item or no current one.
    void ExecuteSelected();
    // The activation went to the control's window: unless the control belongs to the
    // chain or the root has a notification control, the chain is cancelled.
    void OnDeactivate(YControl* activated);

    uint8_t GetMenuFlags() const { return menuFlags; }
    void SetMenuFlags(uint8_t flags) { menuFlags = flags; }
    int32_t GetSubMenuColumnWidth() const { return subMenuColumnWidth; }
    void SetSubMenuColumnWidth(int32_t width) { subMenuColumnWidth = width; }
    bool HasSubMenus() const { return hasSubMenus; }

    // --- Virtual operations ---
    // The list box's extent, raised to the items measured for the screen: rows of the
    // tallest item and as many columns as the screen's height needs (at most as many as
    // fit its width), with room for check boxes and the submenu arrow.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // Enter and Space choose, Escape cancels the chain, Left closes this submenu or goes
    // to the notification control, Right opens the current item's submenu or goes to the
    // notification control; losing the activation may cancel the chain; a left release
    // chooses the item under the pointer.
    int32_t ProcessEvent(YControlEvent& event) override;
    // The hand over an item, the forbidden cursor anywhere else.
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // At the pointer, inside the work area: 1 when an item was chosen, else 2.
    int32_t ExecuteModal() override;
    void ShowModeless() override;
    // The submenu arrow at the right end of items with a submenu, the item left of it.
    void PaintItemContent(YDrawer& drawer, const YItemContentRef& content, const YRect& rect, uint8_t drawState,
                          int32_t index) override;

protected:
    // Gives the submenu this menu's list settings and menu settings.
    void CopySettingsTo(YMenu& subMenu) const;

private:
    // The selection moved (OnSelect): OpenItemSubMenu with the selected index.
    void OpenSelectedSubMenu(YControlEventArgs& args);
    // The activation went to a window the system did not name: the chain is cancelled
    // unless the keyboard focus has come back to one of its menus.
    void CheckDeactivation(YControlEventArgs& args);
    // Nothing chosen: the chain ends at its root with 2.
    void CancelChain();
    // Ends the chain at the root with the outcome (1 chosen, 2 cancelled): its notification
    // control is told, else its run ends.
    void EndChain(int32_t outcome);
    // Whether the control is a menu of this menu's chain, above or below it.
    bool IsInChain(const YControl* control) const;
    // The window's top-left corner on the screen (its position without native window).
    YPoint GetScreenOrigin() const;
    // Moves the window to the pointer, inside the work area, laid out, ready for a run.
    void PlaceAtPointer();

    // The steps of GetContentExtent. The work area of the menu's screen.
    YRect GetMenuWorkArea();
    // The width each item needs beside its content: the submenu column with the arrow
    // when an item has a submenu (renews hasSubMenus), and the check box with its gaps.
    int64_t MeasureItemExtra(YDrawer& measure, int32_t count);
    // The content of the item at the index as the menu measures it; empty without an item.
    YItemContentRef GetContentAt(int32_t index);
    // One column of rows as tall as the tallest item: sets the width to the widest item's,
    // answers the height.
    int64_t MeasureSingleColumn(YDrawer& measure, int32_t count, int64_t extra, int64_t& width);
    // Sets the item height to the tallest item wrapped to the screen's width and the width
    // to a column's; answers the row height. An item too wide for one line on the screen
    // makes only the wrapped widths count.
    int64_t MeasureWrappedItems(YDrawer& measure, int32_t count, int64_t extra, int64_t screenWidth, int64_t& width);
    // Sets the column count to what the screen's height needs, at most what fits its
    // width, and the width to all columns'; answers their height.
    int64_t WrapIntoColumns(int32_t count, int64_t row, int64_t screenWidth, int64_t screenHeight, int64_t& width);

    YEvent<YControlEventArgs> deactivationCheck;
    YMenuItem* chosenItem = nullptr;
    int64_t chosenValue = -1;
    bool hasSubMenus = false;
    YMenu* childMenu = nullptr;
    YMenu* parentMenu = nullptr;
    YControl* notificationControl = nullptr;
    int32_t subMenuColumnWidth = DefaultSubMenuColumnWidth;
    uint8_t menuFlags = 0;
};
