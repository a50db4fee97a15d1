#include "platform/YX11NativeLayer.h"

#include "platform/YUtf8.h"
#include "platform/YX11Desktop.h"
#include "platform/YX11KeyMap.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace
{
constexpr long WindowEvents = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                              PointerMotionMask | EnterWindowMask | LeaveWindowMask | KeyPressMask |
                              KeyReleaseMask | FocusChangeMask;
// Under a capture every button and motion goes to the capturing window; crossings are not
// reported until it ends, as the system the procedure was written for does.
constexpr unsigned int CaptureEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// Borderless pop-ups (menus, tips) are placed by us, not by a window manager.
bool IsPlacedByUs(const uint32_t style)
{
    return (style & WS_POPUP) && !(style & WS_SYSMENU);
}

int PollTimeout(uint32_t timeoutMs)
{
    return timeoutMs == UINT32_MAX ? -1 : int(std::min<uint32_t>(timeoutMs, INT_MAX));
}
}

std::unique_ptr<YX11NativeLayer> YX11NativeLayer::Open()
{
    std::unique_ptr<YX11Connection> connection = YX11Connection::Open();
    if (!connection)
        return nullptr;
    return std::unique_ptr<YX11NativeLayer>(new YX11NativeLayer(std::move(connection)));
}

YX11NativeLayer::YX11NativeLayer(std::unique_ptr<YX11Connection> connection)
    : m_Connection(std::move(connection))
    , m_TextInput(m_Connection.get())
    , m_Translator(*this, m_TextInput, m_Connection->GetAtoms())
    , m_Presenter(*m_Connection)
    , m_Cursors(*m_Connection)
    , m_Clipboard(*m_Connection)
    , m_DragDrop(*m_Connection, *this)
    , m_WakeDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    m_Monitor = YX11Desktop::ReadMonitor(*m_Connection);
    // A held key repeats as presses alone, without releases between them.
    XkbSetDetectableAutoRepeat(m_Connection->GetDisplay(), True, nullptr);
}

YX11NativeLayer::~YX11NativeLayer()
{
    if (m_WakeDescriptor >= 0)
        close(m_WakeDescriptor);
}

// --- Windows ---------------------------------------------------------------------------------

bool YX11NativeLayer::OnWindowCreated(YNativeWindowHandle window)
{
    const WindowRecord* record = FindWindowRecord(window);
    if (!record || m_Connection->IsBroken())
        return false;
    Display* display = m_Connection->GetDisplay();
    const YX11Id parent = record->parent ? GetSystemId(record->parent) : m_Connection->GetRootWindow();
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None; // our pictures cover it: no flash of a background
    attributes.border_pixel = 0;
    attributes.colormap = m_Connection->GetColormap();
    attributes.event_mask = WindowEvents;
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = !record->parent && IsPlacedByUs(record->style);
    YX11ErrorTrap trap(*m_Connection); // a host's window may be gone
    const Window xWindow = XCreateWindow(
        display, parent, record->rect.left, record->rect.top, unsigned(std::max(record->rect.right - record->rect.left, 1)),
        unsigned(std::max(record->rect.bottom - record->rect.top, 1)), 0, m_Connection->GetDepth(), InputOutput,
        static_cast<Visual*>(m_Connection->GetVisual()),
        CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity | CWOverrideRedirect, &attributes);
    if (trap.Failed() || !xWindow)
        return false;
    SetSystemId(window, xWindow);
    if (!record->parent)
        SetWindowManagerHints(window, xWindow);
    if (record->exStyle & WS_EX_ACCEPTFILES)
        m_DragDrop.MakeAware(xWindow);
    OnWindowRetitled(window);
    return true;
}

