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

YString GetErrnoText(int error)
{
    char buffer[256];
    const char* text = strerror_r(error, buffer, sizeof(buffer));
    return YString(text);
}

namespace
{
// Where a new file is committed to: the file behind a symbolic link, so that saving
// through a link updates the linked file instead of replacing the link.
std::string ResolveTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr)
        return resolved;
    return path;
}
}

YFileStream::YFileStream(const YString& name, int32_t flags)
{
    Open(name, flags);
}

YFileStream::~YFileStream()
{
    try
    {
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

void YFileStream::ThrowFileError(const char* what, int error) const
{
    throw YException(YString(), YString(what) + " \"" + fileName + "\", error \"" + GetErrnoText(error) + "\".", 256);
}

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
        temporaryPath = candidate;
        return file;
    }
    error = EEXIST;
    return nullptr;
}

void YFileStream::Open(const YString& name, int32_t flags)
{
    CloseHandles(false);
    if (!name.IsEmpty())
        fileName = name;
    if (fileName.IsEmpty())
        throw YException(YString(), "Empty filename cannot be created. This is an internal error.", 0);

    const std::string path = YFile::GetSystemPath(fileName);
    const bool creating = (flags & WriteAccess) && (flags & Create);
    FILE* file = nullptr;
    int error = EINVAL;
    if (creating)
    {
        targetPath = ResolveTarget(path);
        file = OpenTemporary(targetPath, error);
    }
    else if (flags & (WriteAccess | ReadAccess))
    {
        file = std::fopen(path.c_str(), (flags & WriteAccess) ? "r+b" : "rb");
        error = errno;
        struct stat info = {};
        if (file != nullptr && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode))
        {
            std::fclose(file);
            file = nullptr;
            error = EISDIR;
        }
    }
    if (file == nullptr)
    {
        const char* text = creating
            ? "\" could not be created. Make sure there is no write-protected file already existing.\nError: \""
            : "\" could not be opened. Make sure that it exists.\nError: \"";
        throw YException(YString(), YString("File \"") + fileName + text + GetErrnoText(error) + "\".", 257);
    }
    readFile = writeFile = file;
    writable = (flags & WriteAccess) != 0;
    lastAccess = LastAccess::None;
    pendingExceptions = std::uncaught_exceptions();
    sizeAtOpening = GetSize();
}

void YFileStream::Close()
{
    CloseHandles(true);
}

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
        if (std::fflush(write) != 0 || fsync(fileno(write)) != 0)
            error = errno;
    }
    if (read != nullptr && std::fclose(read) != 0 && error == 0)
        error = errno;
    if (write != nullptr && write != read && std::fclose(write) != 0 && error == 0)
        error = errno;
    if (temporary.empty())
    {
        if (error != 0 && wasWritable)
            ThrowFileError("Error writing to file", error);
        return;
    }
    if (commit && error == 0 && std::rename(temporary.c_str(), targetPath.c_str()) != 0)
        error = errno;
    if (!commit || error != 0)
        unlink(temporary.c_str());
    if (commit && error != 0)
        ThrowFileError("Error writing to file", error);
}

void YFileStream::SwitchAccess(LastAccess access)
{
    if (lastAccess != LastAccess::None && lastAccess != access && readFile == writeFile)
        std::fseek(readFile, 0, SEEK_CUR);
    lastAccess = access;
}

void YFileStream::Write(const void* data, int64_t count)
{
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
    return static_cast<int64_t>(ftello(CheckOpen()));
}

void YFileStream::Flush()
{
    CheckOpen();
    if (writeFile != nullptr && std::fflush(writeFile) != 0)
        ThrowFileError("Error writing to file", errno);
}

bool YFileStream::IsEndOfStream()
{
    return GetPosition() >= sizeAtOpening;
}

void YFileStream::Truncate()
{
    CheckOpen();
    if (writeFile == nullptr)
        ThrowFileError("Error writing to file", EBADF);
    Flush();
    if (ftruncate(fileno(writeFile), static_cast<off_t>(ftello(writeFile))) != 0)
        ThrowFileError("Error writing to file", errno);
}

int64_t YFileStream::GetSize()
{
    FILE* file = CheckOpen();
    const off_t position = ftello(file);
    if (position < 0 || fseeko(file, 0, SEEK_END) != 0)
        ThrowFileError("Error performing seek", errno);
    const off_t size = ftello(file);
    if (fseeko(file, position, SEEK_SET) != 0)
        ThrowFileError("Error performing seek", errno);
    lastAccess = LastAccess::None;
    return static_cast<int64_t>(size);
}
