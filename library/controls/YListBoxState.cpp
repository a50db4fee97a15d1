// The list box's help text and its stored state.
#include "controls/YListBox.h"

#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YListItem.h"

namespace
{
constexpr YHashedString SelectedKey = YHashedString::Constant("selected");
constexpr YHashedString IdKey = YHashedString::Constant("id");
constexpr YHashedString CheckKey = YHashedString::Constant("check");

const char* const CommonHelp[] = {
    "<control>Mouse-wheel</control> scrolls the view.",
    "<control>Arrow keys</control>, <control>Page Up</control> and <control> Page Down</control> move the selection.",
    "<control>Space</control> checks or unchecks the selected item(s).",
    "<control>Home</control> key selects the first item, <control>End</control> selects the last one."};
} // namespace

void YListBox::StoreHelpInfo(YDataNode& node)
{
    YScrollableList::StoreHelpInfo(node);
    SetHelpName(node, IsMultiSelect() ? "Multi-selection listbox" : "Listbox");
    AddHelpItem(node, "<control>Left mouse button</control> selects an item. If you click on a check-box, the item "
                      "will be checked/unchecked.");
    if (HasListBoxFlag(ItemMovableFlag))
        AddHelpItem(node, "<control>Left mouse button drag</control> changes the order of items by moving the "
                          "selected item(s).");
    for (const char* line : CommonHelp)
        AddHelpItem(node, line);
    if (IsMultiSelect())
    {
        AddHelpItem(node, "<control>Click with Ctrl</control> inverts the items selection state.");
        AddHelpItem(node, "<control>Click with Shift</control> selects all items from the clicked one to the "
                          "selected one.");
    }
}

bool YListBox::StoreState(YDataNode& node)
{
    bool stored = YScrollableList::StoreState(node);
    const int32_t count = GetItemCount();
    if (count == 0 || !GetItem(0)->IsIdentifiedByText())
        return stored;
    if (const YListItem* current = GetItem(GetSelection()))
    {
        const YString text = current->GetText();
        if (!text.IsEmpty())
        {
            node.SetAttribute(SelectedKey, YVariant(text));
            stored = true;
        }
    }
    if (!HasItemChecks() && !IsMultiSelect())
        return stored;
    for (int32_t index = 0; index < count; ++index)
    {
        const YListItem* item = GetItem(index);
        const YString text = item->GetText();
        const int32_t check = HasItemChecks() ? item->GetCheck() : 0;
        const bool marked = IsMultiSelect() && item->IsSelected();
        if (text.IsEmpty() || (check == 0 && !marked))
            continue;
        YDataNode* entry = node.AddSubItem(YString("item"));
        entry->SetAttribute(IdKey, YVariant(text));
        if (check != 0)
            entry->SetAttribute(CheckKey, YVariant(check));
        if (marked)
            entry->SetAttribute(SelectedKey, YVariant(int32_t(1)));
        stored = true;
    }
    return stored;
}

void YListBox::LoadState(YDataNode& node)
{
    YScrollableList::LoadState(node);
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index)
    {
        GetItem(index)->SetCheck(0);
        GetItem(index)->SetSelected(false);
    }
    if (count == 0 || !GetItem(0)->IsIdentifiedByText())
        return;
    // Outside input: texts that match no item, and values of any kind, change nothing
    // beyond what an item can hold.
    if (const YDataNode::Attribute* selected = node.GetAttributes().Find(SelectedKey))
        SetSelection(FindItemByText(selected->Value.ToText()), true);
    if (!HasItemChecks() && !IsMultiSelect())
        return;
    for (YDataNode* entry = node.GetFirstSubItem(); entry; entry = entry->GetNext())
    {
        if (entry->GetName() != YString("item"))
            continue;
        const int32_t index = FindItemByText(entry->GetAttributeText(IdKey, YString()));
        const YListItem* item = GetItem(index);
        if (!item)
            continue;
        if (HasItemChecks() && item->GetShowCheckBox())
        {
            const YDataNode::Attribute* check = entry->GetAttributes().Find(CheckKey);
            SetItemCheck(index, check ? check->Value.ToInt() & 3 : 0, true);
        }
        if (IsMultiSelect())
        {
            const YDataNode::Attribute* marked = entry->GetAttributes().Find(SelectedKey);
            SetItemSelected(index, marked && marked->Value.ToBool(), true);
        }
    }
}
