#include "platform/YX11Connection.h"

#include "platform/YSystemServices.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
// Xlib's interface for extensions: the per-display error hook. It defines min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

#include <algorithm>
#include <chrono>
#include <mutex>
#include <cstdio>
#include <poll.h>
#include <vector>

namespace
{
bool IsUsualTrueColor(const Visual* visual)
{
    return visual->c_class == TrueColor && visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
           visual->blue_mask == 0x0000FF;
}
}

// Errors of our connections never reach the process's X error handler, which the host and
// other copies of this library share: a hook of the connection's own (Xlib's conversion of
// each error code of one display) sees them first. While a trap of the connection lives on
// the thread that reads the error, it is the trap's; other errors of ours go on to the
// process's handler, as they would without the hook. Nothing process-wide is set, so nothing
// of this library stays installed once its connections are closed, whatever the host or
// other copies set meanwhile, on any thread.
struct YX11ErrorTrapHandler
{
    static Bool Take(Display* display, XErrorEvent* error, xError*)
    {
        for (YX11ErrorTrap* trap = t_InnermostTrap; trap; trap = trap->m_Outer)
            if (trap->m_Connection.GetDisplay() == display)
            {
                if (trap->m_ErrorCode == 0)
                    trap->m_ErrorCode = error->error_code;
                return False;
            }
        return True;
    }

    // Every error code, those of extensions included (Xlib numbers them up to 255).
    static void HookInto(Display* display)
    {
        for (int code = 1; code < 256; ++code)
            XESetWireToError(display, code, &Take);
    }

    static thread_local inline YX11ErrorTrap* t_InnermostTrap = nullptr;
};

// The process-wide handler of lost connections while connections of ours live. Xlib's own
// ends the process; for ours the handler returns, Xlib then calls the connection's exit
// handler (OnConnectionLost) and every later call on it fails. Lost connections of others
// (the host's) go on to the handler that was there before.
//
// The handler is the process's, and other copies of this library (a VST 2 and a VST 3 of one
// plug-in, two bundle paths) and the host set it too, each keeping the one it replaced. So
// ours puts back what it replaced only while it is the current one; otherwise whoever came
// after us may still call ours, and ours stays for good as a forwarder to the one it replaced:
// this copy then stays loaded, so that the forwarder never runs in unmapped code. Its state is
// plain static data, which outlives the library's end.
struct YX11LostConnectionHandler
{
    static void Add(YX11Connection& connection)
    {
        std::lock_guard guard(lock);
        if (!installed)
        {
            replaced = XSetIOErrorHandler(&Handle);
            installed = true;
        }
        connection.m_NextOfOurs = ours;
        ours = &connection;
    }
    static void Remove(YX11Connection& connection)
    {
        std::lock_guard guard(lock);
        for (YX11Connection** link = &ours; *link; link = &(*link)->m_NextOfOurs)
            if (*link == &connection)
            {
                *link = connection.m_NextOfOurs;
                break;
            }
        if (ours || !installed || forwarding)
            return;
        const XIOErrorHandler current = XSetIOErrorHandler(replaced);
        if (current == &Handle)
        {
            installed = false;
            return;
        }
        // Another one came after ours: it stays current, and ours forwards to the one it replaced.
        XSetIOErrorHandler(current);
        forwarding = true;
        YSystemServices::KeepLibraryLoaded(reinterpret_cast<const void*>(&Handle));
    }

    static int Handle(Display* display)
    {
        XIOErrorHandler other = nullptr;
        {
            std::lock_guard guard(lock);
            for (const YX11Connection* connection = ours; connection; connection = connection->m_NextOfOurs)
                if (connection->GetDisplay() == display)
                    return 0;
            other = replaced;
        }
        return other ? other(display) : 0;
    }

    static inline std::mutex lock;
    static inline YX11Connection* ours = nullptr; // linked through m_NextOfOurs
    static inline XIOErrorHandler replaced = nullptr;
    static inline bool installed = false;
    static inline bool forwarding = false; // ours stays installed for good
};

