#include "data/YFixedSizePool.h"

#include <cstdlib>
#include <new>

namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UsesHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UsesHeap = true;
#else
constexpr bool UsesHeap = false;
#endif
#else
constexpr bool UsesHeap = false;
#endif

// Records start after the block's link, aligned for any type.
constexpr size_t BlockHeader = alignof(std::max_align_t);

size_t AlignedSize(size_t size)
{
    const size_t alignment = alignof(std::max_align_t);
    return (size + alignment - 1) / alignment * alignment;
}
}

YFixedSizePool::YFixedSizePool(size_t recordSize, size_t blockSize)
    : recordSize(AlignedSize(recordSize < sizeof(Link) ? sizeof(Link) : recordSize)), blockSize(blockSize)
{
}

YFixedSizePool::~YFixedSizePool()
{
    while (blocks)
    {
        Link* next = blocks->Next;
        std::free(blocks);
        blocks = next;
    }
}

void* YFixedSizePool::Allocate()
{
    if constexpr (UsesHeap)
        return ::operator new(recordSize);
    std::lock_guard<std::mutex> guard(lock);
    if (freeList)
    {
        Link* record = freeList;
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
    }
    void* record = current;
    current += recordSize;
    return record;
}

void YFixedSizePool::Free(void* record)
{
    if (!record)
        return;
    if constexpr (UsesHeap)
    {
        ::operator delete(record);
        return;
    }
    std::lock_guard<std::mutex> guard(lock);
    auto* link = static_cast<Link*>(record);
    link->Next = freeList;
    freeList = link;
}
