/*
 * Stands in for the window system with plain memory, so that a test can script what the system
 * does and read back what the GUI did. Injected input first changes the stored pointer and key
 * state, then becomes a message posted through the base class, to the capture or focus window
 * where one applies. Drawing ends in one picture per window, which either follows the window's
 * size or, once handed out as a surface, keeps the surface's size. Handles and drop identifiers
 * count up from 1, so 0 is free to mean none. Only the clipboard is guarded by a lock here.
 */
#include "platform/YMemoryNativeLayer.h"

#include <algorithm>

namespace
{
// Index of a mouse button in the message order left, right, middle (each with down, up and
// double click); -1 for any other key.
int32_t ButtonIndex(uint32_t button)
{
    switch (button)
    {
    case VK_LBUTTON:
        return 0;
    case VK_RBUTTON:
        return 1;
    case VK_MBUTTON:
        return 2;
    default:
        return -1;
    }
}

// Moves a left-button message to the same message of another button, as the three messages of each
// button are consecutive. WM_LBUTTONDOWN (0x0201) with VK_RBUTTON gives 0x0201 + 3 = 0x0204,
// WM_RBUTTONDOWN. The button must have passed the ButtonIndex check first, since -1 would give an
// unrelated message.
uint32_t ButtonMessage(uint32_t firstOfLeft, uint32_t button)
{
    return firstOfLeft + 3 * uint32_t(ButtonIndex(button));
}

// The lParam bits of a key message. They are 64 bits wide so that bit 31 stays a positive value
// instead of becoming the sign.
constexpr int64_t KeyAltHeld = int64_t(1) << 29;
constexpr int64_t KeyWasDown = int64_t(1) << 30;
constexpr int64_t KeyReleased = int64_t(1) << 31;
}

YMemoryNativeLayer::YMemoryNativeLayer()
    : m_Monitors{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}}
{
}

YMemoryNativeLayer::~YMemoryNativeLayer() = default;

// --- Windows ---------------------------------------------------------------------------------

YNativeWindowHandle YMemoryNativeLayer::AdoptForeignWindow(uint64_t systemId)
{
    const auto foreign = m_ForeignWindows.find(systemId);
    return foreign == m_ForeignWindows.end() ? 0 : AddForeignWindow(systemId, foreign->second);
}

void YMemoryNativeLayer::RegisterForeignWindow(uint64_t systemId, const YNativeRect& screenRect,
                                               uint64_t parentSystemId)
{
    // Registering an identifier again replaces both its rectangle and its parent.
    m_ForeignWindows[systemId] = screenRect;
    m_ForeignParents[systemId] = parentSystemId;
}

uint64_t YMemoryNativeLayer::GetSystemParent(uint64_t systemId) const
{
    const auto found = m_ForeignParents.find(systemId);
    return found == m_ForeignParents.end() ? 0 : found->second;
}

bool YMemoryNativeLayer::GetSystemWindowSize(uint64_t systemId, int32_t& width, int32_t& height) const
{
    const auto found = m_ForeignWindows.find(systemId);
    if (found == m_ForeignWindows.end())
        return false;
    // Right and bottom are exclusive, so the size is the plain difference. For an unknown
    // identifier the outputs are left untouched.
    width = found->second.right - found->second.left;
    height = found->second.bottom - found->second.top;
    return true;
}

bool YMemoryNativeLayer::ResizeSystemWindow(uint64_t systemId, int32_t width, int32_t height)
{
    const auto found = m_ForeignWindows.find(systemId);
    if (found == m_ForeignWindows.end())
        return false;
    // The top left corner stays in place: {100, 50, 500, 350} resized to 200 x 100 becomes {100,
    // 50, 300, 150}.
    found->second.right = found->second.left + width;
    found->second.bottom = found->second.top + height;
    return true;
}

bool YMemoryNativeLayer::IsInMoveSizeLoop() const
{
    return m_InMoveSizeLoop;
}

void YMemoryNativeLayer::SetInMoveSizeLoop(bool inLoop)
{
    m_InMoveSizeLoop = inLoop;
}

YNativeWindowHandle YMemoryNativeLayer::FindKeyForwardTarget(YNativeWindowHandle)
{
    return m_KeyForwardTarget;
}

void YMemoryNativeLayer::SetKeyForwardTarget(YNativeWindowHandle window)
{
    m_KeyForwardTarget = window;
}

