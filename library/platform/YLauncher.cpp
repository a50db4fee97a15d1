/*
 * Starts a program through the installed function if there is one, else through posix_spawnp. The
 * built-in path first reaps earlier children, then either waits for the new one and reports its
 * exit code or records its process id for a later reaping. An installed function replaces all of
 * this, the reaping included.
 */
#include "platform/YLauncher.h"

#include "platform/YLibraryObject.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
// Children started without waiting; each later start reaps those that have ended, so
// they do not stay behind as zombies. Made on first use, freed at the library's end.
std::mutex childrenLock;
constinit YLibraryObject<std::vector<pid_t>> children;

void ReapEndedChildren()
{
    std::lock_guard<std::mutex> guard(childrenLock);
    // Zero means the child still runs and stays listed. Its process id (now reaped) or -1 (nothing
    // to wait for) drops the entry.
    std::erase_if(children.Get(), [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

int32_t ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // Ended without exiting by itself, for example by a signal.
    return -1;
}

YLaunchResult SpawnProgram(const YLaunchRequest& request)
{
    ReapEndedChildren();
    YLaunchResult result;
    if (request.arguments.empty())
    {
        result.error = EINVAL;
        return result;
    }
    std::vector<char*> argv;
    // The pointers borrow the request's strings, which must stay unchanged until the spawn
    // returns.
    for (const std::string& argument : request.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!request.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory.c_str());
    pid_t child = 0;
    // Returns the error number itself instead of setting errno.
    result.error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result.error != 0)
        return result;

    if (!request.wait)
    {
        std::lock_guard<std::mutex> guard(childrenLock);
        children.Get().push_back(child);
        return result;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        // A signal handler may interrupt the wait while the child still runs, so only other errors
        // end it.
        if (errno != EINTR)
        {
            result.error = errno;
            return result;
        }
    }
    result.exitCode = ExitCodeOf(status);
    return result;
}

std::atomic<YLauncher::Function> installed{nullptr};
} // namespace

YLaunchResult YLauncher::Launch(const YLaunchRequest& request)
{
    const Function function = installed.load();
    return function ? function(request) : SpawnProgram(request);
}

void YLauncher::SetFunction(Function function)
{
    installed.store(function);
}
