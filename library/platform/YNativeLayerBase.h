#pragma once

#include "platform/YNativeLayer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The part of the window layer that every back end shares: window records and classes,
// the message queue with its order (posted messages and input, WM_QUIT, WM_PAINT, WM_TIMER),
// timers on YClock, invalid areas, the default procedure, destruction of window trees,
// geometry with its WM_MOVE and WM_SIZE, show states, capture, focus, the foreground window
// and mouse-leave tracking. A back end adds the system side only: it is told through the
// protected hooks below what changed, waits for its system's events and turns them into
// posted messages.
//
// The window class "STATIC" (the default procedure) exists from the start, for hidden helper
// windows. A class's procedure may be nullptr: its windows use the default procedure.
// Visibility is the WS_VISIBLE bit of the style, changed by ShowWindow only (SetStyle keeps
// it); a window created with WS_VISIBLE is shown once WM_CREATE was answered. A window
// that is shown or restored is invalid as a whole; minimised windows are not painted.
// WM_CREATE's lParam points to the YNativeWindowParams. Showing a window does not activate
// it: focus and foreground change only through SetFocus and SetForegroundWindow. A message
// posted to window 0 is queued without window (DispatchMessage answers 0 for it).
class YNativeLayerBase : public YNativeLayer
{
public:
    YNativeLayerBase();
    ~YNativeLayerBase() override;

    bool RegisterClass(const std::string& name, YNativeWindowProc procedure) override;
    void UnregisterClass(const std::string& name) override;
    YNativeWindowHandle CreateWindow(const YNativeWindowParams& params) override;
    bool DestroyWindow(YNativeWindowHandle window) override;
    bool IsWindow(YNativeWindowHandle window) const override;
    uint64_t GetSystemId(YNativeWindowHandle window) const override;

    void SetUserData(YNativeWindowHandle window, void* data) override;
    void* GetUserData(YNativeWindowHandle window) const override;
    int64_t DefWindowProc(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) override;

    bool SetParent(YNativeWindowHandle window, YNativeWindowHandle parent) override;
    YNativeWindowHandle GetParent(YNativeWindowHandle window) const override;
    // A destroyed owner leaves its windows without owner.
    bool SetOwner(YNativeWindowHandle window, YNativeWindowHandle owner) override;
    YNativeWindowHandle GetOwner(YNativeWindowHandle window) const override;
    void SetStyle(YNativeWindowHandle window, uint32_t style) override;
    uint32_t GetStyle(YNativeWindowHandle window) const override;
    void SetTitle(YNativeWindowHandle window, std::u16string_view title) override;
    // The window's title; empty without window.
    std::u16string GetTitle(YNativeWindowHandle window) const;

    void ShowWindow(YNativeWindowHandle window, int32_t command) override;
    // The window and all its parents are shown (foreign parents count as shown).
    bool IsVisible(YNativeWindowHandle window) const override;
    bool IsMinimized(YNativeWindowHandle window) const override;
    void MoveWindow(YNativeWindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                    bool repaint) override;
    void SetWindowSize(YNativeWindowHandle window, int32_t width, int32_t height) override;
    void SetWindowPosition(YNativeWindowHandle window, int32_t x, int32_t y) override;
    bool GetWindowRect(YNativeWindowHandle window, YNativeRect& rect) const override;
    YNativePoint ClientToScreen(YNativeWindowHandle window, YNativePoint point) const override;
    YNativePoint ScreenToClient(YNativeWindowHandle window, YNativePoint point) const override;

    void SetForegroundWindow(YNativeWindowHandle window) override;
    YNativeWindowHandle GetForegroundWindow() const override;
    void SetFocus(YNativeWindowHandle window) override;
    YNativeWindowHandle GetFocus() const override;
    // Neither back end has a move or size loop of the system; false.
    bool IsInMoveSizeLoop() const override;
    // No forwarding target by default.
    YNativeWindowHandle FindKeyForwardTarget(YNativeWindowHandle window) override;

