#pragma once

#include "controls/YContentListItem.h"
#include "controls/YListBox.h"

#include <cstdint>

class YDataNode;
class YPresetFolderTree;
class YPresetWindow;

// One row of the preset list: the caption the target gives the preset, and its element.
// Rows compare by their captions' texts without regard to case.
class YPresetListItem : public YContentListItem
{
public:
    YPresetListItem(const YItemContentRef& caption, YDataNode* preset) : YContentListItem(caption), Preset(preset) {}

    // In the window logic's database; not owned.
    YDataNode* Preset;
};

// The preset list of the preset window: the rows of the window logic's listing, in a list
// box that owns its items. A press on a row that leaves the list starts a drag of that
// preset (drag type "preset"), which the folder tree takes; when the drag ends the
// folder tree shows the listed folder again and the window is refreshed. GUI thread only.
class YPresetListBox : public YListBox
{
public:
    // Rows as high as their content.
    YPresetListBox(YControl* parent, const YString& identifier, YPresetWindow* window);
    ~YPresetListBox() override;

    YPresetWindow* GetPresetWindow() const { return presetWindow; }
    // The folder tree beside the list (none: nothing to restore after drags).
    void SetFolderTree(YPresetFolderTree* tree) { folderTree = tree; }
    // Makes the rows again from the window logic's rows, with its selected row current.
    void FillRows();
    // The preset of the row; none out of range.
    YDataNode* GetRowPreset(int32_t index) const;
    // Refreshes the window: the logic lists the selected folder again, the rows follow,
    // the tree repaints its captions, then OnRefreshed runs.
    void RefreshWindow();

    // Leaving the list with the left button held on a row starts the preset drag.
    int32_t ProcessEvent(YControlEvent& event) override;
    // The end of a preset drag: the tree shows the listed folder again, then the window
    // is refreshed.
    void EndDrag(YControl* target, const YString& text, int32_t pointX, int32_t pointY, bool accepted) override;

    // Runs at once after every RefreshWindow (argument: the list).
    YEvent<YControlEventArgs> OnRefreshed;

private:
    // Drags the current row's preset: the logic's selected row becomes that preset's;
    // nothing when the logic no longer lists it.
    void StartPresetDrag();

    YPresetWindow* presetWindow;
    YPresetFolderTree* folderTree = nullptr;
};
