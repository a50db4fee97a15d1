#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define YTEST_COUNT_THROUGH_SANITIZER_HOOKS 1
#endif
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define YTEST_MEASURE_THROUGH_SANITIZER_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

#ifndef YTEST_MEASURE_THROUGH_SANITIZER_HOOKS
#include <malloc.h>
#endif

namespace
{
std::atomic<int64_t> g_allocations{0};
thread_local int64_t t_allocatorCalls = 0;
std::atomic<int64_t> g_heldBytes{0};
std::atomic<int64_t> g_peakBytes{0};

void AddHeld(int64_t bytes)
{
    const int64_t held = g_heldBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    int64_t peak = g_peakBytes.load(std::memory_order_relaxed);
    while (held > peak && !g_peakBytes.compare_exchange_weak(peak, held, std::memory_order_relaxed))
    {
    }
}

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

int64_t HeldHeapBytes()
{
    return g_heldBytes.load();
}

int64_t PeakHeapBytes()
{
    return g_peakBytes.load();
}

void ResetHeapPeak()
{
    g_peakBytes.store(g_heldBytes.load());
}

#ifdef YTEST_MEASURE_THROUGH_SANITIZER_HOOKS
// The runtime reports every allocation and release, of C code and of operator new alike.
// clang links ThreadSanitizer's runtime statically, with an operator new of its own that
// no test program may replace, so there the hooks count the allocations as well.
namespace
{
void OnAllocation(const volatile void*, size_t size)
{
#ifdef YTEST_COUNT_THROUGH_SANITIZER_HOOKS
    Count();
#endif
    AddHeld(int64_t(size));
}

void OnRelease(const volatile void* block)
{
#ifdef YTEST_COUNT_THROUGH_SANITIZER_HOOKS
    CountRelease(block);
#endif
    if (block)
        AddHeld(-int64_t(__sanitizer_get_allocated_size(block)));
}

const int g_hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnRelease);
}
#endif

#ifndef YTEST_COUNT_THROUGH_SANITIZER_HOOKS
namespace
{
// Without a sanitizer's hooks the heap is measured here, through operator new alone.
void* Held(void* block)
{
#ifndef YTEST_MEASURE_THROUGH_SANITIZER_HOOKS
    if (block)
        AddHeld(int64_t(malloc_usable_size(block)));
#endif
    return block;
}

void Release(void* block)
{
    CountRelease(block);
#ifndef YTEST_MEASURE_THROUGH_SANITIZER_HOOKS
    if (block)
        AddHeld(-int64_t(malloc_usable_size(block)));
#endif
    std::free(block);
}
}

void* operator new(std::size_t size)
{
    Count();
    if (void* block = Held(std::malloc(size ? size : 1)))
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
    return Held(std::malloc(size ? size : 1));
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Release(block);
}
#endif
