#pragma once

#include "core/YCriticalSection.h"
#include "core/YMessageLoopGuard.h"
#include "core/YString.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"
#include "platform/YNativeLayer.h"

#include <cstdint>

class YBitmap;
class YControl;
class YCursorImage;
class YDrawer;
class YNativeWindow;
class YWindows;

// What a window-system service tells about itself.
struct YComponentInformation
{
    int32_t number = 0;
    YString description;
    YString author;
};

// The one object through which the GUI does everything native: window creation and
// destruction, window commands, DPI scale, work areas, message loops, mouse capture,
// cursors, the mouse position and the keyboard state, all on the installed window layer
// (YNativeLayer). The window manager (YWindows) makes it, calls Initialize at once and
// keeps it. It registers a window class of its own, whose procedure is YWindowProc, and
// gives every window control that has a native window a YNativeWindow record.
//
// The virtual operations are a window-system interface in a fixed order; those without
// meaning here are empty entries. Rectangles are YRect, inclusive. Operations on a
// control without a native window (no record, or a record without window) do nothing and
// answer their neutral value. Counted operations run under a counting YMessageLoopGuard,
// so that the window procedure refuses messages on other threads meanwhile.
//
// GUI thread only (the thread that ran Initialize), except Show, which posts its work to
// the window from other threads.
class YWin32WindowSystem
{
public:
    // Messages of the class's own: EndModal wakes a waiting RunModalLoop with ModalWakeMessage
    // (lParam: the control); Show off the GUI thread posts ShowWindowMessage to the window.
    static constexpr uint32_t ModalWakeMessage = WM_USER;
    static constexpr uint32_t ShowWindowMessage = WM_USER + 2;

    // Bits of GetCapabilities.
    static constexpr int32_t ReportsMouseLeave = 1;
    static constexpr int32_t LiveResize = 2;

    YWin32WindowSystem();
    // Unregisters the window class; every window of it must be gone.
    virtual ~YWin32WindowSystem();
    YWin32WindowSystem(const YWin32WindowSystem&) = delete;
    YWin32WindowSystem& operator=(const YWin32WindowSystem&) = delete;

    // --- The interface ----------------------------------------------------------------------
    virtual void GetCapabilities(int32_t& capabilities);
    virtual void GetInformation(YComponentInformation& information);
    virtual void Initialize(YWindows& owner);
    // The work area of the monitor nearest to the control's window; without window the
    // primary work area.
    virtual void GetWorkArea(YRect& area, YControl* control);
    // The work area of the monitor nearest to the screen point; nullptr: the primary one.
    virtual void GetWorkAreaAt(YRect& area, const YPoint* point);
    virtual void SetInputEnabled(bool mouse, bool keyboard);
    // Gives the window control its native window, hidden; an embedded window is made at
    // (0, 0). When no window can be made the user is told and the control keeps a record
    // without window.
    virtual void CreateNativeWindow(YControl* control, const YString& caption, bool inTaskbar, YPoint position,
                                    int32_t width, int32_t height, bool embedded);
    // Destroys the native window, then the record.
    virtual void DestroyNativeWindow(YControl* control);
    virtual void RefreshScale(YControl* control);
    virtual double GetScale(YControl* control);
    virtual double GetDefaultScale();
    // Takes the window's DPI scale; a change runs the control's Rescale.
    virtual void UpdateDpiScale(YControl* control);
    virtual void ForgetLayoutState(YControl* control);
    // With apply: the control's window becomes a child of the owner's window. Without: it
    // stays a top-level window owned by the owner's window (none without owner), which
    // the system keeps it above: a dialog over an editor in a host's window belongs to
    // the host's window.
    virtual void EmbedInWindow(YControl* control, YControl* owner, bool apply);
    // The control's window becomes a child of the parent window (0: top-level again).
    virtual void SetNativeParent(YControl* control, YNativeWindowHandle parent);
    virtual YNativeWindowHandle GetNativeHandle(YControl* control);
    virtual int32_t Reserved17();
    virtual bool IsVisible(YControl* control);
    // The window's title becomes the control's caption.
    virtual void UpdateTitle(YControl* control);
    virtual void SetPosition(YControl* control, YPoint position);
    // Moves and sizes the window; an embedded window is only sized.
    virtual void SetRect(YControl* control, const YRect& rect);
    // The window's screen rectangle; (0, 0, -1, -1) without window.
    virtual void GetWindowScreenRect(YRect& rect, YControl* control);
    virtual bool Reserved23(YControl* control);
    // Covers the work area of the window's monitor (the system's maximised state is never
    // used); Restore puts the window back where it was.
    virtual void Maximize(YControl* control);
    virtual void Restore(YControl* control);
    virtual void Minimize(YControl* control);
    virtual bool IsMaximized(YControl* control);
    virtual bool IsMinimized(YControl* control);
    virtual void Show(YControl* control);
    // Hides the window and tells the window manager, which then ignores mouse and touch
    // input for a moment.
    virtual void Hide(YControl* control);
    virtual void BringToFront(YControl* control);
    // The window control of the foreground window when it is one of ours; else nullptr.
    virtual YControl* GetForegroundControl();
    // Dispatches what is queued, at most 1024 messages and at most 11 paint and timer
    // messages in a row; answers the number dispatched. Nothing while the pump is off.
    virtual int32_t ProcessPendingMessages();
    // Dispatches messages until the control has a modal result, EndModal wakes the loop,
    // the loop is quit (the quit is posted again for the loop outside) or the layer fails.
    virtual void RunModalLoop(YControl* control);
    // The first result other than 0 stays; it wakes the modal loop.
    virtual void EndModal(YControl* control, int32_t result);
    virtual void RunMessageLoop();
    virtual void QuitMessageLoop();
    // The frame a border drag would show, inverted on the screen's context; the control
    // tree resizes windows live here (LiveResize), so only a tree without it asks.
    virtual void DrawDragFrame(YControl* control, int32_t x, int32_t y, int32_t width, int32_t height);
    // Invalidates the rectangle (nullptr: all) of the control's window.
    virtual void InvalidateWindowRect(YControl* control, const YRect* rect);
    virtual void UpdateNativeWindow(YControl* control);
    // The drawer to paint the window with outside the paint step, clipped to its surface.
    virtual YDrawer* GetDrawer(YControl* control);
    // The window's current picture, opaque.
    virtual bool GetScreenshot(YControl* control, YBitmap& bitmap);
    virtual void SetMouseCapture(YControl* control, bool capture);
    // A standard cursor by shape number (13: hidden), else the image's cursor, made once
    // per image; a shape without cursor and without image shows the arrow.
    virtual void SetCursorShape(YControl* control, YCursorImage* image, int32_t shape);
    virtual void Reserved45(YControl* control, bool flag);
    virtual YPoint GetMouseScreenPos(YPoint& position);
    // In the client coordinates of the control's window; (0, 0) without window.
    virtual YPoint GetMouseWindowPos(YPoint& position, YControl* control);
    // Moves the pointer to a client point of the control's window unless it is there
    // already, and drops the mouse moves that are queued. False while cursor warping is
    // not allowed and when the system refuses to move the pointer.
    virtual bool SetMousePos(YControl* control, YPoint position);
    virtual void TrackMouseLeave(YControl* control, bool track);
    // The modifier byte: 0x01 left, 0x02 middle, 0x04 right button, 0x10 Ctrl, 0x20 Alt,
    // 0x40 Shift.
    virtual void GetModifierKeys(uint8_t& keys);

