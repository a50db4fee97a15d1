// Opens a bundle's editor in a window of the X server ($DISPLAY) as a Linux host does:
// the view's size, a host window of that size, attached with the window's id, the host's
// run loop (poll on the descriptors the editor registers, and its timers); the picture read
// back must be painted by the editor and have the size getSize reports.
//     vst3host-show <bundle.vst3> [--screenshot FILE] [--drag-knob N] [--menu N] [--reopen N]
//                   [--exit open|closed] [--release-at-exit open|closed] [--size PERCENT]
//                   [--drag-load SECONDS] [--seconds N]
// Without the test options (--screenshot, --drag-knob, --menu, --reopen, --exit,
// --release-at-exit) the host keeps the editor open in its window after the checks until the
// user closes the window (or it is destroyed); --seconds closes it after N seconds at the
// latest, also after the test options' steps. The host's onSize with its window's size and
// the final removed must answer kResultOk (only a refusal is printed).
// --screenshot writes the window as PNG once the editor has painted, into a folder that
// exists (the tool stops before opening the editor otherwise); --drag-knob finds
// parameter N's control through the view's parameter finder and drags it 40 pixels up
// with XTest, then reports the host calls, the value and which pixels a second picture
// changed (only the knob's may; with --screenshot it goes beside the first as
// FILE-dragged.png): a knob's value must rise, a switch's (a stepped parameter, which the
// drag clicks) change. --menu right-clicks parameter N's control: the host is asked for its
// context menu for N, which gets the plug-in's items and pops up where the click was.
// --reopen closes and opens the editor N more times in the same instance. --exit ends the
// process with exit() as a host may, the library and the instance still loaded: with the
// editor open, or after it was closed. --release-at-exit ends it with exit() as well and
// releases the view, the instance and the module from the host's own exit-time code (a
// static object's destructor, as a host's application object has), which runs after the
// library's static objects were destroyed: with the editor still open (the exit-time code
// closes it first) or after it was closed. --size has the host size the view to PERCENT of the
// size it asked for first (the editor zooms with its size); an editor that keeps to the
// screen takes less, which the host says and follows. --drag-load drags knob N (of
// --drag-knob) up and down for SECONDS after the checks, the pointer moving every 10 ms,
// and reports the process's processor time over that wall time ("drag load"); the editor's
// memory is the growth of the resident set from before the view was made to the first
// picture, the host's capture of it apart ("editor memory").
// Exit 0 when each step worked.

#include "ToolArguments.h"
#include "vst3host/YHostGesture.h"
#include "vst3host/YHostPicture.h"
#include "vst3host/YVST3HostWindow.h"
#include "vst3host/YVST3TestHost.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/resource.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
using vst3host::PixelArea;

// What the host still holds of the plug-in when it ends with --release-at-exit. Made
// before the library is loaded, so its destructor runs at exit after the library's static
// objects were destroyed; it closes the editor when it is open and releases the view, the
// instance and the module, as a host's application object does from its destructor. The
// host window and run loop stay on the stack of the run that called exit().
struct ExitTimeRelease
{
    ~ExitTimeRelease()
    {
        if (!Module)
            return;
        if (View)
        {
            if (Attached)
                if (const tresult removed = View->removed(); removed != kResultOk)
                    std::printf("the view could not be removed at exit (removed answered %d)\n", int(removed));
            View->release();
        }
        if (Plugin && Plugin->Controller)
            Plugin->Controller->setComponentHandler(nullptr);
        Plugin.reset();
        Module.reset();
        std::printf("released at exit\n");
        std::fflush(stdout);
    }

    std::unique_ptr<vst3host::Module> Module;
    std::unique_ptr<vst3host::Instance> Plugin;
    IPlugView* View = nullptr;
    bool Attached = false;
};
ExitTimeRelease g_ExitTimeRelease;

// The area of the view's points the finder answers the parameter, and its centre.
struct ControlArea
{
    PixelArea Area;
    int32 CentreX = 0, CentreY = 0;
};

// False when the finder answers the parameter nowhere.
bool FindControl(IPlugView& view, ParamID id, int32 width, int32 height, ControlArea& control)
{
    vst3host::ParameterPlace place;
    if (!vst3host::FindParameterPlace(view, id, width, height, place))
        return false;
    control.Area = PixelArea{place.Left, place.Top, place.Right, place.Bottom};
    control.CentreX = place.CentreX;
    control.CentreY = place.CentreY;
    return true;
}

