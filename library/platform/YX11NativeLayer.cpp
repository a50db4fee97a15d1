/*
 * Carries out the layer's window records as windows of an X server and turns that server's events
 * back into messages and state of the layer. Requests go down through the On... hooks, which
 * mostly look up the X window with OwnXWindow, give up quietly without one or on a broken
 * connection, and work under an error trap. Events come up through PollSystemEvents and
 * HandleEvent to the translator, which reports to the sink methods such as Configured and
 * FocusChanged. The objects built on one connection live in a Session, so that Reconnect can
 * replace it and make the windows anew from their records.
 */
#include "platform/YX11NativeLayer.h"

#include "platform/YUtf8.h"
#include "platform/YX11Desktop.h"
#include "platform/YX11KeyMap.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <poll.h>
#include <set>
#include <string>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace
{
// Selected on every window made here. StructureNotifyMask brings the reports of moves, sizes and
// destruction; without it the records would not follow what the window manager or a host does to a
// window.
constexpr long WindowEvents = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask |
                              PointerMotionMask | EnterWindowMask | LeaveWindowMask | KeyPressMask |
                              KeyReleaseMask | FocusChangeMask;
// Under a capture every button and motion goes to the capturing window; crossings are not
// reported until it ends, as the system the procedure was written for does.
constexpr unsigned int CaptureEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// Borderless pop-ups without a system menu (menus, tips) are placed by us, not by a window
// manager: override-redirect windows.
bool IsPlacedByUs(const uint32_t style)
{
    return (style & WS_POPUP) && !(style & WS_SYSMENU);
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; the decorations count
// when flag bit 1 is set.
constexpr long MotifDecorationsFlag = 2;
constexpr int MotifHintFields = 5;

// WM_CLASS, by which desktops group windows: the class of the owner's top-level window (a
// host's window), else the program's own name (our process is the host's), its class
// capitalised as X programs do.
void SetClassHint(Display* display, Window window, Window owner)
{
    // XGetClassHint allocates both strings, so they are freed here once XSetClassHint has sent
    // them to the server.
    XClassHint ownerClass{};
    if (owner && XGetClassHint(display, owner, &ownerClass))
    {
        XSetClassHint(display, window, &ownerClass);
        XFree(ownerClass.res_name);
        XFree(ownerClass.res_class);
        return;
    }
    // XClassHint takes pointers to writable characters, hence the two local strings, which only
    // have to live until the call returns. A program called "demo" gets the name "demo" and the
    // class "Demo".
    std::string name = program_invocation_short_name;
    std::string className = name;
    // The cast to unsigned char matters for names outside ASCII: std::toupper is undefined for
    // negative values other than EOF.
    if (!className.empty())
        className[0] = char(std::toupper(static_cast<unsigned char>(className[0])));
    XClassHint own{name.data(), className.data()};
    XSetClassHint(display, window, &own);
}

int PollTimeout(uint32_t timeoutMs)
{
    // UINT32_MAX means no limit, which poll spells -1. Other values are capped: 3000000000 becomes
    // INT_MAX instead of a negative int, which poll would also take for an endless wait.
    return timeoutMs == UINT32_MAX ? -1 : int(std::min<uint32_t>(timeoutMs, INT_MAX));
}
}

std::unique_ptr<YX11NativeLayer> YX11NativeLayer::Open()
{
    // A null result means that no connection could be opened; a layer is not made without one.
    std::unique_ptr<YX11Connection> connection = YX11Connection::Open();
    if (!connection)
        return nullptr;
    return std::unique_ptr<YX11NativeLayer>(new YX11NativeLayer(std::move(connection)));
}

// The other parts are built from Connection, and Translator from TextInput too, so both must be
// declared ahead of their users: members are initialised in the order of declaration, not of this
// list.
YX11NativeLayer::Session::Session(std::unique_ptr<YX11Connection> opened, YX11EventSink& sink, YX11DropTarget& target)
    : Connection(std::move(opened))
    , TextInput(Connection.get())
    , Translator(sink, TextInput, Connection->GetAtoms())
    , Presenter(*Connection)
    , Cursors(*Connection)
    , Clipboard(*Connection)
    , DragDrop(*Connection, target)
    , KeyForwarder(*Connection)
    , FocusReturn(*Connection)
{
    // A held key repeats as presses alone, without releases between them.
    XkbSetDetectableAutoRepeat(Connection->GetDisplay(), True, nullptr);
}

std::unique_ptr<YX11NativeLayer::Session> YX11NativeLayer::MakeSession(std::unique_ptr<YX11Connection> connection)
{
    // When the constructor calls this, the layer itself is not complete yet. The two references
    // are for keeping until events arrive, not for calling while the session is being built.
    return std::make_unique<Session>(std::move(connection), static_cast<YX11EventSink&>(*this),
                                     static_cast<YX11DropTarget&>(*this));
}

// A failed eventfd leaves -1, which the users of the descriptor test for: waiting then watches the
// X connection alone and WakeUp does nothing. EFD_NONBLOCK keeps a read of an empty counter from
// hanging.
YX11NativeLayer::YX11NativeLayer(std::unique_ptr<YX11Connection> connection)
    : m_Session(MakeSession(std::move(connection)))
    , m_WakeDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    m_Monitor = YX11Desktop::ReadMonitor(Connection());
}

