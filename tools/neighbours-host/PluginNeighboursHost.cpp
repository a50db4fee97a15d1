// A host whose process the plug-in shares with others, as in real sessions: the host's own
// FFTW plans, a second copy of the library (a VST 2 and a VST 3 of one plug-in, two bundle
// paths), the host's X error handlers.
//     plugin-neighbours-host fft [--host-plans] [--copy] BUNDLE...
//     plugin-neighbours-host x11 --unload load-order|reverse [--threads | --release-open] [--copy] BUNDLE...
// fft: in a first session (data folders of its own, no wisdom file) each bundle's library is
// loaded and an instance prepared, so that each copy measures its FFT plans on its own
// thread; with --host-plans the host plans FFTs on a thread of its own all the while. It waits
// until the measured wisdom has been saved and stayed unchanged for a while, then releases
// and unloads everything.
// x11: the host sets its own X error and I/O error handlers, then opens the editor of each
// bundle's instance in a window of its own (with --threads each editor lives on a thread of
// its own) and checks that nothing of the plug-in stays registered with the run loop once the
// editor is closed and once the instance is released (with --release-open the host releases
// the instance while its editor is still open, and the view after it). It unloads the libraries in load order
// or the reverse and then checks that the handlers in place lie in mapped code (the error
// handler must be the host's own again) and still reach the host's: an X error and a lost
// connection of the host's are each heard by the host's handler, and the host goes on.
// --copy loads each bundle's library from a copy of the bundle as well (two copies of one
// library). Exit 0 when every check passed; a fault ends the process.

#include "vst3host/YHostPicture.h"
#include "vst3host/YVST3HostWindow.h"
#include "vst3host/YVST3TestHost.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fftw3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
using Clock = std::chrono::steady_clock;

// How long the host waits for what it expects: generous, as a loaded machine under the
// sanitizers may take long; it costs time only when something is wrong.
constexpr auto Patience = std::chrono::seconds(240);
// The wisdom file counts as complete once it has not changed for this long.
constexpr auto QuietWisdom = std::chrono::seconds(8);

bool Fail(const char* step)
{
    std::printf("FAILED: %s\n", step);
    std::fflush(stdout);
    return false;
}

// A folder of the run's own, removed at the end.
struct TemporaryFolder
{
    TemporaryFolder()
    {
        char pattern[] = "/tmp/neighbours-host.XXXXXX";
        if (const char* made = mkdtemp(pattern))
            Root = made;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!Root.empty())
            std::filesystem::remove_all(Root, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::string Root;
};

// Data folders of the run's own, so that the plug-in's first session finds no wisdom and
// nothing of the user's is touched.
struct OwnFolders : TemporaryFolder
{
    OwnFolders()
    {
        for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "YLIB_COMMON_DATA_HOME"})
        {
            const std::string folder = Root + "/" + variable;
            std::filesystem::create_directories(folder);
            setenv(variable, folder.c_str(), 1);
        }
    }
    std::string Wisdom() const { return Root + "/XDG_DATA_HOME/Tollerwick/FFTWisdom.txt"; }
};

// The bundles to load: those named and, with --copy, a copy of each in the run's folder.
std::vector<std::string> BundlesToLoad(const std::vector<std::string>& named, const TemporaryFolder& folders)
{
    std::vector<std::string> bundles = named;
    for (size_t i = 0; i < named.size(); ++i)
    {
        const std::string target = folders.Root + "/copy" + std::to_string(i) + "/" +
                                   std::filesystem::path(named[i]).filename().string();
        std::filesystem::create_directories(target);
        std::filesystem::copy(named[i], target, std::filesystem::copy_options::recursive);
        bundles.push_back(target);
    }
    return bundles;
}

