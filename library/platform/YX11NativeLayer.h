#pragma once

#include "platform/YNativeLayerBase.h"
#include "platform/YX11Clipboard.h"
#include "platform/YX11Connection.h"
#include "platform/YX11Cursors.h"
#include "platform/YX11DragDrop.h"
#include "platform/YX11FocusReturn.h"
#include "platform/YX11EventTranslator.h"
#include "platform/YX11KeyForwarder.h"
#include "platform/YX11Presenter.h"
#include "platform/YX11TextInput.h"

#include <map>
#include <memory>

// The window layer on an X server (Xlib), for real hosts: every window of ours is an X
// window, a child of the host's window where it is embedded (CreateWindow with a parent
// from AdoptForeignWindow). Everything runs on the thread that opened it, the host's UI
// thread; PostMessage from other threads wakes a waiting GetMessage. A host's run loop
// watches GetEventDescriptor and pumps with PeekMessage.
//
// Keys that nothing of ours used go on to the host's top-level window around our window,
// or around the editor that our dialog or menu belongs to (FindKeyForwardTarget), as key
// events of that window (YX11KeyForwarder).
//
// What X does not offer: no touch, no per-window DPI (0; the scale is
// the Xft.dpi resource / 96 for the one monitor), no move or size loop. An X error, such as
// one about a host window that is gone, never ends the process; a lost connection makes
// GetMessage answer -1 until Reconnect opens a new one.
class YX11NativeLayer : public YNativeLayerBase, private YX11EventSink, private YX11DropTarget
{
public:
    // nullptr when no display can be opened ($DISPLAY) or it has no usable visual.
    static std::unique_ptr<YX11NativeLayer> Open();
    ~YX11NativeLayer() override;

    YNativeWindowHandle AdoptForeignWindow(uint64_t systemId) override;
    // The tree as XQueryTree reports it; a window whose parent is the root, or that a
    // window manager manages (it has WM_STATE), is a top-level window.
    uint64_t GetSystemParent(uint64_t systemId) const override;
    bool GetSystemWindowSize(uint64_t systemId, int32_t& width, int32_t& height) const override;
    bool ResizeSystemWindow(uint64_t systemId, int32_t width, int32_t height) override;
    // The top-level window (the window manager's client) of another program (a host's)
    // that holds the window, or that holds the window a top-level window of ours belongs to
    // (its owner's, as for a dialog or a menu of an editor); 0 when there is none.
    YNativeWindowHandle FindKeyForwardTarget(YNativeWindowHandle window) override;
    // A key message of ours to another program's window passes its key event on there.
    bool PostMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam) override;
    // Screen positions as the server knows them now (a host may have moved its window).
    bool GetWindowRect(YNativeWindowHandle window, YNativeRect& rect) const override;
    YNativePoint ClientToScreen(YNativeWindowHandle window, YNativePoint point) const override;
    YNativePoint ScreenToClient(YNativeWindowHandle window, YNativePoint point) const override;

    void Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect) override;
    // A shared memory image of the window while MIT-SHM serves, else memory of ours.
    YNativeSurface AcquireSurface(YNativeWindowHandle window, int32_t width, int32_t height) override;
    void PresentSurface(YNativeWindowHandle window, const YNativeRect& rect) override;
    bool CaptureWindow(YNativeWindowHandle window, std::vector<uint32_t>& pixels, int32_t& width,
                       int32_t& height) override;

    YNativePoint GetCursorPos() const override;
    // Moves the pointer; the motion it causes is dropped.
    bool SetCursorPos(YNativePoint point) override;
    // Buttons, Shift, Ctrl and Alt as the pointer query reports them; other keys from the
    // keyboard's state.
    bool IsKeyDown(uint32_t virtualKey) const override;

    // Cursors are shown on the capture window, else on our window under the pointer.
    void SetStandardCursor(int32_t shape) override;
    YNativeCursorHandle CreateCursor(const YNativePixels& image, int32_t hotX, int32_t hotY,
                                     uint8_t alphaThreshold) override;
    // 0 hides the cursor.
    void SetCursor(YNativeCursorHandle cursor) override;
    void DestroyCursor(YNativeCursorHandle cursor) override;

    std::vector<YNativeMonitor> GetMonitors() const override;
    uint32_t GetDpiForWindow(YNativeWindowHandle window) const override;
    int32_t GetProcessDpiAwareness() const override;

    std::vector<std::u16string> GetDroppedFiles(uint64_t drop) override;
    void FinishDrop(uint64_t drop) override;

    void SetClipboardText(std::u16string_view text) override;
    std::u16string GetClipboardText(size_t maxUnits) override;

    // The connection's descriptor.
    int GetEventDescriptor() const override;
    bool IsConnectionLost() const override;
    // After a lost connection, a new one to the display $DISPLAY names now (the host's
    // server may have come back, or the host moved to another). No record keeps an
    // identifier of the lost server; our windows that live on get windows on the new one,
    // as they were, except those inside a window of another program (a host's window of
    // the lost server). True at once while the connection is not lost; false, still lost,
    // when no display opens.
    bool Reconnect();

    // false keeps presents off MIT-SHM (to compare both ways).
    void SetSharedMemoryAllowed(bool allowed);
    bool IsUsingSharedMemory() const;
    // The bytes of shared memory that the windows' surfaces hold now (each freed when its
    // window goes).
    int64_t GetSharedMemoryBytes() const;

