#include "platform/YX11FocusReturn.h"

#include <X11/Xlib.h>

YX11FocusReturn::YX11FocusReturn(const YX11Connection& connection) : m_Connection(connection) {}

void YX11FocusReturn::Showing(YX11Id window)
{
    if (m_Connection.IsBroken() || m_Shown.count(window))
        return;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_Connection.GetDisplay(), &focus, &revert);
    // A window of ours on its way out (the menu that opened this one) passes on the focus it
    // was to give back.
    if (const auto going = m_Returns.find(YX11Id(focus)); going != m_Returns.end())
        focus = Window(going->second.Focus);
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
    if (before.Focus && !m_Connection.IsBroken() && HoldsFocus(window))
        m_Returns[window] = before;
}

void YX11FocusReturn::HandleEvent(const XEvent& event)
{
    if (event.type != UnmapNotify && event.type != DestroyNotify)
        return;
    const YX11Id window = event.type == UnmapNotify ? YX11Id(event.xunmap.window) : YX11Id(event.xdestroywindow.window);
    const auto going = m_Returns.find(window);
    if (going == m_Returns.end())
        return;
    const Before before = going->second;
    m_Returns.erase(going);
    for (const auto& shown : m_Shown)
        if (shown.second.Order > before.Order)
            return;
    if (m_Connection.IsBroken())
        return;
    YX11ErrorTrap trap(m_Connection); // the window to return to may be gone or unmapped
    XSetInputFocus(m_Connection.GetDisplay(), Window(before.Focus), RevertToParent, CurrentTime);
}

bool YX11FocusReturn::HoldsFocus(YX11Id window) const
{
    Display* display = m_Connection.GetDisplay();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    YX11ErrorTrap trap(m_Connection);
    while (focus != None && focus != PointerRoot)
    {
        if (YX11Id(focus) == window)
            return true;
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}
