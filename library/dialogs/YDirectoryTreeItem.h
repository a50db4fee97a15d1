#pragma once

#include "core/YString.h"
#include "data/YFileFinder.h"
#include "dialogs/YDirectoryTreeItemList.h"
#include "graphics/YItemContent.h"
#include "graphics/YTreeItemLinks.h"

#include <cstdint>

class YBitmap;

// One folder (or file) of the file selector's directory tree. A folder reads its
// children from the file system only when the tree needs them and drops them again when
// it closes. Folders that cannot be read, or vanish, end with no children; names that
// are no valid UTF-8 are shown decoded (with replacement characters), never left out.
class YDirectoryTreeItem : public YTreeItemLinks<YDirectoryTreeItem, YDirectoryTreeItemList>
{
public:
    // The node flags of a new item: enabled, with a check box, closed.
    static constexpr uint8_t NewItemFlags = EnabledFlag | HasCheckBoxFlag;

    YDirectoryTreeItem() = default;
    // An item for an entry found in the parent folder (listFiles: its own children
    // include files), with the flags of a new item. With readInfo (which its children
    // inherit) a folder takes its icon and its ".dirsettings" (YDirectorySettings).
    YDirectoryTreeItem(const YString& parentPath, const YFileFinder::Entry& entry, bool listFiles, bool readInfo);
    // The root item of a tree over the folder (the empty path: the top level of the
    // computer); it has no caption and starts open.
    YDirectoryTreeItem(const YString& rootPath, bool listFiles, bool readInfo = false);

    // Takes over a found entry: the name; the caption is the name, or for a special
    // folder, whose name is its full path, the last part of it ("Documents"); the
    // directory and special-folder flags and the priority. Node flags start at 0.
    void InitFromEntry(const YFileFinder::Entry& entry);

    const YString& GetName() const { return name; }
    const YString& GetCaption() const { return caption; }
    bool IsDirectory() const { return isDirectory; }
    // The name is a full path (the special folders).
    bool NameIsPath() const { return nameIsPath; }
    // The first sort key among siblings: 1 for the special folders, else 0.
    int8_t GetPriority() const { return priority; }
    int32_t GetNodeFlags() const { return GetFlags(); }
    // The sort keys of the child lists: the priority, and whether the item can be
    // scanned (is a folder).
    int32_t GetKind() const { return priority; }
    bool IsScannable() const { return isDirectory; }
    // The item's full path: a root's folder, a special folder's name, else the parent's
    // path joined with the name.
    YString GetPath() const;
    // The path below the root: the names from the root's child down, joined; empty for
    // the root.
    YString GetRelativePath() const;
    bool IsRoot() const { return isRoot; }
    bool ListsFiles() const { return listFiles; }
    bool ReadsInfo() const { return readInfo; }
    // The font number of the caption (-1: the tree's font).
    int32_t GetFontIndex() const { return fontIndex; }
    // A new name (and caption) after the folder was renamed; the item's place stays.
    void Rename(const YString& newName);

    // --- What the tree control asks of its node type ---
    static constexpr bool ReadsChildrenLazily = true;
    // Scans the folder unless its children were read since they were last dropped.
    void EnsureChildren();
    bool HasChildrenRead() const { return (state & ChildrenRead) != 0; }
    // Whether the item shows no expander: from its children once read, else whether the
    // folder holds anything shown (asked of the file system once, then remembered).
    bool IsLeaf();
    // Deletes the children; the next EnsureChildren reads them afresh.
    void DropChildren();
    // DropChildren, and the leaf answer is asked of the file system again.
    void Reread();
    // The text that identifies the item in stored state and paths: its name.
    const YString& GetStateKey() const { return name; }
    // The caption content a row shows: the caption, its icon and font when it has them.
    const YItemContentRef& GetContent() const { return content; }

private:
    enum State : uint8_t
    {
        ChildrenRead = 0x01,
        LeafKnown = 0x02,
        NothingShown = 0x04 // valid with LeafKnown
    };
    // Builds the row's content from the caption, icon and font.
    void MakeContent();
    // Reads the shown entries of the folder (folders, then files in list-files mode),
    // sorts and links them.
    void ScanChildren();
    // Whether the folder holds an entry the tree would show.
    bool HoldsShownEntry() const;
    // Hidden entries (names beginning with ".") of folders below the top level are not
    // shown.
    static bool IsShown(const YString& folderPath, const YFileFinder::Entry& entry);

    YString name;
    YString caption;
    YString rootPath;
    YItemContentRef content;
    bool isDirectory = false;
    bool nameIsPath = false;
    bool isRoot = false;
    bool listFiles = false;
    bool readInfo = false;
    int8_t priority = 0;
    int32_t fontIndex = -1;
    YBitmap* icon = nullptr; // shared, not owned
    uint8_t state = 0;
};
