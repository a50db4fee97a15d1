/*
 * Carries a stream's bytes through one buffered C file handle, which serves both reading and
 * writing. Open chooses by its flags between a temporary file for a new one, an update in place
 * and plain reading, then records the state that the later calls share. Reads and writes first
 * check that a handle is open and note the kind of access, so that a change of direction gets its
 * seek. All ways of closing meet in CloseHandles, which either renames the temporary file over the
 * target or removes it.
 */
#include "data/YFileStream.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/YException.h"
#include "data/YFile.h"

// The GNU form of strerror_r may return a fixed text and leave the buffer untouched, so the
// returned pointer is used and not the buffer.
YString GetErrnoText(int error)
{
    char buffer[256];
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return YString(text);
}

namespace
{
// What a file of another kind than a regular file is, for messages.
const char* KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "no regular file";
}

// Never gives an empty text, so that the result can be resolved: "a" lies in "." and "/a" in "/".
std::string ParentOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Empty when the path cannot be resolved, as for a link whose target is missing.
std::string Resolved(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// Opens an existing file without waiting: a named pipe without a writer would hold the
// caller in open() for as long as none comes. Returns -1 with errno set.
int OpenWithoutBlocking(const std::string& path, int access, struct stat& info)
{
    // O_NOCTTY keeps a terminal opened by name from becoming the controlling terminal of the
    // process.
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (fstat(fd, &info) != 0)
    {
        // close may change errno, which the caller reads for the cause of the failure.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // The flag was only needed for the open itself. Regular files go back to blocking mode; other
    // kinds keep the flag, so later calls on them do not wait either.
    if (S_ISREG(info.st_mode))
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
}

int YFileStream::OpenRegularFile(const YString& name)
{
    const std::string path = YFile::GetSystemPath(name);
    struct stat info = {};
    const int fd = OpenWithoutBlocking(path, O_RDONLY, info);
    // Opening a folder for reading succeeds on Linux, so it has to be turned into an error here.
    int error = fd < 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    // A socket cannot be opened at all; it is named for what it is all the same.
    if (fd < 0 && stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        error = 0;
    if (error != 0)
    {
        if (fd >= 0)
            ::close(fd);
        ThrowOpenError(name, error);
    }
    if (!S_ISREG(info.st_mode))
    {
        // The descriptor may be missing here, because a socket gets this far without having been
        // opened.
        if (fd >= 0)
            ::close(fd);
        throw YException(YString(),
                         YString("File \"") + name + "\" could not be opened: it is " + KindOf(info.st_mode) +
                             ", not a regular file.",
                         257);
    }
    // The descriptor now belongs to the caller, who has to close it.
    return fd;
}

void YFileStream::ThrowOpenError(const YString& name, int error)
{
    // The advice to check that the file exists only fits a file that is missing; a file the
    // user may not read, or any other cause, is named by the error text alone.
    const bool missing = error == ENOENT || error == ENOTDIR;
    throw YException(YString(),
                     YString("File \"") + name + "\" could not be opened." +
                         (missing ? " Make sure that it exists." : "") + "\nError: \"" + GetErrnoText(error) + "\".",
                     257);
}

std::string YFileStream::ResolveNewFileTarget(const std::string& path, YString& refusal)
{
    struct stat link = {};
    std::string target = path;
    // lstat looks at the link itself; stat would follow it and never report one.
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
    {
        // A link into the folder it lies in (a current version beside older ones) is saved
        // through; any other link would write wherever it points, so it is refused.
        const std::string resolved = Resolved(path);
        if (resolved.empty())
            return path; // a dangling link: the link itself is replaced
        // Both folders are resolved before they are compared, so a link higher up in the path does
        // no harm. If "/d" leads to "/data", the link "/d/cur" to "/data/v2" has the parent
        // "/data" on both sides and is accepted.
        if (ParentOf(resolved) != Resolved(ParentOf(path)))
        {
            refusal = YString::Literal("it is a symbolic link that leads out of its folder");
            return {};
        }
        target = resolved;
    }
    struct stat existing = {};
    // Folders pass this test because OpenTemporary reports them with EISDIR. A target that does
    // not exist yet passes too.
    if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode))
    {
        refusal = YString("it is ") + KindOf(existing.st_mode) + ", not a regular file";
        return {};
    }
    return target;
}

YFileStream::YFileStream(const YString& name, int32_t flags)
{
    Open(name, flags);
}

YFileStream::~YFileStream()
{
    try
    {
        // The count is compared with the one taken at opening, not with zero. A stream opened
        // while one exception is already in flight still commits if the count is 1 at its end, and
        // discards its file if a second one has been added.
        CloseHandles(std::uncaught_exceptions() <= pendingExceptions);
    }
    catch (const YException&)
    {
        // The old file stays; the failure was reportable only through Close.
    }
}

FILE* YFileStream::CheckOpen() const
{
    FILE* file = readFile != nullptr ? readFile : writeFile;
    if (file == nullptr)
        throw YException(YString(), "File stream is not initialized.", 258);
    return file;
}

// The error comes as a number, so that building the message cannot overwrite it.
void YFileStream::ThrowFileError(const char* what, int error) const
{
    throw YException(YString(), YString(what) + " \"" + fileName + "\", error \"" + GetErrnoText(error) + "\".", 256);
}

// Sets error only when it returns null. On success temporaryPath names the new file, and
// CloseHandles takes over from there.
FILE* YFileStream::OpenTemporary(const std::string& target, int& error)
{
    struct stat existing = {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
    {
        error = EISDIR;
        return nullptr;
    }
    // A write-protected file is refused, not replaced: no write permission for anyone
    // (which even a privileged process honours here) or none for this process.
    if (exists && (existing.st_mode & 0222) == 0)
    {
        error = EACCES;
        return nullptr;
    }
    if (exists && access(target.c_str(), W_OK) != 0)
    {
        error = errno;
        return nullptr;
    }
    // The counter is shared by all streams of the process, and the process number keeps other
    // processes apart: a target "a.txt" may get "a.txt.tmp812-0". O_EXCL refuses a name already in
    // use, and the next number is tried. The file lies beside the target because rename cannot
    // cross file systems.
    static std::atomic<uint32_t> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const std::string candidate = target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            error = errno;
            return nullptr;
        }
        // The mode given to open is cut by the process's umask, so the old permissions have to be
        // set explicitly.
        if (exists)
            fchmod(fd, existing.st_mode & 07777); // keep the permissions of the old file
        FILE* file = fdopen(fd, "w+b");
        if (file == nullptr)
        {
            error = errno;
            ::close(fd);
            unlink(candidate.c_str());
            return nullptr;
        }
        // Recorded only once the handle exists; the failures above remove their own file.
        temporaryPath = candidate;
        return file;
    }
    error = EEXIST;
    return nullptr;
}

