#include "platform/YMappedMemory.h"

#include "platform/YLibraryObject.h"

#include <csetjmp>
#include <csignal>
#include <cstring>

namespace
{
// Where a fault inside Copy on this thread resumes; null outside Copy.
thread_local sigjmp_buf* t_Recovery = nullptr;
struct sigaction g_Previous = {};

void OnBusError(int signal, siginfo_t* info, void* context)
{
    if (sigjmp_buf* recovery = t_Recovery)
    {
        t_Recovery = nullptr;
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
    t_Recovery = &recovery;
    std::memcpy(target, mapped, count);
    t_Recovery = nullptr;
    return true;
}