std::unique_ptr<YX11Connection> YX11Connection::Open(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    // Xlib keeps process-wide state (locale, resource and keyboard tables) that it never
    // frees, and libXext its extension records (MIT-SHM's among them): both stay loaded
    // when this library is unloaded, or each load would leave those records behind.
    [[maybe_unused]] static const bool kept =
        YSystemServices::KeepLibraryLoaded(reinterpret_cast<const void*>(&XOpenDisplay)) &&
        YSystemServices::KeepLibraryLoaded(reinterpret_cast<const void*>(&XShmQueryExtension));
    std::unique_ptr<YX11Connection> connection(new YX11Connection());
    connection->m_Display = display;
    connection->m_Screen = DefaultScreen(display);
    connection->m_RootWindow = RootWindow(display, connection->m_Screen);
    XSetIOErrorExitHandler(display, &YX11Connection::OnConnectionLost, connection.get());
    YX11ErrorTrapHandler::HookInto(display);
    YX11LostConnectionHandler::Add(*connection);
    if (!connection->ChooseVisual())
        return nullptr;
    connection->InternAtoms();
    return connection;
}

YX11Connection::~YX11Connection()
{
    if (m_OwnsColormap && !m_Broken)
        XFreeColormap(m_Display, m_Colormap);
    XCloseDisplay(m_Display);
    YX11LostConnectionHandler::Remove(*this);
}

bool YX11Connection::ChooseVisual()
{
    Visual* visual = DefaultVisual(m_Display, m_Screen);
    if (DefaultDepth(m_Display, m_Screen) == 24 && IsUsualTrueColor(visual))
    {
        m_Visual = visual;
        m_Depth = 24;
        m_Colormap = DefaultColormap(m_Display, m_Screen);
        return true;
    }
    XVisualInfo info;
    if (!XMatchVisualInfo(m_Display, m_Screen, 24, TrueColor, &info) || !IsUsualTrueColor(info.visual))
        return false;
    m_Visual = info.visual;
    m_Depth = 24;
    m_Colormap = XCreateColormap(m_Display, m_RootWindow, info.visual, AllocNone);
    m_OwnsColormap = true;
    return true;
}

void YX11Connection::InternAtoms()
{
    struct NamedAtom
    {
        const char* name;
        YX11Id YX11Atoms::*atom;
    };
    static constexpr NamedAtom names[] = {
        {"WM_PROTOCOLS", &YX11Atoms::wmProtocols},
        {"WM_DELETE_WINDOW", &YX11Atoms::wmDeleteWindow},
        {"WM_NAME", &YX11Atoms::wmName},
        {"_NET_WM_NAME", &YX11Atoms::netWmName},
        {"_NET_WM_STATE", &YX11Atoms::netWmState},
        {"_NET_WM_STATE_ABOVE", &YX11Atoms::netWmStateAbove},
        {"_NET_WM_STATE_SKIP_TASKBAR", &YX11Atoms::netWmStateSkipTaskbar},
        {"_NET_WM_WINDOW_TYPE", &YX11Atoms::netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &YX11Atoms::netWmWindowTypeDialog},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &YX11Atoms::netWmWindowTypeNormal},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &YX11Atoms::netWmWindowTypePopupMenu},
        {"_MOTIF_WM_HINTS", &YX11Atoms::motifWmHints},
        {"_NET_WORKAREA", &YX11Atoms::netWorkArea},
        {"_NET_CURRENT_DESKTOP", &YX11Atoms::netCurrentDesktop},
        {"UTF8_STRING", &YX11Atoms::utf8String},
        {"CLIPBOARD", &YX11Atoms::clipboard},
        {"TARGETS", &YX11Atoms::targets},
        {"INCR", &YX11Atoms::incr},
        {"YLIB_TRANSFER", &YX11Atoms::transferProperty},
        {"XdndAware", &YX11Atoms::xdndAware},
        {"XdndEnter", &YX11Atoms::xdndEnter},
        {"XdndPosition", &YX11Atoms::xdndPosition},
        {"XdndStatus", &YX11Atoms::xdndStatus},
        {"XdndLeave", &YX11Atoms::xdndLeave},
        {"XdndDrop", &YX11Atoms::xdndDrop},
        {"XdndFinished", &YX11Atoms::xdndFinished},
        {"XdndSelection", &YX11Atoms::xdndSelection},
        {"XdndTypeList", &YX11Atoms::xdndTypeList},
        {"XdndActionCopy", &YX11Atoms::xdndActionCopy},
        {"text/uri-list", &YX11Atoms::uriList},
    };
    constexpr int count = int(std::size(names));
    char* atomNames[count];
    for (int i = 0; i < count; ++i)
        atomNames[i] = const_cast<char*>(names[i].name);
    Atom atoms[count] = {};
    XInternAtoms(m_Display, atomNames, count, False, atoms);
    for (int i = 0; i < count; ++i)
        m_Atoms.*names[i].atom = atoms[i];
}

