#pragma once

#include "core/YString.h"

#include <cstdint>

class YPathFilter;

// What the folder walk learns of an entry before the finder decides on it: the
// attribute word, bit 0x10 for a directory.
struct YFindData
{
    static constexpr uint32_t DirectoryAttribute = 0x10;
    uint32_t attributes = 0;
};

// Walks one folder, or the top level of the computer (the empty path: the root, then
// the user's home, desktop, documents and downloads folders), and hands out the entries
// that its flags and filter accept. Names beginning with "." are skipped when they are
// at most two characters long or their second character is another "." (".", "..",
// ".a", "..b"). A finder lives for one walk.
class YFileFinder
{
public:
    struct Entry
    {
        virtual ~Entry() = default;
        // Sets isDirectory from the directory bit of the find data alone and returns it.
        virtual bool SetFromFindData(const YFindData& data);

        YString name;              // the found name; the root "/"; a user folder's full path
        bool isDirectory = false;  // symbolic links count as what they point to
        bool isSymbolicLink = false;
        bool isSpecialFolder = false;
        uint8_t priority = 0; // 1 for the user's folders
    };

    // Throws "Could not access path \"{0}\" to get file list." when a non-empty path is
    // no folder that can be read now.
    YFileFinder(const YString& path, bool listDirectories, bool listFiles, const YPathFilter* filter);
    ~YFileFinder();
    YFileFinder(const YFileFinder&) = delete;
    YFileFinder& operator=(const YFileFinder&) = delete;

    // Fills the entry with the next accepted entry; false when none is left.
    bool Next(Entry& entry);
    // From now on the folder walk leaves out "." and ".." only, not the other names that
    // begin with dots (".a", "..b"): for walks that must reach everything, such as a deletion.
    void ListEveryName() { everyName = true; }

private:
    bool NextTopLevel(Entry& entry);
    bool NextInFolder(Entry& entry);

    YString path;
    bool listDirectories;
    bool listFiles;
    const YPathFilter* filter;
    void* folder = nullptr; // the open directory stream of a folder walk
    bool everyName = false;
    int32_t topLevelStep = -1; // the top-level walk: 0 the root, 1 to 4 the user's folders
};
