#include "platform/YX11Connection.h"

#include "platform/YLibraryObject.h"
#include "platform/YSystemServices.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <cstdio>
#include <poll.h>
#include <vector>

namespace
{
// The process-wide handler of lost connections while connections of ours live. Xlib's own
// ends the process; for ours the handler returns, Xlib then calls the connection's exit
// handler (OnConnectionLost) and every later call on it fails. Lost connections of others
// (the host's) go on to the handler that was there before.
class LostConnectionHandler
{
public:
    static void Add(Display* display)
    {
        std::lock_guard guard(Lock());
        if (Ours().empty())
            before = XSetIOErrorHandler(&Handle);
        Ours().push_back(display);
    }
    static void Remove(Display* display)
    {
        std::lock_guard guard(Lock());
        std::vector<Display*>& ours = Ours();
        ours.erase(std::remove(ours.begin(), ours.end(), display), ours.end());
        if (!ours.empty())
            return;
        // A handler that the host set meanwhile stays.
        const XIOErrorHandler current = XSetIOErrorHandler(before);
        if (current != &Handle)
            XSetIOErrorHandler(current);
        before = nullptr;
    }

private:
    static int Handle(Display* display)
    {
        XIOErrorHandler other = nullptr;
        {
            std::lock_guard guard(Lock());
            const std::vector<Display*>& ours = Ours();
            if (std::find(ours.begin(), ours.end(), display) != ours.end())
                return 0;
            other = before;
        }
        return other ? other(display) : 0;
    }
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    // Made with the first connection, so that it goes after the connections at the
    // library's end.
    static std::vector<Display*>& Ours()
    {
        static constinit YLibraryObject<std::vector<Display*>> ours;
        return ours.Get();
    }
    static inline XIOErrorHandler before = nullptr;
};

bool IsUsualTrueColor(const Visual* visual)
{
    return visual->c_class == TrueColor && visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
           visual->blue_mask == 0x0000FF;
}
}

std::unique_ptr<YX11Connection> YX11Connection::Open(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    if (!display)
        return nullptr;
    // Xlib keeps process-wide state (locale, resource and keyboard tables) that it never
    // frees: it stays loaded when this library is unloaded.
    [[maybe_unused]] static const bool kept =
        YSystemServices::KeepLibraryLoaded(reinterpret_cast<const void*>(&XOpenDisplay));
    std::unique_ptr<YX11Connection> connection(new YX11Connection());
    connection->m_Display = display;
    connection->m_Screen = DefaultScreen(display);
    connection->m_RootWindow = RootWindow(display, connection->m_Screen);
    XSetIOErrorExitHandler(display, &YX11Connection::OnConnectionLost, connection.get());
    LostConnectionHandler::Add(display);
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
    LostConnectionHandler::Remove(m_Display);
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

// The process-wide X error handler while traps live: installed by the first trap of the
// process and replaced by the handler before when the last one ends (traps may live on
// several threads at once, one connection each, as two layers of two plug-ins might).
struct YX11ErrorTrapHandler
{
    static int Handle(Display* display, XErrorEvent* error)
    {
        // Errors reach the handler on the thread that reads them from the connection.
        for (YX11ErrorTrap* trap = t_InnermostTrap; trap; trap = trap->m_Outer)
            if (trap->m_Connection.GetDisplay() == display)
            {
                if (trap->m_ErrorCode == 0)
                    trap->m_ErrorCode = error->error_code;
                return 0;
            }
        // Another connection's error (a host's): its handler decides.
        const XErrorHandler previous = s_PreviousHandler.load();
        return previous ? previous(display, error) : 0;
    }

    static void Enter()
    {
        std::lock_guard<std::mutex> hold(s_Lock);
        if (s_ActiveTraps++ == 0)
            s_PreviousHandler.store(XSetErrorHandler(&Handle));
    }

    static void Leave()
    {
        std::lock_guard<std::mutex> hold(s_Lock);
        if (--s_ActiveTraps == 0)
            XSetErrorHandler(s_PreviousHandler.load());
    }

    static thread_local inline YX11ErrorTrap* t_InnermostTrap = nullptr;
    static inline std::mutex s_Lock;
    static inline int s_ActiveTraps = 0;
    static inline std::atomic<XErrorHandler> s_PreviousHandler{nullptr};
};

YX11ErrorTrap::YX11ErrorTrap(const YX11Connection& connection)
    : m_Connection(connection)
    , m_Outer(YX11ErrorTrapHandler::t_InnermostTrap)
{
    // The outer trap's requests answer to the outer trap.
    if (m_Outer)
        m_Outer->SyncSent();
    m_NextUnsynced = NextRequest(connection.GetDisplay());
    YX11ErrorTrapHandler::Enter();
    YX11ErrorTrapHandler::t_InnermostTrap = this;
}

YX11ErrorTrap::~YX11ErrorTrap()
{
    SyncSent();
    YX11ErrorTrapHandler::t_InnermostTrap = m_Outer;
    YX11ErrorTrapHandler::Leave();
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
