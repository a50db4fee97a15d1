#include "support/X11WindowManager.h"

#include "support/SpawnedProcess.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

namespace
{
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The selection a window manager of the display's default screen owns (ICCCM).
Atom ManagerSelection(Display* display)
{
    const std::string name = "WM_S" + std::to_string(DefaultScreen(display));
    return XInternAtom(display, name.c_str(), False);
}

// The root window's property the manager's start-up command sets once it runs: openbox takes
// the selection early in its start, and a window mapped before it has looked at the screen's
// windows is never managed (it stays unmapped).
constexpr char StartedProperty[] = "_YLIB_TEST_MANAGER_STARTED";

bool HasProperty(Display* display, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, AnyPropertyType, &type, &format,
                       &items, &after, &data);
    if (data)
        XFree(data);
    return type != None;
}

} // namespace

X11WindowManager::X11WindowManager() = default;

X11WindowManager::~X11WindowManager()
{
    Stop();
    if (display)
        XCloseDisplay(display);
}

bool X11WindowManager::IsManaged(Display* display)
{
    return XGetSelectionOwner(display, ManagerSelection(display)) != None;
}

bool X11WindowManager::Start(int milliseconds)
{
    if (IsRunning())
        return true;
    if (!display)
        display = XOpenDisplay(nullptr);
    if (!display)
        return error = "no X display", false;
    selection = ManagerSelection(display);
    if (XGetSelectionOwner(display, selection) != None)
        return error = "a window manager runs on the display already", false;
    // Every window the manager makes at its start, and its start-up command's property, is
    // told here, so the wait below wakes for each and looks whether it runs yet. The server
    // keeps the root's properties from one manager to the next.
    const Atom started = XInternAtom(display, StartedProperty, False);
    XDeleteProperty(display, DefaultRootWindow(display), started);
    XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
    XSync(display, False);

    const std::vector<std::string> variables =
        EnvironmentWith({{"HOME", folder.Native()},
                         {"XDG_CONFIG_HOME", folder.Native("config")},
                         {"XDG_CACHE_HOME", folder.Native("cache")},
                         {"XDG_DATA_HOME", folder.Native("data")}});
    std::vector<char*> environment;
    for (const std::string& variable : variables)
        environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    const std::string log = folder.Native("openbox.log");
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    // Run once the manager has taken the screen's windows, right before it handles events.
    char startup[] = "--startup";
    std::string command = std::string("xprop -root -f ") + StartedProperty + " 32c -set " + StartedProperty + " 1";
    char* arguments[] = {program, noSession, startup, command.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return error = std::string("openbox could not be started (scripts/install-deps.sh installs it): ") +
                       std::strerror(spawned),
               false;
    process = child;

    const long long deadline = NowMs() + milliseconds;
    while ((owner = XGetSelectionOwner(display, selection)) == None || !HasProperty(display, started))
    {
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == process)
        {
            process = -1;
            return error = "openbox ended at its start: " + folder.ReadFile("openbox.log"), false;
        }
        if (!WaitForEvent(deadline))
        {
            Stop();
            return error = "openbox did not take the screen and run in time: " + folder.ReadFile("openbox.log"), false;
        }
    }
    // Its end destroys the window that holds the selection.
    XSelectInput(display, owner, StructureNotifyMask);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, False);
    if (XGetSelectionOwner(display, selection) != owner)
    {
        Stop();
        return error = "openbox let the screen go at its start", false;
    }
    return true;
}

void X11WindowManager::Stop()
{
    if (!IsRunning())
        return;
    kill(process, SIGTERM);
    constexpr int StopMilliseconds = 20000;
    const long long deadline = NowMs() + StopMilliseconds;
    int status = 0;
    bool ended = false;
    while (XGetSelectionOwner(display, selection) != None && WaitForEvent(deadline))
        ended = ended || waitpid(process, &status, WNOHANG) == process;
    // The process ends right after its windows go; a manager that hangs is killed.
    while (!ended && waitpid(process, &status, WNOHANG) == 0)
    {
        if (NowMs() > deadline)
        {
            kill(process, SIGKILL);
            waitpid(process, &status, 0);
            break;
        }
        poll(nullptr, 0, 10);
    }
    process = -1;
}

bool X11WindowManager::WaitForEvent(long long deadlineMs)
{
    XFlush(display);
    const long long left = deadlineMs - NowMs();
    if (left <= 0)
        return false;
    if (XPending(display) == 0)
    {
        // A slice short enough for the caller to notice a manager that ended meanwhile.
        pollfd watched{ConnectionNumber(display), POLLIN, 0};
        poll(&watched, 1, int(std::min<long long>(left, 100)));
    }
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
    }
    return true;
}
