#include "toolwindows/YPresetFolderTree.h"

#include "controls/YTreeControlOf.inl"
#include "core/YDialogHook.h"
#include "core/YException.h"
#include "core/YStringCompare.h"
#include "presets/YPresetWindow.h"
#include "toolwindows/YPresetDrag.h"

template class YTreeControlOf<YPresetFolderItem>;

YPresetFolderTree::YPresetFolderTree(YControl* parent, const YString& identifier)
    : YTreeControlOf<YPresetFolderItem>(parent, identifier)
{
    // The window's logic owns the folder items.
    SetTreeFlag(OwnsRootFlag, false);
}

YPresetFolderTree::~YPresetFolderTree() = default;

void YPresetFolderTree::SetPresetWindow(YPresetWindow* window)
{
    presetWindow = window;
    ShowFolders();
}

void YPresetFolderTree::ShowFolders()
{
    // Through none first: the new root may lie where the old one did.
    SetRoot(nullptr);
    if (!presetWindow)
        return;
    SetRoot(&presetWindow->GetRootItem());
    RebuildRows();
    if (YPresetFolderItem* selected = presetWindow->GetSelectedItem())
        SelectNode(selected, false);
    Invalidate();
}

int32_t YPresetFolderTree::GetRowUnderPointer(int32_t pointY) const
{
    if (GetRowCount() == 0 || GetRowHeight() <= 0)
        return -1;
    const int32_t row = GetRowAt(pointY);
    return row >= 0 && row < GetRowCount() ? row : -1;
}

bool YPresetFolderTree::DragOver(YControl* /*source*/, const YString& text, int32_t pointX, int32_t pointY)
{
    return AcceptPresetDrag(*this, text, YPoint{pointX, pointY});
}

bool YPresetFolderTree::DropData(YControl* /*source*/, const YString& text, int32_t pointX, int32_t pointY)
{
    if (CompareNoCase(text.View(), YTextView(PresetDragType)) != 0)
        return false;
    try
    {
        return DropPreset(*this, YPoint{pointX, pointY});
    }
    catch (const YException& error)
    {
        // The logic read the database again and built new folder items: the old ones
        // are gone.
        ShowFolders();
        YDialogHook::ShowErrorBox(this, error.GetMessage(), YString());
        return true;
    }
}