void YX11NativeLayer::SetWindowManagerHints(YNativeWindowHandle window, YX11Id xWindow) const
{
    const WindowRecord* record = FindWindowRecord(window);
    const YX11Atoms& atoms = m_Connection->GetAtoms();
    Display* display = m_Connection->GetDisplay();
    Atom protocols[] = {Atom(atoms.wmDeleteWindow)};
    XSetWMProtocols(display, xWindow, protocols, 1);
    XSizeHints hints{};
    hints.flags = PPosition | PSize;
    hints.x = record->rect.left;
    hints.y = record->rect.top;
    hints.width = record->rect.right - record->rect.left;
    hints.height = record->rect.bottom - record->rect.top;
    XSetWMNormalHints(display, xWindow, &hints);
    std::vector<Atom> states;
    if (record->exStyle & WS_EX_TOPMOST)
        states.push_back(atoms.netWmStateAbove);
    if (record->exStyle & WS_EX_TOOLWINDOW)
        states.push_back(atoms.netWmStateSkipTaskbar);
    if (!states.empty())
        XChangeProperty(display, xWindow, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
}

void YX11NativeLayer::OnWindowDestroyed(YNativeWindowHandle window)
{
    m_Translator.Forget(window);
    m_MoveSerials.erase(window);
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || m_Connection->IsBroken())
        return;
    if (m_CursorWindow == xWindow)
        m_CursorWindow = 0;
    YX11ErrorTrap trap(*m_Connection); // gone already when a host's window took it along
    XDestroyWindow(m_Connection->GetDisplay(), xWindow);
}

void YX11NativeLayer::OnWindowMoved(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || m_Connection->IsBroken())
        return;
    const YNativeRect& rect = FindWindowRecord(window)->rect;
    Display* display = m_Connection->GetDisplay();
    YX11ErrorTrap trap(*m_Connection);
    m_MoveSerials[window] = NextRequest(display);
    XMoveResizeWindow(display, xWindow, rect.left, rect.top, unsigned(std::max(rect.right - rect.left, 1)),
                      unsigned(std::max(rect.bottom - rect.top, 1)));
}

void YX11NativeLayer::OnWindowShowStateChanged(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || m_Connection->IsBroken())
        return;
    const WindowRecord* record = FindWindowRecord(window);
    Display* display = m_Connection->GetDisplay();
    YX11ErrorTrap trap(*m_Connection);
    if ((record->style & WS_VISIBLE) && !record->minimized)
        XMapWindow(display, xWindow);
    else if ((record->style & WS_VISIBLE) && !record->parent)
        XIconifyWindow(display, xWindow, m_Connection->GetScreen());
    else if (!record->parent)
        XWithdrawWindow(display, xWindow, m_Connection->GetScreen());
    else
        XUnmapWindow(display, xWindow);
}

void YX11NativeLayer::OnWindowReparented(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || m_Connection->IsBroken())
        return;
    const WindowRecord* record = FindWindowRecord(window);
    const YX11Id parent = record->parent ? GetSystemId(record->parent) : m_Connection->GetRootWindow();
    YX11ErrorTrap trap(*m_Connection);
    XReparentWindow(m_Connection->GetDisplay(), xWindow, parent, record->rect.left, record->rect.top);
}

void YX11NativeLayer::OnWindowOwnerChanged(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || m_Connection->IsBroken())
        return;
    const WindowRecord* record = FindWindowRecord(window);
    const YX11Id owner = TopLevelXWindow(record->owner);
    const YX11Atoms& atoms = m_Connection->GetAtoms();
    Display* display = m_Connection->GetDisplay();
    YX11ErrorTrap trap(*m_Connection); // a host's window may be gone
    if (owner)
        XSetTransientForHint(display, xWindow, owner);
    else
        XDeleteProperty(display, xWindow, XA_WM_TRANSIENT_FOR);
    if (IsPlacedByUs(record->style))
        return;
    const Atom type = owner ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal;
    XChangeProperty(display, xWindow, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
}

YX11Id YX11NativeLayer::TopLevelXWindow(YNativeWindowHandle window) const
{
    if (!IsWindow(window))
        return 0;
    while (const YNativeWindowHandle parent = GetParent(window))
        window = parent;
    YX11Id top = YX11Id(GetSystemId(window));
    // A foreign window (a host's) may sit inside windows of its program.
    while (const uint64_t parent = GetSystemParent(top))
        top = YX11Id(parent);
    return top;
}

