#pragma once

#include <cstdint>

class YControl;
class YHostLoopDrive;
class YHostRunLoop;
class YWin32WindowSystem;

// A window control shown inside a host's editor window. Its native window is an embedded
// one (at (0, 0) of the host's window, only ever sized), made a child of the host's window
// and shown. The host drives it on its UI thread, either through its run loop (the window
// layer's descriptor and one timer at the frame period, as VST 3 hosts offer, registered
// once per loop for all the windows it shows: YHostLoopDrive) or through idle calls (VST 2's
// effEditIdle calls Idle). Each drive delivers the system's events, the timers, the
// deferred events and the repaints that are due, for every window of the layer. Without
// either the editor cannot live: we never run a thread of our own for it. Once the window
// layer lost its server, the loop's descriptor and timer are let go of at the next drive.
//
// The window manager (YWindows::GetGlobal) must exist with its window-system service; GUI
// thread only.
class YHostWindowAttachment
{
public:
    explicit YHostWindowAttachment(YControl& window);
    // Detaches.
    ~YHostWindowAttachment();
    YHostWindowAttachment(const YHostWindowAttachment&) = delete;
    YHostWindowAttachment& operator=(const YHostWindowAttachment&) = delete;

    // Shows the window in the host's window (its system identifier: the X11 window id) and
    // joins the loop's drive, which registers with the loop unless it did for another window.
    // The loop object lives until Detach. False, with nothing left behind, when already
    // attached, when there is no window manager, the host's window is unknown, no window can
    // be made or the loop refuses.
    bool AttachToRunLoop(uint64_t hostWindowId, YHostRunLoop& loop);
    // The same for a host that calls Idle instead.
    bool AttachForIdleCalls(uint64_t hostWindowId);
    // Delivers what is due (the host's idle call).
    void Idle();
    // Leaves the loop's drive first, then destroys the native window.
    void Detach();
    bool IsAttached() const { return system != nullptr; }

private:
    bool ShowInHostWindow(uint64_t hostWindowId);

    YControl& window;
    YWin32WindowSystem* system = nullptr; // while attached
    YHostLoopDrive* drive = nullptr;       // while attached to a run loop
};
