/*
 * Maps a whole regular file read-only and attaches the mapping as the bytes to read. Open drops an
 * earlier mapping first and sets opened only once every step has worked, so a failed Open leaves
 * nothing mapped. Close, which the destructor also runs, can be repeated.
 */
#include "data/YMemoryMappedFileStream.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/YException.h"
#include "data/YFile.h"
#include "data/YFileStream.h"

namespace
{
// The message ends with the error's text unless the error is 0.
[[noreturn]] void ThrowMappingError(const char* before, const YString& name, const char* after, int error)
{
    throw YException(YString(), YString(before) + name + after + (error != 0 ? GetErrnoText(error) : YString()), 0);
}
}

YMemoryMappedFileStream::~YMemoryMappedFileStream()
{
    Close();
}

void YMemoryMappedFileStream::Close()
{
    // View and size are needed for unmapping, so this comes before Detach gives them up.
    if (const uint8_t* view = GetView())
        munmap(const_cast<uint8_t*>(view), static_cast<size_t>(GetSize()));
    Detach();
    opened = false;
    fileName.Clear();
}

void YMemoryMappedFileStream::Open(const YString& name)
{
    Close();
    fileName = name;
    // Without waiting: a named pipe of the name would hold open() until a writer comes.
    const int fd = ::open(YFile::GetSystemPath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        ThrowMappingError("Could not open file ", fileName, " for mapping. Error: ", errno);
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        if (error == 0)
            ThrowMappingError("Could not map file ", fileName, ": it is no regular file.", 0);
        ThrowMappingError("Could not retrieve size of file ", fileName, " for mapping. Error: ", error);
    }
    const uint8_t* view = nullptr;
    // mmap refuses a length of 0, so an empty file keeps a null view and still counts as opened,
    // with size 0.
    if (info.st_size > 0)
    {
        void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED)
        {
            // Saved first, since close may overwrite errno before the message is built.
            const int error = errno;
            ::close(fd);
            ThrowMappingError("Could not map file ", fileName, " to memory. Error: ", error);
        }
        view = static_cast<const uint8_t*>(mapped);
    }
    ::close(fd); // the mapping keeps the file
    Attach(view, static_cast<int64_t>(info.st_size));
    opened = true;
}