void YMemoryNativeLayer::OnWindowDestroyed(YNativeWindowHandle window)
{
    // Everything kept under the handle goes with the window, including the pixels that
    // AcquireSurface handed out. The pointer window is cleared too, so that the next PointTo does
    // not notify a window that is gone.
    m_WindowDpi.erase(window);
    m_Pictures.erase(window);
    if (m_PointerWindow == window)
        m_PointerWindow = 0;
    if (m_KeyForwardTarget == window)
        m_KeyForwardTarget = 0;
}

// --- Waiting ---------------------------------------------------------------------------------

bool YMemoryNativeLayer::WaitForSystemEvents(uint32_t)
{
    if (!m_IdleHook)
        return false;
    // The hook runs once per call and the timeout is ignored. The answer comes from looking at the
    // queue again, so a hook that made nothing ready counts as no event.
    m_IdleHook();
    return HasMessageReady();
}

void YMemoryNativeLayer::SetIdleHook(std::function<void()> hook)
{
    m_IdleHook = std::move(hook);
}

int YMemoryNativeLayer::GetEventDescriptor() const
{
    return -1;
}

// --- Pictures --------------------------------------------------------------------------------

YMemoryNativeLayer::Picture& YMemoryNativeLayer::PictureOf(YNativeWindowHandle window)
{
    YNativeRect rect;
    GetWindowRect(window, rect);
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    // A window without a picture gets an empty one of 0 x 0 here, which the size check below then
    // enlarges. The reference stays valid while other windows gain or lose pictures, as map
    // entries do not move.
    Picture& picture = m_Pictures[window];
    // A surface is left alone even when the window's size changed, because its caller may still
    // hold the pointer to its pixels.
    if (!picture.surface && (picture.width != width || picture.height != height))
    {
        Picture resized{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)};
        // Only the overlap is copied, each row from the old row length to the new one. Going from
        // 4 x 3 to 6 x 2 copies two rows of 4 pixels, the second from offset 4 to offset 6; the
        // rest stays 0.
        for (int32_t y = 0; y < std::min(height, picture.height); ++y)
            std::copy_n(picture.pixels.begin() + ptrdiff_t(y) * picture.width, std::min(width, picture.width),
                        resized.pixels.begin() + ptrdiff_t(y) * width);
        picture = std::move(resized);
    }
    return picture;
}

void YMemoryNativeLayer::Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect)
{
    if (!IsWindow(window) || !pixels.data)
        return;
    Picture& picture = PictureOf(window);
    // The rectangle addresses source and picture alike, so it is clipped to both; this keeps the
    // copies below inside the two buffers.
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min({rect.right, picture.width, pixels.width});
    const int32_t bottom = std::min({rect.bottom, picture.height, pixels.height});
    if (right <= left || bottom <= top)
        return;
    // One block is possible only when the rows follow each other without a gap in both buffers.
    // The stride counts pixels, not bytes: with both at 800, rows 10 to 20 are 8000 pixels from
    // offset 8000.
    if (left == 0 && right == picture.width && pixels.stride == picture.width)
    {
        // Whole rows of both: one block.
        std::copy_n(pixels.data + size_t(top) * size_t(pixels.stride), size_t(bottom - top) * size_t(right),
                    picture.pixels.data() + size_t(top) * size_t(picture.width));
        return;
    }
    for (int32_t y = top; y < bottom; ++y)
        std::copy_n(pixels.data + size_t(y) * size_t(pixels.stride) + size_t(left), size_t(right - left),
                    picture.pixels.data() + size_t(y) * size_t(picture.width) + size_t(left));
}

YNativeSurface YMemoryNativeLayer::AcquireSurface(YNativeWindowHandle window, int32_t width, int32_t height)
{
    if (!IsWindow(window) || width <= 0 || height <= 0)
        return {};
    Picture& picture = m_Pictures[window];
    // A first call, a new size or a picture that so far came from Present starts over with zeroed
    // pixels, and pointers into the old ones become invalid. Otherwise the same buffer comes back
    // with its content, and the flag tells the caller whether it must draw everything again.
    const bool fresh = !picture.surface || picture.width != width || picture.height != height;
    if (fresh)
        picture = Picture{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0), true};
    return YNativeSurface{picture.pixels.data(), width, height, fresh};
}

