#pragma once

#include "platform/YNativeLayerBase.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// One entry of the cursor log: a standard cursor (its shape as shown, see
// YNativeLayerBase::StandardCursorShown) or a cursor made by CreateCursor (0: hidden).
struct YMemoryCursorLogEntry
{
    int32_t standardShape = -1; // -1: the cursor below
    YNativeCursorHandle cursor = 0;

    bool operator==(const YMemoryCursorLogEntry&) const = default;
};

// A cursor made from an image, as it is shown (see YNativeLayerBase::CursorPixels).
struct YMemoryCursor
{
    std::vector<uint32_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    int32_t hotX = 0;
    int32_t hotY = 0;
};

// The window layer in memory, the back end of every unit test. The test scripts the
// system: monitors and DPI, foreign (host) windows, input, file drops, the key-forwarding
// target and what happens while the GUI waits (the idle hook). The layer records what the
// GUI did to the system: presented pixels, capture changes and cursors.
//
// GetMessage never waits: when nothing is ready it calls the idle hook, and without a hook,
// or when the hook made nothing ready, it answers -1. There is no event descriptor (-1).
class YMemoryNativeLayer : public YNativeLayerBase
{
public:
    YMemoryNativeLayer();
    ~YMemoryNativeLayer() override;

    YNativeWindowHandle AdoptForeignWindow(uint64_t systemId) override;
    // The registered windows of other programs, with the parents they were registered with.
    uint64_t GetSystemParent(uint64_t systemId) const override;
    bool GetSystemWindowSize(uint64_t systemId, int32_t& width, int32_t& height) const override;
    bool ResizeSystemWindow(uint64_t systemId, int32_t width, int32_t height) override;
    bool IsInMoveSizeLoop() const override;
    // The target SetKeyForwardTarget names, for keys of every window (as on Windows).
    YNativeWindowHandle FindKeyForwardTarget(YNativeWindowHandle window) override;
    // Copies the rectangle into the window's picture, which has the window's size (or its
    // surface's).
    void Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect) override;
    // The window's surface is its picture itself: there is no server here that copies it,
    // so the window shows what is drawn into it and presenting it has nothing to do.
    YNativeSurface AcquireSurface(YNativeWindowHandle window, int32_t width, int32_t height) override;
    // The window's picture at the window's size (black where nothing was presented or
    // drawn), opaque.
    bool CaptureWindow(YNativeWindowHandle window, std::vector<uint32_t>& pixels, int32_t& width,
                       int32_t& height) override;
    YNativePoint GetCursorPos() const override;
    bool SetCursorPos(YNativePoint point) override;
    bool IsKeyDown(uint32_t virtualKey) const override;
    void SetStandardCursor(int32_t shape) override;
    YNativeCursorHandle CreateCursor(const YNativePixels& image, int32_t hotX, int32_t hotY,
                                     uint8_t alphaThreshold) override;
    void SetCursor(YNativeCursorHandle cursor) override;
    void DestroyCursor(YNativeCursorHandle cursor) override;
    std::vector<YNativeMonitor> GetMonitors() const override;
    uint32_t GetDpiForWindow(YNativeWindowHandle window) const override;
    int32_t GetProcessDpiAwareness() const override;
    std::vector<std::u16string> GetDroppedFiles(uint64_t drop) override;
    void FinishDrop(uint64_t drop) override;
    void SetClipboardText(std::u16string_view text) override;
    std::u16string GetClipboardText(size_t maxUnits) override;
    int GetEventDescriptor() const override;

    // --- The screen ----------------------------------------------------------------------
    // The monitors, the primary first; an empty list is refused. At start one monitor of
    // 1920 x 1080 with the work area 1920 x 1040 at 96 DPI.
    void SetMonitors(std::vector<YNativeMonitor> monitors);
    // The window's own DPI (0: not tracked, as on X11); a new DPI other than 0 sends
    // WM_DPICHANGED (wParam: the DPI in both halves).
    void SetWindowDpi(YNativeWindowHandle window, uint32_t dpi);
    void SetProcessDpiAwareness(int32_t awareness);
    // A window of another program that AdoptForeignWindow then knows, at a screen rectangle,
    // inside another registered one (parent 0: a top-level window).
    void RegisterForeignWindow(uint64_t systemId, const YNativeRect& screenRect, uint64_t parentSystemId = 0);

    // --- Input ---------------------------------------------------------------------------
    // Mouse input at a point in the window's client area (window 0: a screen point outside
    // our windows). It goes to the capture window when one has the capture, else to the
    // window; the pointer moves there, and a window the pointer left gets WM_MOUSELEAVE
    // when it tracks it. Buttons are VK_LBUTTON, VK_RBUTTON or VK_MBUTTON; wParam carries
    // the buttons and the Shift and Ctrl keys held.
    void InjectMouseMove(YNativeWindowHandle window, int32_t x, int32_t y);
    void InjectButtonDown(YNativeWindowHandle window, uint32_t button, int32_t x, int32_t y);
    void InjectButtonUp(YNativeWindowHandle window, uint32_t button, int32_t x, int32_t y);
    void InjectDoubleClick(YNativeWindowHandle window, uint32_t button, int32_t x, int32_t y);
    // WM_MOUSEWHEEL: the delta (120 a notch) in the high word of wParam, the screen point in
    // lParam.
    void InjectWheel(YNativeWindowHandle window, int32_t x, int32_t y, int32_t delta);
    // Key messages to the focus window (none without one; the key state changes all the
    // same): WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is held without Ctrl. lParam: repeat
    // count 1, bit 29 Alt held, bit 30 the key was down before, bit 31 released.
    void InjectKeyDown(uint32_t virtualKey);
    void InjectKeyUp(uint32_t virtualKey);
    void InjectChar(char16_t unit);
    // A touch message (WM_POINTERDOWN, WM_POINTERUPDATE or WM_POINTERUP) at a point in the
    // window's client area: wParam the pointer identifier, in contact with the in-contact
    // and first-button flags; lParam the screen point.
    void InjectPointer(YNativeWindowHandle window, uint32_t message, uint16_t pointerId, int32_t x, int32_t y,
                       bool inContact);
    // Drops files at a point of the window (the pointer moves there): WM_DROPFILES with the
    // drop's identifier in wParam; the drop stays open until FinishDrop.
    uint64_t InjectFileDrop(YNativeWindowHandle window, int32_t x, int32_t y, std::vector<std::u16string> paths);
    size_t GetOpenDropCount() const;

    // --- The system's answers ------------------------------------------------------------
    // SetCursorPos fails while set.
    void SetWarpFails(bool fails);
    void SetInMoveSizeLoop(bool inLoop);
    void SetKeyForwardTarget(YNativeWindowHandle window);
    // Called by GetMessage when nothing is ready; it may post, invalidate or move the clock.
    void SetIdleHook(std::function<void()> hook);

    // --- What the GUI did ----------------------------------------------------------------
    // Every change of the capture window (0: released).
    const std::vector<YNativeWindowHandle>& GetCaptureLog() const;
    // Every cursor shown.
    const std::vector<YMemoryCursorLogEntry>& GetCursorLog() const;
    // A cursor that CreateCursor made and DestroyCursor did not destroy; nullptr otherwise.
    const YMemoryCursor* FindCursor(YNativeCursorHandle cursor) const;

