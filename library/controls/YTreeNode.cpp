/*
 * Builds generic tree nodes, either one at a time with a text caption or as a whole subtree read
 * from a description element. Load fills its own node first, then appends a child for each nested
 * "item" element and recurses into it, passing the marked node back up. SetUserObject is the one
 * place that decides when an attached object is deleted, and the destructor goes through it too.
 */
#include "controls/YTreeNode.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

namespace
{
constexpr YHashedString CheckKey = YHashedString::Constant("check");
constexpr YHashedString HasCheckBoxKey = YHashedString::Constant("hascheckbox");
constexpr YHashedString EnabledKey = YHashedString::Constant("enabled");
constexpr YHashedString OpenKey = YHashedString::Constant("open");
constexpr YHashedString SelectedKey = YHashedString::Constant("selected");

const YVariant* Find(const YDataNode& element, const YHashedString& key)
{
    const YDataNode::Attribute* attribute = element.GetAttributes().Find(key);
    return attribute ? &attribute->Value : nullptr;
}
} // namespace

YTreeNode::YTreeNode() : caption(YItemContentRef::MakeNew())
{
    SetFlags(NewNodeFlags);
    YItemContent* content = caption.GetForWriting();
    content->textFlags = YItemContent::CenteredItem;
    content->alignment = 1;
}

YTreeNode::~YTreeNode()
{
    SetUserObject(nullptr, false);
}

YTreeNode& YTreeNode::AddChild(const YString& text)
{
    YTreeNode& child = AppendChild(new YTreeNode());
    child.caption.SetText(text);
    return child;
}

void YTreeNode::SetUserObject(YItemAttachment* object, bool owned)
{
    // Passing the object already held deletes nothing and only changes who owns it, so an owner
    // can take its object back with owned set to false.
    if (userObjectKind == OwnedUserObject && userObject != object)
        delete userObject;
    userObject = object;
    userObjectKind = !object ? NoUserObject : owned ? OwnedUserObject : BorrowedUserObject;
}

YTreeNode* YTreeNode::Load(const YDataNode& element)
{
    // Load adds to the children already there; a second call on the same node appends a second
    // set.
    caption.GetForWriting()->Load(element);
    // The mask drops the higher bits: a "check" of 5 is stored as 1.
    if (const YVariant* check = Find(element, CheckKey))
        SetCheckState(check->ToInt() & CheckStateMask);
    if (const YVariant* hasCheckBox = Find(element, HasCheckBoxKey))
        SetHasCheckBox(hasCheckBox->ToBool());
    if (const YVariant* enabled = Find(element, EnabledKey))
        SetEnabled(enabled->ToBool());
    if (const YVariant* open = Find(element, OpenKey))
        SetOpen(open->ToBool());
    const YVariant* selected = Find(element, SelectedKey);
    YTreeNode* result = selected && selected->ToInt() != 0 ? this : nullptr;
    for (const YDataNode* sub = element.GetFirstSubItem(); sub; sub = sub->GetNext())
    {
        if (sub->GetName() != "item")
            continue;
        // A later mark replaces an earlier one: if a node and its second child are both marked,
        // the child is answered.
        if (YTreeNode* marked = AppendChild(new YTreeNode()).Load(*sub))
            result = marked;
    }
    return result;
}
