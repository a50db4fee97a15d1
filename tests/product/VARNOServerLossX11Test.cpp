// VARNO's editor, from the built bundle in the test host, when the host's X server goes
// away under it: on X servers of the test's own, never the display the other tests share.

#include "vst3host/YVST3TestHost.h"

// gtest before Xlib: X.h's macro None would rename gtest's own type of that name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace Steinberg;

namespace
{
// Xvfb on a display number it picks itself (-displayfd), ended by Stop or at the end.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* const arguments[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                                   const_cast<char*>("-screen"), const_cast<char*>("0"),
                                   const_cast<char*>("1280x1024x24"), const_cast<char*>("-nolisten"),
                                   const_cast<char*>("tcp"), const_cast<char*>("-noreset"), nullptr};
        if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, arguments, environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        // The server writes its number once it listens.
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        char c = 0;
        while (pid > 0 && poll(&ready, 1, 20000) == 1 && read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ends[0]);
        if (!number.empty())
            name = ":" + number;
    }
    ~PrivateXServer() { Stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The display name; empty when the server did not start.
    const std::string& GetName() const { return name; }
    // Ends the server (its clients lose their connections) and waits for it.
    void Stop()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    std::string name;
};

// A host window on the host's own connection to a server. The host survives the loss of
// its connection (its handlers return) and closes it afterwards.
struct HostWindow
{
    explicit HostWindow(const std::string& display) : Connection(XOpenDisplay(display.c_str()))
    {
        if (!Connection)
            return;
        XSetIOErrorExitHandler(Connection, [](_XDisplay*, void*) {}, nullptr);
        XWindow = XCreateSimpleWindow(Connection, DefaultRootWindow(Connection), 40, 40, 600, 640, 0, 0, 0x204060);
        XMapWindow(Connection, XWindow);
        XSync(Connection, False);
    }
    ~HostWindow()
    {
        if (Connection)
            XCloseDisplay(Connection);
    }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    // The editor painted its own picture in it: many colours, not the window's background.
    bool ShowsTheEditor() const
    {
        XSync(Connection, False);
        XImage* image = XGetImage(Connection, XWindow, 0, 0, 600, 640, AllPlanes, ZPixmap);
        if (!image)
            return false;
        std::set<unsigned long> colours;
        for (int y = 0; y < 640; y += 7)
            for (int x = 0; x < 600; x += 7)
                colours.insert(XGetPixel(image, x, y));
        XDestroyImage(image);
        return colours.size() > 20;
    }
    void* Handle() const { return reinterpret_cast<void*>(uintptr_t(XWindow)); }

    _XDisplay* Connection;
    unsigned long XWindow = 0;
};

// The host's side of one editor view: made, attached to the host's window in the frame
// of the loop, and run until it painted.
IPlugView* OpenEditor(vst3host::Instance& instance, vst3host::PlugFrame& frame, vst3host::RunLoop& loop,
                      const HostWindow& window)
{
    IPlugView* view = instance.Controller->createView(ViewType::kEditor);
    if (!view)
        return nullptr;
    view->setFrame(&frame);
    if (view->attached(window.Handle(), kPlatformTypeX11EmbedWindowID) != kResultOk ||
        !loop.RunUntil([&] { return window.ShowsTheEditor(); }, 20000))
    {
        view->removed();
        view->release();
        return nullptr;
    }
    return view;
}

// One bit per failed check.
int ServerLossFailures()
{
    XSetIOErrorHandler([](_XDisplay*) { return 0; }); // set before the plug-in's own, which passes others on
    PrivateXServer first;
    if (first.GetName().empty())
        return 1;
    setenv("DISPLAY", first.GetName().c_str(), 1);
    const HostWindow firstWindow(first.GetName());
    vst3host::Module module(YLIB_VARNO_BUNDLE);
    PClassInfo classInfo{};
    if (!firstWindow.Connection || !module.IsLoaded() || module.GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
        return 1;
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    vst3host::PlugFrame frame;
    frame.Loop = &loop;
    vst3host::Instance instance(module.GetFactory(), classInfo.cid);
    if (!instance.Controller || vst3host::PrepareInstance(instance, &application, 48000.0, 512) != kResultOk)
        return 1;
    int failed = 0;
    IPlugView* view = OpenEditor(instance, frame, loop, firstWindow);
    if (!view)
        return 2;
    const size_t timers = loop.Timers.size();
    failed |= loop.Watches.size() == 1 ? 0 : 4;

    // The server goes, the host's loop runs on (the host's own connection is left alone).
    first.Stop();
    int64_t rounds = 0;
    const bool unwatched = loop.RunUntil(
        [&] {
            ++rounds;
            return loop.Watches.empty();
        },
        20000);
    std::fprintf(stderr, "rounds until the descriptor was let go of: %lld\n", static_cast<long long>(rounds));
    failed |= unwatched && rounds <= 3 ? 0 : 8;
    failed |= loop.Timers.size() == timers - 1 ? 0 : 16; // the editor's timer went too
    view->removed();
    view->release();

    // The host comes back on a server of its own; the next editor opens there.
    PrivateXServer second;
    setenv("DISPLAY", second.GetName().c_str(), 1);
    HostWindow secondWindow(second.GetName());
    if (second.GetName().empty() || !secondWindow.Connection)
        return failed | 32;
    IPlugView* again = OpenEditor(instance, frame, loop, secondWindow);
    failed |= again ? 0 : 64;
    if (again)
    {
        failed |= loop.Watches.size() == 1 ? 0 : 128;
        again->removed();
        again->release();
    }
    return failed;
}
} // namespace

// The host survives the server's loss with an editor open, its loop does not spin on the
// lost connection, and a later editor opens on the server the host runs on then. In a
// process of its own: the bundle's display layer lives there.
TEST(VARNOServerLossX11, TheEditorLetsGoOfALostServerAndTheNextOneOpensOnANewServer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ServerLossFailures()), testing::ExitedWithCode(0), "");
}
