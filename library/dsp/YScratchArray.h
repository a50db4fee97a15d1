#pragma once

#include "dsp/YBufferPool.h"

#include <new>

// A work array of n elements for the length of one call: on the stack up to StackCount
// elements, from the buffer pool above that (given back when the array goes out of
// scope, also on an exception). Nothing is allocated once the pool is warm; the
// contents are undefined.
template <typename T, int StackCount = 1024>
class YScratchArray
{
public:
    explicit YScratchArray(int n) : block(n > StackCount ? YBufferPool::Acquire(Bytes(n)) : nullptr) {}
    ~YScratchArray() { YBufferPool::Release(block); }
    YScratchArray(const YScratchArray&) = delete;
    YScratchArray& operator=(const YScratchArray&) = delete;

    T* GetData() { return block ? static_cast<T*>(block->data) : stack; }
    bool IsPooled() const { return block != nullptr; }

private:
    static int Bytes(int n)
    {
        if (n > int(0x7FFFFFFF / sizeof(T)))
            throw std::bad_alloc();
        return n * int(sizeof(T));
    }

    YBufferPool::Block* block;
    alignas(YBufferPool::Alignment) T stack[StackCount];
};
