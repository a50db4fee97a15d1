/*
 * Exercises the life of a YThread: creation, start, stop request, failure and destruction. The
 * started event arrives on the new thread itself, whereas the finished event waits in the
 * dispatcher until the test thread executes it. The tests synchronise by polling or with a latch,
 * so their checks depend on the order in which a run publishes its exit code, calls OnFinished and
 * queues its event.
 */
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "core/YThread.h"
#include "platform/YThreadId.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sched.h>
#include <sys/resource.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The started members are atomic because OnStarted runs on the watched thread. Finished can be a
// plain vector, since the dispatcher fills it on the test thread.
struct ThreadWatcher : YEventSubscriber
{
    std::atomic<uint64_t> StartedOn{0};
    std::atomic<int> Started{0};
    std::vector<YThread::ThreadEventArgs> Finished;

    void OnStarted(YThread::ThreadEventArgs& args)
    {
        EXPECT_EQ(args.Dispatcher, nullptr);
        StartedOn.store(YThreadId::GetCurrent());
        Started.fetch_add(1);
    }
    void OnFinished(YThread::ThreadEventArgs& args) { Finished.push_back(args); }
};

struct CountingThread : YThread
{
    using YThread::YThread;
    // The run must be over before this class's part is destroyed: OnFinished is virtual and
    // touches FinishedCalls, so waiting in the base destructor would be too late.
    ~CountingThread() override { StopAndWait(); }
    void OnFinished() override { FinishedCalls.fetch_add(1); }
    std::atomic<int> FinishedCalls{0};
};
} // namespace

TEST(YThread, RunsItsBodyBetweenStartedAndFinishedEvents)
{
    YEventDispatcher dispatcher;
    ThreadWatcher watcher;
    std::atomic<uint64_t> ranOn{0};
    // Declared after everything it uses, so it is destroyed first and waits for its run while the
    // watcher, the dispatcher and ranOn still exist.
    CountingThread thread([&] {
        ranOn.store(YThreadId::GetCurrent());
        return 42;
    });
    thread.StartedEvent.Subscribe(&watcher, &ThreadWatcher::OnStarted);
    thread.FinishedEvent.Subscribe(&watcher, &ThreadWatcher::OnFinished);
    thread.SetDispatcher(&dispatcher);
    EXPECT_EQ(thread.GetExitCode(), YThread::kExitStopped);

    thread.Start();
    // The queued event is the signal that the run is done. The checks below hold only if the exit
    // code is set and OnFinished called before the event is queued.
    while (dispatcher.GetPendingCount() == 0)
        std::this_thread::yield();
    EXPECT_EQ(thread.GetExitCode(), 42);
    EXPECT_EQ(thread.FinishedCalls.load(), 1);
    EXPECT_EQ(watcher.StartedOn.load(), ranOn.load());
    EXPECT_NE(ranOn.load(), YThreadId::GetCurrent());
    EXPECT_TRUE(watcher.Finished.empty()); // delivered only by the dispatcher run
    dispatcher.ExecutePendingEvents();
    ASSERT_EQ(watcher.Finished.size(), 1u);
    EXPECT_EQ(watcher.Finished[0].Thread, &thread);
    EXPECT_EQ(watcher.Finished[0].Dispatcher, &dispatcher);

    // A thread whose run has ended runs again when started again.
    thread.Start();
    while (thread.FinishedCalls.load() < 2)
        std::this_thread::yield();
    EXPECT_EQ(watcher.Started.load(), 2);
}

