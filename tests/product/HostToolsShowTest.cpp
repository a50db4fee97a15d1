// The host tools vst3host-show and vst2host-show as a user starts them on a desktop, without
// test options: each opens VARNO's editor in its window and keeps it there until the user
// closes the window (the window manager's close request) or the window is destroyed, or
// until --seconds have passed, then ends cleanly.

#include "ToolEnvironment.h"

#include "support/FileTestSupport.h"
#include "support/X11TestDisplay.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef YLIB_VST2HOST_SHOW
namespace
{
constexpr int StartMilliseconds = 60000;
constexpr int EndMilliseconds = 20000;

// The top-level window of the display with the title; 0 when there is none.
unsigned long FindTopLevel(X11TestDisplay& display, const std::string& title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (!XQueryTree(display.Get(), display.GetRootWindow(), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        char* name = nullptr;
        if (XFetchName(display.Get(), children[i], &name) && name)
        {
            if (title == name)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

enum class Ending
{
    CloseBox,
    Destroyed,
    Seconds
};

TEST(HostToolsShow, KeepTheEditorOpenUntilTheirWindowIsClosedOrDestroyed)
{
    X11TestDisplay display; // the display's lock: no other test's windows meanwhile
    ASSERT_TRUE(display.IsOpen());
    const std::vector<std::string> tools[] = {{YLIB_VST3HOST_SHOW, YLIB_VARNO_BUNDLE},
                                              {YLIB_VST2HOST_SHOW, YLIB_VARNO_VST2_LIBRARY}};
    for (const std::vector<std::string>& tool : tools)
        for (const Ending ending : {Ending::CloseBox, Ending::Destroyed, Ending::Seconds})
        {
            SCOPED_TRACE(tool[0] + (ending == Ending::CloseBox    ? ": the close box"
                                    : ending == Ending::Destroyed ? ": the window destroyed"
                                                                  : ": --seconds 1"));
            std::vector<std::string> command = tool;
            if (ending == Ending::Seconds)
                command.insert(command.end(), {"--seconds", "1"});
            TemporaryFolder roots;
            SpawnedProcess process(command, ToolEnvironment(roots));
            ASSERT_TRUE(process.IsStarted());
            ASSERT_TRUE(process.WaitForOutput("waiting for the host window to close", StartMilliseconds))
                << process.GetOutput();
            if (ending != Ending::Seconds)
            {
                const unsigned long window = FindTopLevel(display, "VARNO");
                ASSERT_NE(window, 0u) << "the host window, titled after the plug-in";
                EXPECT_TRUE(process.IsRunning()) << "the editor stays after the checks";
                if (ending == Ending::Destroyed)
                {
                    XDestroyWindow(display.Get(), window);
                    display.Sync();
                }
                else
                {
                    display.RequestClose(window);
                    display.Sync();
                }
            }
            EXPECT_EQ(process.WaitForExit(EndMilliseconds), 0) << process.GetOutput();
            const char* said = ending == Ending::Seconds ? "1.0 s passed" : "host window closed";
            EXPECT_NE(process.GetOutput().find(said), std::string::npos) << process.GetOutput();
        }
}
#endif