YX11NativeLayer::~YX11NativeLayer()
{
    if (m_WakeDescriptor >= 0)
        close(m_WakeDescriptor);
}

// --- Windows ---------------------------------------------------------------------------------

bool YX11NativeLayer::OnWindowCreated(YNativeWindowHandle window)
{
    // Makes the server's window for a record and stores its identifier; the window stays unmapped
    // until OnWindowShowStateChanged. Also used by RemakeSystemWindows for a new connection, so it
    // must take everything from the record. False means that no window was made and no identifier
    // was stored.
    const WindowRecord* record = FindWindowRecord(window);
    if (!record || Connection().IsBroken())
        return false;
    Display* display = Connection().GetDisplay();
    // A child's parent must have its X window already, and its rect is taken relative to that
    // parent; a top-level window's rect is relative to the root.
    const YX11Id parent = record->parent ? GetSystemId(record->parent) : Connection().GetRootWindow();
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None; // our pictures cover it: no flash of a background
    // Border and colormap have to be given explicitly: where our visual or depth differs from the
    // parent's, the inherited defaults make XCreateWindow fail with BadMatch.
    attributes.border_pixel = 0;
    attributes.colormap = Connection().GetColormap();
    attributes.event_mask = WindowEvents;
    // On a resize the server keeps the old picture at the top left instead of discarding it, so
    // less flickers before the next one is presented.
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = !record->parent && IsPlacedByUs(record->style);
    YX11ErrorTrap trap(Connection()); // a host's window may be gone
    // X refuses windows of width or height 0 with BadValue, so an empty rect becomes 1 x 1.
    // Configured undoes this when the server reports the size.
    const Window xWindow = XCreateWindow(
        display, parent, record->rect.left, record->rect.top, unsigned(std::max(record->rect.right - record->rect.left, 1)),
        unsigned(std::max(record->rect.bottom - record->rect.top, 1)), 0, Connection().GetDepth(), InputOutput,
        static_cast<Visual*>(Connection().GetVisual()),
        CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity | CWOverrideRedirect, &attributes);
    // XCreateWindow hands out an identifier at once, even if the server then refuses the request;
    // only the trap tells whether the window exists.
    if (trap.Failed() || !xWindow)
        return false;
    // This comes before OnWindowRetitled, which finds the X window through the record and would do
    // nothing without the identifier.
    SetSystemId(window, xWindow);
    if (!record->parent)
        SetWindowManagerHints(window, xWindow);
    if (record->exStyle & WS_EX_ACCEPTFILES)
        m_Session->DragDrop.MakeAware(xWindow);
    OnWindowRetitled(window);
    return true;
}

void YX11NativeLayer::SetWindowManagerHints(YNativeWindowHandle window, YX11Id xWindow) const
{
    const WindowRecord* record = FindWindowRecord(window);
    const YX11Atoms& atoms = Connection().GetAtoms();
    Display* display = Connection().GetDisplay();
    // With this protocol announced, the window manager asks for a close by a message; without it,
    // it may cut the whole connection to the server.
    Atom protocols[] = {Atom(atoms.wmDeleteWindow)};
    XSetWMProtocols(display, xWindow, protocols, 1);
    XSizeHints hints{};
    hints.flags = PPosition | PSize;
    hints.x = record->rect.left;
    hints.y = record->rect.top;
    hints.width = record->rect.right - record->rect.left;
    hints.height = record->rect.bottom - record->rect.top;
    XSetWMNormalHints(display, xWindow, &hints);
    // A window without the system's title bar paints its caption itself (the style's): the
    // window manager adds no second one, nor a border.
    if (!(record->style & WS_CAPTION))
    {
        // Format 32 means an array of long to Xlib, even where long has 64 bits, so the fields
        // must not become int32_t. The flag says that the decorations field counts, and its 0 asks
        // for none.
        const long motif[MotifHintFields] = {MotifDecorationsFlag, 0, 0, 0, 0};
        XChangeProperty(display, xWindow, atoms.motifWmHints, atoms.motifWmHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(motif), MotifHintFields);
    }
    SetOwnerHints(window, xWindow);
}

