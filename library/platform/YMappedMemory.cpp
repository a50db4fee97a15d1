#include "platform/YMappedMemory.h"

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>

namespace
{
// Where a fault inside Copy on this thread resumes; null outside Copy.
thread_local sigjmp_buf* t_Recovery = nullptr;
struct sigaction g_Previous = {};
std::once_flag g_Installed;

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

void InstallHandler()
{
    struct sigaction action = {};
    action.sa_sigaction = &OnBusError;
    // Not blocked while handled: the jump out leaves the signal mask as it was, so Copy
    // needs no mask save and restore.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &g_Previous);
}
} // namespace

bool YMappedMemory::Copy(void* target, const void* mapped, size_t count)
{
    std::call_once(g_Installed, &InstallHandler);
    sigjmp_buf recovery;
    if (sigsetjmp(recovery, 0) != 0)
        return false;
    t_Recovery = &recovery;
    std::memcpy(target, mapped, count);
    t_Recovery = nullptr;
    return true;
}
