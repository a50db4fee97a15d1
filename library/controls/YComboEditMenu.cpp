#include "controls/YComboEditMenu.h"

#include "controls/YComboEditItem.h"

YComboEditMenu::YComboEditMenu(YControl* owner, const YString& identifier) : YMenu(owner, identifier)
{
    SetMinVisibleRows(0);
}

void YComboEditMenu::SetItems(const YArray<YString>& texts)
{
    // A new source deletes the old rows with it; the choice pointed at one of them.
    auto* source = new YMenuItemSource();
    for (const YString& text : texts)
        source->Add(new YComboEditItem(text));
    SetItemSource(source, true);
    PrepareRun(nullptr);
    Actualise();
}

YComboEditItem* YComboEditMenu::GetChosenComboItem() const
{
    return GetChosenValue() < 0 ? nullptr : dynamic_cast<YComboEditItem*>(GetChosenItem());
}
