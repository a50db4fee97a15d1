#include "platform/YThreadPriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>

namespace
{
// Idle, lowest, below normal, normal, above normal, highest, time critical.
constexpr int kNiceValues[7] = {19, 10, 5, 0, -5, -10, -15};
} // namespace

int YThreadPriority::NiceValue(int index)
{
    return kNiceValues[std::clamp(index, 0, 6)];
}

bool YThreadPriority::Apply(pid_t systemThread, int index)
{
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(systemThread), NiceValue(index)) == 0)
        return true;
    // A nice value below the allowed limit is refused as a whole; the thread keeps the
    // one it has, the best it may have.
    return errno == EACCES || errno == EPERM;
}
