#pragma once

#include "core/YCriticalSection.h"
#include "core/YEvent.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <sys/types.h>
#include <thread>

// A thread of the framework. It is created suspended (on Create, or on SetPriority, so it
// can get its priority before it runs), runs once Start is called, tells its StartedEvent
// subscribers on the new thread before the run and posts FinishedEvent to its dispatcher
// after it. A plain YThread runs its body; subclasses override Run instead and stop the
// thread in their own destructor (StopAndWait), before their members go.
class YThread
{
public:
    struct ThreadEventArgs : YEventArgs
    {
        YThread* Thread = nullptr;
    };
    using Body = std::function<int32_t()>;

    static constexpr int32_t kExitStopped = static_cast<int32_t>(0x80000001u);
    static constexpr int32_t kExitRunning = static_cast<int32_t>(0x80000000u);
    static constexpr int32_t kPriorityNormal = 3;

    YThread() = default;
    explicit YThread(Body body) : m_Body(std::move(body)) {}
    // Raises the stop flag and waits for a started thread to end; a thread that was only
    // created ends without running.
    virtual ~YThread();

    YThread(const YThread&) = delete;
    YThread& operator=(const YThread&) = delete;

    // The work: invokes the body and returns its result as the exit code. A thread without
    // a body fails with std::bad_function_call.
    virtual int32_t Run();
    // Called on the thread after a run that returned.
    virtual void OnFinished() {}

    // Creates the system thread, suspended; nothing when it exists. Throws YException
    // "Could not create system thread." when the system refuses.
    void Create();
    // Marks the thread running, resets the stop flag and lets it run. A thread whose run
    // has ended runs again; starting a running thread only resets its stop flag.
    void Start();
    // Priority index 0 (idle) to 6 (time critical), 3 normal. Creates the thread first.
    // Throws YException "Could not set thread priority." when the system rejects it.
    void SetPriority(int32_t index);
    // Stops a running thread: raises its stop flag and waits for its run to end. (A thread
    // is never killed from outside: it might hold a lock that others then wait for.)
    void Terminate();
    // Raises the stop flag, waits for a started thread to end (releases one that was only
    // created), and leaves the object stopped: no system thread, exit code kExitStopped,
    // stop flag 0.
    void StopAndWait();

    void RequestStop() { m_StopFlag.fetch_add(1); }
    bool IsStopRequested() const { return m_StopFlag.load() > 0; }
    int32_t GetExitCode() const { return m_ExitCode.load(); }
    bool HasSystemThread();
    // Whether the last started run has ended (returned or failed).
    bool HasRunEnded() const { return m_RunEnded.load(); }
    int32_t GetPriority() const { return m_Priority.load(); }
    // The kernel's id of the system thread; creates the thread first and waits until it
    // has begun (it waits at its gate until started).
    pid_t GetSystemId();
    void SetDispatcher(YEventDispatcher* dispatcher) { m_Dispatcher.store(dispatcher); }

    YEvent<ThreadEventArgs> FinishedEvent;
    YEvent<ThreadEventArgs> StartedEvent;

private:
    static void ThreadProc(YThread* thread);
    void RunSteps();
    void OpenGate();
    void WaitAtGate();
    // Under the lock: joins the system thread after releasing it if needed.
    void JoinLocked();

    std::thread m_Thread;
    std::atomic<int32_t> m_ExitCode{kExitStopped};
    Body m_Body;
    std::atomic<int32_t> m_StopFlag{0};
    YCriticalSection m_Lock;
    std::atomic<YEventDispatcher*> m_Dispatcher{nullptr};
    std::atomic<int32_t> m_Priority{kPriorityNormal};
    std::atomic<bool> m_RunEnded{false};

    std::mutex m_GateMutex;
    std::condition_variable m_GateOpened;
    bool m_GateOpen = false;
    pid_t m_SystemId = 0; // under the gate mutex; 0 until the system thread has begun
};
