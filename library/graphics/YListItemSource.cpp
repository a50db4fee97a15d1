/*
 * Handles the lifetime and order of the held item pointers; the owning flag decides whether taking
 * an item out also deletes it.
 */
#include "graphics/YListItemSource.h"

#include "graphics/YListItem.h"

#include <algorithm>

YListItemSource::~YListItemSource()
{
    if (owns)
        for (YListItem* item : items)
            delete item;
}

void YListItemSource::Clear()
{
    if (owns)
        for (YListItem* item : items)
            delete item;
    items.Free();
}

void YListItemSource::RemoveAt(int32_t index)
{
    if (index < 0 || index >= items.GetCount())
        return;
    // Deleted first, while the slot still holds the pointer.
    if (owns)
        delete items[index];
    items.RemoveAt(index);
}

bool YListItemSource::MoveItem(int32_t from, int32_t to)
{
    const int32_t count = items.GetCount();
    if (count == 0)
        return false;
    from = std::clamp(from, 0, count - 1);
    to = std::clamp(to, 0, count - 1);
    YListItem* moved = items[from];
    // The ranges overlap, so the direction matters: moving 1 to 3 turns A B C D into A C D B front
    // to back, and the opposite move runs back to front.
    if (from < to)
        std::move(items.begin() + from + 1, items.begin() + to + 1, items.begin() + from);
    else
        std::move_backward(items.begin() + to, items.begin() + from, items.begin() + from + 1);
    items[to] = moved;
    return true;
}