void YX11NativeLayer::OnWindowRetitled(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || m_Connection->IsBroken())
        return;
    const std::string title = YUtf8::Encode(FindWindowRecord(window)->title);
    const YX11Atoms& atoms = m_Connection->GetAtoms();
    YX11ErrorTrap trap(*m_Connection);
    for (const YX11Id property : {atoms.netWmName, atoms.wmName})
        XChangeProperty(m_Connection->GetDisplay(), xWindow, property, atoms.utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
}

YNativeWindowHandle YX11NativeLayer::AdoptForeignWindow(uint64_t systemId)
{
    if (m_Connection->IsBroken() || systemId == 0)
        return 0;
    Display* display = m_Connection->GetDisplay();
    YX11ErrorTrap trap(*m_Connection);
    XWindowAttributes attributes;
    Window child = None;
    int x = 0;
    int y = 0;
    if (!XGetWindowAttributes(display, Window(systemId), &attributes) ||
        !XTranslateCoordinates(display, Window(systemId), m_Connection->GetRootWindow(), 0, 0, &x, &y, &child) ||
        trap.Failed())
        return 0;
    return AddForeignWindow(systemId, YNativeRect{x, y, x + attributes.width, y + attributes.height});
}

uint64_t YX11NativeLayer::GetSystemParent(uint64_t systemId) const
{
    if (m_Connection->IsBroken() || systemId == 0)
        return 0;
    Display* display = m_Connection->GetDisplay();
    YX11ErrorTrap trap(*m_Connection);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    const Status queried = XQueryTree(display, Window(systemId), &root, &parent, &children, &count);
    if (children)
        XFree(children);
    if (!queried || trap.Failed() || parent == None || parent == root)
        return 0;
    // A managed top-level window sits in its window manager's frame.
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState != None)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const int read = XGetWindowProperty(display, Window(systemId), wmState, 0, 0, False, AnyPropertyType, &type,
                                            &format, &items, &after, &data);
        if (data)
            XFree(data);
        if (read == Success && type != None)
            return 0;
    }
    return trap.Failed() ? 0 : uint64_t(parent);
}

bool YX11NativeLayer::GetSystemWindowSize(uint64_t systemId, int32_t& width, int32_t& height) const
{
    if (m_Connection->IsBroken() || systemId == 0)
        return false;
    YX11ErrorTrap trap(*m_Connection);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_Connection->GetDisplay(), Window(systemId), &attributes) || trap.Failed())
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool YX11NativeLayer::ResizeSystemWindow(uint64_t systemId, int32_t width, int32_t height)
{
    if (m_Connection->IsBroken() || systemId == 0 || width <= 0 || height <= 0)
        return false;
    YX11ErrorTrap trap(*m_Connection);
    XResizeWindow(m_Connection->GetDisplay(), Window(systemId), unsigned(width), unsigned(height));
    return !trap.Failed();
}

YX11Id YX11NativeLayer::OwnXWindow(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record && !record->foreign ? YX11Id(record->systemId) : 0;
}

bool YX11NativeLayer::ScreenOrigin(YNativeWindowHandle window, YNativePoint& origin) const
{
    if (!IsWindow(window) || m_Connection->IsBroken())
        return false;
    YX11ErrorTrap trap(*m_Connection);
    Window child = None;
    int x = 0;
    int y = 0;
    if (!XTranslateCoordinates(m_Connection->GetDisplay(), Window(GetSystemId(window)), m_Connection->GetRootWindow(),
                               0, 0, &x, &y, &child) ||
        trap.Failed())
        return false;
    origin = {x, y};
    return true;
}

bool YX11NativeLayer::GetWindowRect(YNativeWindowHandle window, YNativeRect& rect) const
{
    if (!YNativeLayerBase::GetWindowRect(window, rect))
        return false;
    YNativePoint origin;
    if (ScreenOrigin(window, origin))
        rect = {origin.x, origin.y, origin.x + rect.right - rect.left, origin.y + rect.bottom - rect.top};
    return true;
}

YNativePoint YX11NativeLayer::ClientToScreen(YNativeWindowHandle window, YNativePoint point) const
{
    YNativePoint origin;
    if (!ScreenOrigin(window, origin))
        return YNativeLayerBase::ClientToScreen(window, point);
    return {point.x + origin.x, point.y + origin.y};
}

