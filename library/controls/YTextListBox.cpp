#include "controls/YTextListBox.h"

#include "controls/YTextListItem.h"
#include "data/YDataNode.h"
#include "graphics/YListItemSource.h"

#include <memory>

YTextListBox::YTextListBox(YControl* parent, const YString& identifier) : YListBox(parent, identifier)
{
    SetItemSource(new YListItemSource(true), true);
}

void YTextListBox::LoadProperties(const YDataNode& element)
{
    YListBox::LoadProperties(element);
    // The rows go into a source of the list's own, whatever was installed before.
    auto* rows = dynamic_cast<YListItemSource*>(GetItemSource());
    if (!rows || !rows->OwnsItems() || !HasListBoxFlag(OwnsSourceFlag))
    {
        rows = new YListItemSource(true);
        SetItemSource(rows, true);
    }
    for (const YDataNode* node = element.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (node->GetName() != YString("item"))
            continue;
        auto item = std::make_unique<YTextListItem>();
        item->LoadProperties(*node);
        rows->Add(item.release());
    }
    int32_t selected = -1;
    ReadInt(element, "selected", selected);
    SetSelection(selected, false);
    bool checkBoxes = HasItemChecks();
    ReadBool(element, "checkboxes", checkBoxes);
    SetItemChecks(checkBoxes);
}
