#pragma once

#include "platform/YWindowMessages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The window layer: native windows, their message queue, timers, painting, input state,
// cursors, monitors, file drops and the clipboard, in the terms the window-system service
// and the window procedure were written in (see YWindowMessages.h). Two back ends serve
// it: the in-memory one (YMemoryNativeLayer) for every unit test, and the X11 one
// (YX11NativeLayer) for real hosts. One layer is installed per process; without an
// installed one the in-memory layer serves.
//
// Threads: everything runs on the GUI thread, except PostMessage, which any thread may call.
// Rectangles here are the system's: right and bottom exclusive. Positions of windows are
// screen coordinates for top-level windows and parent-client coordinates for child windows.

using YNativeWindowHandle = uintptr_t; // 0: none
using YNativeCursorHandle = uintptr_t; // 0: none

struct YNativePoint
{
    int32_t x = 0;
    int32_t y = 0;
};

struct YNativeRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0; // exclusive
    int32_t bottom = 0; // exclusive

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

struct YNativeMessage
{
    YNativeWindowHandle window = 0;
    uint32_t message = WM_NULL;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

// A monitor: its whole area, the part windows may cover and its dots per inch (96 = 100%).
struct YNativeMonitor
{
    YNativeRect area;
    YNativeRect workArea;
    uint32_t dpi = 96;
};

// 32-bit pixels in memory order blue, green, red, alpha (a YBitmap's rows), top row first.
struct YNativePixels
{
    const uint32_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0; // in pixels
};

// A window's surface: pixels of a size (rows of width pixels without padding, the memory
// order of YNativePixels) that the caller draws into and the system shows from without a
// copy of the caller's (the back buffer of a window drawn in software).
struct YNativeSurface
{
    uint32_t* data = nullptr; // null: the layer offers none
    int32_t width = 0;
    int32_t height = 0;
    bool fresh = false; // new pixels: whatever was drawn into the surface before is gone
};

// The procedure of a window class: answers a message sent or dispatched to a window.
using YNativeWindowProc = int64_t (*)(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);

struct YNativeWindowParams
{
    std::string className;
    std::u16string title;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    YNativeWindowHandle parent = 0;
};

class YNativeLayer
{
public:
    virtual ~YNativeLayer() = default;

    // The installed layer; the in-memory one when none was installed.
    static YNativeLayer& Get();
    // Installs a layer (not owned; it must outlive its use), or with nullptr goes back to
    // the in-memory one.
    static void Install(YNativeLayer* layer);
    // False while the in-memory fallback serves.
    static bool IsInstalled();

    // --- Window classes and windows -----------------------------------------------------
    virtual bool RegisterClass(const std::string& name, YNativeWindowProc procedure) = 0;
    virtual void UnregisterClass(const std::string& name) = 0;
    // Creates a hidden window of a registered class (WM_CREATE is sent before it returns);
    // 0 when the class is unknown or the system refuses.
    virtual YNativeWindowHandle CreateWindow(const YNativeWindowParams& params) = 0;
    // Sends WM_DESTROY, then destroys the window and its child windows; their queued
    // messages, timers and invalid areas go with them.
    virtual bool DestroyWindow(YNativeWindowHandle window) = 0;
    virtual bool IsWindow(YNativeWindowHandle window) const = 0;
    // A window of another program (a host's editor frame) by its system identifier, usable
    // as a parent; 0 when the system does not know it.
    virtual YNativeWindowHandle AdoptForeignWindow(uint64_t systemId) = 0;
    // The system's identifier of one of our windows (the X11 window id; our own number in
    // memory).
    virtual uint64_t GetSystemId(YNativeWindowHandle window) const = 0;

    virtual void SetUserData(YNativeWindowHandle window, void* data) = 0;
    virtual void* GetUserData(YNativeWindowHandle window) const = 0;
    virtual int64_t DefWindowProc(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) = 0;

    // --- A host's windows by their system identifiers (the windows around an editor) ----
    // The parent of a window: 0 for a top-level window (its parent is the screen's root,
    // or a window manager's frame, which belongs to the window manager) and for a window
    // the system does not know.
    virtual uint64_t GetSystemParent(uint64_t systemId) const = 0;
    // The window's size; false when the system does not know it.
    virtual bool GetSystemWindowSize(uint64_t systemId, int32_t& width, int32_t& height) const = 0;
    // Resizes the window in place; false when the system does not know it.
    virtual bool ResizeSystemWindow(uint64_t systemId, int32_t width, int32_t height) = 0;