bool YMemoryNativeLayer::CaptureWindow(YNativeWindowHandle window, std::vector<uint32_t>& pixels, int32_t& width,
                                       int32_t& height)
{
    YNativeRect rect;
    if (!GetWindowRect(window, rect))
        return false;
    // A surface may be smaller or larger than the window, so the copy below takes the overlap and
    // the rest keeps the opaque black of the fill.
    const Picture& picture = PictureOf(window);
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    constexpr uint32_t Opaque = 0xFF000000u;
    pixels.assign(size_t(width) * size_t(height), Opaque);
    for (int32_t y = 0; y < std::min(height, picture.height); ++y)
        std::transform(picture.pixels.begin() + ptrdiff_t(y) * picture.width,
                       picture.pixels.begin() + ptrdiff_t(y) * picture.width + std::min(width, picture.width),
                       pixels.begin() + ptrdiff_t(y) * width, [](uint32_t pixel) { return pixel | Opaque; });
    return true;
}

// --- The pointer and the keys ------------------------------------------------------------------

YNativePoint YMemoryNativeLayer::GetCursorPos() const
{
    return m_Pointer;
}

bool YMemoryNativeLayer::SetCursorPos(YNativePoint point)
{
    if (m_WarpFails)
        return false;
    // Only the stored point changes: no mouse message is posted, and the window the pointer counts
    // as being over stays the same.
    m_Pointer = point;
    return true;
}

void YMemoryNativeLayer::SetWarpFails(bool fails)
{
    m_WarpFails = fails;
}

bool YMemoryNativeLayer::IsKeyDown(uint32_t virtualKey) const
{
    // Codes of 256 and above have no slot: they read as up, and SetKey ignores them.
    return virtualKey < m_KeysDown.size() && m_KeysDown[virtualKey];
}

void YMemoryNativeLayer::SetKey(uint32_t virtualKey, bool down)
{
    if (virtualKey < m_KeysDown.size())
        m_KeysDown[virtualKey] = down;
}