int YX11Connection::GetDescriptor() const
{
    return ConnectionNumber(m_Display);
}

void YX11Connection::Sync() const
{
    if (!m_Broken)
        XSync(m_Display, False);
}

bool YX11Connection::WaitForWindowEvent(YX11Id window, int type, XEvent& event, int timeoutMs) const
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_Broken)
    {
        if (XCheckTypedWindowEvent(m_Display, window, type, &event))
            return true;
        const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0)
            return false;
        pollfd watched{GetDescriptor(), POLLIN, 0};
        poll(&watched, 1, int(remaining));
    }
    return false;
}

YX11Id YX11Connection::GetPropertyType(YX11Id window, YX11Id property, int& format) const
{
    format = 0;
    if (m_Broken)
        return 0;
    YX11ErrorTrap trap(*this);
    Atom type = 0;
    unsigned long count = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(m_Display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                                         &count, &bytesAfter, &data) == Success &&
                      !trap.Failed();
    if (data)
        XFree(data);
    if (!read || type == None)
    {
        format = 0;
        return 0;
    }
    return type;
}

template <typename Copy>
YX11PropertyStatus YX11Connection::ReadPropertyItems(YX11Id window, YX11Id property, YX11Id type, int format,
                                                     size_t maxItems, bool remove, Copy copy) const
{
    if (m_Broken)
        return YX11PropertyStatus::Absent;
    // The server counts the length in 32-bit units; one more than the limit shows an excess.
    const size_t bytesPerItem = size_t(format / 8);
    const size_t limitedItems = std::min<size_t>(maxItems, size_t(1) << 30);
    const long maxUnits = long((limitedItems * bytesPerItem + 3) / 4 + 1);
    YX11ErrorTrap trap(*this);
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_Display, window, property, 0, maxUnits, False, AnyPropertyType, &actualType,
                           &actualFormat, &count, &bytesAfter, &data) != Success ||
        trap.Failed())
        return YX11PropertyStatus::Absent;
    YX11PropertyStatus status = YX11PropertyStatus::Read;
    if (actualType == 0)
        status = YX11PropertyStatus::Absent;
    else if (actualType != type || actualFormat != format)
        status = YX11PropertyStatus::WrongType;
    else if (bytesAfter > 0 || count > maxItems)
        status = YX11PropertyStatus::TooLarge;
    else
        copy(data, size_t(count));
    if (data)
        XFree(data);
    if (remove && status != YX11PropertyStatus::Absent)
        XDeleteProperty(m_Display, window, property);
    return status;
}

YX11PropertyStatus YX11Connection::ReadProperty(YX11Id window, YX11Id property, YX11Id type, size_t maxBytes,
                                                bool remove, std::string& bytes) const
{
    return ReadPropertyItems(window, property, type, 8, maxBytes, remove, [&](const unsigned char* data, size_t count) {
        bytes.assign(reinterpret_cast<const char*>(data), count);
    });
}

YX11PropertyStatus YX11Connection::ReadProperty(YX11Id window, YX11Id property, YX11Id type, size_t maxItems,
                                                std::vector<YX11Id>& items) const
{
    // Xlib hands 32-bit items over as longs.
    return ReadPropertyItems(window, property, type, 32, maxItems, false, [&](const unsigned char* data, size_t count) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    });
}

void YX11Connection::Log(const char* what)
{
    std::fprintf(stderr, "X11: %s\n", what);
}

void YX11Connection::OnConnectionLost(Display*, void* connection)
{
    static_cast<YX11Connection*>(connection)->m_Broken = true;
}

YX11ErrorTrap::YX11ErrorTrap(const YX11Connection& connection)
    : m_Connection(connection)
    , m_Outer(YX11ErrorTrapHandler::t_InnermostTrap)
{
    // The outer trap's requests answer to the outer trap.
    if (m_Outer)
        m_Outer->SyncSent();
    m_NextUnsynced = NextRequest(connection.GetDisplay());
    YX11ErrorTrapHandler::t_InnermostTrap = this;
}

YX11ErrorTrap::~YX11ErrorTrap()
{
    SyncSent();
    YX11ErrorTrapHandler::t_InnermostTrap = m_Outer;
}

bool YX11ErrorTrap::Failed()
{
    SyncSent();
    return m_ErrorCode != 0;
}

void YX11ErrorTrap::SyncSent()
{
    Display* display = m_Connection.GetDisplay();
    if (NextRequest(display) == m_NextUnsynced)
        return;
    m_Connection.Sync();
    m_NextUnsynced = NextRequest(display);
}
