#include "support/LockWaitCounter.h"

#include "core/YCriticalSection.h"

#include <atomic>
#include <cstdio>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define YTEST_LOCKS_OWNED_BY_SANITIZER 1
#endif
#endif

#ifdef YTEST_LOCKS_OWNED_BY_SANITIZER
LockWaitCounter::LockWaitCounter() {}
LockWaitCounter::~LockWaitCounter() {}
int64_t LockWaitCounter::GetWaits() const
{
    return 0;
}
bool LockWaitCounter::IsAvailable()
{
    return false;
}
#else
#include <dlfcn.h>
#include <pthread.h>

// The sanitizer's stack printer, where a sanitizer's runtime is linked (GCC has the header
// without one).
#if defined(__SANITIZE_ADDRESS__)
#define YTEST_SANITIZER_STACKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YTEST_SANITIZER_STACKS 1
#endif
#endif
#ifdef YTEST_SANITIZER_STACKS
#include <sanitizer/common_interface_defs.h>
#endif

namespace
{
thread_local int32_t t_counters = 0; // counters alive on this thread
thread_local int64_t t_waits = 0;
thread_local int64_t t_waitsAtStart = 0;
thread_local bool t_reporting = false;

using MutexFunction = int (*)(pthread_mutex_t*);
using RwLockFunction = int (*)(pthread_rwlock_t*);

// The C library's function of the name, looked up on first use (static initialisers lock
// before this file's own would have run).
template <typename Function>
Function Next(std::atomic<Function>& cached, const char* name)
{
    Function found = cached.load(std::memory_order_acquire);
    if (!found)
    {
        found = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        cached.store(found, std::memory_order_release);
    }
    return found;
}

std::atomic<MutexFunction> g_mutexLock{nullptr};
std::atomic<RwLockFunction> g_readLock{nullptr}, g_writeLock{nullptr};

void CountWait()
{
    if (t_counters == 0 || t_reporting)
        return;
    if (++t_waits == t_waitsAtStart + 1)
    {
        t_reporting = true;
        std::fprintf(stderr, "LockWaitCounter: the first wait of a counted thread:\n");
#ifdef YTEST_SANITIZER_STACKS
        __sanitizer_print_stack_trace();
#endif
        t_reporting = false;
    }
}

template <typename Lock, typename Function>
int LockCounted(Lock* lock, int (*tryLock)(Lock*), Function next)
{
    if (t_counters == 0)
        return next(lock);
    if (tryLock(lock) == 0)
        return 0;
    CountWait();
    return next(lock);
}
} // namespace

// Interposed: references from the test program and the library bind to these; the C
// library's own come next.
extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    return LockCounted(mutex, pthread_mutex_trylock, Next(g_mutexLock, "pthread_mutex_lock"));
}

extern "C" int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
{
    return LockCounted(lock, pthread_rwlock_tryrdlock, Next(g_readLock, "pthread_rwlock_rdlock"));
}

extern "C" int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
{
    return LockCounted(lock, pthread_rwlock_trywrlock, Next(g_writeLock, "pthread_rwlock_wrlock"));
}

LockWaitCounter::LockWaitCounter()
{
    // The framework's own lock waits on a futex, not through the functions above.
    YCriticalSection::SetWaitObserver(&CountWait);
    if (t_counters++ == 0)
        t_waitsAtStart = t_waits;
}

LockWaitCounter::~LockWaitCounter()
{
    --t_counters;
}

int64_t LockWaitCounter::GetWaits() const
{
    return t_waits - t_waitsAtStart;
}

bool LockWaitCounter::IsAvailable()
{
    return Next(g_mutexLock, "pthread_mutex_lock") && Next(g_readLock, "pthread_rwlock_rdlock") &&
           Next(g_writeLock, "pthread_rwlock_wrlock");
}
#endif
