// Opens a VST 2 library's editor in a window of the X server ($DISPLAY) as a Linux host
// does: the editor's rectangle, a host window of that size, effEditOpen with the window's
// id, then the host's idle calls (effEditIdle) every 10 ms.
//     vst2host-show <library.so> [--screenshot FILE] [--drag-knob N] [--release-at-exit open|closed]
//                   [--seconds N]
// Without the test options (--screenshot, --drag-knob, --release-at-exit) the host keeps the
// editor open in its window until the user closes the window (or it is destroyed); --seconds
// closes it after N seconds at the latest, also after the test options' steps.
// --drag-knob finds parameter N's control by the pixels that change when the host sets it,
// drags it 40 pixels up with XTest and reports the host calls, the value and which pixels a
// second picture changed (only the control's may; with --screenshot it goes beside the
// first as FILE-dragged.png). --release-at-exit ends the process with exit() and closes
// the effect from the host's own exit-time code (a static object's destructor, as a host's
// application object has), which runs after the library's static objects were destroyed:
// with the editor still open (the exit-time code closes it first) or after it was closed.
// Exit 0 when each step worked.

#include "ToolArguments.h"
#include "vst2host/YVST2TestHost.h"
#include "vst3host/YHostGesture.h"
#include "vst3host/YHostPicture.h"
#include "vst3host/YVST3HostWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace
{
using vst3host::PixelArea;

// How long the host waits for what it asked of the editor: generous, since it costs time
// only when something is wrong and a loaded machine may take seconds.
constexpr int PatienceMilliseconds = 20000;

// What the host still holds of the effect when it ends with --release-at-exit. Made before
// the library is loaded, so its destructor runs at exit after the library's static objects
// were destroyed; it closes the editor when it is open, then the effect and the library, as
// a host's application object does from its destructor. The host callback's recorder and
// the host window stay on the stack of the run that called exit().
struct ExitTimeRelease
{
    ~ExitTimeRelease()
    {
        if (!Library)
            return;
        if (Effect && EditorOpen)
            Effect->Dispatch(effEditClose);
        Effect.reset();
        Library.reset();
        std::printf("released at exit\n");
        std::fflush(stdout);
    }

    std::unique_ptr<vst2host::Library> Library;
    std::unique_ptr<vst2host::Effect> Effect;
    bool EditorOpen = false;
};
ExitTimeRelease g_ExitTimeRelease;

// The host's idle calls every 10 ms until the check holds or the time is up; the check's answer.
template <typename Check>
bool IdleUntil(vst2host::Effect& effect, Check check, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;)
    {
        effect.Dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (check())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

// The host window's pump: the idle calls for a stretch.
vst3host::HostWindow::Pump IdlePump(vst2host::Effect& effect)
{
    return [&effect](const std::function<bool()>& check, int milliseconds) { IdleUntil(effect, check, milliseconds); };
}

// Where the editor shows a parameter (VST 2 has no parameter finder): the pixels that change
// when the host sets it far from its value, which then goes back. Empty when none change.
PixelArea LocateControl(vst2host::Effect& effect, vst3host::HostWindow& window, const std::vector<uint32_t>& shown,
                        VstInt32 index)
{
    AEffect* plugin = effect.Get();
    const float value = plugin->getParameter(plugin, index);
    plugin->setParameter(plugin, index, value < 0.5f ? 1.0f : 0.0f);
    PixelArea area;
    IdleUntil(
        effect,
        [&] {
            area = vst3host::ChangedArea(shown, window.Capture(), window.GetWidth());
            return !area.IsEmpty();
        },
        PatienceMilliseconds);
    plugin->setParameter(plugin, index, value);
    IdleUntil(effect, [&] { return window.Capture() == shown; }, PatienceMilliseconds);
    return area;
}

// The host's calls for the parameter since the first, as letters: B audioMasterBeginEdit,
// P audioMasterAutomate, E audioMasterEndEdit.
std::string GestureCalls(const vst2host::Host& host, size_t first, VstInt32 index)
{
    std::string kinds;
    for (size_t i = first; i < host.Calls.size(); ++i)
    {
        const vst2host::Call& call = host.Calls[i];
        if (call.Index != index)
            continue;
        if (call.Opcode == audioMasterBeginEdit)
            kinds += 'B';
        else if (call.Opcode == audioMasterAutomate)
            kinds += 'P';
        else if (call.Opcode == audioMasterEndEdit)
            kinds += 'E';
    }
    return kinds;
}

// Drags parameter index's control 40 pixels up with XTest; 0 when the gesture reached the
// host (audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit for the index), the
// value rose and a second picture changed only inside the control.
int DragKnob(vst2host::Host& host, vst2host::Effect& effect, vst3host::HostWindow& window,
             const std::vector<uint32_t>& shown, VstInt32 index, const std::string& screenshot)
{
    const PixelArea area =
        index < effect.Get()->numParams ? LocateControl(effect, window, shown, index) : PixelArea{};
    if (area.IsEmpty())
    {
        std::printf("knob %d not found\n", index);
        return 2;
    }
    AEffect* plugin = effect.Get();
    const float before = plugin->getParameter(plugin, index);
    const size_t first = host.Calls.size();
    const int32_t x = (area.Left + area.Right) / 2, y = (area.Top + area.Bottom) / 2;
    const vst3host::HostWindow::Pump idle = IdlePump(effect);
    vst3host::DragUp(window, x, y, idle);
    const std::string kinds =
        vst3host::CallsUntilGestureEnd(idle, [&] { return GestureCalls(host, first, index); }, PatienceMilliseconds);
    const float after = plugin->getParameter(plugin, index);
    std::printf("knob %d at %d,%d: calls %s, value %.4f -> %.4f\n", index, x, y, kinds.c_str(), before, after);
    int failed = vst3host::HostHeardTheDrag(kinds, before, after, false) ? 0 : 4;

    std::vector<uint32_t> second;
    failed |= vst3host::OnlyTheControlChanged(window, shown, area, idle, PatienceMilliseconds, second) ? 0 : 8;
    if (!screenshot.empty() && !second.empty())
        failed |= vst3host::SavePicture(second, window.GetWidth(), window.GetHeight(), vst3host::DraggedName(screenshot))
                      ? 0
                      : 16;
    return failed;
}

constexpr const char* Usage =
    "usage: vst2host-show <library.so> [--screenshot FILE] [--drag-knob N] [--release-at-exit open|closed]\n"
    "                     [--seconds N]\n"
    "  Opens the effect's editor in a host window until the window is closed (--seconds: at most N s).\n"
    "  --screenshot FILE  writes the editor's picture as PNG into an existing folder\n"
    "  --drag-knob N      drags the control of parameter N 40 pixels up and checks what the host hears\n"
    "  --release-at-exit  ends the host with exit(), the editor open or closed\n"
    "Exit code 0 when every check passed.\n";

// What the command line asks of the host.
struct ShowOptions
{
    std::string Screenshot;
    std::string ReleaseAtExit; // "open", "closed" or none
    VstInt32 Knob = -1;
    double OpenSeconds = 0;

    // With a test option the host ends after its steps; without one it keeps the editor open.
    bool Tested() const { return !Screenshot.empty() || Knob >= 0 || !ReleaseAtExit.empty(); }
};

ShowOptions ReadOptions(int argc, char** argv)
{
    if (argc < 2)
        throw UsageError("no library given");
    ShowOptions options;
    ToolArguments arguments(argc, argv, 2);
    while (!arguments.AtEnd())
    {
        const std::string option = arguments.Next();
        if (option == "--screenshot")
            options.Screenshot = arguments.Value(option, "a file");
        else if (option == "--drag-knob")
            options.Knob = arguments.WholeNumber(option);
        else if (option == "--release-at-exit")
            options.ReleaseAtExit = arguments.Value(option, "open or closed");
        else if (option == "--seconds")
            options.OpenSeconds = arguments.Number(option);
        else
            throw UsageError("unknown option " + option);
    }
    if (!options.ReleaseAtExit.empty() && options.ReleaseAtExit != "open" && options.ReleaseAtExit != "closed")
        throw UsageError("--release-at-exit takes open or closed");
    return options;
}

// The editor's rectangle (effEditGetRect), its size said on stdout; false, said on stderr,
// when the effect gives none.
bool ReadEditorSize(vst2host::Effect& effect, int32_t& width, int32_t& height)
{
    ERect* rect = nullptr;
    if (effect.Dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect)
    {
        std::fprintf(stderr, "no editor rectangle\n");
        return false;
    }
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    std::printf("size %dx%d\n", width, height);
    return true;
}

// Titles the window with the effect's name and opens the editor in it (effEditOpen with its
// id); false, said on stderr, when the editor could not be opened.
bool OpenEditorIn(vst2host::Effect& effect, vst3host::HostWindow& window)
{
    char name[256] = {};
    effect.Dispatch(effGetEffectName, 0, 0, name);
    window.SetTitle(name);
    if (window.IsOpen() && effect.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t(window.GetId()))) == 1)
        return true;
    std::fprintf(stderr, "the editor could not be opened\n");
    return false;
}

