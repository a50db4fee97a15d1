#pragma once

#include <cstdint>

#include "data/YDataNode.h"

// The argument of every Store function: whether it saves (bit 0 set) or loads, an
// option bit handed on to nested stores (bit 1; parameters read it as the compact-names
// flag, which selects their "#" keys when loading), and the node to work on.
//
// Store convention: a simple value is one attribute keyed by a constant CamelCase name;
// saving writes it only when it differs from its default; loading sets an absent value
// back to its default. A nested object stores itself in a subitem named after it through
// StoreNested, which removes the subitem again when it ends up empty.
struct YStoreContext
{
    enum : uint8_t
    {
        Saving = 1,
        Option = 2
    };

    uint8_t Flags = 0;
    YDataNode* Node = nullptr;

    bool IsSaving() const { return (Flags & Saving) != 0; }
    bool IsLoading() const { return (Flags & Saving) == 0; }
    bool HasCompactNames() const { return (Flags & Option) != 0; }

    // A context for a node with the same direction and option bits.
    YStoreContext Nested(YDataNode* node) const { return YStoreContext{uint8_t(Flags & 3), node}; }

    // Runs store (a callable taking a YStoreContext&) on the subitem of that name; a
    // subitem left without attributes and subitems is deleted, when loading as well.
    template <class Store>
    void StoreNested(const YString& name, Store&& store) const
    {
        YDataNode* subItem = Node->GetOrAddSubItem(name);
        YStoreContext nested = Nested(subItem);
        store(nested);
        if (subItem->GetAttributeCount() == 0 && subItem->GetSubItemCount() == 0)
            Node->RemoveSubItem(subItem);
    }
};