// Writes the properties that depend on the owner. It runs when the window is made and again when
// its owner changes, so each property is replaced or removed rather than added to.
void YX11NativeLayer::SetOwnerHints(YNativeWindowHandle window, YX11Id xWindow) const
{
    const WindowRecord* record = FindWindowRecord(window);
    const YX11Id owner = TopLevelXWindow(record->owner);
    const YX11Atoms& atoms = Connection().GetAtoms();
    Display* display = Connection().GetDisplay();
    // Without the deletion a window that lost its owner would stay tied to the old one.
    if (owner)
        XSetTransientForHint(display, xWindow, owner);
    else
        XDeleteProperty(display, xWindow, XA_WM_TRANSIENT_FOR);
    SetClassHint(display, Window(xWindow), Window(owner));
    // Owned also while the owner's server window is still to be made (a reconnection
    // makes the windows one by one).
    const bool owned = record->owner != 0;
    // The pop-up test comes first: a menu with an owner is still a menu, not a dialog. A window
    // with a system menu and an owner becomes a dialog, one without owner a normal window.
    const Atom type = IsPlacedByUs(record->style) ? atoms.netWmWindowTypePopupMenu
                      : owned                     ? atoms.netWmWindowTypeDialog
                                                  : atoms.netWmWindowTypeNormal;
    XChangeProperty(display, xWindow, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    std::vector<Atom> states;
    // A topmost window stays above the windows it belongs to: the window manager keeps an
    // owned one above its owner (a plug-in's dialog above the host's window, not above the
    // host's own questions); only one without owner asks to stay above every window.
    if ((record->exStyle & WS_EX_TOPMOST) && !owned)
        states.push_back(atoms.netWmStateAbove);
    if (record->exStyle & WS_EX_TOOLWINDOW)
        states.push_back(atoms.netWmStateSkipTaskbar);
    // The property is written even when the list is empty, so that no state of an earlier call
    // stays in it.
    XChangeProperty(display, xWindow, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
}

void YX11NativeLayer::OnWindowDestroyed(YNativeWindowHandle window)
{
    // These three are keyed by our handle, not by the X window, and are cleared before the early
    // return: they must go on a broken connection too.
    m_Session->Translator.Forget(window);
    m_Session->Presenter.ForgetWindow(window);
    m_MoveSerials.erase(window);
    const YX11Id xWindow = OwnXWindow(window);
    // OwnXWindow gives 0 for a foreign window, so forgetting a host's window never destroys it on
    // the server.
    if (!xWindow || Connection().IsBroken())
        return;
    // The server may hand out the identifier again, and ShowCursor would then believe that the new
    // window already has its cursor.
    if (m_CursorWindow == xWindow)
        m_CursorWindow = 0;
    m_Session->FocusReturn.Hiding(xWindow); // a top-level window shown until now
    YX11ErrorTrap trap(Connection()); // gone already when a host's window took it along
    XDestroyWindow(Connection().GetDisplay(), xWindow);
}

void YX11NativeLayer::OnWindowMoved(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || Connection().IsBroken())
        return;
    const YNativeRect& rect = FindWindowRecord(window)->rect;
    Display* display = Connection().GetDisplay();
    YX11ErrorTrap trap(Connection());
    // The number of the very next request, which has to be the move below: no other request may
    // come between. Configured compares the serials of reports with it, to drop those that
    // describe the place before this move.
    m_MoveSerials[window] = NextRequest(display);
    XMoveResizeWindow(display, xWindow, rect.left, rect.top, unsigned(std::max(rect.right - rect.left, 1)),
                      unsigned(std::max(rect.bottom - rect.top, 1)));
}

void YX11NativeLayer::OnWindowShowStateChanged(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || Connection().IsBroken())
        return;
    const WindowRecord* record = FindWindowRecord(window);
    Display* display = Connection().GetDisplay();
    YX11ErrorTrap trap(Connection());
    // The style bit stays set on a minimized window, so both are needed to tell whether it is on
    // the screen.
    const bool shown = (record->style & WS_VISIBLE) && !record->minimized;
    // Told before the window is mapped or taken down, while the focus is still where it was. Child
    // windows do not take part.
    if (!record->parent)
    {
        if (shown)
            m_Session->FocusReturn.Showing(xWindow);
        else
            m_Session->FocusReturn.Hiding(xWindow);
    }
    // Four cases: shown is mapped; visible but minimized at the top level is iconified; hidden at
    // the top level is withdrawn, which also tells the window manager; a child that is not shown
    // is just unmapped, as no window manager looks after it.
    if (shown)
        XMapWindow(display, xWindow);
    else if ((record->style & WS_VISIBLE) && !record->parent)
        XIconifyWindow(display, xWindow, Connection().GetScreen());
    else if (!record->parent)
        XWithdrawWindow(display, xWindow, Connection().GetScreen());
    else
        XUnmapWindow(display, xWindow);
}

