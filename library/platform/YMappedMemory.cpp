#include "platform/YMappedMemory.h"

#include "platform/YLibraryObject.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>

namespace
{
// Where a fault inside Copy on this thread resumes; null outside Copy. Only the signal
// handler reads it while it is set, which the compiler cannot see: as a plain variable, an
// optimised build drops the store before the copy (nothing it knows of reads it before the
// next store) and the fault ends the process. A lock-free atomic, which a handler may read,
// keeps both stores.
thread_local std::atomic<sigjmp_buf*> t_Recovery{nullptr};
static_assert(std::atomic<sigjmp_buf*>::is_always_lock_free);
struct sigaction g_Previous = {};

void OnBusError(int signal, siginfo_t* info, void* context)
{
    if (sigjmp_buf* recovery = t_Recovery.load(std::memory_order_relaxed))
    {
        t_Recovery.store(nullptr, std::memory_order_relaxed);
        siglongjmp(*recovery, 1);
    }
    if (g_Previous.sa_flags & SA_SIGINFO)
    {
        if (g_Previous.sa_sigaction)
            g_Previous.sa_sigaction(signal, info, context);
    }
    else if (g_Previous.sa_handler == SIG_DFL)
    {
        // The faulting access runs again on return and ends the process as usual.
        sigaction(SIGBUS, &g_Previous, nullptr);
    }
    else if (g_Previous.sa_handler != SIG_IGN)
    {
        g_Previous.sa_handler(signal);
    }
}

// The process's bus error handler while the library lives: installed by the first Copy;
// the one before it is put back at the library's end (unless a handler was set since), so
// that no signal reaches the library once it is unloaded.
struct BusErrorHandler
{
    BusErrorHandler()
    {
        struct sigaction action = {};
        action.sa_sigaction = &OnBusError;
        // Not blocked while handled: the jump out leaves the signal mask as it was, so Copy
        // needs no mask save and restore.
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &g_Previous);
    }
    ~BusErrorHandler()
    {
        struct sigaction current = {};
        sigaction(SIGBUS, nullptr, &current);
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == &OnBusError)
            sigaction(SIGBUS, &g_Previous, nullptr);
    }
};
// Made on first use, freed at the library's end.
constinit YLibraryObject<BusErrorHandler> g_Handler;
} // namespace

bool YMappedMemory::Copy(void* target, const void* mapped, size_t count)
{
    g_Handler.Get();
    sigjmp_buf recovery;
    if (sigsetjmp(recovery, 0) != 0)
        return false;
    t_Recovery.store(&recovery, std::memory_order_relaxed);
    // The copy stays between the two stores, as this thread's handler sees them.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(target, mapped, count);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_Recovery.store(nullptr, std::memory_order_relaxed);
    return true;
}