// One loaded copy of a plug-in library with one prepared instance on a host context with a
// run loop.
struct Copy
{
    explicit Copy(const std::string& bundle) : ModuleOfCopy(std::make_unique<vst3host::Module>(bundle, true))
    {
        Application.Loop = &Loop;
        PClassInfo info{};
        if (!ModuleOfCopy->IsLoaded() || ModuleOfCopy->GetFactory()->getClassInfo(0, &info) != kResultOk)
        {
            std::printf("cannot load %s: %s\n", bundle.c_str(), ModuleOfCopy->GetError().c_str());
            return;
        }
        Plugin = std::make_unique<vst3host::Instance>(ModuleOfCopy->GetFactory(), info.cid);
        if (!Plugin->Controller || vst3host::PrepareInstance(*Plugin, &Application, 48000.0, 512) != kResultOk)
            Plugin.reset();
    }
    bool IsReady() const { return Plugin != nullptr; }
    // Releases the instance, and then the view when the editor was left open; false when
    // something of the plug-in stayed registered with the run loop.
    bool Release()
    {
        if (Plugin)
        {
            Plugin->Processor->setProcessing(0);
            Plugin->Component->setActive(0);
        }
        Plugin.reset();
        const bool left = !Loop.Watches.empty() || !Loop.Timers.empty();
        if (View)
            View->release();
        View = nullptr;
        Window.reset();
        if (!left)
            return true;
        // Left as they are: their code goes with the library.
        Loop.Watches.clear();
        Loop.Timers.clear();
        return Fail("the released instance left a handler registered with the run loop");
    }

    vst3host::RunLoop Loop;
    vst3host::HostApplication Application;
    std::unique_ptr<vst3host::Module> ModuleOfCopy;
    std::unique_ptr<vst3host::Instance> Plugin;
    // An editor left open (attached) for the release.
    vst3host::PlugFrame Frame;
    IPlugView* View = nullptr;
    std::unique_ptr<vst3host::HostWindow> Window;
};

// --- fft ---

// The host's own planning, one plan after another on its thread until told to stop.
class HostPlanner
{
public:
    void Start()
    {
        thread = std::thread([this] {
            const int n = 1 << 12;
            float* samples = fftwf_alloc_real(n);
            fftwf_complex* spectrum = fftwf_alloc_complex(n / 2 + 1);
            for (int round = 0; !stop.load(); ++round)
            {
                const int size = 1 << (6 + round % 7);
                const unsigned flags = round % 8 == 0 ? FFTW_MEASURE : FFTW_ESTIMATE;
                if (fftwf_plan plan = fftwf_plan_dft_r2c_1d(size, samples, spectrum, flags))
                    fftwf_destroy_plan(plan);
                plans.fetch_add(1);
            }
            fftwf_free(samples);
            fftwf_free(spectrum);
        });
    }
    int Stop()
    {
        stop.store(true);
        if (thread.joinable())
            thread.join();
        return plans.load();
    }

private:
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<int> plans{0};
};