YNativePoint YX11NativeLayer::ScreenToClient(YNativeWindowHandle window, YNativePoint point) const
{
    YNativePoint origin;
    if (!ScreenOrigin(window, origin))
        return YNativeLayerBase::ScreenToClient(window, point);
    return {point.x - origin.x, point.y - origin.y};
}

// --- Focus, foreground and capture ------------------------------------------------------------

void YX11NativeLayer::OnFocusChanged(YNativeWindowHandle focus)
{
    const YX11Id xWindow = OwnXWindow(focus);
    if (m_FollowingSystem || !xWindow || m_Connection->IsBroken())
        return;
    YX11ErrorTrap trap(*m_Connection); // refused while the window is not viewable
    XSetInputFocus(m_Connection->GetDisplay(), xWindow, RevertToParent, CurrentTime);
}

void YX11NativeLayer::OnForegroundChanged(YNativeWindowHandle foreground)
{
    const YX11Id xWindow = OwnXWindow(foreground);
    if (!xWindow || m_Connection->IsBroken() || GetParent(foreground))
        return;
    YX11ErrorTrap trap(*m_Connection);
    XRaiseWindow(m_Connection->GetDisplay(), xWindow);
}

void YX11NativeLayer::OnCaptureChanged(YNativeWindowHandle capture)
{
    if (m_Connection->IsBroken())
        return;
    Display* display = m_Connection->GetDisplay();
    YX11ErrorTrap trap(*m_Connection);
    if (const YX11Id xWindow = OwnXWindow(capture))
        XGrabPointer(display, xWindow, False, CaptureEvents, GrabModeAsync, GrabModeAsync, None, m_Cursor,
                     CurrentTime);
    else
        XUngrabPointer(display, CurrentTime);
}

// --- Events ------------------------------------------------------------------------------------

void YX11NativeLayer::PollSystemEvents()
{
    if (m_Connection->IsBroken())
        return;
    Display* display = m_Connection->GetDisplay();
    while (!m_Connection->IsBroken() && XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        HandleEvent(event);
    }
}

void YX11NativeLayer::HandleEvent(XEvent& event)
{
    // An input method may take a key as part of a composed character.
    if (XFilterEvent(&event, None))
        return;
    if (m_Clipboard.HandleEvent(event) || m_DragDrop.HandleEvent(event))
        return;
    // Of several motions in a row only the last one counts.
    if (event.type == MotionNotify && XEventsQueued(m_Connection->GetDisplay(), QueuedAlready) > 0)
    {
        XEvent next;
        XPeekEvent(m_Connection->GetDisplay(), &next);
        if (next.type == MotionNotify && next.xmotion.window == event.xmotion.window &&
            next.xmotion.state == event.xmotion.state)
            return;
    }
    m_Translator.Translate(event);
}

bool YX11NativeLayer::WaitForSystemEvents(uint32_t timeoutMs)
{
    if (m_Connection->IsBroken())
        return false;
    Display* display = m_Connection->GetDisplay();
    if (XPending(display) == 0)
    {
        pollfd watched[] = {{m_Connection->GetDescriptor(), POLLIN, 0}, {m_WakeDescriptor, POLLIN, 0}};
        poll(watched, m_WakeDescriptor >= 0 ? 2 : 1, PollTimeout(timeoutMs));
        if (m_WakeDescriptor >= 0 && (watched[1].revents & POLLIN))
        {
            eventfd_t count = 0;
            eventfd_read(m_WakeDescriptor, &count);
        }
    }
    PollSystemEvents();
    return !m_Connection->IsBroken();
}

void YX11NativeLayer::WakeUp()
{
    if (m_WakeDescriptor >= 0)
        eventfd_write(m_WakeDescriptor, 1);
}

YNativeWindowHandle YX11NativeLayer::FindWindow(YX11Id xWindow) const
{
    const YNativeWindowHandle window = FindWindowBySystemId(xWindow);
    return OwnXWindow(window) ? window : 0;
}

void YX11NativeLayer::Deliver(const YNativeMessage& message)
{
    PostMessage(message.window, message.message, message.wParam, message.lParam);
}