void YX11NativeLayer::OnWindowReparented(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || Connection().IsBroken())
        return;
    const WindowRecord* record = FindWindowRecord(window);
    // A window without parent goes back under the root, where its rect counts as a screen
    // position.
    const YX11Id parent = record->parent ? GetSystemId(record->parent) : Connection().GetRootWindow();
    YX11ErrorTrap trap(Connection());
    XReparentWindow(Connection().GetDisplay(), xWindow, parent, record->rect.left, record->rect.top);
}

void YX11NativeLayer::OnWindowOwnerChanged(YNativeWindowHandle window)
{
    const YX11Id xWindow = OwnXWindow(window);
    if (!xWindow || Connection().IsBroken())
        return;
    YX11ErrorTrap trap(Connection()); // a host's window may be gone
    SetOwnerHints(window, xWindow);
}

// Climbs from any window to the outermost X window around it: first along our records, then, as
// the last one may be a host's, along the server's tree. Gives 0 for an unknown window or one
// whose server window is not made yet.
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
    if (!xWindow || Connection().IsBroken())
        return;
    // The text goes out as UTF-8 bytes with its length and no terminator. Both name properties get
    // the same bytes, so that window managers which read only the older one show the title too.
    const std::string title = YUtf8::Encode(FindWindowRecord(window)->title);
    const YX11Atoms& atoms = Connection().GetAtoms();
    YX11ErrorTrap trap(Connection());
    for (const YX11Id property : {atoms.netWmName, atoms.wmName})
        XChangeProperty(Connection().GetDisplay(), xWindow, property, atoms.utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
}

// Makes a record for a window of another program, with its rect in screen coordinates. Gives 0
// when the window cannot be queried, for instance because it is already gone.
YNativeWindowHandle YX11NativeLayer::AdoptForeignWindow(uint64_t systemId)
{
    if (Connection().IsBroken() || systemId == 0)
        return 0;
    Display* display = Connection().GetDisplay();
    YX11ErrorTrap trap(Connection());
    XWindowAttributes attributes;
    Window child = None;
    int x = 0;
    int y = 0;
    if (!XGetWindowAttributes(display, Window(systemId), &attributes) ||
        !XTranslateCoordinates(display, Window(systemId), Connection().GetRootWindow(), 0, 0, &x, &y, &child) ||
        trap.Failed())
        return 0;
    return AddForeignWindow(systemId, YNativeRect{x, y, x + attributes.width, y + attributes.height});
}

YNativeWindowHandle YX11NativeLayer::FindKeyForwardTarget(YNativeWindowHandle window)
{
    // A window of ours at the top (a dialog, a menu) passes keys on for the window it
    // belongs to, up to the host's window that holds the editor.
    std::set<YNativeWindowHandle> walked;
    YX11Id top = TopLevelXWindow(window);
    // FindWindow gives 0 for a foreign window, which ends the climb. A menu owned by a dialog that
    // is owned by the editor goes menu, dialog, editor and from there to the host's window. A
    // window met twice means that the owners form a circle: the result is then 0 instead of an
    // endless loop.
    for (YNativeWindowHandle ours = FindWindow(top); ours != 0; ours = FindWindow(top))
        top = walked.insert(ours).second ? TopLevelXWindow(GetOwner(ours)) : 0;
    return top ? AdoptForeignWindow(top) : 0;
}

