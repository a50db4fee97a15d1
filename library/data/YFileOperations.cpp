// YFile's questions to the file system and its file operations.
#include "data/YFile.h"

#include "core/YDateTime.h"
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YStringCompare.h"
#include "data/YFileStream.h"
#include "data/YStreamUtilities.h"
#include "platform/YSystemError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool StatOf(const YString& path, struct stat& status)
{
    std::string systemPath;
    return path.GetLength() > 0 && YFile::TryGetSystemPath(path, systemPath) &&
           ::stat(systemPath.c_str(), &status) == 0;
}

void SetFromUnixTime(YDateTime& time, int64_t seconds)
{
    const time_t value = static_cast<time_t>(seconds);
    std::tm fields{};
    gmtime_r(&value, &fields);
    time.hour = static_cast<int8_t>(fields.tm_hour);
    time.minute = static_cast<int8_t>(fields.tm_min);
    time.second = static_cast<int8_t>(fields.tm_sec);
    time.microseconds = 0;
    time.year = static_cast<int16_t>(fields.tm_year + 1900);
    time.month = static_cast<int8_t>(fields.tm_mon + 1);
    time.day = static_cast<int8_t>(fields.tm_mday);
}

// The absolute path with every symbolic link of the part of it that exists followed; the
// part that does not exist yet follows as it is. Empty when that cannot be told: a link
// that leads nowhere, a folder that cannot be searched, a "." or ".." in the missing part.
std::string ResolveExistingPart(std::string existing)
{
    char resolved[PATH_MAX];
    std::string missing;
    while (realpath(existing.c_str(), resolved) == nullptr)
    {
        struct stat entry;
        const size_t slash = existing.find_last_of('/');
        if (errno != ENOENT || slash == std::string::npos || existing.size() <= 1 ||
            (::lstat(existing.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)))
            return {};
        const std::string name = existing.substr(slash + 1);
        if (name == "." || name == "..")
            return {};
        missing = "/" + name + missing;
        existing = slash == 0 ? std::string("/") : existing.substr(0, slash);
    }
    const std::string full = resolved + missing;
    return full.size() > 1 && full.back() == '/' ? full.substr(0, full.size() - 1) : full;
}

// Closes a descriptor when it goes out of scope.
struct DescriptorCloser
{
    int descriptor;
    ~DescriptorCloser() { ::close(descriptor); }
};
} // namespace

void YFile::ThrowError(const char* pattern, const YString& first, const YString& second, int error)
{
    YFormat format{YTextView(pattern)};
    format.InsertArg(first).InsertArg(second);
    YString message = format.GetText();
    const std::string description = DescribeSystemError(error);
    if (!description.empty())
    {
        message += u' ';
        message += YString::FromUtf8(description.c_str()).View();
    }
    throw YException(YString(), message, YErrorGeneral);
}

bool YFile::Exists(const YString& path)
{
    struct stat status;
    return path.GetLength() == 0 || StatOf(path, status);
}

bool YFile::IsFile(const YString& path)
{
    struct stat status;
    return StatOf(path, status) && !S_ISDIR(status.st_mode);
}

bool YFile::IsDirectory(const YString& path)
{
    struct stat status;
    return path.GetLength() == 0 || (StatOf(path, status) && S_ISDIR(status.st_mode));
}

bool YFile::IsRegularFile(const YString& path)
{
    struct stat status;
    return StatOf(path, status) && S_ISREG(status.st_mode);
}

bool YFile::StaysInside(const YString& path, const YString& base)
{
    std::string pathSystem, baseSystem;
    if (path.IsEmpty() || base.IsEmpty() || !TryGetSystemPath(path, pathSystem) || !TryGetSystemPath(base, baseSystem))
        return false;
    const std::string resolvedPath = ResolveExistingPart(pathSystem);
    const std::string root = ResolveExistingPart(baseSystem);
    return !resolvedPath.empty() && !root.empty() && resolvedPath.compare(0, root.size(), root) == 0 &&
           (resolvedPath.size() == root.size() || root == "/" || resolvedPath[root.size()] == '/');
}

bool YFile::IsDirectoryOnVolume(const YString& path)
{
    std::string systemPath;
    return path.GetLength() == 0 || (IsDirectory(path) && TryGetSystemPath(path, systemPath) &&
                                     ::access(systemPath.c_str(), R_OK | X_OK) == 0);
}