    bool PostMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) override;
    int64_t SendMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) override;
    void PostQuitMessage(int32_t exitCode) override;
    int32_t GetMessage(YNativeMessage& message) override;
    bool PeekMessage(YNativeMessage& message, uint32_t first, uint32_t last, bool remove) override;
    int64_t DispatchMessage(const YNativeMessage& message) override;

    void SetTimer(YNativeWindowHandle window, uintptr_t id, uint32_t periodMs) override;
    void KillTimer(YNativeWindowHandle window, uintptr_t id) override;
    uint32_t GetMillisecondsToNextTimer() const override;

    // The invalid area is one bounding rectangle inside the window's client area.
    void InvalidateRect(YNativeWindowHandle window, const YNativeRect* rect) override;
    bool GetUpdateRect(YNativeWindowHandle window, YNativeRect& rect) const override;
    YNativeRect BeginPaint(YNativeWindowHandle window) override;
    void EndPaint(YNativeWindowHandle window) override;
    void UpdateWindow(YNativeWindowHandle window) override;

    // SetCapture of another window sends WM_CAPTURECHANGED (lParam: the new window) to the
    // window that had the capture, as ReleaseCapture does (lParam 0).
    void SetCapture(YNativeWindowHandle window) override;
    void ReleaseCapture() override;
    YNativeWindowHandle GetCapture() const override;
    void TrackMouseLeave(YNativeWindowHandle window) override;

protected:
    // What the layer knows of one window. Positions are the system's (see YNativeLayer.h).
    struct WindowRecord
    {
        std::string className;
        YNativeWindowProc procedure = nullptr; // nullptr: the default procedure
        void* userData = nullptr;
        YNativeWindowHandle parent = 0;
        YNativeWindowHandle owner = 0; // top-level windows only
        uint32_t style = 0; // WS_VISIBLE: shown
        uint32_t exStyle = 0;
        std::u16string title;
        YNativeRect rect; // in the parent's client area, or on the screen without parent
        bool minimized = false;
        YNativeRect invalid; // bounding box of the invalid area; empty: valid
        uint64_t systemId = 0;
        bool foreign = false; // another program's window: no procedure, never destroyed by us
        bool tracksMouseLeave = false;
        bool destroying = false; // WM_DESTROY was sent
    };

    // --- For the back end ---------------------------------------------------------------
    // The record of a window; nullptr without window.
    const WindowRecord* FindWindowRecord(YNativeWindowHandle window) const;
    // Our window (or adopted foreign window) with the system's identifier; 0 when none
    // (and for identifier 0).
    YNativeWindowHandle FindWindowBySystemId(uint64_t systemId) const;
    // The system's identifier of a window being created (from OnWindowCreated); a window
    // whose back end sets none keeps its handle as identifier.
    void SetSystemId(YNativeWindowHandle window, uint64_t systemId);
    // A record for another program's window (the same handle when it was adopted before).
    YNativeWindowHandle AddForeignWindow(uint64_t systemId, const YNativeRect& rect);
    // The direct child windows, oldest first.
    std::vector<YNativeWindowHandle> GetChildWindows(YNativeWindowHandle window) const;
    // The windows without a parent (ours and adopted ones), oldest first.
    std::vector<YNativeWindowHandle> GetTopLevelWindows() const;
    // The system lost every window: no record keeps its identifier.
    void ForgetSystemIds();
    // The system moved or sized a window: records the rectangle and sends WM_MOVE and WM_SIZE
    // as MoveWindow does, without OnWindowMoved.
    void SetRectFromSystem(YNativeWindowHandle window, const YNativeRect& rect);
    // The pointer left the window: WM_MOUSELEAVE is posted when the window tracks it, once.
    void NotifyPointerLeft(YNativeWindowHandle window);
    // Whether GetMessage would answer at once (a posted message, WM_QUIT, a paint or a due
    // timer).
    bool HasMessageReady() const;

    // The standard cursor shown for a shape number: shapes without a cursor of their own
    // show the arrow (0), the second hand (15) shows the hand (4); 13 hides the cursor.
    static int32_t StandardCursorShown(int32_t shape);
    // A cursor image as shown: pixels whose alpha is below the threshold fully transparent
    // (0), the others opaque (alpha 255); width * height pixels, top row first.
    static std::vector<uint32_t> CursorPixels(const YNativePixels& image, uint8_t alphaThreshold);

    // --- Hooks of the back end (GUI thread unless said otherwise) --------------------------
    // A window's record exists (not yet WM_CREATE): make the system's window; false
    // refuses it (CreateWindow answers 0).
    virtual bool OnWindowCreated(YNativeWindowHandle window);
    // A window goes (WM_DESTROY was sent; children are told before their parent): release
    // the system's side. The record is still there; foreign windows are told too.
    virtual void OnWindowDestroyed(YNativeWindowHandle window);
    // The rectangle changed by MoveWindow, SetWindowSize or SetWindowPosition.
    virtual void OnWindowMoved(YNativeWindowHandle window);
    // Shown, hidden, minimised or restored.
    virtual void OnWindowShowStateChanged(YNativeWindowHandle window);
    virtual void OnWindowReparented(YNativeWindowHandle window);
    virtual void OnWindowOwnerChanged(YNativeWindowHandle window);
    virtual void OnWindowRetitled(YNativeWindowHandle window);
    virtual void OnWindowRestyled(YNativeWindowHandle window);
    // The capture window changed by a call (0: released). A destroyed window loses capture,
    // focus and the foreground without these three hooks: its system window took them along.
    virtual void OnCaptureChanged(YNativeWindowHandle capture);
    virtual void OnFocusChanged(YNativeWindowHandle focus);
    virtual void OnForegroundChanged(YNativeWindowHandle foreground);
    // Turns the system events that have arrived into posted messages, without waiting.
    virtual void PollSystemEvents();
    // Waits up to timeoutMs (UINT32_MAX: without limit) for system events or a posted
    // message (see WakeUp) and turns the events into posted messages; false when nothing
    // can come any more (GetMessage then answers -1).
    virtual bool WaitForSystemEvents(uint32_t timeoutMs) = 0;
    // A message was posted, on any thread: a waiting WaitForSystemEvents should return.
    virtual void WakeUp();

