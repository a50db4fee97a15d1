#pragma once

#include "controls/YTreeControlOf.h"
#include "dialogs/YDirectoryTreeItem.h"

// The file selector's tree of folders below a root path: folders are read when they are
// opened or walked and dropped when they close; stored state names them by their names.
class YDirectoryTree : public YTreeControlOf<YDirectoryTreeItem>
{
public:
    // A tree over the folder (the empty path: the top level of the computer), with files
    // when listFiles is set. The root starts open and shows the caption "Root"; clicks
    // that open rows never close the other branches.
    YDirectoryTree(YControl* parent, const YString& identifier, const YString& rootPath, bool listFiles);

    const YItemContentRef& GetRootCaption() const { return rootCaption; }
    // The root's row shows the root caption, every other row its item's caption.
    YItemContentRef GetNodeContent(YDirectoryTreeItem& node, uint8_t flags) override;
    // The tree's state; always answers true.
    bool StoreState(YDataNode& data) override;

private:
    YItemContentRef rootCaption;
};
