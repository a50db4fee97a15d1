#pragma once

#include "support/FileTestSupport.h"

#include <string>
#include <sys/types.h>

struct _XDisplay;

// A window manager (openbox, Debian's package) on the test program's own display, for the
// tests that look at how our windows behave as the kinds they are: it frames, decorates,
// places, stacks and focuses managed windows as on a desktop, and leaves override-redirect
// ones alone. It reads a configuration of its own (HOME and XDG_CONFIG_HOME in a temporary
// folder, so the machine's user settings do not count). Start waits until it manages the
// screen (it owns the WM_S0 selection) and has run its start-up command, after which it
// manages each window mapped; the destructor ends it and waits until the selection is free
// again, so that the next test finds the display as before.
class X11WindowManager
{
public:
    X11WindowManager();
    ~X11WindowManager();
    X11WindowManager(const X11WindowManager&) = delete;
    X11WindowManager& operator=(const X11WindowManager&) = delete;

    // Starts it on $DISPLAY; false (with the reason in GetError) when it did not come up
    // within the deadline or another window manager runs there already.
    bool Start(int milliseconds = 20000);
    bool IsRunning() const { return process > 0; }
    const std::string& GetError() const { return error; }

    // Whether a window manager owns the display's WM_S0 selection now.
    static bool IsManaged(_XDisplay* display);

private:
    void Stop();
    // Waits for an event on the manager's connection until the deadline; false at the
    // deadline.
    bool WaitForEvent(long long deadlineMs);

    TemporaryFolder folder;
    _XDisplay* display = nullptr;
    unsigned long selection = 0; // the WM_S0 atom
    unsigned long owner = 0; // the window that holds the selection
    pid_t process = -1;
    std::string error;
};