// The editor's first picture, saved where --screenshot asks, then the drag of --drag-knob;
// the bits of the checks that failed.
int CheckEditor(vst2host::Host& host, vst2host::Effect& effect, vst3host::HostWindow& window,
                const ShowOptions& options)
{
    std::vector<uint32_t> pixels;
    const bool painted = vst3host::WaitForPicture(window, IdlePump(effect), true, pixels, PatienceMilliseconds);
    std::printf("picture %s\n", painted ? "shown" : "missing");
    int failed = painted ? 0 : 1;
    if (!options.Screenshot.empty() && !pixels.empty())
        failed |= vst3host::SavePicture(pixels, window.GetWidth(), window.GetHeight(), options.Screenshot) ? 0 : 16;
    if (painted && options.Knob >= 0)
        failed |= DragKnob(host, effect, window, pixels, options.Knob, options.Screenshot);
    return failed;
}

int Run(int argc, char** argv)
{
    const ShowOptions options = ReadOptions(argc, argv);
    // Checked before the editor opens: no folder is created for the picture.
    if (!vst3host::ScreenshotCanBeWritten(options.Screenshot))
        return 2;
    vst2host::Host host;
    auto library = std::make_unique<vst2host::Library>(argv[1]);
    auto hosted = std::make_unique<vst2host::Effect>(library->CreateEffect());
    vst2host::Effect& effect = *hosted;
    if (!effect.IsValid() || !(effect.Get()->flags & effFlagsHasEditor))
    {
        std::fprintf(stderr, "no effect with an editor in %s: %s\n", argv[1], library->GetError().c_str());
        return 1;
    }
    effect.Prepare(48000.0f, 512);
    int32_t width = 0, height = 0;
    if (!ReadEditorSize(effect, width, height))
        return 1;
    vst3host::HostWindow window(width, height);
    if (!OpenEditorIn(effect, window))
        return 1;
    const int failed = CheckEditor(host, effect, window, options);
    if (!options.Tested() || options.OpenSeconds > 0)
        window.KeepOpen(options.OpenSeconds, IdlePump(effect));
    // Where --release-at-exit asks: the effect and the library go to the exit-time release.
    const auto exitHere = [&](const char* when) {
        if (options.ReleaseAtExit != when)
            return;
        g_ExitTimeRelease.Library = std::move(library);
        g_ExitTimeRelease.Effect = std::move(hosted);
        g_ExitTimeRelease.EditorOpen = options.ReleaseAtExit == "open";
        std::exit(failed);
    };
    exitHere("open");
    effect.Dispatch(effEditClose);
    exitHere("closed");
    return failed;
}
} // namespace

int main(int argc, char** argv)
{
    return RunTool(argc, argv, "vst2host-show", Usage, [&] { return Run(argc, argv); });
}
