#pragma once

#include "core/YString.h"

#include <atomic>
#include <cstdint>

class YTaskQueue;
class YTaskQueueWorker;

// A unit of work for a YTaskQueue. The code that queues a task keeps owning it; the queue
// never deletes one. A task goes idle -> queued (YTaskQueue::AddTask) -> running (taken by
// a worker) -> idle again, and can name a next task to be queued once it has run.
class YTask
{
public:
    enum State : int32_t
    {
        Idle = 0,
        Queued = 1,
        Running = 2
    };

    YTask() = default;
    virtual ~YTask() = default;

    YTask(const YTask&) = delete;
    YTask& operator=(const YTask&) = delete;

    virtual void Execute(YTaskQueue& queue, YTaskQueueWorker* worker) = 0;
    // A task that is not ready stays queued; workers look at it again later.
    virtual bool IsReady() { return true; }
    // The task object's address as 16 uppercase hexadecimal digits.
    virtual YString GetName();

    // The task to queue (at priority 2) once this one has run. The same task again changes
    // nothing; a different one while one is set throws YException "Next task already set.".
    void SetNextTask(YTask* task);
    // Returns once the task is idle, spinning in stages before it yields the processor.
    void WaitIdle(bool spin = false);

    // A task cancelled while queued is not executed when a worker takes it, and its next
    // task is dropped. Queuing it again clears the flag.
    void Cancel() { m_Cancelled.store(1); }
    State GetState() const { return static_cast<State>(m_State.load()); }
    // The messages of the YExceptions its runs threw, one per line. Read it while the task
    // is idle.
    const YString& GetErrorText() const { return m_ErrorText; }

private:
    friend class YTaskQueue;

    YTask* m_Previous = nullptr;
    YTask* m_Next = nullptr;
    std::atomic<int32_t> m_Cancelled{0};
    std::atomic<int32_t> m_State{Idle};
    YTask* m_NextTask = nullptr;
    int32_t m_NextTaskPriority = 2;
    YString m_ErrorText;
};