TEST(YThread, ReportsRunningUntilTheRunReturnsAndStopsOnRequest)
{
    std::latch running(1);
    // The body refers to the thread being constructed, which works because it runs only after
    // Start.
    CountingThread thread([&]() -> int32_t {
        running.count_down();
        while (!thread.IsStopRequested())
            std::this_thread::yield();
        return 7;
    });
    thread.Start();
    // Without this wait the checks could run before the body has begun.
    running.wait();
    EXPECT_EQ(thread.GetExitCode(), YThread::kExitRunning);
    thread.Start(); // a running thread: only its stop flag is reset
    EXPECT_EQ(thread.GetExitCode(), YThread::kExitRunning);
    thread.Terminate();
    EXPECT_FALSE(thread.HasSystemThread());
    // The body returns 7 once asked to stop, but Terminate leaves the stopped code instead and
    // clears the request.
    EXPECT_EQ(thread.GetExitCode(), YThread::kExitStopped);
    EXPECT_FALSE(thread.IsStopRequested());
}

TEST(YThread, CreatedButNeverStartedNeverRunsAndIsReleased)
{
    std::atomic<int> runs{0};
    {
        CountingThread thread([&] {
            runs.fetch_add(1);
            return 0;
        });
        for (int32_t index = 0; index <= 6; ++index)
        {
            EXPECT_NO_THROW(thread.SetPriority(index)); // refused privileges are no error
            EXPECT_EQ(thread.GetPriority(), index);
        }
        // The system thread exists although Start was never called. Leaving this scope has to
        // release it without running the body, which is why runs is read afterwards.
        EXPECT_TRUE(thread.HasSystemThread());
        EXPECT_EQ(thread.GetExitCode(), YThread::kExitStopped);
    }
    EXPECT_EQ(runs.load(), 0);
}

TEST(YThread, EveryPriorityStaysInTheNormalClassWithItsNiceValue)
{
    const int expectedNice[7] = {19, 10, 5, 0, -5, -10, -15};
    for (int32_t index = 0; index <= 6; ++index)
    {
        SCOPED_TRACE(index);
        // A fresh thread for each index: without privilege, a thread already lowered to nice 19
        // could not go back to 10.
        CountingThread thread([] { return 0; });
        thread.SetPriority(index);
        const pid_t id = thread.GetSystemId();
        EXPECT_EQ(sched_getscheduler(id), SCHED_OTHER);
        errno = 0;
        // On Linux, PRIO_PROCESS also accepts a thread id and gives the nice value of that thread
        // alone.
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(id));
        if (index <= 3)
            EXPECT_EQ(nice, expectedNice[index]);
        else // above normal needs a privilege; without it the thread stays normal
            EXPECT_TRUE(nice == expectedNice[index] || nice == 0) << nice;
    }
}

TEST(YThread, FailedRunsEndTheThreadWithoutFinishing)
{
    YEventDispatcher dispatcher;
    ThreadWatcher watcher;
    struct Case
    {
        YThread::Body Body;
        const char* Logged;
    } cases[] = {
        {[]() -> int32_t { throw YException(YString("failed")); }, "YThreadProc: failed"},
        {[]() -> int32_t { throw std::runtime_error("boom"); }, "SYSTEM EXCEPTION! YThreadProc"},
        {nullptr, "SYSTEM EXCEPTION! YThreadProc"}, // no body: std::bad_function_call
    };
    for (Case& c : cases)
    {
        // One recorder per case, so the comparison below demands exactly one logged text. A
        // YException is logged with its message; for other exceptions "boom" and the like do not
        // appear.
        SystemExceptionRecorder recorder;
        CountingThread thread(c.Body);
        thread.SetDispatcher(&dispatcher);
        thread.FinishedEvent.Subscribe(&watcher, &ThreadWatcher::OnFinished);
        thread.Start();
        // A failed run queues no event and keeps the running exit code, so HasRunEnded is what
        // tells that it is over.
        while (!thread.HasRunEnded())
            std::this_thread::yield();
        EXPECT_EQ(thread.GetExitCode(), YThread::kExitRunning); // not changed by a failed run
        EXPECT_EQ(thread.FinishedCalls.load(), 0);
        EXPECT_EQ(dispatcher.GetPendingCount(), 0);
        EXPECT_EQ(recorder.GetTexts(), std::vector<std::string>{c.Logged});
    }
}
