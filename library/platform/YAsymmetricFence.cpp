#include "platform/YAsymmetricFence.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
long Membarrier(int command)
{
    return syscall(SYS_membarrier, command, 0u, 0);
}

// The expedited fence of the process's own threads is an interrupt to the processors
// running them, microseconds; the process registers for it once.
bool RegisterExpedited()
{
    const long commands = Membarrier(MEMBARRIER_CMD_QUERY);
    return commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 &&
           Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
}
} // namespace

std::atomic<bool> YAsymmetricFence::s_FencesOthers{RegisterExpedited()};

void YAsymmetricFence::Heavy()
{
    if (!FencesOthers())
        return;
    // A registered process (and a child forked from it) is not refused; should the kernel
    // refuse all the same, the fence of every thread of the system is as sound, if slower.
    if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0)
        Membarrier(MEMBARRIER_CMD_GLOBAL);
}
