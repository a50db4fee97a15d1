// YFile's folder lists and whole-tree walks.
#include "data/YFile.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YStringArray.h"
#include "data/YFileFinder.h"
#include "data/YPathFilter.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A directory itself, not a symbolic link to one.
bool IsDirectoryNotLink(const YString& path)
{
    // lstat does not follow a final link, so a link to a folder gives false and WalkTree reports
    // it without entering it.
    struct stat status;
    std::string systemPath;
    return path.GetLength() > 0 && YFile::TryGetSystemPath(path, systemPath) &&
           ::lstat(systemPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Whether the path names the root of the file system, however it is spelled ("/.", "//").
bool IsFileSystemRoot(const YString& path)
{
    // Device and inode numbers are compared instead of texts; stat follows links, so a link that
    // leads to the root counts as the root too.
    struct stat root;
    struct stat target;
    std::string systemPath;
    return YFile::TryGetSystemPath(path, systemPath) && ::stat("/", &root) == 0 &&
           ::stat(systemPath.c_str(), &target) == 0 && root.st_dev == target.st_dev && root.st_ino == target.st_ino;
}

// Throws when this process may not do what the mode asks in the folder (remove entries:
// write and search; list them: read).
void CheckFolderAccess(const YString& folder, int mode)
{
    std::string systemPath;
    if (folder.GetLength() > 0 && YFile::TryGetSystemPath(folder, systemPath) && ::access(systemPath.c_str(), mode) != 0)
        YFile::ThrowError("Could not delete tree \"{0}\".", folder, YString(), errno);
}

// Files need no check of their own, since removing an entry takes rights on the folder that holds
// it.
void CheckFolderEmptiable(const YString& path, void*, bool isDirectory)
{
    if (isDirectory)
        CheckFolderAccess(path, R_OK | W_OK | X_OK);
}

// Relies on WalkTree reporting a folder after its contents, so that it is empty when
// RemoveDirectory gets it.
void DeleteEntry(const YString& path, void*, bool isDirectory)
{
    if (isDirectory)
        YFile::RemoveDirectory(path);
    else
        YFile::DeleteFile(path);
}
} // namespace

void YFile::GetFileListRecursed(bool includeDirectories, bool includeFiles, const YString& path, const YString& prefix,
                                bool recurse, YStringArray& list, const YPathFilter* filter,
                                const YPathFilter* directoryFilter)
{
    // Each level has its own guard: a subfolder that cannot be read ends only its own listing, and
    // the level above goes on with its next entry.
    RunGuarded("YFile::GetFileListRecursed", [&] {
        // This filter sees the full path. With includeDirectories a refused subfolder was already
        // listed by the level above; only its contents are left out.
        if (directoryFilter && !directoryFilter->Accept(path))
            return;
        // Recursion needs the directories even when they are not to be listed.
        YFileFinder finder(path, includeDirectories || recurse, includeFiles, filter);
        YFileFinder::Entry entry;
        while (finder.Next(entry))
        {
            // path leads to the entry on disk, prefix to the listed text, and both grow in step.
            // From "/data/photos" and "photos", the folder "old" is walked with "/data/photos/old"
            // and "photos/old".
            const YString listed = JoinPath(prefix, entry.name);
            if (!entry.isDirectory)
            {
                list.Add(listed);
                continue;
            }
            if (includeDirectories)
                list.Add(listed);
            // A link may lead back up its own tree; only real folders are walked into.
            if (recurse && !entry.isSymbolicLink)
                GetFileListRecursed(includeDirectories, includeFiles, JoinPath(path, entry.name), listed, recurse, list,
                                    filter, directoryFilter);
        }
    });
}

void YFile::GetFileList(bool includeDirectories, bool includeFiles, const YString& base, const YString& path,
                        bool recurse, YStringArray& list, const YPathFilter* filter, const YPathFilter* directoryFilter)
{
    const YString folder = MakeAbsolutePath(path);
    const YString prefix = base.GetLength() == 0 ? folder : MakeRelativePath(folder, MakeAbsolutePath(base));
    if (IsDirectory(folder))
    {
        GetFileListRecursed(includeDirectories, includeFiles, folder, prefix, recurse, list, filter, directoryFilter);
        list.SortBy(YString::CompareNatural);
    }
    else if (includeFiles && Exists(folder) && (!filter || filter->Accept(folder)))
    {
        // A single file is appended without sorting. Its filter saw the absolute path, while the
        // folder walk passes bare names.
        list.Add(prefix);
    }
}

void YFile::GetDrives(YStringArray& list)
{
    list.Add(YString("/"));
}

bool YFile::IsHiddenEntry(const YString& folder, const YString& name)
{
    // The empty path and "/" are shorter than two characters, so ".cache" is not hidden there, but
    // below "/home" it is.
    if (folder.GetLength() < 2)
        return false;
    return name.GetLength() == 0 || name.View()[0] == u'.';
}

void YFile::ForEachEntry(const YString& path, EntryFunction function, void* userValue, bool skipStart)
{
    WalkTree(path, function, userValue, skipStart, false);
}

void YFile::WalkTree(const YString& path, EntryFunction function, void* userValue, bool skipStart, bool everyName)
{
    if (!IsDirectoryNotLink(path))
    {
        function(path, userValue, false);
        return;
    }
    {
        // The inner block closes this folder's stream before the folder itself is reported, and so
        // before the function may remove it. The streams of the folders above stay open during the
        // recursion, one for each level.
        YFileFinder finder(path, true, true, nullptr);
        if (everyName)
            finder.ListEveryName();
        YFileFinder::Entry entry;
        while (finder.Next(entry))
        {
            const YString full = JoinPath(path, entry.name);
            if (entry.isDirectory && !entry.isSymbolicLink)
                WalkTree(full, function, userValue, false, everyName);
            else
                function(full, userValue, false);
        }
    }
    if (!skipStart)
        function(path, userValue, true);
}

void YFile::DeleteTree(const YString& path)
{
    if (path.GetLength() == 0 || IsFileSystemRoot(path))
        throw YException(YString(), YFormat("Could not delete tree \"{0}\".").InsertArg(path), YErrorInvalidArgument);
    // Every name is deleted, those beginning with dots too; a folder whose entries cannot
    // be removed stops the deletion before anything is gone.
    CheckFolderAccess(GetParentPath(MakeAbsolutePath(path)), W_OK | X_OK);
    // The first pass changes nothing and throws at the first folder that fails, so the second
    // starts only when none did. It tests the folders of the tree itself; the one that holds the
    // start lies outside and was tested just before.
    WalkTree(path, CheckFolderEmptiable, nullptr, false, true);
    WalkTree(path, DeleteEntry, nullptr, false, true);
}
