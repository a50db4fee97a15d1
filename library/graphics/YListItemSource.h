#pragma once

#include "core/YArray.h"
#include "graphics/YItemSource.h"

#include <algorithm>

// The item source that holds list items directly, in display order; with ownsItems it
// deletes them with itself.
class YListItemSource : public YItemSource
{
public:
    explicit YListItemSource(bool ownsItems = true) : owns(ownsItems) {}
    ~YListItemSource() override;

    int32_t GetCount() const override { return items.GetCount(); }
    YListItem* GetItem(int32_t index) const override { return items[index]; }
    bool MoveItem(int32_t from, int32_t to) override;

    // Appends the item (taken over when the source owns its items).
    void Add(YListItem* item) { items.Add(item); }
    bool OwnsItems() const { return owns; }
    // Takes every item out (deleting owned ones).
    void Clear();
    // Takes the item at the index out (deleting an owned one); nothing out of range.
    void RemoveAt(int32_t index);
    // Orders the items stably by less (a strict weak order on item pointers); items in
    // order already (a sorted listing) cost one pass.
    template <typename Less>
    void StableSort(Less less)
    {
        if (!std::is_sorted(items.begin(), items.end(), less))
            std::stable_sort(items.begin(), items.end(), less);
    }

private:
    YArray<YListItem*> items;
    bool owns;
};
