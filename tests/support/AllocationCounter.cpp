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
#include <cerrno>
#include <malloc.h>

// glibc's own allocator entries, which the measuring C allocation functions below call.
extern "C"
{
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* block);
}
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

#ifndef YTEST_MEASURE_THROUGH_SANITIZER_HOOKS
// Without a sanitizer the program's C allocation functions measure the heap: they stand in
// for the C library's (the test program's own definitions come first for every library it
// loads) and call its allocator, so C code's blocks are seen as the sanitizers' hooks see
// them, and operator new's, which takes its blocks from malloc, with them.
namespace
{
void* Held(void* block)
{
    if (block)
        AddHeld(int64_t(malloc_usable_size(block)));
    return block;
}

void Unheld(void* block)
{
    if (block)
        AddHeld(-int64_t(malloc_usable_size(block)));
}

bool IsAlignment(size_t alignment)
{
    return alignment >= sizeof(void*) && (alignment & (alignment - 1)) == 0;
}
}

extern "C"
{
void* malloc(size_t size)
{
    return Held(__libc_malloc(size));
}

void* calloc(size_t count, size_t size)
{
    return Held(__libc_calloc(count, size));
}

void* realloc(void* block, size_t size)
{
    const int64_t before = block ? int64_t(malloc_usable_size(block)) : 0;
    void* moved = __libc_realloc(block, size);
    // A failed growth leaves the block as it was; a size of 0 frees it.
    if (moved || (block && size == 0))
        AddHeld((moved ? int64_t(malloc_usable_size(moved)) : 0) - before);
    return moved;
}

void* reallocarray(void* block, size_t count, size_t size)
{
    size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes))
    {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, bytes);
}

void free(void* block)
{
    Unheld(block);
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size)
{
    return Held(__libc_memalign(alignment, size));
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return Held(__libc_memalign(alignment, size));
}

void* valloc(size_t size)
{
    return Held(__libc_valloc(size));
}

void* pvalloc(size_t size)
{
    return Held(__libc_pvalloc(size));
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    if (!IsAlignment(alignment))
        return EINVAL;
    void* block = Held(__libc_memalign(alignment, size));
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}
}
#endif

#ifndef YTEST_COUNT_THROUGH_SANITIZER_HOOKS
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
