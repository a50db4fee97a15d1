// The window manager the window tests start: once Start returns it manages every window
// mapped, also one mapped at once. Openbox takes the screen's selection early in its start;
// a window mapped before it had looked at the screen's windows was never managed and stayed
// unmapped, so the test waited out its deadline.
#include "support/X11TestDisplay.h"
#include "support/X11WindowManager.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

namespace
{
// The window's parent: the manager's frame once it manages the window, the root before.
Window ParentOf(Display* display, Window window)
{
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return None;
    if (children)
        XFree(children);
    return parent;
}
} // namespace

TEST(X11WindowManagerStart, AWindowMappedAtOnceAfterTheStartIsFramedAndShown)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display; ./test.sh starts Xvfb for the tests";
    // A few starts in a row, as the tests of one program make them.
    for (int round = 0; round < 6; ++round)
    {
        X11WindowManager manager;
        ASSERT_TRUE(manager.Start()) << manager.GetError();
        const unsigned long window = display.CreateManagedWindow(40, 40, 200, 120, "Host", 0, 10000);
        ASSERT_NE(window, 0u) << "round " << round << ": the window did not show";
        EXPECT_NE(ParentOf(display.Get(), window), display.GetRootWindow()) << "round " << round << ": not framed";
        display.DestroyWindow(window);
    }
}
