#pragma once

#include "controls/YMenuItem.h"
#include "graphics/YListItemSource.h"

// The item source of menus: menu items in display order, owned by the source.
class YMenuItemSource : public YListItemSource
{
public:
    YMenuItemSource() : YListItemSource(true) {}

    // Appends the item, which the source takes over.
    void Add(YMenuItem* item) { YListItemSource::Add(item); }
    YMenuItem* GetMenuItem(int32_t index) const { return static_cast<YMenuItem*>(GetItem(index)); }
};
