#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<int64_t> g_allocations{0};
thread_local int64_t t_allocatorCalls = 0;

void Count()
{
    g_allocations.fetch_add(1);
    ++t_allocatorCalls;
}

void Release(void* block)
{
    if (block)
        ++t_allocatorCalls;
    std::free(block);
}
}

int64_t CountedAllocations()
{
    return g_allocations.load();
}

int64_t CountedAllocatorCallsOfThisThread()
{
    return t_allocatorCalls;
}

void* operator new(std::size_t size)
{
    Count();
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    Release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}

// The nothrow forms (std::stable_sort's buffer) must pair with the deletes above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    Count();
    return std::malloc(size ? size : 1);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
