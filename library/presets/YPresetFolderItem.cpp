#include "presets/YPresetFolderItem.h"

#include "core/YException.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetSort.h"

namespace
{
constexpr YHashedString FolderNameKey = YHashedString::Constant("Name");

bool IsRandomizerFolderName(const YString& name)
{
    return CompareNoCase(name, YTextView(RandomizerFolderName)) == 0 ||
           CompareNoCase(name, YTextView(RandomizerMultiFolderName)) == 0;
}
}

YPresetFolderItem& YPresetFolderItem::AddChild(const YString& name, YDataNode* element)
{
    auto child = std::make_unique<YPresetFolderItem>();
    child->Parent = this;
    child->Depth = Depth + 1;
    child->Name = name;
    child->Node = element;
    child->Caption = YItemContentRef::MakeNew();
    if (!Children.empty())
    {
        child->Previous = Children.back().get();
        Children.back()->Next = child.get();
    }
    Children.push_back(std::move(child));
    return *Children.back();
}

void YPresetFolderItem::LinkChildren()
{
    for (size_t i = 0; i < Children.size(); ++i)
    {
        Children[i]->Previous = i > 0 ? Children[i - 1].get() : nullptr;
        Children[i]->Next = i + 1 < Children.size() ? Children[i + 1].get() : nullptr;
    }
}

YPresetFolderItem* YPresetFolderItem::FindByNode(const YDataNode* element)
{
    if (Node == element)
        return this;
    for (const auto& child : Children)
        if (YPresetFolderItem* found = child->FindByNode(element))
            return found;
    return nullptr;
}

bool YPresetFolderItem::IsBelow(const YPresetFolderItem* ancestor) const
{
    for (const YPresetFolderItem* up = Parent; up; up = up->Parent)
        if (up == ancestor)
            return true;
    return false;
}

void BuildFolderItems(YPresetFolderItem& item, YDataNode& element)
{
    item.Node = &element;
    for (YDataNode* child = element.GetFirstSubItem(); child; child = child->GetNext())
    {
        if (!IsFolderElement(*child))
            continue;
        const YString name = child->GetRequiredAttribute(FolderNameKey).ToText();
        if (!ExtendedPresetTools && IsRandomizerFolderName(name))
            continue;
        BuildFolderItems(item.AddChild(name, child), *child);
    }
    SortFolderItems(item.Children);
    item.LinkChildren();
}

void SortFolderItems(std::vector<std::unique_ptr<YPresetFolderItem>>& children)
{
    std::vector<YPresetFolderItem*> order;
    for (auto& child : children)
        order.push_back(child.release());
    MergeSortPointers(order.data(), int32_t(order.size()), [](const YPresetFolderItem& a, const YPresetFolderItem& b)
                      { return CompareNoCase(a.Name, b.Name) < 0; });
    for (size_t i = 0; i < order.size(); ++i)
        children[i].reset(order[i]);
}

std::unique_ptr<YPresetFolderItem> RemoveFolderItem(std::vector<std::unique_ptr<YPresetFolderItem>>& children,
                                                    int32_t index, bool keep)
{
    if (index < 0 || index >= int32_t(children.size()))
        throw YException(YString(), YString::Literal("Index out of range."), YErrorInvalidArgument);
    std::unique_ptr<YPresetFolderItem> removed = std::move(children[size_t(index)]);
    children.erase(children.begin() + index);
    if (!keep)
        removed.reset();
    return removed;
}

void SortSubItemsByName(YDataNode& element)
{
    std::vector<YDataNode*> order;
    for (YDataNode* child = element.GetFirstSubItem(); child; child = child->GetNext())
        order.push_back(child);
    MergeSortPointers(order.data(), int32_t(order.size()), [](const YDataNode& a, const YDataNode& b)
                      { return CompareNoCase(a.GetName(), b.GetName()) < 0; });
    for (YDataNode* child : order)
        element.AdoptSubItem(child);
}