    virtual bool SetParent(YNativeWindowHandle window, YNativeWindowHandle parent) = 0;
    virtual YNativeWindowHandle GetParent(YNativeWindowHandle window) const = 0;
    // The window a top-level window belongs to (a dialog's, a menu's or a tool window's
    // owner), which the system keeps it above; 0: none. The owner may be a child window
    // (an editor in a host's window): the system's owner is then its top-level window.
    // False for a child window, a foreign one or an owner that is unknown or in the
    // window's own tree.
    virtual bool SetOwner(YNativeWindowHandle window, YNativeWindowHandle owner) = 0;
    virtual YNativeWindowHandle GetOwner(YNativeWindowHandle window) const = 0;
    virtual void SetStyle(YNativeWindowHandle window, uint32_t style) = 0;
    virtual uint32_t GetStyle(YNativeWindowHandle window) const = 0;
    virtual void SetTitle(YNativeWindowHandle window, std::u16string_view title) = 0;

    // SW_HIDE, SW_SHOWNORMAL, SW_MINIMIZE, SW_RESTORE.
    virtual void ShowWindow(YNativeWindowHandle window, int32_t command) = 0;
    virtual bool IsVisible(YNativeWindowHandle window) const = 0;
    virtual bool IsMinimized(YNativeWindowHandle window) const = 0;
    // Moves and sizes a window (WM_MOVE and WM_SIZE are sent when they change); repaint
    // invalidates the whole window.
    virtual void MoveWindow(YNativeWindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                            bool repaint) = 0;
    virtual void SetWindowSize(YNativeWindowHandle window, int32_t width, int32_t height) = 0;
    virtual void SetWindowPosition(YNativeWindowHandle window, int32_t x, int32_t y) = 0;
    // The window's rectangle on the screen; false (and an empty rectangle) without window.
    virtual bool GetWindowRect(YNativeWindowHandle window, YNativeRect& rect) const = 0;
    virtual YNativePoint ClientToScreen(YNativeWindowHandle window, YNativePoint point) const = 0;
    virtual YNativePoint ScreenToClient(YNativeWindowHandle window, YNativePoint point) const = 0;

    virtual void SetForegroundWindow(YNativeWindowHandle window) = 0;
    virtual YNativeWindowHandle GetForegroundWindow() const = 0;
    // Gives the window the keyboard focus (WM_KILLFOCUS to the old one, WM_SETFOCUS to it,
    // each with the other window in wParam).
    virtual void SetFocus(YNativeWindowHandle window) = 0;
    virtual YNativeWindowHandle GetFocus() const = 0;
    // True while the user moves or sizes a window through the system (never on X11).
    virtual bool IsInMoveSizeLoop() const = 0;
    // Where keys that nothing of ours handled in the window go on to, for the host: the
    // tallest visible top-level window of this process other than the framework's own
    // class windows (Windows: the window is not asked), or the host's top-level window
    // around the window or around the window its top-level window belongs to (X11: a window
    // of another program, see PostMessage). 0 for none, as for a window of ours that belongs
    // to no host's window.
    virtual YNativeWindowHandle FindKeyForwardTarget(YNativeWindowHandle window) = 0;