// A field of /proc/self/status in kB (VmRSS, RssAnon); 0 when missing.
long ReadStatusKilobytes(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long value = 0;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::atol(line + length + 1);
    std::fclose(status);
    return value;
}

// The resident set, whole and anonymous, in kB, once the allocator has handed back to the
// system what it holds free (as the editor benchmarks measure).
// The fields are read in the constructor's body, after the trim: initialisers of members
// would read them before it.
struct Resident
{
    Resident()
    {
        ::malloc_trim(0);
        All = ReadStatusKilobytes("VmRSS");
        Anonymous = ReadStatusKilobytes("RssAnon");
    }
    long All = 0;
    long Anonymous = 0;
};

double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Drags the control up and down by 40 pixels, the pointer moving every 10 ms, for the
// seconds; answers the process's processor time over the wall time.
double DragLoad(vst3host::HostWindow& window, vst3host::RunLoop& loop, const ControlArea& control, double seconds)
{
    window.MovePointer(control.CentreX, control.CentreY);
    window.PressButton(true);
    const auto start = std::chrono::steady_clock::now();
    const double processStart = ProcessSeconds();
    double elapsed = 0;
    for (int32 step = 0; elapsed < seconds; ++step)
    {
        const int32 phase = step % 40; // 20 steps up, 20 back down
        window.MovePointer(control.CentreX, control.CentreY - 2 * (phase < 20 ? phase : 40 - phase));
        loop.RunUntil([] { return false; }, 10);
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double share = (ProcessSeconds() - processStart) / elapsed;
    window.PressButton(false);
    loop.RunUntil([] { return false; }, 100);
    return share;
}

// How long the host waits for what it asked of the editor: generous, since it costs time
// only when something is wrong and a loaded machine may take seconds.
constexpr int PatienceMilliseconds = 20000;

// Runs the loop until the host window shows the editor's picture (shown), and it has
// stopped changing, or no longer shows one; false when it did not in time. The last capture
// goes to pixels.
bool WaitForPicture(vst3host::RunLoop& loop, vst3host::HostWindow& window, bool shown, std::vector<uint32_t>& pixels)
{
    return loop.RunUntil(
        [&] {
            std::vector<uint32_t> last = std::move(pixels);
            pixels = window.Capture();
            return vst3host::ShowsAPicture(pixels) == shown && (!shown || pixels == last);
        },
        PatienceMilliseconds);
}

// Closes and opens the attached editor the given number of times: removed and attached
// answer kResultOk, the picture goes with the editor and comes back with it. True when
// every round did.
bool Reopen(IPlugView& view, vst3host::HostWindow& window, vst3host::RunLoop& loop, int32 times)
{
    const auto parent = reinterpret_cast<void*>(uintptr_t(window.GetId()));
    std::vector<uint32_t> pixels;
    for (int32 round = 1; round <= times; ++round)
    {
        const tresult removed = view.removed();
        const bool gone = WaitForPicture(loop, window, false, pixels);
        const tresult attached = view.attached(parent, kPlatformTypeX11EmbedWindowID);
        const bool back = attached == kResultOk && WaitForPicture(loop, window, true, pixels);
        if (removed != kResultOk || !gone || !back)
        {
            std::printf("reopen %d: removed %d, picture %s, attached %d, picture %s\n", round, int(removed),
                        gone ? "gone" : "stayed", int(attached), back ? "back" : "missing");
            return false;
        }
    }
    std::printf("reopened %d time(s)\n", times);
    return true;
}

// Whether the parameter is stepped (a switch or a list): its values are steps, not a range.
bool IsStepped(IEditController& controller, ParamID id)
{
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (controller.getParameterInfo(i, info) == kResultOk && info.id == id)
            return info.stepCount > 0;
    }
    return false;
}

