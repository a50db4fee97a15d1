#include "data/YFixedSizePool.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define YLIB_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YLIB_POOL_POISONS 1
#endif
#endif

#ifdef YLIB_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace
{
// Records start after the block's link, aligned for any type.
constexpr size_t BlockHeader = alignof(std::max_align_t);

size_t AlignedSize(size_t size)
{
    const size_t alignment = alignof(std::max_align_t);
    return (size + alignment - 1) / alignment * alignment;
}

// Under AddressSanitizer, records that are not handed out (never used, or freed) are
// poisoned, so that a use after Free or a read past a record is reported; the pool
// unpoisons a record before it touches it itself. Elsewhere both do nothing.
void Poison(void* address, size_t size)
{
#ifdef YLIB_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(address, size);
#else
    (void)address;
    (void)size;
#endif
}

void Unpoison(void* address, size_t size)
{
#ifdef YLIB_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(address, size);
#else
    (void)address;
    (void)size;
#endif
}
} // namespace

YFixedSizePool::YFixedSizePool(size_t recordSize, size_t blockSize)
    : recordSize(AlignedSize(recordSize < sizeof(Link) ? sizeof(Link) : recordSize)), blockSize(blockSize)
{
}

YFixedSizePool::~YFixedSizePool()
{
    while (blocks)
    {
        Link* next = blocks->Next;
        Unpoison(blocks, blockSize);
        std::free(blocks);
        blocks = next;
    }
}

void* YFixedSizePool::Allocate()
{
    std::lock_guard<std::mutex> guard(lock);
    if (freeList)
    {
        Link* record = freeList;
        Unpoison(record, recordSize);
        freeList = record->Next;
        return record;
    }
    if (current == nullptr || current > limit)
    {
        auto* block = static_cast<char*>(std::malloc(blockSize));
        if (!block)
            throw std::bad_alloc();
        reinterpret_cast<Link*>(block)->Next = blocks;
        blocks = reinterpret_cast<Link*>(block);
        current = block + BlockHeader;
        limit = block + blockSize - recordSize;
        Poison(current, blockSize - BlockHeader);
    }
    void* record = current;
    current += recordSize;
    Unpoison(record, recordSize);
    return record;
}

void YFixedSizePool::Free(void* record)
{
    if (!record)
        return;
    std::lock_guard<std::mutex> guard(lock);
    auto* link = static_cast<Link*>(record);
    link->Next = freeList;
    freeList = link;
    Poison(record, recordSize);
}