    // --- Messages --------------------------------------------------------------------------
    // Queues a message for the GUI thread (any thread may call it); false when the window
    // is gone. A key message of ours posted on the GUI thread to a window of another
    // program goes to that program as its system delivers keys (X11: the key event that
    // made it, once every message the event made was posted there).
    virtual bool PostMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) = 0;
    // Calls the window's procedure at once.
    virtual int64_t SendMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) = 0;
    virtual void PostQuitMessage(int32_t exitCode) = 0;
    // Takes the next message, waiting for one: posted messages and input first, then
    // WM_PAINT for a visible window with an invalid area, then WM_TIMER of a due timer.
    // Answers 1 for a message, 0 for WM_QUIT (taken), -1 on an error (the in-memory layer
    // answers -1 when nothing can come any more, so that a test never waits forever).
    virtual int32_t GetMessage(YNativeMessage& message) = 0;
    // Like GetMessage without waiting: false when nothing is there. Only messages in
    // first .. last are looked at (0, 0: all); with remove they are taken.
    virtual bool PeekMessage(YNativeMessage& message, uint32_t first, uint32_t last, bool remove) = 0;
    // Hands a message to its window's procedure and answers its result (0 without window).
    virtual int64_t DispatchMessage(const YNativeMessage& message) = 0;

    // --- Timers ------------------------------------------------------------------------------
    // Every period milliseconds (YClock) WM_TIMER with wParam = id reaches the window; the
    // same window and id replace an earlier timer.
    virtual void SetTimer(YNativeWindowHandle window, uintptr_t id, uint32_t periodMs) = 0;
    virtual void KillTimer(YNativeWindowHandle window, uintptr_t id) = 0;
    // Milliseconds until the next timer is due (0: due now; UINT32_MAX: no timer), so that a
    // host's run loop can wake in time.
    virtual uint32_t GetMillisecondsToNextTimer() const = 0;

    // --- Painting ----------------------------------------------------------------------------
    // Adds a rectangle (nullptr: the whole window) to the window's invalid area.
    virtual void InvalidateRect(YNativeWindowHandle window, const YNativeRect* rect) = 0;
    virtual bool GetUpdateRect(YNativeWindowHandle window, YNativeRect& rect) const = 0;
    // The invalid area's bounding rectangle, now validated.
    virtual YNativeRect BeginPaint(YNativeWindowHandle window) = 0;
    virtual void EndPaint(YNativeWindowHandle window) = 0;
    // Sends WM_PAINT at once when the window has an invalid area.
    virtual void UpdateWindow(YNativeWindowHandle window) = 0;
    // Shows a rectangle of the pixels at the same place of the window (the back buffer's
    // copy to the screen).
    virtual void Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect) = 0;
    // The window's surface at the size, ready to be drawn into: the system no longer reads
    // it. Its pixels stay as drawn while the size stays; they are fresh at another size and
    // where the system had to replace them (a new X server). No data where the layer keeps
    // no surfaces (the caller presents pixels of its own then) and without window. The
    // surface goes with the window.
    virtual YNativeSurface AcquireSurface(YNativeWindowHandle /*window*/, int32_t /*width*/, int32_t /*height*/)
    {
        return {};
    }
    // Shows a rectangle of the window's surface at the same place of the window; once this
    // returns, the system has read it and the surface may be drawn into again.
    virtual void PresentSurface(YNativeWindowHandle /*window*/, const YNativeRect& /*rect*/) {}
    // What the window shows now, as its system reads it back (opaque pixels); false
    // without window.
    virtual bool CaptureWindow(YNativeWindowHandle window, std::vector<uint32_t>& pixels, int32_t& width,
                               int32_t& height) = 0;

    // --- Input state and the pointer -----------------------------------------------------
    virtual void SetCapture(YNativeWindowHandle window) = 0;
    // Sends WM_CAPTURECHANGED to the window that had the capture.
    virtual void ReleaseCapture() = 0;
    virtual YNativeWindowHandle GetCapture() const = 0;
    virtual YNativePoint GetCursorPos() const = 0;
    // Moves the pointer (screen coordinates); false when the system refuses.
    virtual bool SetCursorPos(YNativePoint point) = 0;
    // Whether a key or mouse button (VK_*) is down now.
    virtual bool IsKeyDown(uint32_t virtualKey) const = 0;
    // The window gets WM_MOUSELEAVE once when the pointer leaves it.
    virtual void TrackMouseLeave(YNativeWindowHandle window) = 0;

    // --- Cursors -------------------------------------------------------------------------------
    // Shows one of the standard cursors by the framework's shape number: 0 arrow, 1 busy,
    // 2 cross, 3 text, 4 hand, 5 not allowed, 9 move, 10 diagonal, 11 vertical, 12
    // horizontal resize, 13 none (hidden), 14 pin, 15 hand; others the arrow.
    virtual void SetStandardCursor(int32_t shape) = 0;
    // A cursor from an image: pixels whose alpha is below the threshold are transparent.
    // 0 when the system cannot make it.
    virtual YNativeCursorHandle CreateCursor(const YNativePixels& image, int32_t hotX, int32_t hotY,
                                             uint8_t alphaThreshold) = 0;
    virtual void SetCursor(YNativeCursorHandle cursor) = 0;
    virtual void DestroyCursor(YNativeCursorHandle cursor) = 0;

    // --- Monitors and scale ----------------------------------------------------------------
    // The monitors, the primary first (never empty).
    virtual std::vector<YNativeMonitor> GetMonitors() const = 0;
    // The window's own DPI where the system tracks it per window; 0 where it does not.
    virtual uint32_t GetDpiForWindow(YNativeWindowHandle window) const = 0;
    // 0 when the process is not DPI aware (every scale stays 1.0).
    virtual int32_t GetProcessDpiAwareness() const = 0;

    // --- File drops (WM_DROPFILES: wParam is the drop) -----------------------------------------
    // The dropped files' paths, whole.
    virtual std::vector<std::u16string> GetDroppedFiles(uint64_t drop) = 0;
    virtual void FinishDrop(uint64_t drop) = 0;

    // --- Clipboard -----------------------------------------------------------------------------
    virtual void SetClipboardText(std::u16string_view text) = 0;
    // The clipboard's text, at most maxUnits UTF-16 units; empty when it holds none.
    virtual std::u16string GetClipboardText(size_t maxUnits) = 0;

    // --- A host's run loop ---------------------------------------------------------------------
    // The descriptor that becomes readable when system events arrive (-1: none), for a
    // host's run loop to watch.
    virtual int GetEventDescriptor() const = 0;
    // Whether the layer lost its window system (the X server went away): its descriptor
    // then stays readable with nothing to read, and no window of it shows any more.
    virtual bool IsConnectionLost() const { return false; }
};
