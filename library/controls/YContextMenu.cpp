#include "controls/YContextMenu.h"

#include "controls/YMenuItem.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YNameIndex.h"
#include "data/YDataNode.h"
#include "data/YModule.h"

#include <memory>

namespace
{
const YDataNode::Attribute* FindAttribute(const YDataNode& node, const char* key)
{
    return node.GetAttributes().Find(YHashedString(YString(key)));
}

// The standard icon an item element names: -1 without "icon", 0 for an empty or unknown
// name (and for the first name of the list).
int32_t ReadIcon(const YDataNode& node)
{
    const YDataNode::Attribute* attribute = FindAttribute(node, "icon");
    if (!attribute)
        return -1;
    const YString name = attribute->Value.ToText();
    if (name.IsEmpty())
        return 0;
    const int32_t found = YNameIndex::StandardIcons().Find(name);
    return found < 1 ? 0 : found;
}

// The control base's popups (the help popup) are context menus at the pointer.
int64_t RunPopupMenu(YControl& owner, const YPopupMenuEntry* entries, int32_t count)
{
    auto menu = std::make_unique<YContextMenu>(&owner, YString("PopupMenu"));
    for (int32_t index = 0; index < count; ++index)
        menu->AddMenuItem(entries[index].Caption, entries[index].Help, entries[index].Icon, entries[index].Command);
    return menu->ExecuteModal() == 1 ? menu->GetChosenValue() : -1;
}

void InstallPopupMenuRunner() { YControl::SetPopupMenuRunner(&RunPopupMenu); }
void RemovePopupMenuRunner() { YControl::SetPopupMenuRunner(nullptr); }
} // namespace

const YModulePart PopupMenuRunnerPart(&InstallPopupMenuRunner, &RemovePopupMenuRunner);

void YContextMenu::LoadProperties(const YDataNode& element) { LoadItems(element, 0); }

void YContextMenu::LoadItems(const YDataNode& element, int32_t depth)
{
    if (depth > MaxDescriptionDepth)
        throw YException(YString("Menu descriptions nest too deeply."));
    YListBox::LoadProperties(element);
    const YString itemName("item");
    for (const YDataNode* node = element.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (node->GetName() != itemName)
            continue;
        const YDataNode::Attribute* id = FindAttribute(*node, "id");
        auto* item = new YMenuItem(node->GetAttributeText(YHashedString(YString("text")), YString()), ReadIcon(*node),
                                   id ? id->Value.ToInt() : 0, false);
        AddItem(item);
        if (!node->FindSubItem(itemName))
            continue;
        auto subMenu = std::make_unique<YContextMenu>(this, YString());
        CopySettingsTo(*subMenu);
        subMenu->LoadItems(*node, depth + 1);
        item->SetSubMenu(subMenu.release(), true);
    }
}
