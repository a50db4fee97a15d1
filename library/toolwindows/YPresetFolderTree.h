#pragma once

#include "controls/YTreeControlOf.h"
#include "presets/YPresetFolderItem.h"

#include <cstdint>

class YPresetWindow;

// The folder tree of the preset window: the tree control over the folder items of the
// window's logic (YPresetWindow), which owns them and builds them again whenever the
// folders change; the tree only shows them, so it never deletes its root. Presets dragged
// out of the preset list (drag type "preset") select the folder under the pointer while
// they hover and move into it when dropped. GUI thread only.
class YPresetFolderTree : public YTreeControlOf<YPresetFolderItem>
{
public:
    // The drag type of presets dragged out of the preset list.
    static constexpr const char* PresetDragType = "preset";

    // A tree that shows its root and, with select-opens, closes the other branches first.
    YPresetFolderTree(YControl* parent, const YString& identifier);
    ~YPresetFolderTree() override;

    // The window logic whose folders the tree shows; none: no folders, no drops.
    void SetPresetWindow(YPresetWindow* window);
    YPresetWindow* GetPresetWindow() const { return presetWindow; }
    // Shows the window's folder items afresh: to be called whenever the logic built them
    // again (its old items are gone). The rows are rebuilt from its root and its selected
    // folder becomes current, without an event.
    void ShowFolders();
    // Opens the item's ancestors and scrolls its row into view; while there are no rows
    // it waits for the next rebuild.
    void RevealItem(YPresetFolderItem* item) { EnsureNodeVisible(item); }
    // The row under the pointer line (control coordinates); -1 without rows, before the
    // rows are measured, above the first row or below the last.
    int32_t GetRowUnderPointer(int32_t pointY) const;

    // Drags of presets: see AcceptPresetDrag and DropPreset.
    bool DragOver(YControl* source, const YString& text, int32_t pointX, int32_t pointY) override;
    bool DropData(YControl* source, const YString& text, int32_t pointX, int32_t pointY) override;

private:
    YPresetWindow* presetWindow = nullptr;
};
