/*
 * Runs queued tasks on a set of worker threads. AddTask appends a task to the list of its priority
 * and signals the semaphore; a woken worker takes a ready task, executes it and then queues its
 * successor or the task itself again. m_Lock guards the lists and the moves between task states,
 * while m_WorkersLock guards the set of workers. Both are taken again by a thread that already
 * holds them, so they must be re-entrant.
 */
#include "core/YTaskQueue.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YScopedLock.h"

#include <chrono>
#include <thread>

namespace
{
// How long a worker that found only tasks that are not ready waits before it looks again.
constexpr std::chrono::milliseconds kNotReadyPause{1};
} // namespace

int32_t YTaskQueueWorker::Run()
{
    return m_Queue.WorkerMain(*this);
}

bool YTaskQueue::Semaphore::Wait()
{
    // A negative count is the number of waiting workers. From 1 the caller passes at once; from 0
    // the count becomes -1 and the caller blocks.
    if (m_Count.fetch_sub(1) - 1 < 0)
        return Lock(true, true, false);
    return true;
}

void YTaskQueue::Semaphore::Signal()
{
    if (m_Count.fetch_add(1) < 0)
        Unlock(true);
}

YTaskQueue::~YTaskQueue()
{
    // The workers go first and without m_Lock held: one finishing a task needs that lock, and
    // waiting for it here would deadlock.
    RunGuarded("YTaskQueue::~YTaskQueue", [&] { StopThreads(); });
    YScopedLock lock(m_Lock);
    for (TaskList& list : m_Lists)
        while (list.First)
            Unlink(list.First, list);
}

bool YTaskQueue::AddTask(YTask* task, int32_t priority, bool allowRerun)
{
    {
        YScopedLock lock(m_Lock);
        switch (task->m_State.load())
        {
        case YTask::Queued:
            return false;
        case YTask::Running:
            if (!allowRerun)
                return false;
            // A running task is in no list, so it becomes its own next task. RunTask recognises
            // this, queues it again and gives the signal, which is why none is given here.
            task->SetNextTask(task);
            return true;
        default:
            break;
        }
        task->m_Cancelled.store(0);
        task->m_State.store(YTask::Queued);
        Append(task, priority);
    }
    // Signalled only once the task is in its list; a worker woken earlier could find nothing and
    // use up the signal.
    m_Semaphore.Signal();
    return true;
}

// Call with m_Lock held. The priority indexes m_Lists unchecked, so it must lie between 0 and
// kPriorities - 1. Adding at the end keeps tasks of one priority in order of arrival.
void YTaskQueue::Append(YTask* task, int32_t priority)
{
    TaskList& list = m_Lists[priority];
    task->m_Previous = list.Last;
    task->m_Next = nullptr;
    if (list.Last)
        list.Last->m_Next = task;
    else
        list.First = task;
    list.Last = task;
    ++list.Count;
}

// Call with m_Lock held and with the list that contains the task. The links live in the task
// itself, so it can be in one list at a time.
void YTaskQueue::Unlink(YTask* task, TaskList& list)
{
    if (task->m_Previous)
        task->m_Previous->m_Next = task->m_Next;
    else
        list.First = task->m_Next;
    if (task->m_Next)
        task->m_Next->m_Previous = task->m_Previous;
    else
        list.Last = task->m_Previous;
    task->m_Previous = task->m_Next = nullptr;
    --list.Count;
}

bool YTaskQueue::HasQueuedTasks()
{
    YScopedLock lock(m_Lock);
    for (const TaskList& list : m_Lists)
        if (list.Count > 0)
            return true;
    return false;
}

int32_t YTaskQueue::WorkerMain(Worker& worker)
{
    while (!worker.IsStopRequested())
    {
        RunGuarded("YTaskQueue::WorkerMain", [&] {
            if (!m_Semaphore.Wait())
                return;
            // StopThreads signals merely to wake the workers, so the request is checked again
            // before a task is taken.
            if (worker.IsStopRequested())
                return;
            if (YTask* task = TakeTask(worker))
            {
                RunTask(task, worker);
            }
            else if (HasQueuedTasks())
            {
                // Only tasks that are not ready yet: nothing will signal when they become
                // ready, so look again after a pause and keep the wake-up for that.
                std::this_thread::sleep_for(kNotReadyPause);
                m_Semaphore.Signal();
            }
        });
    }
    return 1;
}

