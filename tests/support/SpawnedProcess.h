#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// This process's environment with the variables replaced (or added): name, value; without
// GoogleTest's shard variables.
std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& replaced);

// A program in a process of its own, as a user starts it (a host tool, or this test
// program once more), its standard output and error read through one pipe. A process
// still running when the object goes is killed.
class SpawnedProcess
{
public:
    // The program's path, then its arguments; the environment as "name=value" texts.
    SpawnedProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment);
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    bool IsStarted() const { return child > 0; }
    // Reads the output until it holds the text, at most the milliseconds; false when the
    // text did not come (the process ended, or the time passed).
    bool WaitForOutput(const std::string& text, int milliseconds);
    const std::string& GetOutput() const { return output; }
    bool IsRunning();
    // Waits until the process has ended, at most the milliseconds, reading its output
    // meanwhile: its exit status, or -1 when it did not end by itself in time (or was
    // killed by a signal).
    int WaitForExit(int milliseconds);
    // Ends the process at once; its output up to then stays readable.
    void Kill();
    // The most resident memory the process has held so far, KiB; 0 once it has ended.
    int64_t PeakResidentKiB() const;

private:
    // Reads what the pipe holds, waiting at most the milliseconds for it; false at its end.
    bool ReadOutput(int milliseconds);
    // Reaps the process without waiting; true once it has ended.
    bool Reap();

    pid_t child = 0;
    int pipeEnd = -1;
    int status = -1;
    bool ended = false;
    std::string output;
};
