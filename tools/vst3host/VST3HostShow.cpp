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
#include <optional>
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

// The host window as the parent an editor view is attached to.
void* ParentOf(const vst3host::HostWindow& window)
{
    return reinterpret_cast<void*>(uintptr_t(window.GetId()));
}

// Closes and opens the attached editor the given number of times: removed and attached
// answer kResultOk, the picture goes with the editor and comes back with it. True when
// every round did.
bool Reopen(IPlugView& view, vst3host::HostWindow& window, const vst3host::HostWindow::Pump& pump, int32 times)
{
    std::vector<uint32_t> pixels;
    for (int32 round = 1; round <= times; ++round)
    {
        const tresult removed = view.removed();
        const bool gone = vst3host::WaitForPicture(window, pump, false, pixels, PatienceMilliseconds);
        const tresult attached = view.attached(ParentOf(window), kPlatformTypeX11EmbedWindowID);
        const bool back =
            attached == kResultOk && vst3host::WaitForPicture(window, pump, true, pixels, PatienceMilliseconds);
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

// What the command line asks of the host.
struct ShowOptions
{
    std::string Screenshot;
    std::string ExitWith;      // --exit: "open", "closed" or none
    std::string ReleaseAtExit; // --release-at-exit: likewise
    int32 Knob = -1;
    int32 MenuKnob = -1;
    int32 Reopenings = 0;
    int32 SizePercent = 100;
    double LoadSeconds = 0;
    double OpenSeconds = 0;

    // With a test option the host ends after its steps; without one it keeps the editor open.
    bool Tested() const
    {
        return !Screenshot.empty() || Knob >= 0 || MenuKnob >= 0 || Reopenings > 0 || !ExitWith.empty() ||
               !ReleaseAtExit.empty();
    }
};

ShowOptions ReadOptions(int argc, char** argv)
{
    if (argc < 2)
        throw UsageError("no bundle given");
    ShowOptions options;
    ToolArguments arguments(argc, argv, 2);
    while (!arguments.AtEnd())
    {
        const std::string option = arguments.Next();
        if (option == "--screenshot")
            options.Screenshot = arguments.Value(option, "a file");
        else if (option == "--drag-knob")
            options.Knob = arguments.WholeNumber(option);
        else if (option == "--menu")
            options.MenuKnob = arguments.WholeNumber(option);
        else if (option == "--reopen")
            options.Reopenings = arguments.WholeNumber(option);
        else if (option == "--exit")
            options.ExitWith = arguments.Value(option, "open or closed");
        else if (option == "--release-at-exit")
            options.ReleaseAtExit = arguments.Value(option, "open or closed");
        else if (option == "--size")
            options.SizePercent = arguments.WholeNumber(option);
        else if (option == "--drag-load")
            options.LoadSeconds = arguments.Number(option);
        else if (option == "--seconds")
            options.OpenSeconds = arguments.Number(option);
        else
            throw UsageError("unknown option " + option);
    }
    if (options.SizePercent <= 0)
        throw UsageError("--size takes a percentage above 0");
    for (const std::string* when : {&options.ExitWith, &options.ReleaseAtExit})
        if (!when->empty() && *when != "open" && *when != "closed")
            throw UsageError("--exit and --release-at-exit take open or closed");
    return options;
}

// A bundle's editor in the host's window and the host's pieces around it, made in the
// order a host makes them (the bundle's module first) and released in the reverse order.
// Each check adds its bit to the exit code when it fails.
class EditorShow
{
public:
    EditorShow(const char* bundle, const ShowOptions& options);

    // Loads the bundle, prepares an instance and attaches its editor to a host window of
    // the view's size (and of --size); false, with the reason on stderr, when a step failed.
    bool Open();
    // The first picture, the editor's memory, the picture's size and the screenshot.
    void CheckPicture();
    void DragKnob();
    void OpenParameterMenu();
    // The host tells the view its window's size, as after a resize of its own.
    void TellWindowSize();
    void ReopenEditor();
    void KeepOpen();
    // Removes and releases the view, or ends the process where --exit or
    // --release-at-exit ask; the exit code.
    int Close();

private:
    bool LoadClass();
    bool MakeInstance();
    bool CreateEditorView();
    void OpenWindow();
    bool AttachEditor();
    // The host's own resize: the constraint asked, the window and the view sized.
    void SizeToPercent();
    void SizeWindowAndView(ViewRect& rect);
    void ReportEditorMemory(const Resident& withEditor) const;
    void CheckPictureSize();
    bool DragIsHeard(ParamID id, const ControlArea& control, double before);
    std::string GestureCalls(ParamID id) const;
    void CheckKnobRepaint(const ControlArea& control);
    void ReportDragLoad(const ControlArea& control);
    void RightClick(const ControlArea& control);
    bool MenuIsShown() const;
    // Ends the process with exit() where --exit or --release-at-exit ask for it at this
    // point: with the editor "open" or "closed".
    void EndIfAskedAt(const char* when);

    const char* bundle;
    ShowOptions options;
    std::unique_ptr<vst3host::Module> module;
    PClassInfo classInfo{};
    vst3host::RunLoop loop;
    vst3host::HostWindow::Pump pump;
    vst3host::HostApplication application;
    vst3host::MenuComponentHandler handler;
    std::unique_ptr<vst3host::Instance> instance;
    std::optional<Resident> beforeEditor;
    IPlugView* view = nullptr;
    ViewRect size{};
    std::optional<vst3host::HostWindow> window;
    vst3host::PlugFrame frame;
    std::vector<uint32_t> pixels;
    int failed = 0;
};

EditorShow::EditorShow(const char* bundle, const ShowOptions& options)
    : bundle(bundle), options(options), module(std::make_unique<vst3host::Module>(bundle)),
      pump([this](const std::function<bool()>& check, int milliseconds) { loop.RunUntil(check, uint64(milliseconds)); })
{
    application.Loop = &loop;
}

bool EditorShow::Open()
{
    if (!LoadClass() || !MakeInstance())
        return false;
    beforeEditor.emplace();
    if (!CreateEditorView())
        return false;
    OpenWindow();
    if (!AttachEditor())
        return false;
    if (options.SizePercent != 100)
        SizeToPercent();
    return true;
}

bool EditorShow::LoadClass()
{
    if (module->IsLoaded() && module->GetFactory()->getClassInfo(0, &classInfo) == kResultOk)
        return true;
    std::fprintf(stderr, "cannot load %s: %s\n", bundle, module->GetError().c_str());
    return false;
}

bool EditorShow::MakeInstance()
{
    instance = std::make_unique<vst3host::Instance>(module->GetFactory(), classInfo.cid);
    if (!instance->Controller || vst3host::PrepareInstance(*instance, &application, 48000.0, 512) != kResultOk)
    {
        std::fprintf(stderr, "the plug-in could not be prepared\n");
        return false;
    }
    instance->Controller->setComponentHandler(&handler);
    return true;
}

bool EditorShow::CreateEditorView()
{
    view = instance->Controller->createView(ViewType::kEditor);
    if (view && view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) == kResultTrue)
        return true;
    std::fprintf(stderr, "no editor view\n");
    return false;
}

void EditorShow::OpenWindow()
{
    view->getSize(&size);
    std::printf("size %dx%d\n", size.getWidth(), size.getHeight());
    window.emplace(size.getWidth(), size.getHeight());
    window->SetTitle(std::string(classInfo.name, strnlen(classInfo.name, sizeof classInfo.name)).c_str());
    frame.Loop = &loop;
    frame.OnResize = [this](IPlugView* resized, const ViewRect& rect) {
        window->Resize(rect.getWidth(), rect.getHeight());
        ViewRect applied = rect;
        resized->onSize(&applied);
        return kResultOk;
    };
    view->setFrame(&frame);
}

bool EditorShow::AttachEditor()
{
    if (window->IsOpen() && view->attached(ParentOf(*window), kPlatformTypeX11EmbedWindowID) == kResultOk)
        return true;
    std::fprintf(stderr, "the editor could not be attached\n");
    view->release();
    return false;
}

void EditorShow::SizeToPercent()
{
    ViewRect wanted{0, 0, int32(std::lround(size.getWidth() * options.SizePercent / 100.0)),
                    int32(std::lround(size.getHeight() * options.SizePercent / 100.0))};
    view->checkSizeConstraint(&wanted);
    SizeWindowAndView(wanted);
    // An editor that keeps to the screen takes less: the window follows it.
    ViewRect taken{};
    view->getSize(&taken);
    if (taken.getWidth() != wanted.getWidth() || taken.getHeight() != wanted.getHeight())
    {
        std::printf("--size %d%%: the editor took %dx%d of the %dx%d asked (it keeps to the screen)\n",
                    options.SizePercent, taken.getWidth(), taken.getHeight(), wanted.getWidth(), wanted.getHeight());
        SizeWindowAndView(taken);
    }
    size = taken;
}

void EditorShow::SizeWindowAndView(ViewRect& rect)
{
    window->Resize(rect.getWidth(), rect.getHeight());
    view->onSize(&rect);
    loop.RunUntil([] { return false; }, 200);
}

void EditorShow::CheckPicture()
{
    const bool painted = vst3host::WaitForPicture(*window, pump, true, pixels, PatienceMilliseconds);
    std::printf("picture %s\n", painted ? "shown" : "missing");
    failed |= painted ? 0 : 1;
    loop.RunUntil([] { return false; }, 300);
    ReportEditorMemory(Resident());
    CheckPictureSize();
    if (!options.Screenshot.empty() && !pixels.empty())
        failed |= vst3host::SavePicture(pixels, window->GetWidth(), window->GetHeight(), options.Screenshot) ? 0 : 1;
}

void EditorShow::ReportEditorMemory(const Resident& withEditor) const
{
    // The host's own capture of the picture is not the editor's.
    const double captureKilobytes = double(pixels.capacity() * sizeof(uint32_t)) / 1024.0;
    std::printf("editor memory: resident +%.1f MB, anonymous +%.1f MB\n",
                (double(withEditor.All - beforeEditor->All) - captureKilobytes) / 1024.0,
                (double(withEditor.Anonymous - beforeEditor->Anonymous) - captureKilobytes) / 1024.0);
}

// The picture read back is the size the view reports (after any resizeView it asked for).
void EditorShow::CheckPictureSize()
{
    ViewRect shown{};
    view->getSize(&shown);
    const bool sized = shown.getWidth() == window->GetWidth() && shown.getHeight() == window->GetHeight() &&
                       pixels.size() == size_t(window->GetWidth()) * size_t(window->GetHeight());
    std::printf("picture %dx%d, view %dx%d\n", window->GetWidth(), window->GetHeight(), shown.getWidth(),
                shown.getHeight());
    failed |= sized ? 0 : 16;
}

void EditorShow::DragKnob()
{
    const ParamID id = ParamID(options.Knob);
    const double before = instance->Controller->getParamNormalized(id);
    ControlArea control;
    if (!FindControl(*view, id, size.getWidth(), size.getHeight(), control))
    {
        std::printf("knob %d not found\n", options.Knob);
        failed |= 2;
        return;
    }
    failed |= DragIsHeard(id, control, before) ? 0 : 4;
    CheckKnobRepaint(control);
    if (options.LoadSeconds > 0)
        ReportDragLoad(control);
}

// Drags the control up and waits until the gesture's end reached the host; says what the
// host heard, and whether that is the whole gesture and the value went the drag's way.
bool EditorShow::DragIsHeard(ParamID id, const ControlArea& control, double before)
{
    const int32 x = control.CentreX, y = control.CentreY;
    vst3host::DragUp(*window, x, y, pump);
    const std::string kinds =
        vst3host::CallsUntilGestureEnd(pump, [&] { return GestureCalls(id); }, PatienceMilliseconds);
    const double after = instance->Controller->getParamNormalized(id);
    std::printf("knob %d at %d,%d: calls %s, value %.4f -> %.4f\n", options.Knob, x, y, kinds.c_str(), before, after);
    return vst3host::HostHeardTheDrag(kinds, before, after, IsStepped(*instance->Controller, id));
}

// The handler's calls for the parameter as letters, its restarts apart.
std::string EditorShow::GestureCalls(ParamID id) const
{
    std::string kinds;
    for (const auto& call : handler.Calls)
        if (call.Id == id && call.Kind != 'R')
            kinds += call.Kind;
    return kinds;
}

// The knob repaints on the GUI timer; the rest of the picture stays as it was.
void EditorShow::CheckKnobRepaint(const ControlArea& control)
{
    std::vector<uint32_t> second;
    failed |= vst3host::OnlyTheControlChanged(*window, pixels, control.Area, pump, PatienceMilliseconds, second) ? 0 : 8;
    if (!options.Screenshot.empty() && !second.empty())
        failed |= vst3host::SavePicture(second, window->GetWidth(), window->GetHeight(),
                                        vst3host::DraggedName(options.Screenshot))
                      ? 0
                      : 8;
}

void EditorShow::ReportDragLoad(const ControlArea& control)
{
    const double share = DragLoad(*window, loop, control, options.LoadSeconds);
    const Resident dragged;
    std::printf("drag load: knob %d, %dx%d, %.1f s, %.1f%% of one core, resident +%.1f MB after it\n", options.Knob,
                window->GetWidth(), window->GetHeight(), options.LoadSeconds, share * 100,
                (dragged.All - beforeEditor->All) / 1024.0);
}

void EditorShow::OpenParameterMenu()
{
    ControlArea control;
    if (!FindControl(*view, ParamID(options.MenuKnob), size.getWidth(), size.getHeight(), control))
    {
        std::printf("control %d not found\n", options.MenuKnob);
        failed |= 32;
        return;
    }
    RightClick(control);
    failed |= MenuIsShown() ? 0 : 32;
}

void EditorShow::RightClick(const ControlArea& control)
{
    window->MovePointer(control.CentreX, control.CentreY);
    loop.RunUntil([] { return false; }, 40);
    window->PressButton(true, 3);
    loop.RunUntil([&] { return handler.Menu.Popups > 0; }, PatienceMilliseconds);
    window->PressButton(false, 3);
    loop.RunUntil([] { return false; }, 100);
}

// Says what the host was asked for and what popped up; true when the host was asked once,
// for the parameter, and its menu popped up once with the plug-in's items.
bool EditorShow::MenuIsShown() const
{
    std::string items;
    for (const std::string& name : handler.Menu.ItemNames())
        items += (items.empty() ? "" : ", ") + name;
    std::printf("menu for %d: %zu request(s), items %s, popped up %d time(s) at %d,%d\n", options.MenuKnob,
                handler.MenuRequests.size(), items.c_str(), handler.Menu.Popups, handler.Menu.PopupX,
                handler.Menu.PopupY);
    const bool asked = handler.MenuRequests.size() == 1 && handler.MenuRequests[0] == ParamID(options.MenuKnob);
    const bool shown =
        handler.Menu.Popups == 1 && !handler.Menu.Items.empty() && handler.Menu.ItemNames().front() == "Default value";
    return asked && shown;
}

void EditorShow::TellWindowSize()
{
    ViewRect hostSize{0, 0, window->GetWidth(), window->GetHeight()};
    if (const tresult sizedAnswer = view->onSize(&hostSize); sizedAnswer != kResultOk)
    {
        std::printf("the view refused the host window's size (onSize answered %d)\n", int(sizedAnswer));
        failed |= 64;
    }
}

void EditorShow::ReopenEditor()
{
    failed |= Reopen(*view, *window, pump, options.Reopenings) ? 0 : 128;
}

void EditorShow::KeepOpen()
{
    window->KeepOpen(options.OpenSeconds, pump);
}

int EditorShow::Close()
{
    EndIfAskedAt("open");
    if (const tresult removed = view->removed(); removed != kResultOk)
    {
        std::printf("the view could not be removed (removed answered %d)\n", int(removed));
        failed |= 64;
    }
    EndIfAskedAt("closed");
    view->release();
    instance->Controller->setComponentHandler(nullptr);
    return failed;
}

void EditorShow::EndIfAskedAt(const char* when)
{
    if (options.ExitWith == when)
        std::exit(failed);
    if (options.ReleaseAtExit != when)
        return;
    g_ExitTimeRelease.Module = std::move(module);
    g_ExitTimeRelease.Plugin = std::move(instance);
    g_ExitTimeRelease.View = view;
    g_ExitTimeRelease.Attached = options.ReleaseAtExit == "open";
    std::exit(failed);
}

int Run(int argc, char** argv)
{
    const ShowOptions options = ReadOptions(argc, argv);
    // Checked before the editor opens: no folder is created for the picture.
    if (!vst3host::ScreenshotCanBeWritten(options.Screenshot))
        return 2;
    EditorShow show(argv[1], options);
    if (!show.Open())
        return 1;
    show.CheckPicture();
    if (options.Knob >= 0)
        show.DragKnob();
    if (options.MenuKnob >= 0)
        show.OpenParameterMenu();
    show.TellWindowSize();
    if (options.Reopenings > 0)
        show.ReopenEditor();
    if (!options.Tested() || options.OpenSeconds > 0)
        show.KeepOpen();
    return show.Close();
}
} // namespace

int main(int argc, char** argv)
{
    return RunTool(argc, argv, "vst3host-show", Usage, [&] { return Run(argc, argv); });
}
