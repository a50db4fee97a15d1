#include "vst3host/YVST3HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>

namespace vst3host
{
HostWindow::HostWindow(int32_t width, int32_t height) : width(width), height(height)
{
    display = XOpenDisplay(nullptr);
    if (!display || width <= 0 || height <= 0)
        return;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(width), unsigned(height), 0, 0,
                                 0x404040);
    deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom protocols[] = {deleteWindow};
    XSetWMProtocols(display, window, protocols, 1);
    XSelectInput(display, window, StructureNotifyMask);
    XMapRaised(display, window);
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
    while (display && XPending(display) > 0)
    {
        XEvent event{};
        XNextEvent(display, &event);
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
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(uint32_t(XGetPixel(image, x, y)) | 0xFF000000u);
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
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
}

void HostWindow::PressButton(bool down, unsigned int button)
{
    if (!window)
        return;
    XTestFakeButtonEvent(display, button, down ? True : False, CurrentTime);
    XSync(display, False);
}
} // namespace vst3host