bool YX11NativeLayer::PostMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam)
{
    // Only the GUI thread has key messages of ours to post (the record is read unlocked).
    const bool keyOfOurs = message >= WM_KEYDOWN && message <= WM_SYSKEYUP && YX11KeyForwarder::NumberOf(lParam);
    const WindowRecord* record = keyOfOurs ? FindWindowRecord(window) : nullptr;
    if (!record || !record->foreign)
        return YNativeLayerBase::PostMessage(window, message, wParam, lParam);
    // A host's window has no queue here: the message is counted as passed on, and the forwarder
    // sends the X event once the last message of that key has come.
    m_Session->KeyForwarder.Pass(lParam, YX11Id(record->systemId));
    return true;
}

// The next window outwards in the server's tree, or 0 where the climb must stop: at a window
// directly under the root, at a managed top-level window, or on any error.
uint64_t YX11NativeLayer::GetSystemParent(uint64_t systemId) const
{
    if (Connection().IsBroken() || systemId == 0)
        return 0;
    Display* display = Connection().GetDisplay();
    YX11ErrorTrap trap(Connection());
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    const Status queried = XQueryTree(display, Window(systemId), &root, &parent, &children, &count);
    // XQueryTree always hands over the list of children, though only the parent is wanted here.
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
        // A length of 0 reads no content; the type alone tells whether the property exists, as it
        // is None for a missing one. Xlib may still return a buffer, which is freed.
        const int read = XGetWindowProperty(display, Window(systemId), wmState, 0, 0, False, AnyPropertyType, &type,
                                            &format, &items, &after, &data);
        if (data)
            XFree(data);
        if (read == Success && type != None)
            return 0;
    }
    return trap.Failed() ? 0 : uint64_t(parent);
}

// Width and height are written only on success; after false they hold what the caller put there.
bool YX11NativeLayer::GetSystemWindowSize(uint64_t systemId, int32_t& width, int32_t& height) const
{
    if (Connection().IsBroken() || systemId == 0)
        return false;
    YX11ErrorTrap trap(Connection());
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(Connection().GetDisplay(), Window(systemId), &attributes) || trap.Failed())
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool YX11NativeLayer::ResizeSystemWindow(uint64_t systemId, int32_t width, int32_t height)
{
    // Sizes below 1 are turned down here, since X has no such windows and a negative number would
    // turn into a huge unsigned one.
    if (Connection().IsBroken() || systemId == 0 || width <= 0 || height <= 0)
        return false;
    YX11ErrorTrap trap(Connection());
    XResizeWindow(Connection().GetDisplay(), Window(systemId), unsigned(width), unsigned(height));
    return !trap.Failed();
}

// The gate for requests that change a window: unknown and foreign windows give 0, so a host's
// window is not moved, hidden or destroyed through these hooks.
YX11Id YX11NativeLayer::OwnXWindow(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record && !record->foreign ? YX11Id(record->systemId) : 0;
}