constexpr const char* Usage =
    "usage: vst3host-show <bundle.vst3> [--screenshot FILE] [--drag-knob N] [--menu N] [--reopen N]\n"
    "                     [--exit open|closed] [--release-at-exit open|closed] [--size PERCENT]\n"
    "                     [--drag-load SECONDS] [--seconds N]\n"
    "  Opens the bundle's editor in a host window until the window is closed (--seconds: at most N s).\n"
    "  --screenshot FILE  writes the editor's picture as PNG into an existing folder\n"
    "  --drag-knob N      drags the control of host parameter N 40 pixels up and checks what the host hears\n"
    "  --menu N           right-clicks the control of parameter N for the host's parameter menu\n"
    "  --reopen N         closes and opens the editor N times\n"
    "  --exit, --release-at-exit  end the host with exit(), the editor open or closed\n"
    "  --size PERCENT     sizes the view to PERCENT of its first size\n"
    "  --drag-load S      drags the --drag-knob control for S seconds and reports the processor time\n"
    "Exit code 0 when every check passed.\n";

int Run(int argc, char** argv)
{
    if (argc < 2)
        throw UsageError("no bundle given");
    std::string screenshot;
    std::string exitWith;
    std::string releaseAtExit;
    int32 knob = -1;
    int32 menuKnob = -1;
    int32 reopenings = 0;
    int32 sizePercent = 100;
    double loadSeconds = 0;
    double openSeconds = 0;
    ToolArguments arguments(argc, argv, 2);
    while (!arguments.AtEnd())
    {
        const std::string option = arguments.Next();
        if (option == "--screenshot")
            screenshot = arguments.Value(option, "a file");
        else if (option == "--drag-knob")
            knob = arguments.WholeNumber(option);
        else if (option == "--menu")
            menuKnob = arguments.WholeNumber(option);
        else if (option == "--reopen")
            reopenings = arguments.WholeNumber(option);
        else if (option == "--exit")
            exitWith = arguments.Value(option, "open or closed");
        else if (option == "--release-at-exit")
            releaseAtExit = arguments.Value(option, "open or closed");
        else if (option == "--size")
            sizePercent = arguments.WholeNumber(option);
        else if (option == "--drag-load")
            loadSeconds = arguments.Number(option);
        else if (option == "--seconds")
            openSeconds = arguments.Number(option);
        else
            throw UsageError("unknown option " + option);
    }
    if (sizePercent <= 0)
        throw UsageError("--size takes a percentage above 0");
    const bool tested = !screenshot.empty() || knob >= 0 || menuKnob >= 0 || reopenings > 0 || !exitWith.empty() ||
                        !releaseAtExit.empty();
    for (const std::string* when : {&exitWith, &releaseAtExit})
        if (!when->empty() && *when != "open" && *when != "closed")
            throw UsageError("--exit and --release-at-exit take open or closed");
    // Checked before the editor opens: no folder is created for the picture.
    if (const std::string problem = screenshot.empty() ? "" : vst3host::WhyPictureCannotBeWritten(screenshot);
        !problem.empty())
    {
        std::fprintf(stderr, "cannot write the screenshot %s: %s\n", screenshot.c_str(), problem.c_str());
        return 2;
    }
    auto module = std::make_unique<vst3host::Module>(argv[1]);
    PClassInfo classInfo{};
    if (!module->IsLoaded() || module->GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
    {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], module->GetError().c_str());
        return 1;
    }
    vst3host::RunLoop loop;
    const vst3host::HostWindow::Pump pump = [&](const std::function<bool()>& check, int milliseconds) {
        loop.RunUntil(check, uint64(milliseconds));
    };
    vst3host::HostApplication application;
    application.Loop = &loop;
    vst3host::MenuComponentHandler handler;
    auto instance = std::make_unique<vst3host::Instance>(module->GetFactory(), classInfo.cid);
    vst3host::Instance& plugin = *instance;
    if (!plugin.Controller || vst3host::PrepareInstance(plugin, &application, 48000.0, 512) != kResultOk)
    {
        std::fprintf(stderr, "the plug-in could not be prepared\n");
        return 1;
    }
    plugin.Controller->setComponentHandler(&handler);
    const Resident beforeEditor;
    IPlugView* view = plugin.Controller->createView(ViewType::kEditor);
    if (!view || view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        std::fprintf(stderr, "no editor view\n");
        return 1;
    }
    ViewRect size{};
    view->getSize(&size);
    std::printf("size %dx%d\n", size.getWidth(), size.getHeight());
    vst3host::HostWindow window(size.getWidth(), size.getHeight());
    window.SetTitle(std::string(classInfo.name, strnlen(classInfo.name, sizeof classInfo.name)).c_str());
    vst3host::PlugFrame frame;
    frame.Loop = &loop;
    frame.OnResize = [&](IPlugView* resized, const ViewRect& rect) {
        window.Resize(rect.getWidth(), rect.getHeight());
        ViewRect applied = rect;
        resized->onSize(&applied);
        return kResultOk;
    };
    view->setFrame(&frame);
    int failed = 0;
    if (!window.IsOpen() ||
        view->attached(reinterpret_cast<void*>(uintptr_t(window.GetId())), kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
        std::fprintf(stderr, "the editor could not be attached\n");
        view->release();
        return 1;
    }
    std::vector<uint32_t> pixels;
    if (sizePercent != 100)
    {
        // The host's own resize: the constraint asked, the window and the view sized.
        ViewRect wanted{0, 0, int32(std::lround(size.getWidth() * sizePercent / 100.0)),
                        int32(std::lround(size.getHeight() * sizePercent / 100.0))};
        view->checkSizeConstraint(&wanted);
        window.Resize(wanted.getWidth(), wanted.getHeight());
        view->onSize(&wanted);
        loop.RunUntil([] { return false; }, 200);
        // An editor that keeps to the screen takes less: the window follows it.
        ViewRect taken{};
        view->getSize(&taken);
        if (taken.getWidth() != wanted.getWidth() || taken.getHeight() != wanted.getHeight())
        {
            std::printf("--size %d%%: the editor took %dx%d of the %dx%d asked (it keeps to the screen)\n",
                        sizePercent, taken.getWidth(), taken.getHeight(), wanted.getWidth(), wanted.getHeight());
            window.Resize(taken.getWidth(), taken.getHeight());
            view->onSize(&taken);
            loop.RunUntil([] { return false; }, 200);
        }
        size = taken;
    }
    const bool painted = WaitForPicture(loop, window, true, pixels);
    std::printf("picture %s\n", painted ? "shown" : "missing");
    failed |= painted ? 0 : 1;
    loop.RunUntil([] { return false; }, 300);
    const Resident withEditor;
    // The host's own capture of the picture is not the editor's.
    const double captureKilobytes = double(pixels.capacity() * sizeof(uint32_t)) / 1024.0;
    std::printf("editor memory: resident +%.1f MB, anonymous +%.1f MB\n",
                (double(withEditor.All - beforeEditor.All) - captureKilobytes) / 1024.0,
                (double(withEditor.Anonymous - beforeEditor.Anonymous) - captureKilobytes) / 1024.0);
    // The picture read back is the size the view reports (after any resizeView it asked for).
    ViewRect shown{};
    view->getSize(&shown);
    const bool sized = shown.getWidth() == window.GetWidth() && shown.getHeight() == window.GetHeight() &&
                       pixels.size() == size_t(window.GetWidth()) * size_t(window.GetHeight());
    std::printf("picture %dx%d, view %dx%d\n", window.GetWidth(), window.GetHeight(), shown.getWidth(),
                shown.getHeight());
    failed |= sized ? 0 : 16;
    if (!screenshot.empty() && !pixels.empty())
        failed |= vst3host::SavePicture(pixels, window.GetWidth(), window.GetHeight(), screenshot) ? 0 : 1;
    if (knob >= 0)
    {
        ControlArea control;
        const ParamID id = ParamID(knob);
        const double before = plugin.Controller->getParamNormalized(id);
        if (!FindControl(*view, id, size.getWidth(), size.getHeight(), control))
        {
            std::printf("knob %d not found\n", knob);
            failed |= 2;
        }
        else
        {
            const int32 x = control.CentreX, y = control.CentreY;
            vst3host::DragUp(window, x, y, pump);
            // Until the gesture's end reached the host.
            std::string kinds;
            loop.RunUntil(
                [&] {
                    kinds.clear();
                    for (const auto& call : handler.Calls)
                        if (call.Id == id && call.Kind != 'R')
                            kinds += call.Kind;
                    return !kinds.empty() && kinds.back() == 'E';
                },
                PatienceMilliseconds);
            const double after = plugin.Controller->getParamNormalized(id);
            std::printf("knob %d at %d,%d: calls %s, value %.4f -> %.4f\n", knob, x, y, kinds.c_str(), before, after);
            failed |= vst3host::HostHeardTheDrag(kinds, before, after, IsStepped(*plugin.Controller, id)) ? 0 : 4;

            // The knob repaints on the GUI timer; the rest of the picture stays as it was.
            std::vector<uint32_t> second;
            failed |=
                vst3host::OnlyTheControlChanged(window, pixels, control.Area, pump, PatienceMilliseconds, second) ? 0 : 8;
            if (!screenshot.empty() && !second.empty())
                failed |= vst3host::SavePicture(second, window.GetWidth(), window.GetHeight(),
                                                vst3host::DraggedName(screenshot))
                              ? 0
                              : 8;
            if (loadSeconds > 0)
            {
                const double share = DragLoad(window, loop, control, loadSeconds);
                const Resident dragged;
                std::printf("drag load: knob %d, %dx%d, %.1f s, %.1f%% of one core, resident +%.1f MB after it\n",
                            knob, window.GetWidth(), window.GetHeight(), loadSeconds, share * 100,
                            (dragged.All - beforeEditor.All) / 1024.0);
            }
        }
    }
    if (menuKnob >= 0)
    {
        ControlArea control;
        if (!FindControl(*view, ParamID(menuKnob), size.getWidth(), size.getHeight(), control))
        {
            std::printf("control %d not found\n", menuKnob);
            failed |= 32;
        }
        else
        {
            window.MovePointer(control.CentreX, control.CentreY);
            loop.RunUntil([] { return false; }, 40);
            window.PressButton(true, 3);
            loop.RunUntil([&] { return handler.Menu.Popups > 0; }, PatienceMilliseconds);
            window.PressButton(false, 3);
            loop.RunUntil([] { return false; }, 100);
            std::string items;
            for (const std::string& name : handler.Menu.ItemNames())
                items += (items.empty() ? "" : ", ") + name;
            std::printf("menu for %d: %zu request(s), items %s, popped up %d time(s) at %d,%d\n", menuKnob,
                        handler.MenuRequests.size(), items.c_str(), handler.Menu.Popups, handler.Menu.PopupX,
                        handler.Menu.PopupY);
            const bool asked = handler.MenuRequests.size() == 1 && handler.MenuRequests[0] == ParamID(menuKnob);
            const bool shown = handler.Menu.Popups == 1 && !handler.Menu.Items.empty() &&
                               handler.Menu.ItemNames().front() == "Default value";
            failed |= asked && shown ? 0 : 32;
        }
    }
    // The host tells the view its window's size, as after a resize of its own.
    ViewRect hostSize{0, 0, window.GetWidth(), window.GetHeight()};
    if (const tresult sizedAnswer = view->onSize(&hostSize); sizedAnswer != kResultOk)
    {
        std::printf("the view refused the host window's size (onSize answered %d)\n", int(sizedAnswer));
        failed |= 64;
    }
    if (reopenings > 0)
        failed |= Reopen(*view, window, loop, reopenings) ? 0 : 128;
    if (!tested || openSeconds > 0)
        window.KeepOpen(openSeconds, pump);
    const auto exitHere = [&](const char* when) {
        if (exitWith == when)
            std::exit(failed);
        if (releaseAtExit != when)
            return;
        g_ExitTimeRelease.Module = std::move(module);
        g_ExitTimeRelease.Plugin = std::move(instance);
        g_ExitTimeRelease.View = view;
        g_ExitTimeRelease.Attached = releaseAtExit == "open";
        std::exit(failed);
    };
    exitHere("open");
    if (const tresult removed = view->removed(); removed != kResultOk)
    {
        std::printf("the view could not be removed (removed answered %d)\n", int(removed));
        failed |= 64;
    }
    exitHere("closed");
    view->release();
    plugin.Controller->setComponentHandler(nullptr);
    return failed;
}
} // namespace

int main(int argc, char** argv)
{
    return RunTool(argc, argv, "vst3host-show", Usage, [&] { return Run(argc, argv); });
}
