#pragma once

#include "core/YPointerArray.h"
#include "core/YString.h"

#include <cstdint>

class YDirectoryTreeItem;

// The children of a directory-tree item, owned by it: pointers in display order.
class YDirectoryTreeItemList : public YPointerArray<YDirectoryTreeItem>
{
public:
    // Orders the items stably: by kind, then items that cannot be scanned (files) before
    // those that can (folders), then by name in natural order (every digit run by its value, so
    // "a2" before "a10"; other characters without regard to case and accents). Long lists take their scratch
    // from the heap.
    void Sort();
    // Natural order of two names: digit runs by value, other characters without regard
    // to case and accents; 0 for names that count as equal.
    static int32_t CompareNames(const YString& a, const YString& b);
    // Removes the item at the index ("Index out of range." outside the list), deleting it
    // unless keep is set; the later items move down and the siblings of the gap are
    // linked to each other. With shrink the capacity becomes the count when that is 2 or
    // less, else the next power of two not below it (none for an empty list).
    void RemoveAt(int32_t index, bool keep, bool shrink);
};
