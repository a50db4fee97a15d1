#pragma once

#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "graphics/YItemContent.h"
#include "graphics/YListItem.h"
#include "gui/YAttachmentTable.h"

#include <cstdint>

class YMenu;
class YMenuItem;

// The argument of a menu item's OnSelect: the item chosen.
struct YMenuItemArgs : YEventArgs
{
    YMenuItem* Item = nullptr;
};

// The mark-up of a menu row: an icon cell (the style's standard icon by number, empty for
// -1 or a number without name), the caption in bold (escaped, so that it shows as it is;
// with bold set once more in bold tags) and under it the help text as mark-up, dimmed.
YString FormatMenuItemMarkup(const YString& caption, const YString& help, int32_t icon, bool bold);
// The mark-up of a one-row table: the icon cell (the built-in icon by number, empty for -1
// or a number without name, always MaxStdIconSizeX wide so that the texts of a menu line
// up) and the escaped caption, in bold when asked.
YString FormatIconTextMarkup(const YString& caption, int32_t icon, bool bold);

// One row of a popup menu: a caption shown as mark-up, the command value the menu reports
// when it is chosen, and optionally a submenu that it opens instead of being chosen.
// Choosing it posts OnSelect with the item. Other code hangs values on it in its small
// attachment table.
class YMenuItem : public YEventSubscriber, public YListItem
{
public:
    static constexpr int32_t AttachmentCount = 8;
    using AttachmentTable = YAttachmentTable<AttachmentCount>;

    // A row of the caption, the help line under it and the icon (-1: none).
    YMenuItem(const YString& caption, const YString& help, int32_t icon, int64_t value);
    // A row showing the content, shared with the caller.
    YMenuItem(const YItemContentRef& caption, int64_t value);
    // A row of the caption and the icon without help line (FormatIconTextMarkup), in bold
    // when asked.
    YMenuItem(const YString& caption, int32_t icon, int64_t value, bool bold);
    // Deletes an owned submenu.
    ~YMenuItem() override;

    int64_t GetValue() const { return value; }
    void SetValue(int64_t newValue) { value = newValue; }
    YMenu* GetSubMenu() const { return subMenu; }
    bool OwnsSubMenu() const { return ownsSubMenu; }
    // The submenu the item opens (none: it is chosen); a submenu it owned before is
    // deleted first.
    void SetSubMenu(YMenu* menu, bool owns);
    const YItemContentRef& GetCaption() const { return caption; }
    AttachmentTable& GetAttachments() { return attachments; }

    YItemContentRef GetContent(YControl* list, int32_t& state) override;

    // Posted when the item is chosen.
    YEvent<YMenuItemArgs> OnSelect;

private:
    void ShowMarkup(const YString& markup);
    void DeleteOwnedSubMenu();

    int64_t value;
    YMenu* subMenu = nullptr;
    bool ownsSubMenu = false;
    YItemContentRef caption;
    AttachmentTable attachments;
};
