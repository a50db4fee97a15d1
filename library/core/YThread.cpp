/*
 * Runs work on a std::thread that is held at a gate until it is started. Create makes the thread,
 * which publishes its system id and waits; Start or a stop opens the gate. m_Lock serialises the
 * control calls and must be re-entrant, because they call each other while holding it. The new
 * thread passes the gate with m_GateMutex alone, so a caller holding m_Lock can wait for its id.
 */
#include "core/YThread.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "platform/YThreadPriority.h"

#include <system_error>
#include <unistd.h>

YThread::~YThread()
{
    RunGuarded("YThread::~YThread", [&] { StopAndWait(); });
}

int32_t YThread::Run()
{
    return m_Body();
}

void YThread::Create()
{
    YScopedLock lock(m_Lock);
    if (m_Thread.joinable())
        return;
    {
        std::lock_guard gate(m_GateMutex);
        m_GateOpen = false;
        // Cleared so that GetSystemId waits for the new thread's id instead of returning the
        // previous one's.
        m_SystemId = 0;
    }
    m_RunEnded.store(false);
    try
    {
        m_Thread = std::thread(&YThread::ThreadProc, this);
    }
    catch (const std::system_error&)
    {
        throw YException(YString("Could not create system thread."));
    }
}

void YThread::Start()
{
    YScopedLock lock(m_Lock);
    if (m_Thread.joinable() && m_ExitCode.load() != kExitStopped)
    {
        // The exit code cannot tell this: it is set before OnFinished, and a run that throws
        // leaves it at kExitRunning.
        if (!m_RunEnded.load())
        {
            m_StopFlag.store(0);
            return;
        }
        JoinLocked(); // the last run has ended: start a new one
    }
    // Set before the gate opens; later, it could overwrite the result of a short run.
    m_ExitCode.store(kExitRunning);
    m_StopFlag.store(0);
    Create();
    OpenGate();
}

void YThread::SetPriority(int32_t index)
{
    YScopedLock lock(m_Lock);
    if (!YThreadPriority::Apply(GetSystemId(), index))
        throw YException(YString("Could not set thread priority."));
    m_Priority.store(index);
}

pid_t YThread::GetSystemId()
{
    YScopedLock lock(m_Lock);
    Create();
    std::unique_lock gate(m_GateMutex);
    m_GateOpened.wait(gate, [this] { return m_SystemId != 0; });
    return m_SystemId;
}

void YThread::Terminate()
{
    YScopedLock lock(m_Lock);
    // A thread that was only created still has kExitStopped and stays suspended.
    if (m_Thread.joinable() && m_ExitCode.load() != kExitStopped)
        StopAndWait();
}

void YThread::StopAndWait()
{
    YScopedLock lock(m_Lock);
    if (!m_Thread.joinable())
        return;
    RequestStop();
    JoinLocked();
    m_ExitCode.store(kExitStopped);
    m_StopFlag.store(0);
}

bool YThread::HasSystemThread()
{
    YScopedLock lock(m_Lock);
    return m_Thread.joinable();
}

void YThread::JoinLocked()
{
    OpenGate(); // a thread that was only created sees its stop flag and ends at once
    if (m_Thread.get_id() != std::this_thread::get_id())
        m_Thread.join();
    else
        m_Thread.detach(); // stopped from its own run: it ends after this returns
}

void YThread::OpenGate()
{
    {
        std::lock_guard gate(m_GateMutex);
        m_GateOpen = true;
    }
    // GetSystemId and WaitAtGate wait on this one condition variable for different conditions, so
    // all waiters are woken.
    m_GateOpened.notify_all();
}

void YThread::WaitAtGate()
{
    std::unique_lock gate(m_GateMutex);
    m_SystemId = gettid();
    m_GateOpened.notify_all();
    m_GateOpened.wait(gate, [this] { return m_GateOpen; });
}

void YThread::ThreadProc(YThread* thread)
{
    if (!thread)
        return;
    thread->WaitAtGate();
    if (thread->m_StopFlag.load() <= 0)
        RunGuarded("YThreadProc", [thread] { thread->RunSteps(); });
    thread->m_RunEnded.store(true);
}

void YThread::RunSteps()
{
    ThreadEventArgs started;
    started.Thread = this;
    StartedEvent.ExecuteImmediately(started);

    // Stored first, so OnFinished can already read the result.
    m_ExitCode.store(Run());
    OnFinished();

    // Loaded once, so a concurrent SetDispatcher cannot turn the tested pointer null; without a
    // dispatcher nothing is posted.
    if (YEventDispatcher* dispatcher = m_Dispatcher.load())
    {
        ThreadEventArgs finished;
        finished.Thread = this;
        FinishedEvent.Post(dispatcher, finished);
    }
}
