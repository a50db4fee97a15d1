/*
 * Names a task by its address, links it to a successor and lets a thread wait until the task is
 * idle.
 */
#include "core/YTask.h"

#include "core/YBackoff.h"
#include "core/YException.h"

#include <cinttypes>
#include <cstdio>

YString YTask::GetName()
{
    char digits[17];
    std::snprintf(digits, sizeof(digits), "%016" PRIX64, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)));
    return YString(digits);
}

void YTask::SetNextTask(YTask* task)
{
    if (m_NextTask == task)
        return;
    // Null does not clear a task that is set: it differs from it and throws too.
    if (m_NextTask)
        throw YException(YString("Next task already set."));
    m_NextTask = task;
    m_NextTaskPriority = 2;
}

void YTask::WaitIdle(bool spin)
{
    int32_t state = m_State.load();
    while (state != Idle)
    {
        const int32_t seen = state;
        // Waits for any change from the state last seen, so queued to running starts a new wait.
        YBackoff::Wait([&] { return (state = m_State.load()) != seen; }, spin);
        state = m_State.load();
    }
}
