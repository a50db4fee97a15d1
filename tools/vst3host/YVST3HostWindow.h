#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct _XDisplay;

namespace vst3host
{
// The host's editor window on the X server ($DISPLAY), on a connection of its own: a
// top-level window an editor view is attached to (its id is the view's parent), resized
// when the view asks, and read back as the server shows it. Its close box asks the host to
// close it (WM_DELETE_WINDOW) instead of ending the connection.
class HostWindow
{
public:
    HostWindow(int32_t width, int32_t height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool IsOpen() const { return window != 0; }
    unsigned long GetId() const { return window; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    void Resize(int32_t newWidth, int32_t newHeight);
    // The title the window manager shows.
    void SetTitle(const char* title);
    // Whether the user asked to close the window (its close box) or it was destroyed, by
    // the events that reached the connection so far.
    bool IsClosed();
    // Runs the host's loop until the window is closed, at most the seconds when they are
    // positive, and says so on stdout. The pump runs one stretch of the loop: at most the
    // milliseconds, or until the check holds.
    using Pump = std::function<void(const std::function<bool()>& check, int milliseconds)>;
    void KeepOpen(double seconds, const Pump& pump);
    // The window's pixels as 0xAARRGGBB (opaque), row by row, those beyond the screen's
    // edges black; empty when it cannot be read or lies wholly off the screen.
    std::vector<uint32_t> Capture();
    // The pointer's hand through XTest, at a point of the window.
    void MovePointer(int32_t x, int32_t y);
    // Button 1 left, 2 middle, 3 right.
    void PressButton(bool down, unsigned int button = 1);

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
    unsigned long deleteWindow = 0; // the WM_DELETE_WINDOW atom
    bool closed = false;
    int32_t width;
    int32_t height;
};
} // namespace vst3host
