#pragma once

#include "support/FileTestSupport.h"

#include <string>
#include <sys/types.h>
#include <vector>

// A host tool (vst3host-show, vst2host-show) in a process of its own, as a user starts it:
// its data roots (the user's and the common data, the home and configuration folders) lie
// below the given folder, and its standard output is read through a pipe. A process still
// running when the object goes is ended by its id.
class HostToolProcess
{
public:
    // The tool's path, then its arguments.
    HostToolProcess(const std::vector<std::string>& command, const TemporaryFolder& roots);
    ~HostToolProcess();
    HostToolProcess(const HostToolProcess&) = delete;
    HostToolProcess& operator=(const HostToolProcess&) = delete;

    bool IsStarted() const { return child > 0; }
    // Reads the output until it holds the text, at most the milliseconds; false when the
    // text did not come (the process ended, or the time passed).
    bool WaitForOutput(const std::string& text, int milliseconds);
    const std::string& GetOutput() const { return output; }
    bool IsRunning();
    // Waits until the process has ended, at most the milliseconds, reading its output
    // meanwhile: its exit status, or -1 when it did not end by itself (or was killed).
    int WaitForExit(int milliseconds);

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
