/*
 * Maps and unmaps private anonymous pages, keeping one atomic total of the requested bytes.
 */
#include "platform/YPageMemory.h"

#include <atomic>
#include <sys/mman.h>

namespace
{
constinit std::atomic<int64_t> g_MappedBytes{0};
} // namespace

void* YPageMemory::Map(size_t bytes)
{
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, not null; zero bytes fail this way too.
    if (block == MAP_FAILED)
        return nullptr;
    g_MappedBytes.fetch_add(int64_t(bytes), std::memory_order_relaxed);
    return block;
}

void YPageMemory::Unmap(void* block, size_t bytes)
{
    munmap(block, bytes);
    // A size different from the one given to Map would skew the total.
    g_MappedBytes.fetch_sub(int64_t(bytes), std::memory_order_relaxed);
}

int64_t YPageMemory::GetMappedBytes()
{
    return g_MappedBytes.load(std::memory_order_relaxed);
}
