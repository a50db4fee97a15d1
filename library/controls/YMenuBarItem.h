#pragma once

#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "graphics/YItemContent.h"
#include "gui/YAttachedValue.h"
#include "gui/YAttachmentTable.h"

#include <cstdint>

class YMenu;
class YMenuBarItem;

// The argument of a menu bar item's OnSelect: the item clicked.
struct YMenuBarItemArgs : YEventArgs
{
    YMenuBarItem* Item = nullptr;
};

// One caption of a menu bar: its content, and either the menu that drops down below it
// or none (the caption is a command by itself). The item may own its menu; a menu that
// goes first leaves the item without one (the item's link in the menu's attachments
// under "YbIC" tells it). The bar measures the caption's size into the item.
class YMenuBarItem : public YEventSubscriber
{
public:
    static constexpr int32_t LinkKey = YAttachmentKey("YbIC");
    enum Flags : uint8_t
    {
        OwnsMenuFlag = 0x01,
        EnabledFlag = 0x02
    };

    // Shares the caption; with a menu the item links itself into the menu's attachments,
    // in the first free entry from the key's home on (YException when none is free).
    YMenuBarItem(const YItemContentRef& caption, YMenu* menu, bool ownsMenu, bool enabled);
    // Deletes an owned menu; an unowned one that lives on loses the item's link.
    ~YMenuBarItem() override;
    YMenuBarItem(const YMenuBarItem&) = delete;
    YMenuBarItem& operator=(const YMenuBarItem&) = delete;

    const YItemContentRef& GetCaption() const { return caption; }
    // The caption for the bar's measuring: a private copy of the content.
    YItemContent* GetCaptionForWriting() { return caption.GetForWriting(); }
    YMenu* GetMenu() const { return menu; }
    bool OwnsMenu() const { return (flags & OwnsMenuFlag) != 0; }
    bool IsEnabled() const { return (flags & EnabledFlag) != 0; }
    void SetEnabled(bool on) { flags = uint8_t(on ? flags | EnabledFlag : flags & ~EnabledFlag); }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    void SetSize(int32_t newWidth, int32_t newHeight)
    {
        width = newWidth;
        height = newHeight;
    }
    // The owner's object; an owned one is deleted with the item or when replaced.
    void SetUserObject(YAttachedObject* object, bool owned);
    YAttachedObject* GetUserObject() const { return userObject.Object; }

    // Posted when the caption of an item without menu is clicked.
    YEvent<YMenuBarItemArgs> OnSelect;

private:
    // The menu's attachment that clears the item's menu when the menu goes.
    class MenuLink : public YAttachedObject
    {
    public:
        explicit MenuLink(YMenuBarItem& item_) : item(&item_) {}
        ~MenuLink() override
        {
            if (item)
                item->menu = nullptr;
        }
        YMenuBarItem* item;
    };

    YItemContentRef caption;
    YMenu* menu;
    // The item's own entry in the menu's attachments (the menu owns it).
    MenuLink* link = nullptr;
    uint8_t flags = 0;
    int32_t width = 0;
    int32_t height = 0;
    YAttachedValue userObject;
};
