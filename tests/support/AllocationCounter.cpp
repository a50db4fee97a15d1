#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define YTEST_COUNT_THROUGH_SANITIZER_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace
{
std::atomic<int64_t> g_allocations{0};
thread_local int64_t t_allocatorCalls = 0;

void Count()
{
    g_allocations.fetch_add(1);
    ++t_allocatorCalls;
}

void CountRelease(const volatile void* block)
{
    if (block)
        ++t_allocatorCalls;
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

#ifdef YTEST_COUNT_THROUGH_SANITIZER_HOOKS
// clang links ThreadSanitizer's runtime statically, with an operator new of its own that
// no test program may replace; the runtime reports every allocation and release instead.
namespace
{
void OnAllocation(const volatile void*, size_t)
{
    Count();
}

const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocation, CountRelease);
}
#else
namespace
{
void Release(void* block)
{
    CountRelease(block);
    std::free(block);
}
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
#endif