private:
    struct Timer
    {
        YNativeWindowHandle window = 0;
        uintptr_t id = 0;
        uint32_t periodMs = 0;
        uint32_t due = 0; // YClock milliseconds
    };

    WindowRecord* FindRecord(YNativeWindowHandle window);
    bool IsInTree(YNativeWindowHandle window, YNativeWindowHandle root) const;
    // Whether the relative may become the window's parent or owner: none (0), or a window
    // outside the window's own tree.
    bool MayRelateTo(YNativeWindowHandle window, YNativeWindowHandle relative) const;
    YNativePoint ClientOrigin(YNativeWindowHandle window) const;
    // Sends WM_DESTROY to the window, then its children; collects them, parents first.
    void SendDestroy(YNativeWindowHandle window, std::vector<YNativeWindowHandle>& doomed);
    void Forget(YNativeWindowHandle window);
    void ApplyRect(YNativeWindowHandle window, const YNativeRect& rect, bool fromSystem);
    void AddInvalid(WindowRecord& record, YNativeRect rect);
    // The next message in first .. last (0, 0: all) by the queue's order, taken with remove.
    bool TakeNext(YNativeMessage& message, uint32_t first, uint32_t last, bool remove);
    bool TakePosted(YNativeMessage& message, uint32_t first, uint32_t last, bool remove);
    bool TakePaint(YNativeMessage& message) const;
    bool TakeTimer(YNativeMessage& message, bool remove);
    // Shown, not minimised, with an invalid area.
    bool NeedsPaint(YNativeWindowHandle window, const WindowRecord& record) const;
    YNativeWindowHandle FindPaintWindow() const;
    // The index of the earliest due timer; m_Timers.size() when none is due.
    size_t FindDueTimer() const;

    // The window map changes only on the GUI thread and under m_QueueLock, so that
    // PostMessage (any thread) may look a window up under the lock.
    std::map<YNativeWindowHandle, WindowRecord> m_Windows;
    std::map<std::string, YNativeWindowProc> m_Classes;
    YNativeWindowHandle m_LastHandle = 0;

    mutable std::mutex m_QueueLock; // short: guards the posted queue, the quit flag, m_Windows' shape
    std::deque<YNativeMessage> m_Posted;
    bool m_QuitPosted = false;
    int32_t m_QuitCode = 0;

    std::vector<Timer> m_Timers; // in the order they were set
    YNativeWindowHandle m_Capture = 0;
    YNativeWindowHandle m_Focus = 0;
    YNativeWindowHandle m_Foreground = 0;
};
