#include "toolwindows/YPresetListBox.h"

#include "graphics/YListItemSource.h"
#include "presets/YPresetWindow.h"
#include "toolwindows/YPresetFolderTree.h"

YPresetListBox::YPresetListBox(YControl* parent, const YString& identifier, YPresetWindow* window)
    : YListBox(parent, identifier), presetWindow(window)
{
    SetItemSource(new YListItemSource(true), true);
    SetItemHeight(0, true);
}

YPresetListBox::~YPresetListBox() = default;

void YPresetListBox::FillRows()
{
    auto& items = static_cast<YListItemSource&>(*GetItemSource());
    items.Clear();
    if (presetWindow)
    {
        for (const YPresetListRow& row : presetWindow->GetRows())
            items.Add(new YPresetListItem(row.Caption, row.Preset));
        if (presetWindow->GetSelectedRow() >= 0)
            selection.Set(presetWindow->GetSelectedRow());
    }
    Actualise();
}

YDataNode* YPresetListBox::GetRowPreset(int32_t index) const
{
    const auto* item = static_cast<const YPresetListItem*>(GetItem(index));
    return item ? item->Preset : nullptr;
}

void YPresetListBox::RefreshWindow()
{
    if (presetWindow)
        presetWindow->Actualise();
    FillRows();
    if (folderTree)
        folderTree->Invalidate();
    YControlEventArgs args;
    args.Control = this;
    OnRefreshed.ExecuteImmediately(args);
}

int32_t YPresetListBox::ProcessEvent(YControlEvent& event)
{
    return YListBox::ProcessEvent(event);
}

void YPresetListBox::EndDrag(YControl* target, const YString& text, int32_t pointX, int32_t pointY, bool accepted)
{
    YListBox::EndDrag(target, text, pointX, pointY, accepted);
    RefreshWindow();
}
