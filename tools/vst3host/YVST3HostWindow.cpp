/*
 * Owns one X connection and one top-level window, through which an editor is shown, read back and
 * driven with a synthetic pointer. A window id of 0 stands for "no window", either because opening
 * failed or because the window was destroyed, and the methods that work on the window do nothing
 * then. Events are read only in IsClosed, so a close request or a destruction is noticed when that
 * runs, which KeepOpen does through the pump's check.
 */
#include "vst3host/YVST3HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vst3host
{
HostWindow::HostWindow(int32_t width, int32_t height) : width(width), height(height)
{
    display = XOpenDisplay(nullptr);
    // Window stays 0 on these failures, which is what IsOpen reports.
    if (!display || width <= 0 || height <= 0)
        return;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(width), unsigned(height), 0, 0,
                                 0x404040);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom protocols[] = {deleteWindow};
    XSetWMProtocols(display, window, protocols, 1);
    // This mask brings the DestroyNotify that IsClosed looks for; client messages from the window
    // manager arrive without any mask.
    XSelectInput(display, window, StructureNotifyMask);
    XMapRaised(display, window);
    // The server must know the window before its id is handed to a view that may use another
    // connection.
    XSync(display, False);
}

HostWindow::~HostWindow()
{
    if (!display)
        return;
    if (window)
        XDestroyWindow(display, window);
    XCloseDisplay(display);
}

void HostWindow::SetTitle(const char* title)
{
    if (!window)
        return;
    XStoreName(display, window, title);
    XFlush(display);
}

bool HostWindow::IsClosed()
{
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports events.
    while (display && XPending(display) > 0)
    {
        XEvent event{};
        XNextEvent(display, &event);
        // A close request only sets the flag. The window itself stays until the destructor, so an
        // attached view still has its parent.
        if (event.type == ClientMessage && event.xclient.window == window &&
            Atom(event.xclient.data.l[0]) == deleteWindow)
            closed = true;
        else if (event.type == DestroyNotify && event.xdestroywindow.window == window)
        {
            closed = true;
            window = 0; // nothing of it is left to destroy or read
        }
    }
    return closed;
}

void HostWindow::KeepOpen(double seconds, const Pump& pump)
{
    std::printf("waiting for the host window to close%s\n", seconds > 0 ? " (or the time to pass)" : "");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // Zero or negative seconds mean no time limit. The pump runs in stretches of 100 ms so that
    // the elapsed time is tested again between them.
    while (!IsClosed() && (seconds <= 0 || elapsed() < seconds))
        pump([this] { return IsClosed(); }, 100);
    if (IsClosed())
        std::printf("host window closed\n");
    else
        std::printf("%.1f s passed\n", seconds);
}

void HostWindow::Resize(int32_t newWidth, int32_t newHeight)
{
    if (!window || newWidth <= 0 || newHeight <= 0)
        return;
    // The requested size is recorded at once, without waiting for an event, and Capture lays out
    // its pixels by it.
    width = newWidth;
    height = newHeight;
    XResizeWindow(display, window, unsigned(width), unsigned(height));
    XSync(display, False);
}

std::vector<uint32_t> HostWindow::Capture()
{
    std::vector<uint32_t> pixels;
    if (!window)
        return pixels;
    XSync(display, False);
    // The server reads back only what lies on the screen; the rest of a window larger than
    // the screen stays black.
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    // Clips the window to the screen, in window coordinates. A window 800 wide at left 1500 on a
    // screen 1920 wide is read from 0 to 420; at left -50 it is read from 50 to 800.
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::min(int(width), screenWidth - left), y1 = std::min(int(height), screenHeight - top);
    if (x1 <= x0 || y1 <= y0)
        return pixels;
    XImage* image =
        XGetImage(display, window, x0, y0, unsigned(x1 - x0), unsigned(y1 - y0), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    // The result has the full window size even when clipped, so a pixel's index is still y * width
    // + x.
    pixels.assign(size_t(width) * size_t(height), 0xFF000000u);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = uint32_t(XGetPixel(image, x - x0, y - y0)) | 0xFF000000u;
    XDestroyImage(image);
    return pixels;
}

void HostWindow::MovePointer(int32_t x, int32_t y)
{
    if (!window)
        return;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // XTest moves the pointer in root coordinates, so the window's place on the screen is added
    // first; screen -1 means the one the pointer is on.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
}

void HostWindow::PressButton(bool down, unsigned int button)
{
    if (!window)
        return;
    // A button event carries no position and lands where the pointer is, so MovePointer has to
    // come first.
    XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
    XSync(display, False);
}
} // namespace vst3host
