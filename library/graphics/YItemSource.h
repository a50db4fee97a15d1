#pragma once

#include <cstdint>

class YListItem;

// How a row control reaches its rows: it counts them, takes the item at an index and
// reorders them through its source, which holds the items (menu items, text items, file
// entries) in whatever form suits them.
class YItemSource
{
public:
    YItemSource() = default;
    YItemSource(const YItemSource&) = delete;
    YItemSource& operator=(const YItemSource&) = delete;
    virtual ~YItemSource() = default;

    // Called before the control counts, measures or paints the items.
    virtual void Refresh() {}
    virtual int32_t GetCount() const = 0;
    // The item at an index of 0 .. count - 1.
    virtual YListItem* GetItem(int32_t index) const = 0;
    // The item's index; -1 when the source does not hold it.
    virtual int32_t IndexOf(const YListItem* item) const
    {
        for (int32_t index = 0; index < GetCount(); ++index)
            if (GetItem(index) == item)
                return index;
        return -1;
    }
    // Takes the item at from out and puts it at to (both held to 0 .. count - 1), the items
    // between shifting by one place; false when there is nothing to move.
    virtual bool MoveItem(int32_t from, int32_t to) = 0;
};