void YX11NativeLayer::Exposed(YNativeWindowHandle window, const YNativeRect& rect)
{
    InvalidateRect(window, &rect);
}

void YX11NativeLayer::Configured(YNativeWindowHandle window, const YNativeRect& rect, bool screenPosition,
                                 unsigned long serial)
{
    const auto asked = m_MoveSerials.find(window);
    if (asked != m_MoveSerials.end())
    {
        // Reports from before our last request are out of date.
        if (long(serial - asked->second) < 0)
            return;
        m_MoveSerials.erase(asked);
    }
    // X windows are at least 1 x 1: that is the size of an empty window of ours.
    const YNativeRect& recorded = FindWindowRecord(window)->rect;
    int32_t width = rect.right - rect.left;
    int32_t height = rect.bottom - rect.top;
    if (width == 1 && recorded.right == recorded.left)
        width = 0;
    if (height == 1 && recorded.bottom == recorded.top)
        height = 0;
    YNativePoint origin{rect.left, rect.top};
    // A top-level window's report is relative to a window manager's frame unless it sent it.
    if (!GetParent(window) && !screenPosition)
        ScreenOrigin(window, origin);
    SetRectFromSystem(window, {origin.x, origin.y, origin.x + width, origin.y + height});
}

void YX11NativeLayer::FocusChanged(YNativeWindowHandle window, bool gained)
{
    if (!gained && GetFocus() != window)
        return;
    m_FollowingSystem = true;
    SetFocus(gained ? window : 0);
    m_FollowingSystem = false;
}

void YX11NativeLayer::PointerLeft(YNativeWindowHandle window)
{
    NotifyPointerLeft(window);
}

void YX11NativeLayer::Destroyed(YNativeWindowHandle window)
{
    DestroyWindow(window);
}

bool YX11NativeLayer::AcceptsFiles(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record && (record->exStyle & WS_EX_ACCEPTFILES);
}

// --- Pictures ----------------------------------------------------------------------------------

void YX11NativeLayer::Present(YNativeWindowHandle window, const YNativePixels& pixels, const YNativeRect& rect)
{
    if (const YX11Id xWindow = OwnXWindow(window))
        m_Presenter.Present(xWindow, pixels, rect);
}

bool YX11NativeLayer::CaptureWindow(YNativeWindowHandle window, std::vector<uint32_t>& pixels, int32_t& width,
                                    int32_t& height)
{
    const YX11Id xWindow = OwnXWindow(window);
    return xWindow && m_Presenter.Capture(xWindow, pixels, width, height);
}

void YX11NativeLayer::SetSharedMemoryAllowed(bool allowed)
{
    m_Presenter.SetSharedMemoryAllowed(allowed);
}

bool YX11NativeLayer::IsUsingSharedMemory() const
{
    return m_Presenter.IsUsingSharedMemory();
}

// --- Pointer and keys --------------------------------------------------------------------------

YNativePoint YX11NativeLayer::GetCursorPos() const
{
    if (m_Connection->IsBroken())
        return {};
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int state = 0;
    XQueryPointer(m_Connection->GetDisplay(), m_Connection->GetRootWindow(), &root, &child, &x, &y, &windowX,
                  &windowY, &state);
    return {x, y};
}

bool YX11NativeLayer::SetCursorPos(YNativePoint point)
{
    if (m_Connection->IsBroken())
        return false;
    Display* display = m_Connection->GetDisplay();
    YX11ErrorTrap trap(*m_Connection);
    XWarpPointer(display, None, m_Connection->GetRootWindow(), 0, 0, 0, 0, point.x, point.y);
    if (trap.Failed())
        return false;
    // The warp's own motion is no movement of the user's.
    XEvent motion;
    while (XCheckMaskEvent(display, PointerMotionMask, &motion))
    {
    }
    return true;
}

