#pragma once

#include "core/YArray.h"
#include "graphics/YListItem.h"

#include <cstdint>

// The object through which a row control (list box, menu, file or preset list) counts,
// fetches and reorders its rows, instead of holding them itself.
class YItemSource
{
public:
    YItemSource() = default;
    YItemSource(const YItemSource&) = delete;
    YItemSource& operator=(const YItemSource&) = delete;
    virtual ~YItemSource() = default;

    // Called by the list before it counts.
    virtual void Refresh() {}
    virtual int32_t GetCount() const = 0;
    // The row at the index, which the caller has checked against GetCount.
    virtual YListItem* GetItem(int32_t index) const = 0;
    // The item's index, -1 when the source does not hold it.
    virtual int32_t IndexOf(const YListItem* item) const = 0;
    // Moves the item at from to the place to; both are clamped to the items there are.
    // False when nothing can move (the source is empty).
    virtual bool MoveItem(int32_t from, int32_t to) = 0;
};

// An item source over an array of item pointers (T derives from YListItem): either an
// array the source makes and owns with its items, or one that somebody else keeps.
template <typename T>
class YItemArraySource : public YItemSource
{
public:
    // A new, empty array of the source's own.
    YItemArraySource() : items(new YArray<T*>()), owns(true) {}
    // The caller's array, which outlives the source; its items stay the caller's.
    explicit YItemArraySource(YArray<T*>* shared) : items(shared), owns(false) {}
    ~YItemArraySource() override
    {
        if (!owns)
            return;
        for (T* item : *items)
            delete item;
        delete items;
    }

    YArray<T*>* GetArray() const { return items; }
    bool OwnsArray() const { return owns; }
    // Appends the item; an owning source takes it over.
    void Add(T* item) { items->Add(item); }
    T* GetTypedItem(int32_t index) const { return (*items)[index]; }

    int32_t GetCount() const override { return items ? items->GetCount() : 0; }
    YListItem* GetItem(int32_t index) const override { return (*items)[index]; }
    int32_t IndexOf(const YListItem* item) const override
    {
        for (int32_t i = 0; i < GetCount(); ++i)
            if (static_cast<const YListItem*>((*items)[i]) == item)
                return i;
        return -1;
    }
    bool MoveItem(int32_t from, int32_t to) override
    {
        if (from == to)
            return true;
        const int32_t count = GetCount();
        if (count == 0)
            return false;
        from = from < 0 ? 0 : from >= count ? count - 1 : from;
        to = to < 0 ? 0 : to >= count ? count - 1 : to;
        T* const moved = (*items)[from];
        items->RemoveAt(from, true, false);
        items->InsertAt(to, moved);
        return true;
    }

private:
    YArray<T*>* items;
    bool owns;
};

// The item source of plain list items.
class YListItemSource : public YItemArraySource<YListItem>
{
public:
    using YItemArraySource<YListItem>::YItemArraySource;
};
