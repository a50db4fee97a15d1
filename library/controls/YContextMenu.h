#pragma once

#include "controls/YMenu.h"

class YDataNode;
class YModulePart;

// Runs the control base's popup menus (YControl::SetPopupMenuRunner) as context menus at
// the pointer while any module lives (RegisterControlModuleParts).
extern const YModulePart PopupMenuRunnerPart;

// A popup menu that reads its items from a GUI description: every "item" element gives a
// menu item of its "text", "icon" (a standard icon name; present but empty or unknown:
// icon 0, absent: none) and "id" (the command value, 0 when absent); an item element with
// "item" elements of its own gets a submenu of them, which starts with this menu's list
// and menu settings.
class YContextMenu : public YMenu
{
public:
    // How deep submenus of a description may nest; deeper ones are refused.
    static constexpr int32_t MaxDescriptionDepth = 16;

    using YMenu::YMenu;

    // The list box's attributes, then the items. Throws YException for submenus nested
    // deeper than MaxDescriptionDepth.
    void LoadProperties(const YDataNode& element) override;

private:
    void LoadItems(const YDataNode& element, int32_t depth);
};
