#include "controls/YMenuBarItem.h"

#include "controls/YMenu.h"

YMenuBarItem::YMenuBarItem(const YItemContentRef& caption_, YMenu* menu_, bool ownsMenu, bool enabled)
    : caption(caption_), menu(menu_)
{
    // Every item of the menu gets a link of its own; a full table refuses the item.
    if (menu)
    {
        link = new MenuLink(*this);
        menu->GetAttachments().Add(LinkKey, YAttachedValue::Owning(link));
    }
    flags = uint8_t((ownsMenu ? OwnsMenuFlag : 0) | (enabled ? EnabledFlag : 0));
}

YMenuBarItem::~YMenuBarItem()
{
    if (menu && OwnsMenu())
        delete menu;
    else if (menu)
        menu->GetAttachments().RemoveObject(LinkKey, link);
    userObject.Release();
}

void YMenuBarItem::SetUserObject(YAttachedObject* object, bool owned)
{
    if (userObject.Object != object)
        userObject.Release();
    userObject = owned ? YAttachedValue::Owning(object) : YAttachedValue::FromPointer(object);
}
