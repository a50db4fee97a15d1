#include "platform/YX11FocusReturn.h"

#include <X11/Xlib.h>

YX11FocusReturn::YX11FocusReturn(const YX11Connection& connection) : m_Connection(connection) {}

void YX11FocusReturn::Showing(YX11Id window)
{
    if (m_Connection.IsBroken() || m_FocusBefore.count(window))
        return;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_Connection.GetDisplay(), &focus, &revert);
    if (focus != None && focus != PointerRoot && YX11Id(focus) != window)
        m_FocusBefore[window] = YX11Id(focus);
}

void YX11FocusReturn::Hiding(YX11Id window)
{
    const auto before = m_FocusBefore.find(window);
    if (before == m_FocusBefore.end())
        return;
    const YX11Id focus = before->second;
    m_FocusBefore.erase(before);
    if (!m_Connection.IsBroken() && HoldsFocus(window))
        m_Returns[window] = focus;
}

void YX11FocusReturn::HandleEvent(const XEvent& event)
{
    if (event.type != UnmapNotify && event.type != DestroyNotify)
        return;
    const YX11Id window = event.type == UnmapNotify ? YX11Id(event.xunmap.window) : YX11Id(event.xdestroywindow.window);
    const auto going = m_Returns.find(window);
    if (going == m_Returns.end())
        return;
    const YX11Id focus = going->second;
    m_Returns.erase(going);
    if (m_Connection.IsBroken())
        return;
    YX11ErrorTrap trap(m_Connection); // the window to return to may be gone or unmapped
    XSetInputFocus(m_Connection.GetDisplay(), Window(focus), RevertToParent, CurrentTime);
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
