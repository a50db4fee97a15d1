#include "dsp/YBufferPool.h"

#include "core/YScopedLock.h"
#include "data/YModule.h"
#include "platform/YLibraryObject.h"

#include <memory>
#include <new>

namespace
{
void* AllocateData(int bytes)
{
    return ::operator new(size_t(bytes), std::align_val_t(YBufferPool::Alignment));
}

void FreeData(void* data)
{
    ::operator delete(data, std::align_val_t(YBufferPool::Alignment));
}

YBufferPool::Block* NewBlock(int sizeClass, int capacity)
{
    auto block = std::make_unique<YBufferPool::Block>();
    block->data = AllocateData(capacity);
    block->sizeClass = sizeClass;
    block->capacity = capacity;
    return block.release();
}

void DeleteBlock(YBufferPool::Block* block)
{
    FreeData(block->data);
    delete block;
}
} // namespace

const YModulePart BufferPoolPart(nullptr, &YBufferPool::PurgeAll);

YBufferPool& YBufferPool::Instance()
{
    // Freed at the library's end, after the modules that were still there purged it.
    static constinit YLibraryObject<YBufferPool> pool;
    return pool.Get();
}

void YBufferPool::SizeClass::Push(Block* block)
{
    block->previous = nullptr;
    block->next = head;
    if (head)
        head->previous = block;
    else
        tail = block;
    head = block;
    ++idleCount;
}

YBufferPool::Block* YBufferPool::SizeClass::Unlink(Block* block)
{
    (block->previous ? block->previous->next : head) = block->next;
    (block->next ? block->next->previous : tail) = block->previous;
    block->previous = nullptr;
    block->next = nullptr;
    --idleCount;
    return block;
}

void YBufferPool::SizeClass::Clear()
{
    while (head)
        DeleteBlock(Unlink(head));
}

int YBufferPool::ClassFor(int bytes)
{
    if (bytes > LargestFixedBytes)
        return LargeClass;
    int sizeClass = 0;
    while (ClassCapacity(sizeClass) < bytes)
        ++sizeClass;
    return sizeClass;
}

YBufferPool::Block* YBufferPool::Acquire(int bytes)
{
    const int sizeClass = ClassFor(bytes);
    SizeClass& list = Instance().ClassOf(sizeClass);
    YScopedLock hold(list.lock);
    if (sizeClass != LargeClass)
        return list.head ? list.Unlink(list.head) : NewBlock(sizeClass, ClassCapacity(sizeClass));

    if (!list.head)
        return NewBlock(LargeClass, bytes);
    // First fit, most recently released first; else the largest block grows to the request.
    Block* largest = list.head;
    for (Block* block = list.head; block; block = block->next)
    {
        if (block->capacity >= bytes)
            return list.Unlink(block);
        if (block->capacity > largest->capacity)
            largest = block;
    }
    void* data = AllocateData(bytes); // the old contents do not matter
    FreeData(largest->data);
    largest->data = data;
    largest->capacity = bytes;
    return list.Unlink(largest);
}

void YBufferPool::Release(Block* block)
{
    if (!block)
        return;
    SizeClass& list = Instance().ClassOf(block->sizeClass);
    YScopedLock hold(list.lock);
    list.Push(block);
}

void YBufferPool::PurgeAll()
{
    YBufferPool& pool = Instance();
    for (SizeClass& list : pool.fixed)
    {
        YScopedLock hold(list.lock);
        list.Clear();
    }
    YScopedLock hold(pool.large.lock);
    pool.large.Clear();
}

int YBufferPool::GetIdleCount(int sizeClass)
{
    SizeClass& list = Instance().ClassOf(sizeClass);
    YScopedLock hold(list.lock);
    return list.idleCount;
}
