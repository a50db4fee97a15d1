#pragma once

#include "controls/YPanel.h"
#include "core/YString.h"

class YDirectoryTree;
class YDataNode;
class YFileList;
class YFileTypeGroup;
class YSplitter;
class YStringArray;

// The middle of every file dialog: a folder tree on the left and the files of its selected
// folder on the right, side by side in a splitter. Choosing a folder refills the list; the
// list shows the files the filter takes. A step (Previous, Random, Next) or a double click
// chooses a file and posts OnFileActivate. Files dropped on the selector from the desktop
// open their folder and select them.
class YFileSelector : public YPanel
{
public:
    // Bits of the option value.
    enum Option : uint16_t
    {
        CaptionsOption = 0x01,        // "Directory tree" and "Available files" as small captions
        TreeButtonsOption = 0x02,     // the folder buttons under the tree
        ListButtonsOption = 0x04,     // Rename and Delete under the list
        TreeIconsOption = 0x08,       // folder icons and ".dirsettings"
        ListIconsOption = 0x10,       // file icons
        SingleExtensionNoIcons = 0x20, // no file icons when the filter holds one extension in all
        NoSplitterOption = 0x40,      // the tree is hidden and the list fills the selector
        StepButtonsOption = 0x80,     // Previous, Random and Next above the list
    };
    // The attachment key of a step button's step.
    static constexpr int32_t StepKey = 0;
    // What every file dialog passes.
    static constexpr uint16_t DefaultOptions = 62;

    // The root folder is created when it is missing; the filter belongs to the caller.
    YFileSelector(YControl* parent, const YString& identifier, const YString& rootPath, const YFileTypeGroup* filter,
                  uint16_t options);
    ~YFileSelector() override;

    YDirectoryTree& GetTree() const { return *tree; }
    YFileList& GetList() const { return *list; }
    YSplitter* GetSplitter() const { return splitter; }
    bool RootWasEmpty() const { return rootWasEmpty; }
    uint16_t GetOptions() const { return options; }

    // Refills the list for the current folder (the tree's selection, else its root) and
    // selects the file of that name; an unreachable folder leaves the list disabled and empty.
    void RefreshFileList(const YString& fileName);
    // Selects the folder (relative to the root) in the tree without OnSelect and the file
    // in the list; the list is refilled only when the folder changes.
    void GoToPath(const YString& relativeFolder, const YString& fileName);
    // GoToPath for the full path of a file or a folder.
    void GoToFile(const YString& path);
    // A new root unless the path is the current one (case ignored).
    void SetRootPath(const YString& path, bool pathAsCaption);
    // Refills the list through the new filter, keeping the current file selected.
    void SetFilter(const YFileTypeGroup* newFilter);
    const YFileTypeGroup* GetFilter() const { return filter; }
    // Appends the full paths of the marked files, or of the current file when none is marked.
    void GetSelectedFiles(YStringArray& paths) const;
    // The current folder's full path.
    YString GetCurrentFolder() const;

    // Moves the list's selection by the step (held to the list, no wrap-around), then posts
    // OnChange and OnFileActivate; nothing with fewer than two files.
    void StepFile(int32_t step);
    // Selects a random file, then posts OnChange and OnFileActivate; nothing with fewer
    // than two files.
    void SelectRandomFile();

    uint8_t GetPlasticAxes() override { return 3; }
    bool AcceptsFocus() override { return true; }
    void NotifyChange() override;
    // The tree and the list take the selector's colourise colour.
    void UpdateGeometry() override;
    // The base's help, then the selector's name and text.
    void StoreHelpInfo(YDataNode& node) override;
    // The splitter and the tree first, then the refilled list, so that the list's state
    // meets the restored folder's files.
    void LoadState(YDataNode& node) override;
    // Opens the first dropped file or folder; the others are ignored.
    bool AcceptFiles(const YStringArray& files) override;

    YEvent<YControlEventArgs> OnDirectorySelect;
    YEvent<YControlPointArgs> OnFileClick;
    YEvent<YControlEventArgs> OnFileActivate;

private:
    // Previous, Random and Next in a row along the list's top.
    void CreateStepButtons();
    void OnStepClicked(YControlPointArgs& args);
    void OnRandomClicked(YControlPointArgs& args);
    // The list's icons: off when asked to be and the filter holds exactly one extension.
    bool ListShowsIcons() const;
    // The first list entry of that name (natural order); -1 for none.
    int32_t FindFile(const YString& fileName) const;
    void PostActivate();
    void OnFolderChosen(YControlEventArgs& args);
    void OnTreeChange(YControlEventArgs& args);
    void OnListDoubleClick(YControlPointArgs& args);

    const YFileTypeGroup* filter;
    uint16_t options;
    bool rootWasEmpty;
    YSplitter* splitter = nullptr;
    YDirectoryTree* tree = nullptr;
    YFileList* list = nullptr;
};
