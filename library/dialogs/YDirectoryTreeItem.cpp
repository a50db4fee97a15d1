/*
 * Builds the tree lazily: EnsureChildren scans a folder once, and ScanChildren creates, sorts and
 * links an item per shown entry. The state bits hold two separate facts, whether the children are
 * read and whether the folder is known to show nothing, so IsLeaf can answer for a folder that was
 * never opened. Paths are not stored but built by climbing the parents, except at a root or a
 * special folder.
 */
#include "dialogs/YDirectoryTreeItem.h"

#include "core/YException.h"
#include "data/YFile.h"
#include "dialogs/YDirectorySettings.h"
#include "graphics/YBitmap.h"

YDirectoryTreeItem::YDirectoryTreeItem(const YString& parentPath, const YFileFinder::Entry& entry, bool listFiles_,
                                       bool readInfo_)
    : listFiles(listFiles_), readInfo(readInfo_)
{
    InitFromEntry(entry);
    SetFlags(NewItemFlags);
    if (readInfo)
    {
        // GetPath cannot serve here: the item is appended to its parent only after construction,
        // so it has no parent to climb yet.
        const YString path = nameIsPath ? name : YFile::JoinPath(parentPath, name);
        icon = YFile::GetIcon(path);
        YDirectorySettings settings;
        if (isDirectory && YFile::IsDirectoryOnVolume(path) && settings.ReadFolder(path))
        {
            fontIndex = settings.fontIndex;
            // Replaces the priority InitFromEntry took from the entry, and thereby the item's
            // first sort key.
            priority = settings.priority;
        }
    }
    MakeContent();
}

YDirectoryTreeItem::YDirectoryTreeItem(const YString& rootPath_, bool listFiles_, bool readInfo_)
    : name(rootPath_), rootPath(rootPath_), isDirectory(true), isRoot(true), listFiles(listFiles_), readInfo(readInfo_)
{
    SetFlags(NewItemFlags | OpenFlag);
    MakeContent();
}

void YDirectoryTreeItem::MakeContent()
{
    content = YItemContentRef::MakeText(caption);
    YItemContent* record = content.GetForWriting();
    if (icon)
        record->SetBitmap(icon);
    if (fontIndex != -1)
        record->fontNumber = fontIndex;
}

void YDirectoryTreeItem::Rename(const YString& newName)
{
    name = newName;
    caption = newName;
    nameIsPath = false;
    MakeContent();
}

void YDirectoryTreeItem::InitFromEntry(const YFileFinder::Entry& entry)
{
    name = entry.name;
    caption = entry.isSpecialFolder ? YFile::GetFileName(entry.name) : entry.name;
    isDirectory = entry.isDirectory;
    nameIsPath = entry.isSpecialFolder;
    priority = int8_t(entry.priority);
    SetFlags(0);
}

YString YDirectoryTreeItem::GetPath() const
{
    if (isRoot)
        return rootPath;
    const YDirectoryTreeItem* parent = GetParent();
    if (nameIsPath || !parent)
        return name;
    const YString parentPath = parent->GetPath();
    // Under a root with an empty path the name is already the whole path, so nothing is joined
    // before it.
    return parentPath.IsEmpty() ? name : YFile::JoinPath(parentPath, name);
}

YString YDirectoryTreeItem::GetRelativePath() const
{
    if (isRoot)
        return YString();
    const YDirectoryTreeItem* parent = GetParent();
    if (nameIsPath || !parent || parent->isRoot)
        return name;
    return YFile::JoinPath(parent->GetRelativePath(), name);
}

bool YDirectoryTreeItem::IsShown(const YString& folderPath, const YFileFinder::Entry& entry)
{
    // Paths shorter than two characters, such as "" and "/", count as the top level, where dot
    // names are shown too.
    return folderPath.GetLength() < 2 || (!entry.name.IsEmpty() && entry.name[0] != u'.');
}

void YDirectoryTreeItem::EnsureChildren()
{
    if (HasChildrenRead())
        return;
    // Set before the scan, so that a nested call returns at once instead of appending the children
    // twice.
    state |= ChildrenRead;
    ScanChildren();
    // An empty folder ends with 0x07, a filled one with 0x03. DropChildren then leaves 0x06 or
    // 0x02, from which IsLeaf answers without touching the disk.
    state = uint8_t((state & ~NothingShown) | LeafKnown | (GetChildCount() == 0 ? NothingShown : 0));
}

void YDirectoryTreeItem::ScanChildren()
{
    if (!isDirectory)
        return;
    const YString path = GetPath();
    try
    {
        // One try covers both passes, so a failure among the folders also skips the files.
        for (const bool files : {false, true})
        {
            if (files && !listFiles)
                break;
            YFileFinder finder(path, !files, files, nullptr);
            YFileFinder::Entry entry;
            while (finder.Next(entry))
                if (IsShown(path, entry))
                    AppendChild(new YDirectoryTreeItem(path, entry, listFiles, readInfo));
        }
    }
    catch (const YException&)
    {
        // A folder that cannot be read (or vanished) keeps what was read of it.
    }
    GetChildren().Sort();
    // Linking follows the sort because the sibling links mirror the list order.
    LinkChildren();
}

bool YDirectoryTreeItem::HoldsShownEntry() const
{
    if (!isDirectory)
        return false;
    const YString path = GetPath();
    try
    {
        YFileFinder finder(path, true, listFiles, nullptr);
        YFileFinder::Entry entry;
        // Stops at the first shown entry and creates no items.
        while (finder.Next(entry))
            if (IsShown(path, entry))
                return true;
    }
    catch (const YException&)
    {
    }
    return false;
}

bool YDirectoryTreeItem::IsLeaf()
{
    if (HasChildrenRead())
        return GetChildCount() == 0;
    if (!(state & LeafKnown))
        state = uint8_t(state | LeafKnown | (HoldsShownEntry() ? 0 : NothingShown));
    return (state & NothingShown) != 0;
}

void YDirectoryTreeItem::DropChildren()
{
    DeleteChildren();
    state = uint8_t(state & ~ChildrenRead);
}

void YDirectoryTreeItem::Reread()
{
    DropChildren();
    state = 0;
}
