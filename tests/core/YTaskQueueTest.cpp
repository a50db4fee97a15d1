/*
 * Drives a priority task queue and its worker threads through ordering, reruns, follow-up tasks,
 * cancelling, failures and resizing. A test queues FunctionTask objects, whose functions log or
 * count their runs, and uses WaitIdle to learn that the workers are done with them before reading
 * results. Some tests queue work before the first worker exists, which fixes the order, and
 * latches hold a task in the running state while the test makes further calls. Tasks are owned by
 * the test and passed by pointer, so they have to stay alive until they are idle.
 */
#include "core/YException.h"
#include "core/YTaskQueue.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A task that runs a function and records the order in which tasks ran.
struct FunctionTask : YTask
{
    std::function<void()> Body;
    std::atomic<int> Runs{0};
    std::atomic<bool> Ready{true};

    explicit FunctionTask(std::function<void()> body = {}) : Body(std::move(body)) {}
    void Execute(YTaskQueue&, YTaskQueueWorker*) override
    {
        Runs.fetch_add(1);
        if (Body)
            Body();
    }
    bool IsReady() override { return Ready.load(); }
};

// Collects ids from worker threads under a mutex. The returned function keeps a pointer to the
// log, so the log has to be declared before the tasks that use it and outlive them.
struct OrderLog
{
    std::mutex Mutex;
    std::vector<int> Order;
    std::function<void()> Record(int id)
    {
        return [this, id] {
            std::lock_guard lock(Mutex);
            Order.push_back(id);
        };
    }
};

// Returns the message of a YException, or an empty string if the call succeeds; other exceptions
// pass through and fail the test.
std::string ErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
    return "";
}
} // namespace

TEST(YTaskQueue, ServesHigherPrioritiesFirstAndEachPriorityInOrder)
{
    YTaskQueue queue;
    OrderLog log;
    FunctionTask low1(log.Record(1)), low2(log.Record(2)), low3(log.Record(3)), high(log.Record(4)),
        middle(log.Record(5));
    EXPECT_TRUE(queue.AddTask(&low1, 0));
    EXPECT_TRUE(queue.AddTask(&low2, 0));
    EXPECT_TRUE(queue.AddTask(&low3, 0));
    EXPECT_TRUE(queue.AddTask(&middle, 2));
    EXPECT_TRUE(queue.AddTask(&high, 4));
    // The refusal also leaves the priority as it was: at 3 the task would run between the ids 4
    // and 5.
    EXPECT_FALSE(queue.AddTask(&low2, 3)); // queued already
    EXPECT_EQ(low2.GetState(), YTask::Queued);

    queue.SetThreadCount(1); // no workers until now: everything waited
    for (FunctionTask* task : {&low1, &low2, &low3, &high, &middle})
        task->WaitIdle();
    EXPECT_EQ(log.Order, (std::vector<int>{4, 5, 1, 2, 3}));
    EXPECT_EQ(low2.Runs.load(), 1);
}

TEST(YTaskQueue, RunningTaskRunsOnceMoreOnlyWhenAllowed)
{
    YTaskQueue queue;
    queue.SetThreadCount(2);
    std::latch entered(1), release(1);
    FunctionTask task([&] {
        if (entered.try_wait())
            return; // the second run
        entered.count_down();
        release.wait();
    });
    ASSERT_TRUE(queue.AddTask(&task, 1));
    // Without this wait the calls below could find the task still queued, and a rerun is about a
    // task that is running.
    entered.wait();
    EXPECT_EQ(task.GetState(), YTask::Running);
    EXPECT_FALSE(queue.AddTask(&task, 1, false));
    EXPECT_TRUE(queue.AddTask(&task, 1, true));
    // Repeated requests merge into one, so the total is 2 runs and not 3.
    EXPECT_TRUE(queue.AddTask(&task, 1, true)); // changes nothing more
    release.count_down();
    task.WaitIdle();
    EXPECT_EQ(task.Runs.load(), 2);
}

TEST(YTaskQueue, NextTasksFollowAndConflictingOnesAreRefused)
{
    YTaskQueue queue;
    OrderLog log;
    FunctionTask first(log.Record(1)), second(log.Record(2)), other(log.Record(3));
    first.SetNextTask(&second);
    first.SetNextTask(&second); // the same again: nothing
    EXPECT_EQ(ErrorOf([&] { first.SetNextTask(&other); }), "Next task already set.");

    queue.SetThreadCount(1);
    queue.AddTask(&first, 0);
    first.WaitIdle();
    // Waiting here is reliable only if the next task is queued before the first turns idle,
    // because WaitIdle returns at once for an idle task.
    second.WaitIdle();
    EXPECT_EQ(log.Order, (std::vector<int>{1, 2}));

    // allowRerun on a running task that has a different next task throws.
    std::latch entered(1), release(1);
    FunctionTask blocking([&] {
        entered.count_down();
        release.wait();
    });
    blocking.SetNextTask(&other);
    queue.AddTask(&blocking, 0);
    entered.wait();
    // The refused rerun must leave the running task and its next task untouched: both finish with
    // one run.
    EXPECT_EQ(ErrorOf([&] { queue.AddTask(&blocking, 0, true); }), "Next task already set.");
    release.count_down();
    blocking.WaitIdle();
    other.WaitIdle();
    EXPECT_EQ(blocking.Runs.load(), 1);
    EXPECT_EQ(other.Runs.load(), 1);
}

