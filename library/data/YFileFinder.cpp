/*
 * Steps through one folder with readdir, or through the root and then the user's folders, and
 * hands out one accepted entry for each call of Next. The constructor chooses the walk: an empty
 * path starts the step counter, another path opens a directory stream, and Next goes by which of
 * the two is set. The end of a walk clears that state, so further calls keep returning false.
 */
#include "data/YFileFinder.h"

#include "data/YFile.h"
#include "data/YPathFilter.h"
#include "platform/YUserFolders.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
// The user's folders of the top level, in the order they are walked.
constexpr YUserFolder TopLevelFolders[] = {YUserFolder::Home, YUserFolder::Desktop, YUserFolder::Documents,
                                           YUserFolder::Downloads};
// The root is step 0 and step n reads TopLevelFolders[n - 1], so this count must change together
// with the array.
constexpr int32_t TopLevelSteps = 1 + 4;

// name[1] is tested for the end before name[2] is read, so "." is not read past its end. ".git" is
// kept: its second character is no dot and a third one follows.
bool IsSkippedName(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || name[2] == 0 || name[1] == '.');
}

// The folder itself and its parent.
bool IsFolderLink(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}
} // namespace

bool YFileFinder::Entry::SetFromFindData(const YFindData& data)
{
    isDirectory = (data.attributes & YFindData::DirectoryAttribute) != 0;
    return isDirectory;
}

YFileFinder::YFileFinder(const YString& path_, bool listDirectories_, bool listFiles_, const YPathFilter* filter_)
    : path(path_), listDirectories(listDirectories_), listFiles(listFiles_), filter(filter_)
{
    // Without directories the step stays -1 and no folder is open, so Next returns false at once.
    if (path.GetLength() == 0)
    {
        if (listDirectories)
            topLevelStep = 0;
        return;
    }
    const std::string systemPath = YFile::GetSystemPath(path);
    if (!YFile::IsDirectoryOnVolume(path))
        YFile::ThrowError("Could not access path \"{0}\" to get file list.", path, YString(), errno);
    folder = ::opendir(systemPath.c_str());
}

YFileFinder::~YFileFinder()
{
    if (folder)
        ::closedir(static_cast<DIR*>(folder));
}

bool YFileFinder::Next(Entry& entry)
{
    if (topLevelStep >= 0)
        return NextTopLevel(entry);
    if (folder)
        return NextInFolder(entry);
    return false;
}

bool YFileFinder::NextTopLevel(Entry& entry)
{
    while (topLevelStep >= 0 && topLevelStep < TopLevelSteps)
    {
        const int32_t step = topLevelStep++;
        if (step == 0)
        {
            entry.name = YString("/");
            entry.isDirectory = true;
            entry.isSymbolicLink = false;
            entry.isSpecialFolder = false;
            return true;
        }
        // A user folder that does not exist is left out rather than shown empty.
        const YString folderPath =
            YFile::MakeAbsolutePath(YString::FromUtf8(GetUserFolder(TopLevelFolders[step - 1]).c_str()));
        // The empty path counts as an existing directory, so IsDirectory alone would let it
        // through.
        if (folderPath.GetLength() == 0 || !YFile::IsDirectory(folderPath))
            continue;
        entry.name = folderPath;
        entry.isDirectory = true;
        entry.isSymbolicLink = false;
        entry.isSpecialFolder = true;
        entry.priority = 1;
        return true;
    }
    topLevelStep = -1;
    return false;
}

bool YFileFinder::NextInFolder(Entry& entry)
{
    DIR* stream = static_cast<DIR*>(folder);
    while (const dirent* found = ::readdir(stream))
    {
        if (everyName ? IsFolderLink(found->d_name) : IsSkippedName(found->d_name))
            continue;
        entry.name = YString::FromUtf8(found->d_name);
        bool isDirectory = found->d_type == DT_DIR;
        entry.isSymbolicLink = false;
        // Most file systems tell folders and plain files apart in the listing itself;
        // links and unknown kinds are asked for.
        if (found->d_type != DT_DIR && found->d_type != DT_REG)
        {
            // The first query looks at the link itself, the second follows it, so that status then
            // holds the target's kind. Both take the name relative to the open folder, so no full
            // path is built.
            struct stat status;
            if (::fstatat(::dirfd(stream), found->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone since the folder was read
            entry.isSymbolicLink = S_ISLNK(status.st_mode);
            if (entry.isSymbolicLink && ::fstatat(::dirfd(stream), found->d_name, &status, 0) != 0)
                status.st_mode = S_IFREG; // a dangling link is listed as a file
            isDirectory = S_ISDIR(status.st_mode);
        }
        // The filter judges files alone, by their bare names; directories depend on
        // listDirectories.
        YFindData data;
        data.attributes = isDirectory ? YFindData::DirectoryAttribute : 0;
        if (entry.SetFromFindData(data) ? listDirectories : (listFiles && (!filter || filter->Accept(entry.name))))
            return true;
    }
    ::closedir(stream);
    // Keeps the destructor from closing the stream a second time.
    folder = nullptr;
    return false;
}