// Waits until the wisdom file exists and has not changed for QuietWisdom; false at the
// deadline. Counts the changes seen.
bool WaitForCompleteWisdom(const std::string& path, int& changes)
{
    const Clock::time_point deadline = Clock::now() + Patience;
    Clock::time_point lastChange = Clock::now();
    struct stat last{};
    bool exists = false;
    while (Clock::now() < deadline)
    {
        struct stat now{};
        const bool found = stat(path.c_str(), &now) == 0 && now.st_size > 0;
        if (found && (!exists || now.st_size != last.st_size || now.st_mtim.tv_sec != last.st_mtim.tv_sec ||
                      now.st_mtim.tv_nsec != last.st_mtim.tv_nsec))
        {
            ++changes;
            lastChange = Clock::now();
            last = now;
            exists = true;
        }
        if (exists && Clock::now() - lastChange >= QuietWisdom)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int RunFFT(const std::vector<std::string>& bundles, bool hostPlans)
{
    OwnFolders folders;
    std::vector<std::unique_ptr<Copy>> copies;
    for (const std::string& bundle : bundles)
    {
        copies.push_back(std::make_unique<Copy>(bundle));
        if (!copies.back()->IsReady())
            return Fail("the instance could not be prepared"), 1;
    }
    // From the instances' set-up on, while their measuring waits for its delay and then runs.
    HostPlanner planner;
    if (hostPlans)
        planner.Start();
    int changes = 0;
    const bool complete = WaitForCompleteWisdom(folders.Wisdom(), changes);
    const int plans = planner.Stop();
    bool released = true;
    while (!copies.empty())
    {
        released = copies.back()->Release() && released;
        copies.pop_back();
    }
    std::printf("%zu copies measured, the wisdom saved %d time(s); the host planned %d time(s) meanwhile\n",
                bundles.size(), changes, plans);
    if (!complete)
        return Fail("the measured wisdom was never saved"), 1;
    if (hostPlans && plans == 0)
        return Fail("the host never planned"), 1;
    return released ? 0 : 1;
}

// --- x11 ---

std::atomic<int> g_HostErrors{0};
std::atomic<int> g_HostLostConnections{0};
std::atomic<int> g_HostExitHandlerCalls{0};

int HostErrorHandler(Display*, XErrorEvent*)
{
    g_HostErrors.fetch_add(1);
    return 0;
}

int HostIOErrorHandler(Display*)
{
    g_HostLostConnections.fetch_add(1);
    return 0;
}

// The host's connection lost: it goes on without it.
void HostExitHandler(Display*, void*)
{
    g_HostExitHandlerCalls.fetch_add(1);
}

// Opens the copy's editor in a host window and runs the loop until it shows its picture;
// then closes it (nothing may stay registered with the loop for the closed editor), or, with
// leaveOpen, leaves it open for the release.
bool ShowEditor(Copy& copy, bool leaveOpen)
{
    copy.View = copy.Plugin->Controller->createView(ViewType::kEditor);
    if (!copy.View)
        return Fail("no editor view");
    IPlugView& view = *copy.View;
    ViewRect size{};
    view.getSize(&size);
    copy.Window = std::make_unique<vst3host::HostWindow>(size.getWidth(), size.getHeight());
    vst3host::HostWindow& window = *copy.Window;
    copy.Frame.Loop = &copy.Loop;
    view.setFrame(&copy.Frame);
    const size_t timersBefore = copy.Loop.Timers.size();
    if (!window.IsOpen() ||
        view.attached(reinterpret_cast<void*>(uintptr_t(window.GetId())), kPlatformTypeX11EmbedWindowID) != kResultOk)
        return Fail("the editor could not be attached");
    bool ok = true;
    const bool shown = copy.Loop.RunUntil([&] { return vst3host::ShowsAPicture(window.Capture()); },
                                          uint64(std::chrono::milliseconds(Patience).count()));
    if (!shown)
        ok = Fail("the editor never showed its picture");
    if (leaveOpen)
        return ok;
    if (view.removed() != kResultOk)
        ok = Fail("removed");
    if (!copy.Loop.Watches.empty())
        ok = Fail("a descriptor stayed registered after the editor closed");
    if (copy.Loop.Timers.size() > timersBefore)
        ok = Fail("a timer of the editor stayed registered after it closed");
    view.setFrame(nullptr);
    view.release();
    copy.View = nullptr;
    copy.Window.reset();
    return ok;
}

// Which object holds the code: empty when none does (unmapped).
std::string ObjectOf(const void* code)
{
    Dl_info info{};
    if (!code || dladdr(code, &info) == 0 || !info.dli_fname)
        return std::string();
    return info.dli_fname;
}

// The handlers in place after the unload, and what they do with the host's faults.
bool CheckHostHandlers()
{
    bool ok = true;
    const XErrorHandler errorHandler = XSetErrorHandler(&HostErrorHandler);
    if (errorHandler != &HostErrorHandler)
        ok = Fail("the X error handler is not the host's own after the unload");
    const XIOErrorHandler ioHandler = XSetIOErrorHandler(&HostIOErrorHandler);
    XSetIOErrorHandler(ioHandler);
    const std::string holder = ObjectOf(reinterpret_cast<const void*>(ioHandler));
    std::printf("the I/O error handler lies in %s\n", holder.empty() ? "no mapped object" : holder.c_str());
    if (holder.empty())
        return Fail("the I/O error handler lies in unmapped code");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return Fail("the host's display");
    XMapWindow(display, 0x7FFFFFF0); // no such window
    XSync(display, False);
    if (g_HostErrors.load() != 1)
        ok = Fail("the host's X error did not reach the host's handler");
    XSetIOErrorExitHandler(display, &HostExitHandler, nullptr);
    close(ConnectionNumber(display));
    XSync(display, False);
    if (g_HostLostConnections.load() != 1 || g_HostExitHandlerCalls.load() != 1)
        ok = Fail("the host's lost connection did not reach the host's handlers");
    XCloseDisplay(display);
    std::printf("the host heard its X error and its lost connection\n");
    return ok;
}

int RunX11(const std::vector<std::string>& bundles, bool loadOrder, bool threads, bool leaveOpen)
{
    OwnFolders folders;
    XSetErrorHandler(&HostErrorHandler);
    XSetIOErrorHandler(&HostIOErrorHandler);
    std::vector<std::unique_ptr<Copy>> copies;
    for (const std::string& bundle : bundles)
    {
        copies.push_back(std::make_unique<Copy>(bundle));
        if (!copies.back()->IsReady())
            return Fail("the instance could not be prepared"), 1;
    }
    std::atomic<bool> ok{true};
    const auto show = [&](Copy& copy) {
        if (!ShowEditor(copy, leaveOpen))
            ok.store(false);
    };
    if (threads)
    {
        std::vector<std::thread> running;
        for (const std::unique_ptr<Copy>& copy : copies)
            running.emplace_back(show, std::ref(*copy));
        for (std::thread& thread : running)
            thread.join();
    }
    else
    {
        for (const std::unique_ptr<Copy>& copy : copies)
            show(*copy);
    }
    for (size_t i = 0; i < copies.size(); ++i)
    {
        std::unique_ptr<Copy>& leaving = loadOrder ? copies[i] : copies[copies.size() - 1 - i];
        if (!leaving->Release())
            ok.store(false);
        leaving.reset();
    }
    std::printf("%zu editors shown and %s, unloaded in %s\n", bundles.size(),
                leaveOpen ? "released open" : "closed", loadOrder ? "load order" : "reverse order");
    if (!CheckHostHandlers())
        ok.store(false);
    return ok.load() ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    bool hostPlans = false, copy = false, threads = false, leaveOpen = false, loadOrder = true, orderGiven = false;
    std::vector<std::string> bundles;
    for (int i = 2; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--host-plans") == 0)
            hostPlans = true;
        else if (std::strcmp(argv[i], "--copy") == 0)
            copy = true;
        else if (std::strcmp(argv[i], "--threads") == 0)
            threads = true;
        else if (std::strcmp(argv[i], "--release-open") == 0)
            leaveOpen = true;
        else if (std::strcmp(argv[i], "--unload") == 0 && i + 1 < argc)
        {
            loadOrder = std::strcmp(argv[++i], "reverse") != 0;
            orderGiven = true;
        }
        else
            bundles.push_back(argv[i]);
    }
    if ((mode != "fft" && mode != "x11") || bundles.empty() || (mode == "x11" && !orderGiven))
    {
        std::fprintf(stderr, "usage: plugin-neighbours-host fft [--host-plans] [--copy] BUNDLE...\n"
                             "       plugin-neighbours-host x11 --unload load-order|reverse [--threads | --release-open] "
                             "[--copy] BUNDLE...\n");
        return 2;
    }
    TemporaryFolder copies;
    if (copy)
        bundles = BundlesToLoad(bundles, copies);
    return mode == "fft" ? RunFFT(bundles, hostPlans) : RunX11(bundles, loadOrder, threads && !leaveOpen, leaveOpen);
}
