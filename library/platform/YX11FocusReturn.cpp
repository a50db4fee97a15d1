#include "platform/YX11FocusReturn.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace
{
// A report that the window itself has the focus now (not a window inside it).
bool Holds(const XFocusChangeEvent& focus)
{
    return focus.type == FocusIn &&
           (focus.detail == NotifyAncestor || focus.detail == NotifyInferior || focus.detail == NotifyNonlinear);
}
// A report that the focus left the window for one the report does not name: out of the
// chain, or from the window given back into one inside it.
bool LeftFor(const XFocusChangeEvent& focus, bool target)
{
    return focus.type == FocusOut && (focus.detail == NotifyNonlinear || focus.detail == NotifyNonlinearVirtual ||
                                      (target && focus.detail == NotifyInferior));
}
}

YX11FocusReturn::YX11FocusReturn(const YX11Connection& connection) : m_Connection(connection) {}

void YX11FocusReturn::Showing(YX11Id window)
{
    if (m_Connection.IsBroken() || m_Shown.count(window))
        return;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_Connection.GetDisplay(), &focus, &revert);
    focus = Window(PassedOn(YX11Id(focus)));
    EndPending(); // the new window takes the focus from here on
    // Without a window to return to, the showing still counts for the windows shown before.
    const bool returnable = focus != None && focus != PointerRoot && YX11Id(focus) != window;
    m_Shown[window] = {returnable ? YX11Id(focus) : 0, ++m_Showings};
}

void YX11FocusReturn::Hiding(YX11Id window)
{
    const auto shown = m_Shown.find(window);
    if (shown == m_Shown.end())
        return;
    const Before before = shown->second;
    m_Shown.erase(shown);
    if (!before.Focus || m_Connection.IsBroken() || !HoldsFocus(window))
        return;
    // Watched before ours goes, so that the window manager's answer to it is reported.
    std::vector<YX11Id> chain = ChainOf(before.Focus);
    Watch(chain);
    m_Returns[window] = {before, std::move(chain)};
}

YX11Id YX11FocusReturn::PassedOn(YX11Id focus) const
{
    // The focus on a window of ours on its way out (the menu that opened this one), or on an
    // ancestor of the window it gives back (the window manager focused the owner as it went).
    const auto passes = [focus](const std::vector<YX11Id>& chain) {
        return chain.size() > 1 && std::find(chain.begin() + 1, chain.end(), focus) != chain.end();
    };
    for (const auto& [going, back] : m_Returns)
        if (going == focus || passes(back.Chain))
            return back.Was.Focus;
    if (m_Pending && passes(m_Pending->Chain))
        return m_Pending->Chain.front();
    return focus;
}

bool YX11FocusReturn::HandleEvent(const XEvent& event)
{
    if (event.type == FocusIn || event.type == FocusOut)
    {
        Follow(event);
        return IsWatchedOnly(event);
    }
    if (event.type != UnmapNotify && event.type != DestroyNotify)
        return false;
    const YX11Id window = event.type == UnmapNotify ? YX11Id(event.xunmap.window) : YX11Id(event.xdestroywindow.window);
    if (event.type == DestroyNotify && m_Pending && m_Pending->Chain.front() == window)
        EndPending();
    const auto going = m_Returns.find(window);
    if (going == m_Returns.end())
        return false;
    Return back = std::move(going->second);
    m_Returns.erase(going);
    const bool laterShown = std::any_of(m_Shown.begin(), m_Shown.end(),
                                        [&](const auto& shown) { return shown.second.Order > back.Was.Order; });
    if (laterShown || m_Connection.IsBroken() || back.Chain.empty())
    {
        if (!m_Pending && m_Returns.empty())
            ReleaseWatched();
        return false;
    }
    m_Pending.reset();
    const uint64_t serial = PutFocus(back.Was.Focus);
    m_Pending.emplace(Pending{std::move(back.Chain), YFocusReturnWatch(serial)});
    return false;
}