void YFileStream::Open(const YString& name, int32_t flags)
{
    // A new file still pending from an earlier Open is discarded here, so it must be closed with
    // Close first if it is to be kept.
    CloseHandles(false);
    if (!name.IsEmpty())
        fileName = name;
    if (fileName.IsEmpty())
        throw YException(YString(), "Empty filename cannot be created. This is an internal error.", 0);

    const std::string path = YFile::GetSystemPath(fileName);
    const bool creating = (flags & WriteAccess) && (flags & Create);
    FILE* file = nullptr;
    // This value remains when the flags ask for neither reading nor writing, and is then reported
    // as the cause.
    int error = EINVAL;
    if (creating)
    {
        YString refusal;
        targetPath = ResolveNewFileTarget(path, refusal);
        if (targetPath.empty())
            throw YException(YString(), YString("File \"") + fileName + "\" could not be created: " + refusal + ".",
                             257);
        file = OpenTemporary(targetPath, error);
    }
    else if (flags & WriteAccess)
    {
        // Updating in place: any kind of file but a folder, opened without waiting.
        struct stat info = {};
        const int fd = OpenWithoutBlocking(path, O_RDWR, info);
        error = fd < 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
        if (fd >= 0 && error == 0 && (file = fdopen(fd, "r+b")) == nullptr)
            error = errno;
        // Once fdopen succeeds the handle owns the descriptor; until then it has to be closed
        // here.
        if (fd >= 0 && file == nullptr)
            ::close(fd);
    }
    else if (flags & ReadAccess)
    {
        const int fd = OpenRegularFile(fileName);
        if ((file = fdopen(fd, "rb")) == nullptr)
        {
            error = errno;
            ::close(fd);
        }
    }
    if (file == nullptr)
    {
        if (!creating)
            ThrowOpenError(fileName, error);
        throw YException(YString(),
                         YString("File \"") + fileName +
                             "\" could not be created. Make sure there is no write-protected file already "
                             "existing.\nError: \"" +
                             GetErrnoText(error) + "\".",
                         257);
    }
    // Both fields hold the same handle, which is why CloseHandles compares them before closing the
    // second.
    readFile = writeFile = file;
    writable = (flags & WriteAccess) != 0;
    lastAccess = LastAccess::None;
    pendingExceptions = std::uncaught_exceptions();
    // Comes after the handles are set, because GetSize works through them.
    sizeAtOpening = GetSize();
}

void YFileStream::Close()
{
    CloseHandles(true);
}