// Searches from the highest priority index down, oldest task first. Tasks that are not ready are
// passed over, so a ready one of lower priority can run before them. IsReady is called under
// m_Lock and holds up the whole queue while it runs.
YTask* YTaskQueue::TakeTask(Worker& worker)
{
    YScopedLock lock(m_Lock);
    for (int32_t priority = kPriorities - 1; priority >= 0; --priority)
    {
        TaskList& list = m_Lists[priority];
        for (YTask* task = list.First; task; task = task->m_Next)
        {
            if (!task->IsReady())
                continue;
            Unlink(task, list);
            worker.m_CurrentTask = task;
            // Changed under the same lock as the unlinking, so AddTask never meets a task that is
            // marked queued but is in no list.
            task->m_State.store(YTask::Running);
            return task;
        }
    }
    return nullptr;
}

void YTaskQueue::RunTask(YTask* task, Worker& worker)
{
    // Read once: a Cancel that arrives during Execute neither stops this run nor drops the next
    // task.
    const bool cancelled = task->m_Cancelled.load() != 0;
    if (!cancelled)
    {
        try
        {
            // m_Lock is not held here, so the task may add others and other workers carry on.
            task->Execute(*this, &worker);
        }
        catch (const YException& e)
        {
            if (!task->m_ErrorText.IsEmpty())
                task->m_ErrorText.Append(u'\n');
            task->m_ErrorText.Append(e.GetMessage());
        }
        catch (...)
        {
            // The task must still become idle, or whoever waits for it waits for ever.
            ReportSystemException("YTaskQueue::RunTask");
        }
    }

    bool rerun = false;
    {
        YScopedLock lock(m_Lock);
        worker.m_CurrentTask = nullptr;
        YTask* next = task->m_NextTask;
        const int32_t nextPriority = task->m_NextTaskPriority;
        // Cleared so that the next run starts without a successor and SetNextTask accepts a
        // different one.
        task->m_NextTask = nullptr;
        if (cancelled)
            next = nullptr;
        if (next == task)
        {
            task->m_Cancelled.store(0);
            Append(task, nextPriority);
            task->m_State.store(YTask::Queued);
            rerun = true;
        }
        else
        {
            // The next task is queued before this one shows idle, so whoever waits for
            // this one and then for its next task finds the next one queued already.
            if (next)
                AddTask(next, nextPriority, true);
            task->m_State.store(YTask::Idle); // the task is not touched after this
        }
    }
    // Uses the local flag, not the task, which another worker may have taken once the lock was
    // released.
    if (rerun)
        m_Semaphore.Signal();
}

int32_t GetHardwareConcurrency()
{
    // The standard library returns 0 when it cannot tell the number.
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int32_t>(count) : 1;
}

// A negative n chooses by processor, with at least 8: -1 gives 8 on 4 hardware threads and 16 on
// 16. Zero is kept and means no workers.
int32_t YTaskQueue::ResolveThreadCount(int32_t n, int32_t hardwareConcurrency)
{
    if (n >= 0)
        return n;
    return hardwareConcurrency < 8 ? 8 : hardwareConcurrency;
}

void YTaskQueue::SetThreadCount(int32_t n)
{
    YScopedLock lock(m_WorkersLock);
    n = ResolveThreadCount(n, GetHardwareConcurrency());
    if (n == m_Workers.GetCount())
        return;
    StopThreads();
    for (int32_t i = 0; i < n; ++i)
    {
        Worker* worker = new Worker(*this);
        // Listed before it starts, so StopThreads can reach every running worker.
        m_Workers.Add(worker);
        worker->Start();
    }
    const int32_t priority = m_ThreadPriority.load();
    for (Worker* worker : m_Workers)
        worker->SetPriority(priority);
}

void YTaskQueue::StopThreads()
{
    YScopedLock lock(m_WorkersLock);
    // Every request is made before the first signal; a worker woken without one would go back to
    // waiting, its signal spent.
    for (Worker* worker : m_Workers)
        worker->RequestStop();
    // One signal for each worker, as a worker takes at most one before it sees the request.
    // Signals left over only cause a later worker to look for a task in vain.
    for (int32_t i = 0; i < m_Workers.GetCount(); ++i)
        m_Semaphore.Signal();
    for (Worker* worker : m_Workers)
        worker->StopAndWait();
    // Deleted only after all have been waited for, since a thread uses its worker object until it
    // ends.
    for (Worker* worker : m_Workers)
        delete worker;
    m_Workers.Free();
}

int32_t YTaskQueue::GetThreadCount()
{
    YScopedLock lock(m_WorkersLock);
    return m_Workers.GetCount();
}

void YTaskQueue::SetThreadPriority(int32_t index)
{
    // Only stores the index; SetThreadCount passes it to the workers it creates.
    m_ThreadPriority.store(index);
}
