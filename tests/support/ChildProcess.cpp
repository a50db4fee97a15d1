#include "support/ChildProcess.h"

#include "support/AllocationCounter.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
void WriteAll(int descriptor, const std::string& text)
{
    for (size_t done = 0; done < text.size();)
    {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += size_t(written);
    }
}

[[noreturn]] void RunChild(const std::function<std::string()>& action, int64_t cap, int descriptor)
{
    // Nor may it fill the disk: a write beyond the cap ends it.
    const rlimit files{rlim_t(cap), rlim_t(cap)};
    ::setrlimit(RLIMIT_FSIZE, &files);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const int64_t start = HeldHeapBytes();
    ResetHeapPeak();
    std::thread([=] {
        while (HeldHeapBytes() - start <= cap)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        WriteAll(descriptor, "over\n");
        ::_exit(3);
    }).detach();
    const std::string report = action();
    WriteAll(descriptor, "peak " + std::to_string(PeakHeapBytes() - start) + "\n" + report);
    ::_exit(0);
}
} // namespace

ChildOutcome RunApart(const std::function<std::string()>& action, int64_t cap, int seconds)
{
    ChildOutcome outcome;
    int ends[2];
    if (::pipe(ends) != 0)
        return outcome;
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(ends[0]);
        RunChild(action, cap, ends[1]);
    }
    ::close(ends[1]);
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool open = child > 0;
    while (open)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd readable{ends[0], POLLIN, 0};
        if (left <= 0 || ::poll(&readable, 1, int(left)) <= 0)
            break;
        char buffer[4096];
        const ssize_t got = ::read(ends[0], buffer, sizeof(buffer));
        open = got > 0;
        if (open)
            received.append(buffer, size_t(got));
    }
    ::close(ends[0]);
    if (child > 0)
    {
        int status = 0;
        if (open)
            ::kill(child, SIGKILL); // past the deadline
        ::waitpid(child, &status, 0);
        outcome.ended = !open && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    outcome.overCap = received.rfind("over\n", 0) == 0;
    if (received.rfind("peak ", 0) == 0)
    {
        const size_t line = received.find('\n');
        outcome.peak = std::atoll(received.substr(5, line - 5).c_str());
        outcome.report = received.substr(line + 1);
    }
    return outcome;
}