    // --- Outside the interface --------------------------------------------------------------
    // A hidden 1 x 1 helper window of the class "STATIC"; throws YException "Could not
    // create temporary background window." when none can be made.
    static YNativeWindowHandle CreateTemporaryBackgroundWindow();
    static void DestroyTemporaryWindow(YNativeWindowHandle window);

    // The paint step of WM_PAINT: paints the window control's invalid parts and shows the
    // dirty rectangle of the window (the window procedure holds the paint lock).
    void Paint(YControl* control, const YRect& dirty);

    // The native-window record of a control; nullptr when it has none.
    static YNativeWindow* FindNativeWindow(const YControl* control);

    // "YWindow" and the address as upper-case hexadecimal digits without leading zeros.
    static YString MakeClassName(uintptr_t address);
    const YString& GetClassName() const { return className; }

    YWindows* GetOwner() const { return owner; }
    uint64_t GetGUIThread() const { return guiThread; }
    double GetPrimaryScale() const { return primaryScale; }
    int32_t GetProcessDpiAwareness() const { return processDpiAwareness; }
    bool IsMouseInputEnabled() const { return mouseInputEnabled; }
    bool IsKeyboardInputEnabled() const { return keyboardInputEnabled; }
    bool IsCursorWarpingAllowed() const { return cursorWarpingAllowed; }
    void SetCursorWarpingAllowed(bool allowed) { cursorWarpingAllowed = allowed; }
    // YClock milliseconds at the start of the latest RunModalLoop.
    uint32_t GetModalLoopStart() const { return modalLoopStart; }
    // For the window procedure's checking YMessageLoopGuard.
    YMessageLoopRecord* GetMessageLoopRecord() { return &messageLoop; }
    YCriticalSection& GetPaintLock() { return paintLock; }
    // The window that keys nothing handled in the window go on to, asked of the layer each
    // time (the host may have closed or replaced its window meanwhile); 0 where the system
    // has none.
    YNativeWindowHandle GetKeyForwardTarget(YNativeWindowHandle window) const;

    // The process-wide pump switch (1 at start): ProcessPendingMessages does nothing while
    // it is 0. Restyling lowers it by one while it runs and raises it again afterwards.
    static void LowerPumpSwitch();
    static void RaisePumpSwitch();

private:
    // A counting message-loop guard on this service.
    YMessageLoopGuard Counted();
    // The record's window; 0 when the control has no record or the record no window.
    static YNativeWindowHandle HandleOf(const YControl* control);
    // The window of the control's window control.
    static YNativeWindowHandle WindowHandleOf(YControl* control);
    bool TracksDpi(const YControl* control) const;
    void ApplyChildStyle(const YControl& control, YNativeWindowHandle window, bool child);
    void TryOpenGL(YNativeWindow& record, YControl& control);

    YWindows* owner = nullptr;
    double primaryScale = 1.0;
    uint64_t guiThread = 0;
    bool mouseInputEnabled = true;
    bool keyboardInputEnabled = true;
    bool standardCursorsReady = false;
    bool cursorWarpingAllowed = true;
    YMessageLoopRecord messageLoop;
    uint32_t modalLoopStart = 0;
    YString className;
    int32_t processDpiAwareness = 0;
    YCriticalSection paintLock;
};
