#pragma once

#include <cstdint>
#include <set>

struct _XDisplay;

// The test's own connection to the X display the test program runs on (CTest gives every
// program an Xvfb of its own, tests/support/own-display.sh): it plays the user through XTest
// (pointer, buttons, keys) and the host (windows of another program). While it lives keys do
// not repeat (the server's auto-repeat is off until it goes). A test that needs it fails
// without a display: check IsOpen with ASSERT_TRUE.
class X11TestDisplay
{
public:
    X11TestDisplay();
    ~X11TestDisplay();
    X11TestDisplay(const X11TestDisplay&) = delete;
    X11TestDisplay& operator=(const X11TestDisplay&) = delete;

    bool IsOpen() const { return m_Display != nullptr; }
    _XDisplay* Get() const { return m_Display; }
    unsigned long GetRootWindow() const;

    // A mapped window of this connection (parent 0: the root window) in the parent's
    // coordinates, filled with a colour.
    unsigned long CreateWindow(unsigned long parent, int x, int y, int width, int height);
    // A top-level window that a window manager manages (frames, stacks, focuses), as a
    // host's own window is, asked for at the screen position, titled, of the class
    // "ylib-test-host", "YLibTestHost" (WM_CLASS); with transientFor a
    // dialog of that window. Mapped, and shown once this returns (0 when it did not show
    // within the milliseconds). A window manager may put it elsewhere: its place is on the
    // server.
    unsigned long CreateManagedWindow(int x, int y, int width, int height, const char* title,
                                      unsigned long transientFor = 0, int milliseconds = 20000);
    void DestroyWindow(unsigned long window);
    // What a window manager sends when the user clicks the window's close box: a
    // WM_DELETE_WINDOW request (not synced, so that a caller may send several first).
    void RequestClose(unsigned long window);
    // Whether the window is one CreateWindow made (and DestroyWindow did not destroy).
    bool Created(unsigned long window) const { return m_Created.count(window) != 0; }

    // The pointer to a screen position, buttons (1 left, 2 middle, 3 right, 4/5 wheel) and
    // keys by keysym, as the user's hand would.
    void MovePointer(int x, int y);
    void PressButton(unsigned int button, bool down);
    void Click(unsigned int button);
    void PressKey(unsigned long keysym, bool down);
    // The window that has the keyboard, and giving it to a window as a window manager or
    // the user would (then synced).
    unsigned long GetInputFocus() const;
    void SetInputFocus(unsigned long window);
    // Waits until the server has handled everything sent so far.
    void Sync();

private:
    _XDisplay* m_Display = nullptr;
    std::set<unsigned long> m_Created;
};
