#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

// A pool of records of one size, handed out from large heap blocks and recycled through
// a free list (last in, first out), so that building and clearing large data trees costs
// a lock and a few pointer moves per record. Blocks go back to the heap only when the
// pool is destroyed. Builds with AddressSanitizer keep the pool and poison every record
// that is not handed out, so that a use after Free is caught there.
class YFixedSizePool
{
public:
    YFixedSizePool(size_t recordSize, size_t blockSize);
    YFixedSizePool(const YFixedSizePool&) = delete;
    YFixedSizePool& operator=(const YFixedSizePool&) = delete;
    ~YFixedSizePool();

    // Raw memory for one record; throws std::bad_alloc when the heap is exhausted.
    void* Allocate();
    // Takes a record back.
    void Free(void* record);

private:
    struct Link
    {
        Link* Next;
    };

    std::mutex lock;
    size_t recordSize;
    size_t blockSize;
    Link* blocks = nullptr;   // newest first, linked through each block's first word
    char* current = nullptr;  // the next never-used record in the newest block
    char* limit = nullptr;    // the last address at which a whole record still fits
    Link* freeList = nullptr;
};
