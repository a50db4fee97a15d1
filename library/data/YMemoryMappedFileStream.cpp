#include "data/YMemoryMappedFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/YException.h"
#include "data/YFileStream.h"

namespace
{
[[noreturn]] void ThrowMappingError(const char* before, const YString& name, const char* after, int error)
{
    throw YException(YString(), YString(before) + name + after + GetErrnoText(error), 0);
}
}

YMemoryMappedFileStream::~YMemoryMappedFileStream()
{
    Close();
}

void YMemoryMappedFileStream::Close()
{
    if (view != nullptr)
        munmap(const_cast<uint8_t*>(view), static_cast<size_t>(size));
    view = nullptr;
    opened = false;
    size = position = 0;
    fileName.Clear();
}

void YMemoryMappedFileStream::Open(const YString& name)
{
    Close();
    fileName = name;
    const int fd = ::open(name.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowMappingError("Could not open file ", fileName, " for mapping. Error: ", errno);
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        ThrowMappingError("Could not retrieve size of file ", fileName, " for mapping. Error: ", error);
    }
    if (info.st_size > 0)
    {
        void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED)
        {
            const int error = errno;
            ::close(fd);
            ThrowMappingError("Could not map file ", fileName, " to memory. Error: ", error);
        }
        view = static_cast<const uint8_t*>(mapped);
    }
    ::close(fd); // the mapping keeps the file
    size = static_cast<int64_t>(info.st_size);
    opened = true;
}

int64_t YMemoryMappedFileStream::Read(void* buffer, int64_t count)
{
    return ReadFromBlock(view, size, position, buffer, count);
}

void YMemoryMappedFileStream::Seek(int64_t offset, int32_t origin)
{
    position = ClampedSeekTarget(offset, origin, position, size);
}