// Takes the handles and the temporary name out of the object before anything can fail. The stream
// therefore counts as closed even when this throws, and a second call finds nothing to do.
void YFileStream::CloseHandles(bool commit)
{
    FILE* read = readFile;
    FILE* write = writeFile;
    readFile = writeFile = nullptr;
    const bool wasWritable = writable;
    writable = false;
    const std::string temporary = std::move(temporaryPath);
    temporaryPath.clear();
    int error = 0;
    if (!temporary.empty() && commit)
    {
        // The bytes have to be on the disk before the rename. Otherwise a power failure could
        // leave the target's name on a file whose content never arrived.
        if (std::fflush(write) != 0 || fsync(fileno(write)) != 0)
            error = errno;
    }
    // Closing goes on after an error so that no handle is left open, but the first error is the
    // one kept.
    if (read != nullptr && std::fclose(read) != 0 && error == 0)
        error = errno;
    if (write != nullptr && write != read && std::fclose(write) != 0 && error == 0)
        error = errno;
    if (temporary.empty())
    {
        // A failed close matters only where written bytes may be lost, so it is not reported for a
        // stream opened for reading.
        if (error != 0 && wasWritable)
            ThrowFileError("Error writing to file", error);
        return;
    }
    // rename replaces the target in one step, so another process sees either the old file or the
    // complete new one.
    if (commit && error == 0 && std::rename(temporary.c_str(), targetPath.c_str()) != 0)
        error = errno;
    if (!commit || error != 0)
        unlink(temporary.c_str());
    if (commit && error != 0)
        ThrowFileError("Error writing to file", error);
}

void YFileStream::SwitchAccess(LastAccess access)
{
    // A seek by zero leaves the position alone but meets the C rule for changing direction. No
    // seek is needed after Open, Seek or GetSize, which reset the state to None.
    if (lastAccess != LastAccess::None && lastAccess != access && readFile == writeFile)
        std::fseek(readFile, 0, SEEK_CUR);
    lastAccess = access;
}

void YFileStream::Write(const void* data, int64_t count)
{
    // Checked before the count, so a closed stream throws even when there is nothing to write.
    CheckOpen();
    if (count <= 0)
        return;
    if (writeFile == nullptr)
        ThrowFileError("Error writing to file", EBADF);
    SwitchAccess(LastAccess::Write);
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (count > 0)
    {
        const size_t written = std::fwrite(bytes, 1, static_cast<size_t>(count), writeFile);
        // A short write is continued: if 6 of 10 bytes went out, the next round offers the other
        // 4. Only a round that writes nothing is an error.
        if (written == 0)
            ThrowFileError("Error writing to file", errno);
        bytes += written;
        count -= static_cast<int64_t>(written);
    }
}

int64_t YFileStream::Read(void* buffer, int64_t count)
{
    CheckOpen();
    if (count <= 0)
        return 0;
    if (readFile == nullptr)
        ThrowFileError("Error reading from file", EBADF);
    SwitchAccess(LastAccess::Read);
    const size_t read = std::fread(buffer, 1, static_cast<size_t>(count), readFile);
    // Fewer bytes than asked for are normal at the end of the file; the error flag tells a real
    // failure apart. It is cleared so that it does not spoil later reads.
    if (static_cast<int64_t>(read) < count && std::ferror(readFile))
    {
        const int error = errno;
        std::clearerr(readFile);
        ThrowFileError("Error reading from file", error);
    }
    return static_cast<int64_t>(read);
}

void YFileStream::Seek(int64_t offset, int32_t origin)
{
    FILE* file = CheckOpen();
    int whence = SEEK_SET;
    switch (origin)
    {
    case FromStart: whence = SEEK_SET; break;
    case FromCurrent: whence = SEEK_CUR; break;
    case FromEnd: whence = SEEK_END; break;
    default: ThrowInvalidSeekOrigin();
    }
    if (fseeko(file, static_cast<off_t>(offset), whence) != 0)
        ThrowFileError("Error performing seek", errno);
    lastAccess = LastAccess::None;
}

int64_t YFileStream::GetPosition()
{
    // Counts bytes still in the buffer. If the position cannot be told, the result is -1 and
    // nothing is thrown.
    return static_cast<int64_t>(ftello(CheckOpen()));
}

void YFileStream::Flush()
{
    CheckOpen();
    // Hands the buffer to the system but does not force it to the disk. A new file stays under its
    // temporary name until it is closed.
    if (writeFile != nullptr && std::fflush(writeFile) != 0)
        ThrowFileError("Error writing to file", errno);
}

bool YFileStream::IsEndOfStream()
{
    // Bytes written since the opening do not move this limit. For a new file the measured size is
    // 0, so the answer is true from the start.
    return GetPosition() >= sizeAtOpening;
}

void YFileStream::Truncate()
{
    CheckOpen();
    if (writeFile == nullptr)
        ThrowFileError("Error writing to file", EBADF);
    // Buffered bytes must reach the file before it is cut, or a later flush could write them after
    // the cut. The file then ends at the current position.
    Flush();
    if (ftruncate(fileno(writeFile), static_cast<off_t>(ftello(writeFile))) != 0)
        ThrowFileError("Error writing to file", errno);
}

int64_t YFileStream::GetSize()
{
    FILE* file = CheckOpen();
    const off_t position = ftello(file);
    // Measures by seeking to the end, which also writes out buffered bytes and so counts them,
    // then returns to the old position.
    if (position < 0 || fseeko(file, 0, SEEK_END) != 0)
        ThrowFileError("Error performing seek", errno);
    const off_t size = ftello(file);
    if (fseeko(file, position, SEEK_SET) != 0)
        ThrowFileError("Error performing seek", errno);
    lastAccess = LastAccess::None;
    return static_cast<int64_t>(size);
}
