#include "support/X11TestDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <poll.h>

namespace
{
// The test's connections ask about windows that the editor or a window manager may destroy
// meanwhile (a menu closing between a look at the tree and a look at the window): their
// errors are answers, not faults, and Xlib's default handler would end the program without
// naming the test. Other connections' errors go to the handler before.
std::mutex g_testDisplaysLock;
std::set<Display*> g_testDisplays;
std::atomic<XErrorHandler> g_handlerBefore{nullptr};

int IgnoreTestDisplayErrors(Display* display, XErrorEvent* error)
{
    {
        std::lock_guard<std::mutex> hold(g_testDisplaysLock);
        if (g_testDisplays.count(display))
            return 0;
    }
    const XErrorHandler before = g_handlerBefore.load();
    return before ? before(display, error) : 0;
}

void AddTestDisplay(Display* display)
{
    std::lock_guard<std::mutex> hold(g_testDisplaysLock);
    if (g_testDisplays.empty())
        g_handlerBefore = XSetErrorHandler(&IgnoreTestDisplayErrors);
    g_testDisplays.insert(display);
}

void RemoveTestDisplay(Display* display)
{
    std::lock_guard<std::mutex> hold(g_testDisplaysLock);
    g_testDisplays.erase(display);
    // The handler before comes back unless another was set over ours meanwhile.
    if (g_testDisplays.empty() && XSetErrorHandler(g_handlerBefore.load()) != &IgnoreTestDisplayErrors)
        XSetErrorHandler(&IgnoreTestDisplayErrors);
}
} // namespace

X11TestDisplay::X11TestDisplay()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return;
    m_Display = XOpenDisplay(name);
    if (!m_Display)
        return;
    AddTestDisplay(m_Display);
    // A key held while a slow test looks makes no repeats.
    XAutoRepeatOff(m_Display);
}

X11TestDisplay::~X11TestDisplay()
{
    if (m_Display)
    {
        // Nothing of the user's hand stays pressed for the next test.
        for (unsigned int button = 1; button <= 3; ++button)
            XTestFakeButtonEvent(m_Display, button, False, CurrentTime);
        XAutoRepeatOn(m_Display);
        XCloseDisplay(m_Display);
        RemoveTestDisplay(m_Display);
    }
}

unsigned long X11TestDisplay::GetRootWindow() const
{
    return DefaultRootWindow(m_Display);
}

unsigned long X11TestDisplay::CreateWindow(unsigned long parent, int x, int y, int width, int height)
{
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x336699;
    attributes.override_redirect = True; // placed exactly, also under a window manager
    const Window window = XCreateWindow(m_Display, parent ? parent : GetRootWindow(), x, y, unsigned(width),
                                        unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWBackPixel | CWOverrideRedirect, &attributes);
    XMapWindow(m_Display, window);
    XSync(m_Display, False);
    m_Created.insert(window);
    return window;
}

unsigned long X11TestDisplay::CreateManagedWindow(int x, int y, int width, int height, const char* title,
                                                  unsigned long transientFor, int milliseconds)
{
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0x336699;
    attributes.event_mask = StructureNotifyMask;
    const Window window =
        XCreateWindow(m_Display, GetRootWindow(), x, y, unsigned(width), unsigned(height), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    // Placed where the program asks, as a host restores its window.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(m_Display, window, &hints);
    XStoreName(m_Display, window, title);
    // A host program's class, which the windows it owns share.
    char hostName[] = "ylib-test-host";
    char hostClass[] = "YLibTestHost";
    XClassHint hostHint{hostName, hostClass};
    XSetClassHint(m_Display, window, &hostHint);
    if (transientFor)
    {
        XSetTransientForHint(m_Display, window, transientFor);
        const Atom dialog = XInternAtom(m_Display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(m_Display, window, XInternAtom(m_Display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    }
    m_Created.insert(window);
    XMapWindow(m_Display, window);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;)
    {
        XEvent event;
        if (XCheckTypedWindowEvent(m_Display, window, MapNotify, &event))
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            DestroyWindow(window);
            return 0;
        }
        pollfd watched{ConnectionNumber(m_Display), POLLIN, 0};
        poll(&watched, 1, int(left.count()));
        XEventsQueued(m_Display, QueuedAfterReading);
    }
    XSelectInput(m_Display, window, NoEventMask);
    XSync(m_Display, False);
    return window;
}

void X11TestDisplay::DestroyWindow(unsigned long window)
{
    XDestroyWindow(m_Display, window);
    XSync(m_Display, False);
    m_Created.erase(window);
}

void X11TestDisplay::RequestClose(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_Display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_Display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_Display, window, False, NoEventMask, &event);
}

void X11TestDisplay::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
    XSync(m_Display, False);
}

void X11TestDisplay::PressButton(unsigned int button, bool down)
{
    XTestFakeButtonEvent(m_Display, button, down, CurrentTime);
    XSync(m_Display, False);
}

void X11TestDisplay::Click(unsigned int button)
{
    PressButton(button, true);
    PressButton(button, false);
}

void X11TestDisplay::PressKey(unsigned long keysym, bool down)
{
    XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, keysym), down, CurrentTime);
    XSync(m_Display, False);
}

unsigned long X11TestDisplay::GetInputFocus() const
{
    Window focused = None;
    int revert = 0;
    XGetInputFocus(m_Display, &focused, &revert);
    return focused;
}

void X11TestDisplay::SetInputFocus(unsigned long window)
{
    XSetInputFocus(m_Display, window, RevertToParent, CurrentTime);
    Sync();
}

void X11TestDisplay::Sync()
{
    // A session's end syncs whether or not the display ever opened.
    if (m_Display)
        XSync(m_Display, False);
}