int64_t YFile::GetFileSize(const YString& path)
{
    // Only regular files: opening a named pipe or a device could block or never end.
    struct stat status;
    if (!StatOf(path, status) || !S_ISREG(status.st_mode))
        return -1;
    try
    {
        YFileStream stream(path, YFileStream::ReadExisting);
        return stream.GetSize();
    }
    catch (const YException&)
    {
        return -1;
    }
}

void YFile::GetFileTimes(const YString& path, YDateTime* creation, YDateTime* lastWrite, YDateTime* lastAccess)
{
    // Non-blocking, so that a named pipe without a writer does not hold the caller.
    const int descriptor = ::open(GetSystemPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        ThrowError("Cannot retrieve file time of  \"{0}\".", path, YString(), errno);
    const DescriptorCloser closer{descriptor};
    struct statx status{};
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        ThrowError("Could not set system times to {0}.", path, YString(), errno);
    if (S_ISDIR(status.stx_mode))
        ThrowError("Cannot retrieve file time of  \"{0}\".", path, YString(), EISDIR);
    if (creation)
        SetFromUnixTime(*creation, (status.stx_mask & STATX_BTIME) ? status.stx_btime.tv_sec : status.stx_mtime.tv_sec);
    if (lastWrite)
        SetFromUnixTime(*lastWrite, status.stx_mtime.tv_sec);
    if (lastAccess)
        SetFromUnixTime(*lastAccess, status.stx_atime.tv_sec);
}

void YFile::CreateDirectory(const YString& path)
{
    if (IsDirectory(path))
        return;
    if (::mkdir(GetSystemPath(path).c_str(), 0777) != 0)
        ThrowError("Could not create path \"{0}\".", path, YString(), errno);
}

void YFile::CreatePath(const YString& path)
{
    if (IsDirectory(path))
        return;
    GetSystemPath(path); // a refused path makes none of its folders
    const YTextView view = path.View();
    for (int32_t i = 0; i < view.Length; ++i)
        if (view[i] == u'/')
            CreateDirectory(path.Mid(0, i));
    if (view[view.Length - 1] != u'/')
        CreateDirectory(path);
    if (!IsDirectory(path))
        ThrowError("Could not create path \"{0}\".", path, YString(), ENOTDIR);
}

void YFile::DeleteFile(const YString& path)
{
    if (::unlink(GetSystemPath(path).c_str()) != 0)
        ThrowError("Could not delete file \"{0}\".", path, YString(), errno);
}

void YFile::RemoveDirectory(const YString& path)
{
    if (::rmdir(GetSystemPath(path).c_str()) != 0)
        ThrowError("Could not remove directory \"{0}\".", path, YString(), errno);
}

void YFile::RenameFile(const YString& oldPath, const YString& newPath)
{
    if (CompareFolded(oldPath.View(), newPath.View()) == 0)
        return;
    const std::string from = GetSystemPath(oldPath);
    const std::string to = GetSystemPath(newPath);
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS))
    {
        // A file system without the no-replace rename: look first, then rename.
        struct stat status;
        if (::lstat(to.c_str(), &status) == 0)
            errno = EEXIST;
        else
            result = ::rename(from.c_str(), to.c_str());
    }
    if (result != 0)
        ThrowError("Could not rename file \"{0}\" to \"{1}\".", oldPath, newPath, errno);
}

void YFile::CopyFile(const YString& source, const YString& destination)
{
    struct stat from;
    struct stat to;
    if (StatOf(source, from) && StatOf(destination, to) && from.st_dev == to.st_dev && from.st_ino == to.st_ino)
        throw YException(YString(), YFormat("Could not copy file \"{0}\" onto itself.").InsertArg(source), YErrorGeneral);

    YFileStream input(source, YFileStream::ReadExisting);
    const int64_t size = input.GetSize();
    YFileStream output(destination, YFileStream::WriteNew);
    // The copy holds what the size said, and the source must hold no more: a file that
    // grows or shrinks while it is copied, or never ends (a file of the proc file system
    // reports no size), is refused. The new file is discarded then, as the exception
    // leaves output unclosed.
    if (!CopyStreamWithin(input, output, size) || output.GetPosition() != size)
        throw YException(YString(),
                         YFormat("Could not copy file \"{0}\": it changed while it was copied (it reported {1} "
                                 "bytes). Nothing has been copied.")
                             .InsertArg(GetDisplayPath(source))
                             .ArgInt(size),
                         YErrorStream);
    output.Close();
    input.Close();
}
