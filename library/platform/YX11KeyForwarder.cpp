#include "platform/YX11KeyForwarder.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace
{
// Numbers stay below 2^31, so that a tagged lParam stays positive.
constexpr uint32_t HighestNumber = 0x7FFFFFFF;
constexpr uint64_t FlagBits = 0xFFFFFFFF;
}

YX11KeyForwarder::YX11KeyForwarder(const YX11Connection& connection) : m_Connection(connection) {}

int64_t YX11KeyForwarder::Tagged(int64_t lParam, uint32_t number)
{
    return int64_t((uint64_t(lParam) & FlagBits) | (uint64_t(number & HighestNumber) << 32));
}

uint32_t YX11KeyForwarder::NumberOf(int64_t lParam)
{
    return uint32_t(uint64_t(lParam) >> 32) & HighestNumber;
}

uint32_t YX11KeyForwarder::Arrived(const XEvent& event, uint32_t messages)
{
    m_LastNumber = m_LastNumber == HighestNumber ? 1 : m_LastNumber + 1;
    const XKeyEvent& key = event.xkey;
    if (m_Waiting.size() == MostWaiting)
        m_Waiting.pop_front();
    m_Waiting.push_back(Waiting{m_LastNumber, key.type == KeyRelease, key.keycode & 0xFF, key.state, key.time,
                                key.root, key.x_root, key.y_root, messages, 0});
    return m_LastNumber;
}

void YX11KeyForwarder::Pass(int64_t lParam, YX11Id target)
{
    const uint32_t number = NumberOf(lParam);
    const auto waiting = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                                      [number](const Waiting& key) { return key.number == number; });
    if (number == 0 || waiting == m_Waiting.end() || ++waiting->passed < waiting->messages)
        return;
    const Waiting key = *waiting;
    m_Waiting.erase(waiting);
    if (key.released && !m_PassedDown.test(key.keyCode))
        return;
    m_PassedDown.set(key.keyCode, !key.released);
    Send(key, target);
}

void YX11KeyForwarder::Send(const Waiting& key, YX11Id target)
{
    if (m_Connection.IsBroken())
        return;
    Display* display = m_Connection.GetDisplay();
    XEvent event{};
    XKeyEvent& sent = event.xkey;
    sent.type = key.released ? KeyRelease : KeyPress;
    sent.display = display;
    sent.window = target;
    sent.root = key.root;
    sent.time = key.time;
    sent.x_root = key.xRoot;
    sent.y_root = key.yRoot;
    sent.state = key.state;
    sent.keycode = key.keyCode;
    sent.same_screen = True;
    YX11ErrorTrap trap(m_Connection); // the host's window may be gone
    Window child = None;
    if (!XTranslateCoordinates(display, key.root, target, key.xRoot, key.yRoot, &sent.x, &sent.y, &child))
        return;
    sent.subwindow = child;
    XSendEvent(display, target, False, key.released ? KeyReleaseMask : KeyPressMask, &event);
    if (trap.Failed())
        YX11Connection::Log("a key could not be passed on to the host's window");
}
