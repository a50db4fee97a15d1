#include "dialogs/YDirectoryTreeItem.h"

#include "data/YFile.h"

void YDirectoryTreeItem::InitFromEntry(const YFileFinder::Entry& entry)
{
    name = entry.name;
    caption = entry.isSpecialFolder ? YFile::GetFileName(entry.name) : entry.name;
    isDirectory = entry.isDirectory;
    nameIsPath = entry.isSpecialFolder;
    priority = int8_t(entry.priority);
    nodeFlags = 0;
}
