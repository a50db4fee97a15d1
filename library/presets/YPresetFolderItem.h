#pragma once

#include "core/YString.h"
#include "graphics/YItemContent.h"

#include <cstdint>
#include <memory>
#include <vector>

class YDataNode;

// One folder of the preset window's folder tree: a "Directory" element of the preset
// database, or its root for the root item. Items point into the database and become
// invalid when it changes; every change of folders rebuilds them.
class YPresetFolderItem
{
public:
    // The flags of a new item; bit OpenFlag means its children are shown.
    static constexpr uint8_t NewItemFlags = 0x34;
    static constexpr uint8_t OpenFlag = 0x10;

    YPresetFolderItem() = default;
    YPresetFolderItem(const YPresetFolderItem&) = delete;
    YPresetFolderItem& operator=(const YPresetFolderItem&) = delete;

    bool IsOpen() const { return (Flags & OpenFlag) != 0; }
    void SetOpen(bool open) { Flags = open ? uint8_t(Flags | OpenFlag) : uint8_t(Flags & ~OpenFlag); }
    // A new last child with the name and element, linked after the former last child.
    YPresetFolderItem& AddChild(const YString& name, YDataNode* element);
    // Lays the sibling links again in the order of the children array.
    void LinkChildren();
    // The first item (this one, then each child's subtree in order) that stands for the
    // element; null when none.
    YPresetFolderItem* FindByNode(const YDataNode* element);

    // --- What the tree control asks of its node type (the fields below, read-only) ---
    static constexpr uint8_t CheckStateMask = 0x03;
    static constexpr uint8_t EnabledFlag = 0x04;
    static constexpr uint8_t HighlightedFlag = 0x08;
    static constexpr uint8_t HasCheckBoxFlag = 0x20;
    static constexpr bool ReadsChildrenLazily = false;
    YPresetFolderItem* GetParent() const { return Parent; }
    YPresetFolderItem* GetNextSibling() const { return Next; }
    int32_t GetDepth() const { return Depth; }
    int32_t GetChildCount() const { return int32_t(Children.size()); }
    YPresetFolderItem* GetChild(int32_t index) const { return Children[size_t(index)].get(); }
    YPresetFolderItem* GetFirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }
    YPresetFolderItem* GetLastChild() const { return Children.empty() ? nullptr : Children.back().get(); }
    uint8_t GetFlags() const { return Flags; }
    int32_t GetCheckState() const { return Flags & CheckStateMask; }
    void SetCheckState(int32_t state) { Flags = uint8_t((Flags & ~CheckStateMask) | (state & CheckStateMask)); }
    bool IsEnabled() const { return (Flags & EnabledFlag) != 0; }
    bool HasCheckBox() const { return (Flags & HasCheckBoxFlag) != 0; }
    bool IsBelow(const YPresetFolderItem* ancestor) const;
    bool IsLeaf() const { return Children.empty(); }
    void EnsureChildren() {}
    bool HasChildrenRead() const { return true; }
    // Folder items are never dropped by the tree: the window rebuilds them.
    void DropChildren() {}
    const YString& GetStateKey() const { return Name; }
    const YItemContentRef& GetContent() const { return Caption; }

    uint8_t Flags = NewItemFlags;
    YPresetFolderItem* Parent = nullptr;
    YPresetFolderItem* Next = nullptr;
    YPresetFolderItem* Previous = nullptr;
    int32_t Depth = 0;
    std::vector<std::unique_ptr<YPresetFolderItem>> Children;
    YString Name;
    YDataNode* Node = nullptr;
    YItemContentRef Caption;
};

// Makes the item's children from the element's "Directory" children, recursively, each
// level sorted by name. Randomizer folders are left out (at any depth) while the
// extended preset tools are off. A folder without "Name" throws; the items made so far
// stay.
void BuildFolderItems(YPresetFolderItem& item, YDataNode& element);
// Orders the children by name without regard to case; equal names keep their order.
void SortFolderItems(std::vector<std::unique_ptr<YPresetFolderItem>>& children);
// Takes the child at the index out of the array and returns it when keep is set (else it
// is destroyed with its descendants). Throws "Index out of range." for a bad index.
std::unique_ptr<YPresetFolderItem> RemoveFolderItem(std::vector<std::unique_ptr<YPresetFolderItem>>& children,
                                                    int32_t index, bool keep);
// Orders the element's sub-elements by their element names without regard to case,
// stably ("Directory" before "preset").
void SortSubItemsByName(YDataNode& element);
