#include "core/YVirtualMemory.h"

#include "core/YErrorMessages.h"
#include "core/YException.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

// A reservation starts with one read-only header page that records the length of the
// whole mapping, because unmapping needs it and the caller only keeps the base. The
// header is never writable after the reservation is made, so a stray write in front
// of the block faults instead of corrupting it.
namespace
{
int64_t g_pageSize = 0;

int64_t RoundUpToPages(int64_t size)
{
    const int64_t page = GetVirtualMemoryPageSize();
    return size <= 0 ? 0 : (size + page - 1) / page * page;
}

char* HeaderOf(void* base)
{
    return static_cast<char*>(base) - GetVirtualMemoryPageSize();
}

int64_t MappingLength(void* base)
{
    return *reinterpret_cast<const int64_t*>(HeaderOf(base));
}

[[noreturn]] void ThrowResizeError(int errorNumber)
{
    YString message("Error reallocating virtual memory: ");
    message.Append(GetSystemErrorText(errorNumber));
    throw YException(YString(), message, 0);
}
}

int64_t GetVirtualMemoryPageSize()
{
    if (g_pageSize == 0)
        g_pageSize = sysconf(_SC_PAGESIZE);
    return g_pageSize;
}

void* ReserveVirtualMemory(int64_t size)
{
    if (size <= 0)
        return nullptr;
    const int64_t page = GetVirtualMemoryPageSize();
    const int64_t length = RoundUpToPages(size) + page;
    void* mapping = mmap(nullptr, static_cast<size_t>(length), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    char* header = static_cast<char*>(mapping);
    if (mprotect(header, static_cast<size_t>(page), PROT_READ | PROT_WRITE) != 0)
    {
        munmap(mapping, static_cast<size_t>(length));
        return nullptr;
    }
    *reinterpret_cast<int64_t*>(header) = length;
    mprotect(header, static_cast<size_t>(page), PROT_READ);
    return header + page;
}

void ResizeVirtualMemory(void* base, int64_t oldSize, int64_t newSize)
{
    const int64_t from = RoundUpToPages(oldSize);
    const int64_t to = RoundUpToPages(newSize);
    if (from == to)
        return;
    char* block = static_cast<char*>(base);
    if (to > from)
    {
        // Committing past the reservation would change the protection of whatever
        // happens to be mapped behind it.
        if (to > MappingLength(base) - GetVirtualMemoryPageSize())
        {
            ThrowResizeError(ENOMEM);
        }
        if (mprotect(block + from, static_cast<size_t>(to - from), PROT_READ | PROT_WRITE) != 0)
            ThrowResizeError(errno);
        return;
    }
    // Dropping the pages first makes them read as zero when they are committed again.
    if (madvise(block + to, static_cast<size_t>(from - to), MADV_DONTNEED) != 0 ||
        mprotect(block + to, static_cast<size_t>(from - to), PROT_NONE) != 0)
        ThrowResizeError(errno);
}

void FreeVirtualMemory(void* base)
{
    if (base == nullptr)
        return;
    munmap(HeaderOf(base), static_cast<size_t>(MappingLength(base)));
}