// Reads the current key state, so callers change that state before they ask. Left button and Shift
// held give 0x0001 | 0x0004 = 0x0005.
uint64_t YMemoryNativeLayer::MouseKeyBits() const
{
    return (IsKeyDown(VK_LBUTTON) ? MK_LBUTTON : 0) | (IsKeyDown(VK_RBUTTON) ? MK_RBUTTON : 0)
         | (IsKeyDown(VK_MBUTTON) ? MK_MBUTTON : 0) | (IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0)
         | (IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
}

YNativeWindowHandle YMemoryNativeLayer::PointTo(YNativeWindowHandle window, int32_t x, int32_t y)
{
    m_Pointer = ClientToScreen(window, {x, y});
    if (m_PointerWindow != window)
    {
        // The old window is notified before the new one is recorded. The record follows the window
        // under the pointer, even when another window has the capture.
        NotifyPointerLeft(m_PointerWindow);
        m_PointerWindow = window;
    }
    const YNativeWindowHandle capture = GetCapture();
    // With window 0 and no capture the answer is 0, and the mouse injectors then post nothing.
    return capture != 0 ? capture : window;
}

void YMemoryNativeLayer::PostMouse(YNativeWindowHandle window, uint32_t message, uint64_t wParam)
{
    // Converted again from the screen point, because the capture window can lie elsewhere than the
    // window the test named. With client origins at (100, 100) for the named window and (50, 40)
    // for the capture window, client point (10, 10) is screen point (110, 110) and arrives as (60,
    // 70).
    const YNativePoint client = ScreenToClient(window, m_Pointer);
    PostMessage(window, message, wParam, MakeLParam(client.x, client.y));
}

void YMemoryNativeLayer::InjectMouseMove(YNativeWindowHandle window, int32_t x, int32_t y)
{
    if (const YNativeWindowHandle target = PointTo(window, x, y))
        PostMouse(target, WM_MOUSEMOVE, MouseKeyBits());
}

void YMemoryNativeLayer::InjectButtonDown(YNativeWindowHandle window, uint32_t button, int32_t x, int32_t y)
{
    if (ButtonIndex(button) < 0)
        return;
    // Set before the message is built, so that a press carries its own button in wParam; a
    // release, cleared first in the same way, does not.
    SetKey(button, true);
    if (const YNativeWindowHandle target = PointTo(window, x, y))
        PostMouse(target, ButtonMessage(WM_LBUTTONDOWN, button), MouseKeyBits());
}

void YMemoryNativeLayer::InjectButtonUp(YNativeWindowHandle window, uint32_t button, int32_t x, int32_t y)
{
    if (ButtonIndex(button) < 0)
        return;
    SetKey(button, false);
    if (const YNativeWindowHandle target = PointTo(window, x, y))
        PostMouse(target, ButtonMessage(WM_LBUTTONUP, button), MouseKeyBits());
}

// Posts the double-click message alone, without the first click before it, and leaves the button
// held until InjectButtonUp.
void YMemoryNativeLayer::InjectDoubleClick(YNativeWindowHandle window, uint32_t button, int32_t x, int32_t y)
{
    if (ButtonIndex(button) < 0)
        return;
    SetKey(button, true);
    if (const YNativeWindowHandle target = PointTo(window, x, y))
        PostMouse(target, ButtonMessage(WM_LBUTTONDBLCLK, button), MouseKeyBits());
}

void YMemoryNativeLayer::InjectWheel(YNativeWindowHandle window, int32_t x, int32_t y, int32_t delta)
{
    if (const YNativeWindowHandle target = PointTo(window, x, y))
        PostMessage(target, WM_MOUSEWHEEL, (uint64_t(uint16_t(int16_t(delta))) << 16) | MouseKeyBits(),
                    MakeLParam(m_Pointer.x, m_Pointer.y));
}

void YMemoryNativeLayer::InjectKeyDown(uint32_t virtualKey)
{
    // Read before the key is set, so that a second press without a release is marked as a repeat
    // by bit 30.
    const bool wasDown = IsKeyDown(virtualKey);
    SetKey(virtualKey, true);
    PostKey(virtualKey, true, wasDown);
}

void YMemoryNativeLayer::InjectKeyUp(uint32_t virtualKey)
{
    PostKey(virtualKey, false, true); // Alt's own release is still a system key
    SetKey(virtualKey, false);
}

void YMemoryNativeLayer::PostKey(uint32_t virtualKey, bool down, bool wasDown)
{
    const YNativeWindowHandle focus = GetFocus();
    if (focus == 0)
        return;
    const bool alt = IsKeyDown(VK_MENU);
    // With Ctrl held as well, as AltGr does on Windows, the plain messages are used, though bit 29
    // still reports Alt.
    const bool system = alt && !IsKeyDown(VK_CONTROL);
    const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // Alt held and F4 pressed gives 0x20000001; the release of a key without Alt gives 0xC0000001,
    // since InjectKeyUp passes the key as down before.
    const int64_t lParam = 1 | (alt ? KeyAltHeld : 0) | (wasDown ? KeyWasDown : 0) | (down ? 0 : KeyReleased);
    PostMessage(focus, message, virtualKey, lParam);
}

void YMemoryNativeLayer::InjectChar(char16_t unit)
{
    // One UTF-16 unit per call: a character outside the basic plane takes two calls, one for each
    // surrogate.
    if (const YNativeWindowHandle focus = GetFocus())
        PostMessage(focus, WM_CHAR, unit, 1);
}

void YMemoryNativeLayer::InjectPointer(YNativeWindowHandle window, uint32_t message, uint16_t pointerId, int32_t x,
                                       int32_t y, bool inContact)
{
    // Touch does not go through PointTo: the mouse pointer stays where it is, and the message goes
    // to the named window even when another one has the capture.
    const YNativePoint screen = ClientToScreen(window, {x, y});
    const uint64_t flags = inContact ? (POINTER_FLAG_INCONTACT | POINTER_FLAG_FIRSTBUTTON) : 0;
    PostMessage(window, message, pointerId | flags, MakeLParam(screen.x, screen.y));
}

// --- Cursors ---------------------------------------------------------------------------------

void YMemoryNativeLayer::SetStandardCursor(int32_t shape)
{
    m_CursorLog.push_back({StandardCursorShown(shape), 0});
}

YNativeCursorHandle YMemoryNativeLayer::CreateCursor(const YNativePixels& image, int32_t hotX, int32_t hotY,
                                                     uint8_t alphaThreshold)
{
    std::vector<uint32_t> pixels = CursorPixels(image, alphaThreshold);
    // An image that yields no pixels is refused and uses up no handle.
    if (pixels.empty())
        return 0;
    const YNativeCursorHandle cursor = ++m_LastCursor;
    m_Cursors[cursor] = {std::move(pixels), image.width, image.height, hotX, hotY};
    return cursor;
}

void YMemoryNativeLayer::SetCursor(YNativeCursorHandle cursor)
{
    // The log keeps only the handle, so a test that wants the image must call FindCursor before
    // the cursor is destroyed.
    m_CursorLog.push_back({-1, cursor});
}

void YMemoryNativeLayer::DestroyCursor(YNativeCursorHandle cursor)
{
    m_Cursors.erase(cursor);
}

const YMemoryCursor* YMemoryNativeLayer::FindCursor(YNativeCursorHandle cursor) const
{
    const auto found = m_Cursors.find(cursor);
    return found == m_Cursors.end() ? nullptr : &found->second;
}

const std::vector<YMemoryCursorLogEntry>& YMemoryNativeLayer::GetCursorLog() const
{
    return m_CursorLog;
}

void YMemoryNativeLayer::OnCaptureChanged(YNativeWindowHandle capture)
{
    m_CaptureLog.push_back(capture);
}

const std::vector<YNativeWindowHandle>& YMemoryNativeLayer::GetCaptureLog() const
{
    return m_CaptureLog;
}

// --- Monitors and scale ----------------------------------------------------------------------

std::vector<YNativeMonitor> YMemoryNativeLayer::GetMonitors() const
{
    return m_Monitors;
}

void YMemoryNativeLayer::SetMonitors(std::vector<YNativeMonitor> monitors)
{
    // Keeping the old list means that there is always a primary monitor.
    if (!monitors.empty())
        m_Monitors = std::move(monitors);
}

uint32_t YMemoryNativeLayer::GetDpiForWindow(YNativeWindowHandle window) const
{
    const auto found = m_WindowDpi.find(window);
    return found == m_WindowDpi.end() ? 0 : found->second;
}

void YMemoryNativeLayer::SetWindowDpi(YNativeWindowHandle window, uint32_t dpi)
{
    // A window without an entry counts as 0, so setting 0 on it does nothing.
    if (!IsWindow(window) || GetDpiForWindow(window) == dpi)
        return;
    // Stored before the message is sent, so that a handler that asks GetDpiForWindow gets the new
    // value. For 144 wParam is 0x00900090; lParam is 0, with no suggested rectangle.
    m_WindowDpi[window] = dpi;
    if (dpi != 0)
        SendMessage(window, WM_DPICHANGED, uint64_t(dpi) << 16 | dpi, 0);
}

int32_t YMemoryNativeLayer::GetProcessDpiAwareness() const
{
    return m_ProcessDpiAwareness;
}

void YMemoryNativeLayer::SetProcessDpiAwareness(int32_t awareness)
{
    m_ProcessDpiAwareness = awareness;
}

// --- File drops ------------------------------------------------------------------------------

uint64_t YMemoryNativeLayer::InjectFileDrop(YNativeWindowHandle window, int32_t x, int32_t y,
                                            std::vector<std::u16string> paths)
{
    if (!IsWindow(window))
        return 0;
    // Called for the pointer move only: the drop goes to the named window, whatever window has the
    // capture.
    PointTo(window, x, y);
    const uint64_t drop = ++m_LastDrop;
    // Stored before the message is posted, so that the receiver finds the paths under the
    // identifier.
    m_Drops[drop] = std::move(paths);
    PostMessage(window, WM_DROPFILES, drop, 0);
    return drop;
}

std::vector<std::u16string> YMemoryNativeLayer::GetDroppedFiles(uint64_t drop)
{
    // Answers a copy and leaves the drop open, so it can be read repeatedly; an unknown or
    // finished drop gives an empty list.
    const auto found = m_Drops.find(drop);
    return found == m_Drops.end() ? std::vector<std::u16string>() : found->second;
}

void YMemoryNativeLayer::FinishDrop(uint64_t drop)
{
    m_Drops.erase(drop);
}

size_t YMemoryNativeLayer::GetOpenDropCount() const
{
    return m_Drops.size();
}

// --- Clipboard -------------------------------------------------------------------------------

void YMemoryNativeLayer::SetClipboardText(std::u16string_view text)
{
    std::lock_guard<std::mutex> hold(m_ClipboardLock);
    m_ClipboardText = text;
}

std::u16string YMemoryNativeLayer::GetClipboardText(size_t maxUnits)
{
    std::lock_guard<std::mutex> hold(m_ClipboardLock);
    // The copy is made while the lock is held, so another thread's SetClipboardText cannot change
    // it halfway. Text shorter than the limit comes back whole.
    return m_ClipboardText.substr(0, maxUnits);
}
