#include "toolwindows/YPresetListBox.h"

#include "graphics/YListItemSource.h"
#include "gui/YControlEvent.h"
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

void YPresetListBox::StartPresetDrag()
{
    pressed = false;
    YDataNode* preset = GetRowPreset(GetSelection());
    if (!preset || !presetWindow)
        return;
    // The logic moves its selected row: the one whose preset is dragged, wherever the
    // list shows it. A preset the logic no longer lists is not dragged.
    const std::vector<YPresetListRow>& rows = presetWindow->GetRows();
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].Preset == preset)
        {
            presetWindow->SetSelectedRow(int32_t(row));
            StartDragDrop(YString(YPresetFolderTree::PresetDragType));
            return;
        }
}

int32_t YPresetListBox::ProcessEvent(YControlEvent& event)
{
    if (event.Type == YControlEventType::MouseMove && pressed && !pressWasDoubleClick && !GetDragSource())
    {
        const int64_t pointX = int64_t(event.X) - GetWindowX();
        const int64_t pointY = int64_t(event.Y) - GetWindowY();
        const YRect client = GetClientRect();
        if (pointX < client.left || pointX > client.right || pointY < client.top || pointY > client.bottom)
        {
            StartPresetDrag();
            return 1;
        }
    }
    return YListBox::ProcessEvent(event);
}

void YPresetListBox::EndDrag(YControl* target, const YString& text, int32_t pointX, int32_t pointY, bool accepted)
{
    YListBox::EndDrag(target, text, pointX, pointY, accepted);
    // An item drag that ran before the preset left the list is over; the refresh lists
    // the rows afresh.
    pressed = false;
    dragOrigin = -1;
    dragTarget = -1;
    if (presetWindow && folderTree)
    {
        // Hovering over the tree selected the folders under the pointer.
        YPresetFolderItem* shown = presetWindow->GetSelectedItem();
        if (shown && folderTree->GetCurrent() != shown)
            folderTree->SelectNode(shown, false);
    }
    RefreshWindow();
}
