#pragma once

#include "core/YArray.h"
#include "core/YCriticalSection.h"
#include "core/YSemaphore.h"
#include "core/YTask.h"
#include "core/YThread.h"

#include <atomic>
#include <cstdint>

class YTaskQueue;

// The number of hardware threads of the machine, at least 1 (the runtime's query gives 0
// when it cannot tell). Never throws.
int32_t GetHardwareConcurrency();

// A worker thread of a task queue; its run is YTaskQueue::WorkerMain.
class YTaskQueueWorker : public YThread
{
public:
    explicit YTaskQueueWorker(YTaskQueue& queue) : m_Queue(queue) {}
    ~YTaskQueueWorker() override { StopAndWait(); }

    int32_t Run() override;
    YTaskQueue& GetQueue() { return m_Queue; }

private:
    friend class YTaskQueue;
    YTaskQueue& m_Queue;
    YTask* m_CurrentTask = nullptr; // guarded by the queue's lock
};

// A pool of worker threads that run YTasks from five priority lists (4 is served first;
// within one priority in the order queued). The pool has no workers until SetThreadCount.
class YTaskQueue
{
public:
    using Worker = YTaskQueueWorker;

    static constexpr int32_t kPriorities = 5;

    // Counts the wake-ups owed to the workers; touches the kernel only when a worker must
    // sleep or be woken.
    class Semaphore : public YSemaphore
    {
    public:
        // Takes a wake-up, sleeping when none is owed; false when the sleep failed.
        bool Wait();
        void Signal();
        int32_t GetCount() const { return m_Count.load(); }

    private:
        std::atomic<int32_t> m_Count{0};
    };

    YTaskQueue() = default;
    // Stops the workers and empties the lists without touching the tasks' states.
    ~YTaskQueue();

    YTaskQueue(const YTaskQueue&) = delete;
    YTaskQueue& operator=(const YTaskQueue&) = delete;

    // Queues an idle task at the end of its priority's list and wakes a worker (true).
    // A queued task: false. A running task: with allowRerun it runs once more after its
    // current run, at priority 2 (true); without, false.
    bool AddTask(YTask* task, int32_t priority = 2, bool allowRerun = false);

    // Makes the pool n workers strong; n below 0 means the hardware concurrency, at least
    // 8. Asking for the count the pool has does nothing.
    void SetThreadCount(int32_t n);
    // Stops and deletes every worker.
    void StopThreads();
    int32_t GetThreadCount();
    // The priority index of the workers (3 normal after construction).
    void SetThreadPriority(int32_t index);

    // The pool size that SetThreadCount(n) makes on a machine with that many processors.
    static int32_t ResolveThreadCount(int32_t n, int32_t hardwareConcurrency);

    // The worker side.
    int32_t WorkerMain(Worker& worker);
    YTask* TakeTask(Worker& worker);
    void RunTask(YTask* task, Worker& worker);

private:
    struct TaskList
    {
        YTask* First = nullptr;
        YTask* Last = nullptr;
        uint32_t Count = 0;
    };

    // Under the lock.
    void Append(YTask* task, int32_t priority);
    void Unlink(YTask* task, TaskList& list);
    bool HasQueuedTasks();

    TaskList m_Lists[kPriorities];
    YCriticalSection m_Lock; // the lists, the workers' current tasks, the next-task fields
    Semaphore m_Semaphore;
    YCriticalSection m_WorkersLock; // the pool itself
    YArray<Worker*> m_Workers;
    std::atomic<int32_t> m_ThreadPriority{YThread::kPriorityNormal};
};
