#include "platform/YThreadPriority.h"

#include <cerrno>
#include <sched.h>

namespace
{
int SetPolicy(pthread_t thread, int policy, int priority)
{
    sched_param parameter{};
    parameter.sched_priority = priority;
    return pthread_setschedparam(thread, policy, &parameter);
}
} // namespace

bool YThreadPriority::Apply(pthread_t thread, int index)
{
    int policy = SCHED_OTHER;
    int priority = 0;
    if (index <= 0)
    {
        policy = SCHED_IDLE;
    }
    else if (index <= 2)
    {
        policy = SCHED_BATCH;
    }
    else if (index >= 4)
    {
        // Real-time priorities: the lowest, the middle and the highest of the range.
        policy = SCHED_RR;
        const int low = sched_get_priority_min(SCHED_RR);
        const int high = sched_get_priority_max(SCHED_RR);
        priority = index == 4 ? low : index == 5 ? (low + high) / 2 : high;
    }
    const int result = SetPolicy(thread, policy, priority);
    if (result == EPERM)
    {
        // Without the privilege for the asked policy the ordinary one is the best allowed.
        SetPolicy(thread, SCHED_OTHER, 0);
        return true;
    }
    return result == 0;
}
