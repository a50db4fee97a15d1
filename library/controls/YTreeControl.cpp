#include "controls/YTreeControl.h"

#include "controls/YTreeControlOf.inl"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

template class YTreeControlOf<YTreeNode>;

YTreeControl::YTreeControl(YControl* parent, const YString& identifier) : YTreeControlOf(parent, identifier) {}

YTreeNode& YTreeControl::CreateRoot()
{
    SetTreeFlag(OwnsRootFlag, true);
    auto* node = new YTreeNode();
    SetRoot(node);
    return *node;
}

void YTreeControl::LoadProperties(const YDataNode& element)
{
    YTreeControlOf::LoadProperties(element);
    YTreeNode& root = CreateRoot();
    YTreeNode* selected = nullptr;
    if (const YDataNode* first = element.FindSubItem(YString("item")))
        selected = root.Load(*first);
    Actualise();
    if (selected && selected != GetCurrent())
        SelectNode(selected, false);
    bool flag = HasItemChecks();
    ReadBool(element, "checkboxes", flag);
    SetItemChecks(flag);
    flag = ShowsRoot();
    ReadBool(element, "showroot", flag);
    SetTreeFlag(ShowRootFlag, flag);
    if (const YDataNode::Attribute* open = element.GetAttributes().Find(YHashedString("open")))
    {
        SetChildrenOpen(&root, open->Value.ToBool());
        Actualise();
    }
}
