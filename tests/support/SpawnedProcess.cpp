/*
 * Runs a program through posix_spawn and collects its standard output and error in one string. The
 * pipe is read only inside WaitForOutput and WaitForExit, which call ReadOutput in short slices,
 * so a child that fills the pipe stalls until one of them runs. Reap and Kill share the ended
 * flag, so the child is waited for successfully once and its status kept.
 */
#include "support/SpawnedProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;
int Remaining(Clock::time_point end)
{
    // Rounds down to whole milliseconds, so 0.6 ms left counts as expired; clamped at 0 because
    // poll waits forever on a negative timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}
} // namespace

std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& replaced)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string variable(*entry);
        // A test program started once more runs the tests its filter names, not those of
        // the shard this one runs (CTest cuts a long program into GoogleTest's shards).
        bool kept = variable.rfind("GTEST_TOTAL_SHARDS=", 0) != 0 && variable.rfind("GTEST_SHARD_INDEX=", 0) != 0;
        // The "=" is part of the comparison, so replacing HOME drops "HOME=/root" but keeps
        // "HOMEPATH=x".
        for (const auto& [name, value] : replaced)
            kept = kept && variable.compare(0, name.size() + 1, name + "=") != 0;
        if (kept)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : replaced)
        variables.push_back(name + "=" + value);
    return variables;
}

SpawnedProcess::SpawnedProcess(const std::vector<std::string>& command, const std::vector<std::string>& environmentTexts)
{
    // Local copies, because posix_spawn takes mutable char pointers; both vectors are complete
    // before pointers into them are taken.
    std::vector<std::string> environment = environmentTexts;
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& text : arguments)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    int ends[2] = {-1, -1};
    // Close-on-exec keeps the original pipe ends out of the child, while the dup2 copies on 1 and
    // 2 survive exec.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    pid_t started = 0;
    if (posix_spawn(&started, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        child = started;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, read would never report the end of the output.
    close(ends[1]);
    pipeEnd = ends[0];
}

SpawnedProcess::~SpawnedProcess()
{
    Kill();
    if (pipeEnd >= 0)
        close(pipeEnd);
}

void SpawnedProcess::Kill()
{
    // Reap comes first, so a process that already exited keeps its real status and a reaped pid is
    // never signalled.
    if (child > 0 && !Reap())
    {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ended = true;
        status = -1;
    }
}

int64_t SpawnedProcess::PeakResidentKiB() const
{
    std::ifstream file("/proc/" + std::to_string(child) + "/status");
    for (std::string line; std::getline(file, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    return 0;
}

bool SpawnedProcess::ReadOutput(int milliseconds)
{
    if (pipeEnd < 0)
        return false;
    pollfd readable{pipeEnd, POLLIN, 0};
    // A timeout also returns true: it means the pipe is still open, not that data came.
    if (poll(&readable, 1, milliseconds) <= 0)
        return true;
    char buffer[4096];
    const ssize_t count = read(pipeEnd, buffer, sizeof buffer);
    if (count <= 0)
    {
        close(pipeEnd);
        pipeEnd = -1;
        return false;
    }
    output.append(buffer, size_t(count));
    return true;
}

bool SpawnedProcess::WaitForOutput(const std::string& text, int milliseconds)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Searches everything collected so far, so text that came earlier matches at once and text
    // split between two reads is still found.
    while (output.find(text) == std::string::npos)
        if (!ReadOutput(std::min(Remaining(end), 50)) || Remaining(end) == 0)
            return output.find(text) != std::string::npos;
    return true;
}

bool SpawnedProcess::Reap()
{
    if (ended)
        return true;
    int reaped = 0;
    if (child <= 0 || waitpid(child, &reaped, WNOHANG) != child)
        return false;
    ended = true;
    // Exit code 3 gives 3; death by a signal gives -1.
    status = WIFEXITED(reaped) ? WEXITSTATUS(reaped) : -1;
    return true;
}

bool SpawnedProcess::IsRunning() { return child > 0 && !Reap(); }

int SpawnedProcess::WaitForExit(int milliseconds)
{
    // With 0 milliseconds this still reaps once, so a finished process gives its status, but no
    // output is read.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (child > 0 && !Reap() && Remaining(end) > 0)
        if (!ReadOutput(std::min(Remaining(end), 20)))
            usleep(20000); // the output has ended before the process
    // What the process wrote before it ended, up to the pipe's end.
    while (ended && Remaining(end) > 0 && ReadOutput(std::min(Remaining(end), 20)) && pipeEnd >= 0)
    {
    }
    return ended ? status : -1;
}
