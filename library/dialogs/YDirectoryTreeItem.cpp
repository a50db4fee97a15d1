#include "dialogs/YDirectoryTreeItem.h"

#include "core/YException.h"
#include "data/YFile.h"

YDirectoryTreeItem::YDirectoryTreeItem(const YFileFinder::Entry& entry, bool listFiles_) : listFiles(listFiles_)
{
    InitFromEntry(entry);
    SetFlags(NewItemFlags);
    content = YItemContentRef::MakeText(caption);
}

YDirectoryTreeItem::YDirectoryTreeItem(const YString& rootPath_, bool listFiles_)
    : name(rootPath_), rootPath(rootPath_), isDirectory(true), isRoot(true), listFiles(listFiles_)
{
    SetFlags(NewItemFlags | OpenFlag);
    content = YItemContentRef::MakeText(caption);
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
    return parentPath.IsEmpty() ? name : YFile::JoinPath(parentPath, name);
}

bool YDirectoryTreeItem::IsShown(const YString& folderPath, const YFileFinder::Entry& entry)
{
    return folderPath.GetLength() < 2 || (!entry.name.IsEmpty() && entry.name[0] != u'.');
}

void YDirectoryTreeItem::EnsureChildren()
{
    if (HasChildrenRead())
        return;
    state |= ChildrenRead;
    ScanChildren();
    state = uint8_t((state & ~NothingShown) | LeafKnown | (GetChildCount() == 0 ? NothingShown : 0));
}

void YDirectoryTreeItem::ScanChildren()
{
    if (!isDirectory)
        return;
    const YString path = GetPath();
    try
    {
        for (const bool files : {false, true})
        {
            if (files && !listFiles)
                break;
            YFileFinder finder(path, !files, files, nullptr);
            YFileFinder::Entry entry;
            while (finder.Next(entry))
                if (IsShown(path, entry))
                    AppendChild(new YDirectoryTreeItem(entry, listFiles));
        }
    }
    catch (const YException&)
    {
        // A folder that cannot be read (or vanished) keeps what was read of it.
    }
    GetChildren().Sort();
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
