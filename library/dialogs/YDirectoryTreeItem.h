#pragma once

#include "core/YString.h"
#include "data/YFileFinder.h"

#include <cstdint>

// One folder (or file) of the file selector's directory tree. So far the part that a
// folder walk fills in: the entry's name and the caption shown for it.
class YDirectoryTreeItem
{
public:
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
    int32_t GetNodeFlags() const { return nodeFlags; }

private:
    YString name;
    YString caption;
    bool isDirectory = false;
    bool nameIsPath = false;
    int8_t priority = 0;
    int32_t nodeFlags = 0;
};