protected:
    void OnWindowDestroyed(YNativeWindowHandle window) override;
    void OnCaptureChanged(YNativeWindowHandle capture) override;
    bool WaitForSystemEvents(uint32_t timeoutMs) override;

private:
    struct Picture
    {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint32_t> pixels;
        bool surface = false; // handed out by AcquireSurface: its size is the surface's
    };

    // The window's picture, resized to the window's size unless it is the window's surface
    // (what it showed stays in place).
    Picture& PictureOf(YNativeWindowHandle window);
    void SetKey(uint32_t virtualKey, bool down);
    uint64_t MouseKeyBits() const;
    // Moves the pointer to the client point and answers the window the input goes to.
    YNativeWindowHandle PointTo(YNativeWindowHandle window, int32_t x, int32_t y);
    void PostMouse(YNativeWindowHandle window, uint32_t message, uint64_t wParam);
    void PostKey(uint32_t virtualKey, bool down, bool wasDown);

    std::vector<YNativeMonitor> m_Monitors;
    std::map<YNativeWindowHandle, uint32_t> m_WindowDpi;
    int32_t m_ProcessDpiAwareness = 0;
    std::map<uint64_t, YNativeRect> m_ForeignWindows;
    std::map<uint64_t, uint64_t> m_ForeignParents;

    YNativePoint m_Pointer;
    YNativeWindowHandle m_PointerWindow = 0; // the window the pointer is over
    std::bitset<256> m_KeysDown;
    std::map<uint64_t, std::vector<std::u16string>> m_Drops;
    uint64_t m_LastDrop = 0;

    bool m_WarpFails = false;
    bool m_InMoveSizeLoop = false;
    YNativeWindowHandle m_KeyForwardTarget = 0;
    std::function<void()> m_IdleHook;

    std::map<YNativeWindowHandle, Picture> m_Pictures;
    std::vector<YNativeWindowHandle> m_CaptureLog;
    std::vector<YMemoryCursorLogEntry> m_CursorLog;
    std::map<YNativeCursorHandle, YMemoryCursor> m_Cursors;
    YNativeCursorHandle m_LastCursor = 0;

    mutable std::mutex m_ClipboardLock; // the clipboard serves every thread, as the system's does
    std::u16string m_ClipboardText;
};