void YX11FocusReturn::Follow(const XEvent& event)
{
    const XFocusChangeEvent& focus = event.xfocus;
    if (!m_Pending || focus.mode == NotifyGrab || focus.mode == NotifyUngrab || m_Connection.IsBroken())
        return;
    const std::vector<YX11Id>& chain = m_Pending->Chain;
    const auto at = std::find(chain.begin(), chain.end(), YX11Id(focus.window));
    if (at == chain.end())
        return;
    using Change = YFocusReturnWatch::Change;
    Change change = at == chain.begin() ? Change::Target : Change::Owner;
    uint64_t serial = focus.serial;
    if (LeftFor(focus, at == chain.begin()))
    {
        // Where it went is asked: the answer is the focus after everything asked so far.
        serial = NextRequest(m_Connection.GetDisplay());
        change = FocusNow(chain);
    }
    else if (!Holds(focus))
        return;
    switch (m_Pending->Watch.Observe(change, serial))
    {
    case YFocusReturnWatch::Step::Wait:
        return;
    case YFocusReturnWatch::Step::PutAgain:
        PutFocus(chain.front());
        break;
    case YFocusReturnWatch::Step::End:
        break;
    }
    EndPending();
}

YFocusReturnWatch::Change YX11FocusReturn::FocusNow(const std::vector<YX11Id>& chain) const
{
    using Change = YFocusReturnWatch::Change;
    Display* display = m_Connection.GetDisplay();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot || YX11Id(focus) == m_Connection.GetRootWindow() ||
        YX11Id(focus) == WindowManagersOwn())
        return Change::Nothing;
    const auto at = std::find(chain.begin(), chain.end(), YX11Id(focus));
    if (at == chain.end())
        return Change::Elsewhere;
    return at == chain.begin() ? Change::Target : Change::Owner;
}

YX11Id YX11FocusReturn::WindowManagersOwn() const
{
    // The window a window manager names on the root as its own (it focuses it when no
    // window has the focus).
    Display* display = m_Connection.GetDisplay();
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    YX11Id window = 0;
    if (XGetWindowProperty(display, Window(m_Connection.GetRootWindow()), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        window = YX11Id(*reinterpret_cast<const Window*>(data));
    if (data)
        XFree(data);
    return window;
}

uint64_t YX11FocusReturn::PutFocus(YX11Id window)
{
    Display* display = m_Connection.GetDisplay();
    YX11ErrorTrap trap(m_Connection); // the window to return to may be gone or unmapped
    const uint64_t serial = NextRequest(display);
    XSetInputFocus(display, Window(window), RevertToParent, CurrentTime);
    return serial;
}

void YX11FocusReturn::EndPending()
{
    m_Pending.reset();
    if (m_Returns.empty())
        ReleaseWatched();
}

void YX11FocusReturn::Watch(const std::vector<YX11Id>& chain)
{
    Display* display = m_Connection.GetDisplay();
    YX11ErrorTrap trap(m_Connection);
    for (const YX11Id window : chain)
    {
        XWindowAttributes attributes{};
        if (m_Watched.count(window) || !XGetWindowAttributes(display, Window(window), &attributes) ||
            (attributes.your_event_mask & FocusChangeMask))
            continue;
        m_Watched[window] = attributes.your_event_mask;
        m_Released.erase(window);
        XSelectInput(display, Window(window), attributes.your_event_mask | FocusChangeMask);
    }
}

void YX11FocusReturn::ReleaseWatched()
{
    if (m_Watched.empty() || m_Connection.IsBroken())
        return;
    Display* display = m_Connection.GetDisplay();
    YX11ErrorTrap trap(m_Connection); // a host's window may be gone
    for (const auto& [window, mask] : m_Watched)
    {
        // Reports queued before the request still arrive.
        m_Released[window] = NextRequest(display);
        XSelectInput(display, Window(window), mask);
    }
    m_Watched.clear();
}

bool YX11FocusReturn::IsWatchedOnly(const XEvent& event) const
{
    const YX11Id window = YX11Id(event.xfocus.window);
    if (m_Watched.count(window))
        return true;
    const auto released = m_Released.find(window);
    return released != m_Released.end() && event.xfocus.serial < released->second;
}

std::vector<YX11Id> YX11FocusReturn::ChainOf(YX11Id window) const
{
    std::vector<YX11Id> chain;
    Display* display = m_Connection.GetDisplay();
    YX11ErrorTrap trap(m_Connection);
    for (Window at = Window(window); at != None && at != PointerRoot;)
    {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, at, &root, &parent, &children, &count))
            return {};
        if (children)
            XFree(children);
        if (at == root)
            break;
        chain.push_back(YX11Id(at));
        at = parent;
    }
    return chain;
}

bool YX11FocusReturn::HoldsFocus(YX11Id window) const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_Connection.GetDisplay(), &focus, &revert);
    if (focus == None || focus == PointerRoot)
        return false;
    const std::vector<YX11Id> chain = ChainOf(YX11Id(focus));
    return std::find(chain.begin(), chain.end(), window) != chain.end();
}