TEST(YTaskQueue, TaskThatBecomesReadyLaterRunsWithoutAnotherSignal)
{
    YTaskQueue queue;
    queue.SetThreadCount(2);
    FunctionTask waiting;
    waiting.Ready.store(false);
    ASSERT_TRUE(queue.AddTask(&waiting, 2));
    FunctionTask ready;
    queue.AddTask(&ready, 0); // served although a task of higher priority is queued
    ready.WaitIdle();
    EXPECT_EQ(waiting.GetState(), YTask::Queued);
    EXPECT_EQ(waiting.Runs.load(), 0);

    waiting.Ready.store(true);
    waiting.WaitIdle(); // no AddTask wakes the workers: they must look again by themselves
    EXPECT_EQ(waiting.Runs.load(), 1);
}

TEST(YTaskQueue, CancelledTaskIsSkippedWithItsNextTask)
{
    YTaskQueue queue;
    FunctionTask cancelled, next;
    cancelled.SetNextTask(&next);
    queue.AddTask(&cancelled, 2);
    cancelled.Cancel();
    queue.SetThreadCount(1);
    cancelled.WaitIdle();
    // The single worker serves this later task at the lowest priority, which gives a wrongly
    // queued next task the chance to run before its counter is read.
    FunctionTask after;
    queue.AddTask(&after, 0);
    after.WaitIdle();
    EXPECT_EQ(cancelled.Runs.load(), 0);
    EXPECT_EQ(next.Runs.load(), 0);
    EXPECT_EQ(next.GetState(), YTask::Idle);

    // Queuing it again clears the flag.
    queue.AddTask(&cancelled, 2);
    cancelled.WaitIdle();
    EXPECT_EQ(cancelled.Runs.load(), 1);
}

TEST(YTaskQueue, FailuresAreCollectedAndTheTaskBecomesIdle)
{
    SystemExceptionRecorder recorder;
    YTaskQueue queue;
    queue.SetThreadCount(1);
    int run = 0;
    FunctionTask failing([&] {
        ++run;
        if (run == 3)
            throw std::runtime_error("not a framework failure");
        throw YException(YString(run == 1 ? "first failure" : "second failure"));
    });
    for (int i = 0; i < 3; ++i)
    {
        queue.AddTask(&failing, 1);
        failing.WaitIdle();
    }
    // A YException adds its message to the error text, one per line. The third failure is of
    // another type, so it is reported to the recorder instead, and the task still becomes idle for
    // WaitIdle.
    EXPECT_EQ(failing.GetErrorText(), "first failure\nsecond failure");
    EXPECT_EQ(recorder.GetTexts(), std::vector<std::string>{"SYSTEM EXCEPTION! YTaskQueue::RunTask"});
}

TEST(YTaskQueue, ThreadCountFollowsTheHardwareWithAFloorOf8)
{
    // With -1 the hardware count is used, raised to at least 8: 4 gives 8 and 16 stays 16. An
    // explicit 3 is taken as it is.
    EXPECT_EQ(YTaskQueue::ResolveThreadCount(-1, 4), 8);
    EXPECT_EQ(YTaskQueue::ResolveThreadCount(-1, 16), 16);
    EXPECT_EQ(YTaskQueue::ResolveThreadCount(3, 16), 3);

    YTaskQueue queue;
    queue.SetThreadCount(-1);
    const int32_t count = queue.GetThreadCount();
    EXPECT_EQ(count, std::max<int32_t>(8, GetHardwareConcurrency()));
    EXPECT_GE(GetHardwareConcurrency(), 1);
    queue.SetThreadCount(-1);
    EXPECT_EQ(queue.GetThreadCount(), count);
    queue.StopThreads();
    EXPECT_EQ(queue.GetThreadCount(), 0);

    FunctionTask idle;
    idle.WaitIdle(); // idle: returns at once
    EXPECT_EQ(idle.GetName().GetLength(), 16);
}

// Several threads queue and re-queue tasks while two others resize the pool: every
// queued run happens exactly once.
TEST(YTaskQueueContention, EveryRunHappensWhileThePoolIsResized)
{
    constexpr int kProducers = 4;
    constexpr int kTasksEach = 24;
    constexpr int kRounds = 10;
    YTaskQueue queue;
    std::atomic<int> executed{0};
    std::vector<std::unique_ptr<FunctionTask>> tasks;
    for (int i = 0; i < kProducers * kTasksEach; ++i)
        tasks.push_back(std::make_unique<FunctionTask>([&] { executed.fetch_add(1); }));

    std::atomic<bool> producing{true};
    std::vector<std::thread> threads;
    for (int r = 0; r < 2; ++r)
    {
        threads.emplace_back([&, r] {
            int n = 1 + r;
            while (producing.load())
            {
                queue.SetThreadCount(n);
                // Cycles through 1, 2, 3 and 4, never 0, so this never asks for a pool without
                // workers, in which the producers would wait for ever.
                n = n % 4 + 1;
            }
        });
    }
    std::vector<std::thread> producers;
    std::atomic<int> queued{0};
    for (int p = 0; p < kProducers; ++p)
    {
        producers.emplace_back([&, p] {
            for (int round = 0; round < kRounds; ++round)
            {
                for (int i = 0; i < kTasksEach; ++i)
                    if (queue.AddTask(tasks[p * kTasksEach + i].get(), (i + round) % YTaskQueue::kPriorities))
                        queued.fetch_add(1);
                // A task still queued would be refused in the next round. Waiting first makes each
                // AddTask succeed, so the total is exactly 4 * 24 * 10 = 960 runs.
                for (int i = 0; i < kTasksEach; ++i)
                    tasks[p * kTasksEach + i]->WaitIdle();
            }
        });
    }
    for (std::thread& producer : producers)
        producer.join();
    producing.store(false);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(queued.load(), kProducers * kTasksEach * kRounds);
    EXPECT_EQ(executed.load(), queued.load());
}