// Asks the server where the window's top left corner is on the screen. On failure the origin is
// left alone, and callers fall back to the records.
bool YX11NativeLayer::ScreenOrigin(YNativeWindowHandle window, YNativePoint& origin) const
{
    if (!IsWindow(window) || Connection().IsBroken())
        return false;
    YX11ErrorTrap trap(Connection());
    Window child = None;
    int x = 0;
    int y = 0;
    if (!XTranslateCoordinates(Connection().GetDisplay(), Window(GetSystemId(window)), Connection().GetRootWindow(),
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
    // The size stays the record's, the position becomes the server's: {10, 20, 110, 70} with its
    // origin at 300, 400 gives {300, 400, 400, 450}. The new rect is complete before it overwrites
    // the one it is computed from.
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
    // While m_FollowingSystem is set the change came from the server itself; sending it back could
    // fight with a focus that has moved on since.
    if (m_FollowingSystem || !xWindow || Connection().IsBroken())
        return;
    YX11ErrorTrap trap(Connection()); // refused while the window is not viewable
    XSetInputFocus(Connection().GetDisplay(), xWindow, RevertToParent, CurrentTime);
}

void YX11NativeLayer::OnForegroundChanged(YNativeWindowHandle foreground)
{
    const YX11Id xWindow = OwnXWindow(foreground);
    // Only top-level windows are raised; raising a child would change its order among its
    // siblings.
    if (!xWindow || Connection().IsBroken() || GetParent(foreground))
        return;
    YX11ErrorTrap trap(Connection());
    XRaiseWindow(Connection().GetDisplay(), xWindow);
}

void YX11NativeLayer::OnCaptureChanged(YNativeWindowHandle capture)
{
    if (Connection().IsBroken())
        return;
    Display* display = Connection().GetDisplay();
    YX11ErrorTrap trap(Connection());
    // With False for owner events, everything is reported relative to the capturing window, even
    // over another window of ours. No capture, or one by a foreign window, releases the pointer.
    if (const YX11Id xWindow = OwnXWindow(capture))
        XGrabPointer(display, xWindow, False, CaptureEvents, GrabModeAsync, GrabModeAsync, None, m_Cursor,
                     CurrentTime);
    else
        XUngrabPointer(display, CurrentTime);
}

// --- Events ------------------------------------------------------------------------------------

void YX11NativeLayer::PollSystemEvents()
{
    if (Connection().IsBroken())
        return;
    Display* display = Connection().GetDisplay();
    // Tested on every turn because handling an event may itself find the connection broken.
    // XPending also flushes the waiting requests to the server.
    while (!Connection().IsBroken() && XPending(display) > 0)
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
    if (m_Session->Clipboard.HandleEvent(event) || m_Session->DragDrop.HandleEvent(event))
        return;
    // Of several motions in a row only the last one counts.
    if (event.type == MotionNotify && XEventsQueued(Connection().GetDisplay(), QueuedAlready) > 0)
    {
        XEvent next;
        XPeekEvent(Connection().GetDisplay(), &next);
        if (next.type == MotionNotify && next.xmotion.window == event.xmotion.window &&
            next.xmotion.state == event.xmotion.state)
            return;
    }
    if (m_Session->FocusReturn.HandleEvent(event)) // a host's window watched for the focus only
        return;
    m_Session->Translator.Translate(event);
}

bool YX11NativeLayer::WaitForSystemEvents(uint32_t timeoutMs)
{
    if (Connection().IsBroken())
        return false;
    Display* display = Connection().GetDisplay();
    // Xlib may hold events it has read already, for which the descriptor does not become readable
    // again: polling without this test could sleep on top of them.
    if (XPending(display) == 0)
    {
        pollfd watched[] = {{Connection().GetDescriptor(), POLLIN, 0}, {m_WakeDescriptor, POLLIN, 0}};
        poll(watched, m_WakeDescriptor >= 0 ? 2 : 1, PollTimeout(timeoutMs));
        if (m_WakeDescriptor >= 0 && (watched[1].revents & POLLIN))
        {
            // Reading sets the counter back to 0, so several wake-ups end one wait together. Left
            // unread, it would make every later poll return at once.
            eventfd_t count = 0;
            eventfd_read(m_WakeDescriptor, &count);
        }
    }
    PollSystemEvents();
    // True also after a plain timeout; only a lost connection gives false.
    return !Connection().IsBroken();
}

void YX11NativeLayer::WakeUp()
{
    // Touches neither Xlib nor the records. A wake-up sent while nobody waits stays in the counter
    // and ends the next wait that has to poll.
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

uint32_t YX11NativeLayer::KeyArrived(const XEvent& key, uint32_t messages)
{
    // The number returned is the one the key's messages must carry, so that PostMessage can match
    // them with this event later.
    return m_Session->KeyForwarder.Arrived(key, messages);
}

void YX11NativeLayer::Exposed(YNativeWindowHandle window, const YNativeRect& rect)
{
    InvalidateRect(window, &rect);
}

// Takes over the position and size that the server reports for a window, which must still have a
// record.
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
    // Only a record that was empty reads 1 as 0; a window that really is 1 wide keeps its width.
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
    // A loss counts only for the window that holds our focus. When the focus has already moved
    // from A to B, a late loss of A must not clear B's.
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
        m_Session->Presenter.Present(window, xWindow, pixels, rect);
}

YNativeSurface YX11NativeLayer::AcquireSurface(YNativeWindowHandle window, int32_t width, int32_t height)
{
    // Only the record is asked for, not the X window: surfaces go by our handle, which lets
    // Reconnect carry them over to a new session.
    const WindowRecord* record = FindWindowRecord(window);
    if (!record || record->foreign)
        return {};
    return m_Session->Presenter.AcquireSurface(window, width, height);
}

void YX11NativeLayer::PresentSurface(YNativeWindowHandle window, const YNativeRect& rect)
{
    if (const YX11Id xWindow = OwnXWindow(window))
        m_Session->Presenter.PresentSurface(window, xWindow, rect);
}

bool YX11NativeLayer::CaptureWindow(YNativeWindowHandle window, std::vector<uint32_t>& pixels, int32_t& width,
                                    int32_t& height)
{
    const YX11Id xWindow = OwnXWindow(window);
    return xWindow && m_Session->Presenter.Capture(xWindow, pixels, width, height);
}

void YX11NativeLayer::SetSharedMemoryAllowed(bool allowed)
{
    // Kept here as well as in the presenter, because Reconnect makes a new presenter and has to
    // repeat the setting.
    m_SharedMemoryAllowed = allowed;
    m_Session->Presenter.SetSharedMemoryAllowed(allowed);
}

bool YX11NativeLayer::IsUsingSharedMemory() const
{
    return m_Session->Presenter.IsUsingSharedMemory();
}

int64_t YX11NativeLayer::GetSharedMemoryBytes() const
{
    return m_Session->Presenter.GetSharedImageBytes();
}

// --- Pointer and keys --------------------------------------------------------------------------

YNativePoint YX11NativeLayer::GetCursorPos() const
{
    if (Connection().IsBroken())
        return {};
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int state = 0;
    XQueryPointer(Connection().GetDisplay(), Connection().GetRootWindow(), &root, &child, &x, &y, &windowX,
                  &windowY, &state);
    return {x, y};
}

bool YX11NativeLayer::SetCursorPos(YNativePoint point)
{
    if (Connection().IsBroken())
        return false;
    Display* display = Connection().GetDisplay();
    YX11ErrorTrap trap(Connection());
    XWarpPointer(display, None, Connection().GetRootWindow(), 0, 0, 0, 0, point.x, point.y);
    if (trap.Failed())
        return false;
    // The warp's own motion is no movement of the user's.
    XEvent motion;
    // XCheckMaskEvent takes matching events out of the queue without waiting for more. This drops
    // every motion queued so far, for whichever window.
    while (XCheckMaskEvent(display, PointerMotionMask, &motion))
    {
    }
    return true;
}

bool YX11NativeLayer::IsKeyDown(uint32_t virtualKey) const
{
    if (Connection().IsBroken())
        return false;
    Display* display = Connection().GetDisplay();
    unsigned int mask = 0;
    // Buttons and modifiers are read from the pointer's state mask, which covers the left and the
    // right key of a modifier in one bit. Other codes leave the mask 0 and go through the key map
    // below.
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
        XQueryPointer(display, Connection().GetRootWindow(), &root, &child, &x, &y, &x, &y, &state);
        return (state & mask) != 0;
    }
    const YX11Id keysym = YX11KeyMap::KeysymFromVirtualKey(virtualKey);
    const KeyCode keyCode = keysym ? XKeysymToKeycode(display, keysym) : 0;
    if (!keyCode)
        return false;
    // One bit for each of the 256 key codes: code 38 is byte 4 (38 / 8), bit 6 (38 % 8).
    char keys[32] = {};
    XQueryKeymap(display, keys);
    return (keys[keyCode / 8] >> (keyCode % 8)) & 1;
}

// --- Cursors -----------------------------------------------------------------------------------

void YX11NativeLayer::SetStandardCursor(int32_t shape)
{
    ShowCursor(m_Session->Cursors.GetStandard(StandardCursorShown(shape)));
}

YNativeCursorHandle YX11NativeLayer::CreateCursor(const YNativePixels& image, int32_t hotX, int32_t hotY,
                                                  uint8_t alphaThreshold)
{
    if (Connection().IsBroken())
        return 0;
    const std::vector<uint32_t> pixels = CursorPixels(image, alphaThreshold);
    if (pixels.empty())
        return 0;
    return m_Session->Cursors.Create(pixels.data(), image.width, image.height, hotX, hotY);
}

void YX11NativeLayer::SetCursor(YNativeCursorHandle cursor)
{
    constexpr int32_t HiddenShape = 13;
    ShowCursor(cursor ? YX11Id(cursor) : m_Session->Cursors.GetStandard(HiddenShape));
}

void YX11NativeLayer::DestroyCursor(YNativeCursorHandle cursor)
{
    // The destroyed cursor must not be handed to the next pointer grab, and a new cursor with the
    // same identifier must not pass for one already shown.
    if (YX11Id(cursor) == m_Cursor)
        m_Cursor = 0;
    m_Session->Cursors.Destroy(YX11Id(cursor));
}

void YX11NativeLayer::ShowCursor(YX11Id cursor)
{
    // The cursor goes to the capturing window if there is one, else to the window under the
    // pointer. Without either it is only remembered, and a later call that finds a window sets it,
    // as the window then differs.
    const YNativeWindowHandle capture = GetCapture();
    const YX11Id xWindow = OwnXWindow(capture ? capture : m_Session->Translator.GetPointerWindow());
    if (!cursor || Connection().IsBroken() || (cursor == m_Cursor && xWindow == m_CursorWindow))
        return;
    m_Cursor = cursor;
    m_CursorWindow = xWindow;
    if (!xWindow)
        return;
    YX11ErrorTrap trap(Connection());
    XDefineCursor(Connection().GetDisplay(), xWindow, cursor);
    // A grab has its own cursor, which XDefineCursor does not touch. The event mask is replaced
    // along with it, so it must be the one the grab began with.
    if (capture)
        XChangeActivePointerGrab(Connection().GetDisplay(), CaptureEvents, cursor, CurrentTime);
}

// --- Screen, drops, clipboard ------------------------------------------------------------------

std::vector<YNativeMonitor> YX11NativeLayer::GetMonitors() const
{
    // On a lost connection the last monitor read still answers.
    if (!Connection().IsBroken())
        m_Monitor = YX11Desktop::ReadMonitor(Connection());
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
    return m_Session->DragDrop.GetDroppedFiles(drop);
}

void YX11NativeLayer::FinishDrop(uint64_t drop)
{
    m_Session->DragDrop.FinishDrop(drop);
}

void YX11NativeLayer::SetClipboardText(std::u16string_view text)
{
    m_Session->Clipboard.SetText(text);
}

std::u16string YX11NativeLayer::GetClipboardText(size_t maxUnits)
{
    return m_Session->Clipboard.GetText(maxUnits);
}

int YX11NativeLayer::GetEventDescriptor() const
{
    // Reconnect opens a new connection, so whoever watches the descriptor has to ask for it again
    // afterwards.
    return Connection().GetDescriptor();
}

bool YX11NativeLayer::IsConnectionLost() const
{
    return Connection().IsBroken();
}

bool YX11NativeLayer::Reconnect()
{
    if (!IsConnectionLost())
        return true;
    // Opened before anything is given up: if it fails, the layer stays as it was and the call can
    // be repeated.
    std::unique_ptr<YX11Connection> connection = YX11Connection::Open();
    if (!connection)
        return false;
    // The lost server's windows are gone, and a new server hands their identifiers out
    // again: no record may answer to one.
    ForgetSystemIds();
    // The new connection counts its requests from the start: a remembered 50000 against a new 200
    // would look out of date, and Configured would drop good reports.
    m_MoveSerials.clear();
    m_Cursor = 0;
    m_CursorWindow = 0;
    {
        // The windows' surfaces outlive the lost session: back buffers may still be drawn into them.
        const std::unique_ptr<Session> lost = std::exchange(m_Session, MakeSession(std::move(connection)));
        m_Session->Presenter.TakeOverSurfaces(lost->Presenter);
    }
    m_Session->Presenter.SetSharedMemoryAllowed(m_SharedMemoryAllowed);
    m_Monitor = YX11Desktop::ReadMonitor(Connection());
    const std::vector<YNativeWindowHandle> topLevel = GetTopLevelWindows();
    for (const YNativeWindowHandle window : topLevel)
        if (!FindWindowRecord(window)->foreign)
            RemakeSystemWindows(window);
    // Once every window is there again, the owned ones stay above their owners.
    for (const YNativeWindowHandle window : topLevel)
        if (OwnXWindow(window) && FindWindowRecord(window)->owner)
            OnWindowOwnerChanged(window);
    return true;
}

void YX11NativeLayer::RemakeSystemWindows(YNativeWindowHandle window)
{
    // The children of a window that was not remade are left out as well, since they would have no
    // parent to be created in.
    if (FindWindowRecord(window)->destroying || !OnWindowCreated(window))
        return;
    // Children come after their parent, whose X window they need, and before it is shown, so that
    // it appears with them in place.
    for (const YNativeWindowHandle child : GetChildWindows(window))
        RemakeSystemWindows(child);
    // New X windows start unmapped, so hidden ones need nothing more. A minimized window has the
    // style too and is iconified by the call.
    if (FindWindowRecord(window)->style & WS_VISIBLE)
        OnWindowShowStateChanged(window);
}
