#pragma once

#include "core/YString.h"
#include "gui/YControl.h"

class YDirectoryTree;
class YPanel;

// The modal dialog that chooses a folder: a folder tree with its folder buttons, a panel
// for the caller's options and, when asked for, Ok and Cancel. The window
// "Directory_<name>" remembers its root and folder on every close.
class YDirectorySelectionWindow : public YControl
{
public:
    YDirectorySelectionWindow(YControl* caller, const YString& name, const YString& title, const YString& rootPath,
                              bool withOkAndCancel);

    YDirectoryTree& GetTree() const { return *tree; }
    YPanel& GetCustomPanel() const { return *customPanel; }
    // The folder of the tree's selection, or its root when nothing is selected.
    YString GetChosenFolder() const;

    // The base's state, then "Root" and "Path" (full paths).
    bool StoreState(YDataNode& node) override;
    // The base's state, then the stored root and folder unless the tree's own state
    // was taken already.
    void LoadState(YDataNode& node) override;

private:
    YDirectoryTree* tree = nullptr;
    YPanel* customPanel = nullptr;
};
