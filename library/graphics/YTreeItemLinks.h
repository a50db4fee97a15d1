#pragma once

#include "core/YPointerArray.h"

#include <cstdint>

// What every node type of a tree control carries: its parent, its siblings, its depth,
// its children in display order (owned: deleted with the node) and a flags byte. The
// node type derives from it as YTreeItemLinks<NodeType> and may hide the hooks at the
// end with its own: a node that reads its children only when they are needed (a folder
// of the file system) answers them differently.
template <typename Item, typename Children = YPointerArray<Item>>
class YTreeItemLinks
{
public:
    enum Flag : uint8_t
    {
        CheckStateMask = 0x03, // 0 unchecked, 1 checked; descriptions may set 2 or 3
        EnabledFlag = 0x04,
        HighlightedFlag = 0x08, // only on the copy of the flags a row is painted with
        OpenFlag = 0x10,
        HasCheckBoxFlag = 0x20
    };

    YTreeItemLinks() = default;
    YTreeItemLinks(const YTreeItemLinks&) = delete;
    YTreeItemLinks& operator=(const YTreeItemLinks&) = delete;

    Item* GetParent() const { return parent; }
    Item* GetNextSibling() const { return next; }
    Item* GetPreviousSibling() const { return previous; }
    int32_t GetDepth() const { return depth; }
    int32_t GetChildCount() const { return children.GetCount(); }
    Item* GetChild(int32_t index) const { return children[index]; }
    Item* GetFirstChild() const { return children.IsEmpty() ? nullptr : children[0]; }
    Item* GetLastChild() const { return children.IsEmpty() ? nullptr : children[children.GetCount() - 1]; }
    Children& GetChildren() { return children; }
    const Children& GetChildren() const { return children; }

    uint8_t GetFlags() const { return flags; }
    void SetFlags(uint8_t newFlags) { flags = newFlags; }
    int32_t GetCheckState() const { return flags & CheckStateMask; }
    void SetCheckState(int32_t state) { flags = uint8_t((flags & ~CheckStateMask) | (state & CheckStateMask)); }
    bool IsEnabled() const { return (flags & EnabledFlag) != 0; }
    void SetEnabled(bool on) { SetFlag(EnabledFlag, on); }
    bool IsOpen() const { return (flags & OpenFlag) != 0; }
    void SetOpen(bool on) { SetFlag(OpenFlag, on); }
    bool HasCheckBox() const { return (flags & HasCheckBoxFlag) != 0; }
    void SetHasCheckBox(bool on) { SetFlag(HasCheckBoxFlag, on); }
    void SetFlag(uint8_t flag, bool on) { flags = uint8_t(on ? flags | flag : flags & ~flag); }

    // Whether the node lies below the other one (is one of its descendants).
    bool IsBelow(const Item* ancestor) const
    {
        for (const Item* up = parent; up; up = up->parent)
            if (up == ancestor)
                return true;
        return false;
    }

    // Takes the child over as the new last child: parent, depth and the sibling links
    // follow.
    Item& AppendChild(Item* child)
    {
        Item* last = GetLastChild();
        children.Add(child);
        child->parent = static_cast<Item*>(this);
        child->depth = depth + 1;
        child->previous = last;
        child->next = nullptr;
        if (last)
            last->next = child;
        return *child;
    }
    // Lays the sibling links again in the order of the children array.
    void LinkChildren()
    {
        const int32_t count = children.GetCount();
        for (int32_t i = 0; i < count; ++i)
        {
            children[i]->previous = i > 0 ? children[i - 1] : nullptr;
            children[i]->next = i + 1 < count ? children[i + 1] : nullptr;
        }
    }
    // Deletes every child with its subtree and frees the child array.
    void DeleteChildren()
    {
        for (Item*& child : children)
        {
            delete child;
            child = nullptr;
        }
        children.Free();
    }

    // --- Hooks of the tree control (a node type may hide them with its own) ---
    // Nodes whose children are read when needed and dropped when they close.
    static constexpr bool ReadsChildrenLazily = false;
    // Reads the children when they have not been read yet.
    void EnsureChildren() {}
    // Whether the children are present (read).
    bool HasChildrenRead() const { return true; }
    // Whether the node shows no expander: it has no children.
    bool IsLeaf() const { return children.IsEmpty(); }
    // Deletes the children of a node that reads them lazily, so that they are read again.
    void DropChildren() { DeleteChildren(); }

protected:
    ~YTreeItemLinks() { DeleteChildren(); }

private:
    Item* parent = nullptr;
    Item* next = nullptr;
    Item* previous = nullptr;
    int32_t depth = 0;
    Children children;
    uint8_t flags = 0;
};
