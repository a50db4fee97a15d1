#include "toolwindows/YPresetDrag.h"

#include "core/YStringCompare.h"
#include "presets/YPresetWindow.h"
#include "toolwindows/YPresetFolderTree.h"

bool AcceptPresetDrag(YPresetFolderTree& tree, const YString& dragType, YPoint pointer)
{
    if (CompareNoCase(dragType.View(), YTextView(YPresetFolderTree::PresetDragType)) != 0)
        return false;
    const int32_t row = tree.GetRowUnderPointer(pointer.y);
    if (row < 0)
        return false;
    YPresetFolderItem* folder = tree.GetRowNode(row);
    if (folder != tree.GetCurrent())
        tree.SelectNode(folder, false);
    return true;
}

bool DropPreset(YPresetFolderTree& tree, YPoint pointer)
{
    const int32_t row = tree.GetRowUnderPointer(pointer.y);
    if (row < 0)
        return false;
    if (YPresetWindow* window = tree.GetPresetWindow())
        window->MovePresetToFolder(tree.GetRowNode(row));
    return true;
}

void SelectFolderRow(YPresetFolderTree& tree, int32_t row, bool announce) { tree.SelectRow(row, announce); }