bool YX11NativeLayer::IsKeyDown(uint32_t virtualKey) const
{
    if (m_Connection->IsBroken())
        return false;
    Display* display = m_Connection->GetDisplay();
    unsigned int mask = 0;
    switch (virtualKey)
    {
    case VK_LBUTTON:
        mask = Button1Mask;
        break;
    case VK_MBUTTON:
        mask = Button2Mask;
        break;
    case VK_RBUTTON:
        mask = Button3Mask;
        break;
    case VK_SHIFT:
        mask = ShiftMask;
        break;
    case VK_CONTROL:
        mask = ControlMask;
        break;
    case VK_MENU:
        mask = Mod1Mask;
        break;
    default:
        break;
    }
    if (mask)
    {
        Window root = None;
        Window child = None;
        int x = 0;
        int y = 0;
        unsigned int state = 0;
        XQueryPointer(display, m_Connection->GetRootWindow(), &root, &child, &x, &y, &x, &y, &state);
        return (state & mask) != 0;
    }
    const YX11Id keysym = YX11KeyMap::KeysymFromVirtualKey(virtualKey);
    const KeyCode keyCode = keysym ? XKeysymToKeycode(display, keysym) : 0;
    if (!keyCode)
        return false;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return (keys[keyCode / 8] >> (keyCode % 8)) & 1;
}

// --- Cursors -----------------------------------------------------------------------------------

void YX11NativeLayer::SetStandardCursor(int32_t shape)
{
    ShowCursor(m_Cursors.GetStandard(StandardCursorShown(shape)));
}

YNativeCursorHandle YX11NativeLayer::CreateCursor(const YNativePixels& image, int32_t hotX, int32_t hotY,
                                                  uint8_t alphaThreshold)
{
    if (m_Connection->IsBroken())
        return 0;
    const std::vector<uint32_t> pixels = CursorPixels(image, alphaThreshold);
    if (pixels.empty())
        return 0;
    return m_Cursors.Create(pixels.data(), image.width, image.height, hotX, hotY);
}

void YX11NativeLayer::SetCursor(YNativeCursorHandle cursor)
{
    constexpr int32_t HiddenShape = 13;
    ShowCursor(cursor ? YX11Id(cursor) : m_Cursors.GetStandard(HiddenShape));
}

void YX11NativeLayer::DestroyCursor(YNativeCursorHandle cursor)
{
    if (YX11Id(cursor) == m_Cursor)
        m_Cursor = 0;
    m_Cursors.Destroy(YX11Id(cursor));
}

void YX11NativeLayer::ShowCursor(YX11Id cursor)
{
    const YNativeWindowHandle capture = GetCapture();
    const YX11Id xWindow = OwnXWindow(capture ? capture : m_Translator.GetPointerWindow());
    if (!cursor || m_Connection->IsBroken() || (cursor == m_Cursor && xWindow == m_CursorWindow))
        return;
    m_Cursor = cursor;
    m_CursorWindow = xWindow;
    if (!xWindow)
        return;
    YX11ErrorTrap trap(*m_Connection);
    XDefineCursor(m_Connection->GetDisplay(), xWindow, cursor);
    if (capture)
        XChangeActivePointerGrab(m_Connection->GetDisplay(), CaptureEvents, cursor, CurrentTime);
}

// --- Screen, drops, clipboard ------------------------------------------------------------------

std::vector<YNativeMonitor> YX11NativeLayer::GetMonitors() const
{
    if (!m_Connection->IsBroken())
        m_Monitor = YX11Desktop::ReadMonitor(*m_Connection);
    return {m_Monitor};
}

uint32_t YX11NativeLayer::GetDpiForWindow(YNativeWindowHandle) const
{
    return 0;
}

int32_t YX11NativeLayer::GetProcessDpiAwareness() const
{
    return 1;
}

std::vector<std::u16string> YX11NativeLayer::GetDroppedFiles(uint64_t drop)
{
    return m_DragDrop.GetDroppedFiles(drop);
}

void YX11NativeLayer::FinishDrop(uint64_t drop)
{
    m_DragDrop.FinishDrop(drop);
}

void YX11NativeLayer::SetClipboardText(std::u16string_view text)
{
    m_Clipboard.SetText(text);
}

std::u16string YX11NativeLayer::GetClipboardText(size_t maxUnits)
{
    return m_Clipboard.GetText(maxUnits);
}

int YX11NativeLayer::GetEventDescriptor() const
{
    return m_Connection->GetDescriptor();
}