protected:
    bool OnWindowCreated(YNativeWindowHandle window) override;
    void OnWindowDestroyed(YNativeWindowHandle window) override;
    void OnWindowMoved(YNativeWindowHandle window) override;
    void OnWindowShowStateChanged(YNativeWindowHandle window) override;
    void OnWindowReparented(YNativeWindowHandle window) override;
    // An owned window is transient for its owner's top-level window (a host's window when
    // the owner is an editor inside it) and, placed by the window manager, a dialog, kept
    // above its owner only.
    void OnWindowOwnerChanged(YNativeWindowHandle window) override;
    void OnWindowRetitled(YNativeWindowHandle window) override;
    void OnCaptureChanged(YNativeWindowHandle capture) override;
    void OnFocusChanged(YNativeWindowHandle focus) override;
    void OnForegroundChanged(YNativeWindowHandle foreground) override;
    void PollSystemEvents() override;
    bool WaitForSystemEvents(uint32_t timeoutMs) override;
    void WakeUp() override;

private:
    // What one connection to the server holds, made and replaced as a whole.
    struct Session
    {
        Session(std::unique_ptr<YX11Connection> connection, YX11EventSink& sink, YX11DropTarget& target);
        std::unique_ptr<YX11Connection> Connection;
        YX11TextInput TextInput;
        YX11EventTranslator Translator;
        YX11Presenter Presenter;
        YX11Cursors Cursors;
        YX11Clipboard Clipboard;
        YX11DragDrop DragDrop;
        YX11KeyForwarder KeyForwarder;
        YX11FocusReturn FocusReturn;
    };

    explicit YX11NativeLayer(std::unique_ptr<YX11Connection> connection);
    std::unique_ptr<Session> MakeSession(std::unique_ptr<YX11Connection> connection);
    YX11Connection& Connection() const { return *m_Session->Connection; }
    // Makes the server's window of one of ours and of its children, shown as recorded.
    void RemakeSystemWindows(YNativeWindowHandle window);

    // YX11EventSink and YX11DropTarget.
    YNativeWindowHandle FindWindow(YX11Id xWindow) const override;
    void Deliver(const YNativeMessage& message) override;
    uint32_t KeyArrived(const _XEvent& key, uint32_t messages) override;
    void Exposed(YNativeWindowHandle window, const YNativeRect& rect) override;
    void Configured(YNativeWindowHandle window, const YNativeRect& rect, bool screenPosition,
                    unsigned long serial) override;
    void FocusChanged(YNativeWindowHandle window, bool gained) override;
    void PointerLeft(YNativeWindowHandle window) override;
    void Destroyed(YNativeWindowHandle window) override;
    bool AcceptsFiles(YNativeWindowHandle window) const override;

    void HandleEvent(_XEvent& event);
    // The X window of one of our windows; 0 for foreign or unknown ones.
    YX11Id OwnXWindow(YNativeWindowHandle window) const;
    // The top-level X window (the window manager's client, not its frame) that holds the
    // window, ours or foreign; 0 without window.
    YX11Id TopLevelXWindow(YNativeWindowHandle window) const;
    // Where the server shows the window's client area on the screen; false when it cannot.
    bool ScreenOrigin(YNativeWindowHandle window, YNativePoint& origin) const;
    // What a window manager reads of a top-level window of ours: its protocols, size, the
    // decorations it asks for, then SetOwnerHints.
    void SetWindowManagerHints(YNativeWindowHandle window, YX11Id xWindow) const;
    // The window it is transient for, its class (WM_CLASS), its type (popup menu, dialog or
    // normal window) and its states (above every window, off the taskbar), which follow its
    // owner.
    void SetOwnerHints(YNativeWindowHandle window, YX11Id xWindow) const;
    void ShowCursor(YX11Id cursor);

    std::unique_ptr<Session> m_Session;
    bool m_SharedMemoryAllowed = true;
    int m_WakeDescriptor = -1; // an eventfd that PostMessage signals
    bool m_FollowingSystem = false; // a change the server reported: not sent back to it
    // The serial of the last move or size we asked for, per window: older reports of the
    // server are out of date.
    std::map<YNativeWindowHandle, unsigned long> m_MoveSerials;
    mutable YNativeMonitor m_Monitor; // as last read: still answered once the connection is lost
    YX11Id m_Cursor = 0; // shown now
    YX11Id m_CursorWindow = 0; // the X window it was set on
};
