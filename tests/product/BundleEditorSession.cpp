#include "BundleEditorSession.h"

#include "core/YString.h"
#include "graphics/YBitmap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int HostX = 40;
constexpr int HostY = 40;
// Closing what a script left open: WM_DELETE_WINDOW first, then Escape, then the server
// drops the editor's connection; each stage this long.
constexpr auto CloseStage = std::chrono::seconds(10);
constexpr int CloseMilliseconds = 3 * 10000;
constexpr double SampleRate = 48000.0;
constexpr int32 BlockSize = 512;

// The session whose script runs on this thread, if any: its waits end the script once the
// play's deadline has passed.
thread_local const BundleEditorSession* t_scriptOf = nullptr;

bool HasProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type, &format,
                                         &count, &after, &data) == Success;
    if (data)
        XFree(data);
    return read && type != None;
}

// The program's window in a window manager's frame (the one with WM_STATE, ICCCM), a few
// levels down; the window itself where nothing frames it.
Window ClientIn(Display* display, Window frame)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    std::vector<Window> level{frame};
    for (int depth = 0; depth < 4 && !level.empty(); ++depth)
    {
        std::vector<Window> next;
        for (Window window : level)
        {
            if (HasProperty(display, window, wmState))
                return window;
            Window root = None, parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
            {
                next.insert(next.end(), children, children + count);
                XFree(children);
            }
        }
        level = std::move(next);
    }
    return frame;
}

BundleEditorSession::Picture ReadWindow(Display* display, unsigned long window, int width, int height)
{
    BundleEditorSession::Picture picture;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.Width = width;
    picture.Height = height;
    picture.Pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels.push_back(uint32_t(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return picture;
}
} // namespace

BundleEditorSession::BundleEditorSession(const std::string& bundlePath, Format format)
    : BundleEditorSession(bundlePath, nullptr, format)
{
}

BundleEditorSession::BundleEditorSession(const std::string& bundlePath, X11TestDisplay& sharedDisplay, Format format)
    : BundleEditorSession(bundlePath, &sharedDisplay, format)
{
}

BundleEditorSession::BundleEditorSession(const std::string& bundlePath, X11TestDisplay* sharedDisplay, Format format)
    : bundlePath(bundlePath), format(format), ownDisplay(sharedDisplay ? nullptr : std::make_unique<X11TestDisplay>()),
      display(sharedDisplay ? *sharedDisplay : *ownDisplay), hostX(HostX), hostY(HostY)
{
    if (const char* skipped = std::getenv("YLIB_TEST_SKIP_CLICK"))
        skippedClickStep = skipped;
    application.Loop = &loop;
    frame.Loop = &loop;
    // A session beside another of the same test shares its folders.
    if (sharedDisplay)
        return;
    for (const char* folder : {"data", "common", "config", "home"})
    {
        // The plan thread of an earlier test's library may still be saving measured plans
        // there: a file that comes or goes while the folder is emptied is emptied again.
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            std::error_code failed;
            std::filesystem::remove_all(GetDataRoot().Native(folder), failed);
            if (!failed)
                break;
        }
        GetDataRoot().MakeFolder(folder);
    }
}

void BundleEditorSession::UseLoop(vst3host::RunLoop& shared)
{
    hostLoop = &shared;
    application.Loop = frame.Loop = hostLoop;
}

bool BundleEditorSession::ResizeEditor(int wantedWidth, int wantedHeight)
{
    if (!view)
        return false;
    ViewRect wanted{0, 0, wantedWidth, wantedHeight};
    if (view->checkSizeConstraint(&wanted) != kResultOk)
        return false;
    XResizeWindow(display.Get(), hostWindow, unsigned(wanted.getWidth()), unsigned(wanted.getHeight()));
    display.Sync();
    if (view->onSize(&wanted) != kResultOk)
        return false;
    width = wanted.getWidth();
    height = wanted.getHeight();
    return true;
}

void BundleEditorSession::SetHostPosition(int x, int y)
{
    hostX = x;
    hostY = y;
}

BundleEditorSession::~BundleEditorSession()
{
    // A test that ended outside a play with the editor's windows open (a failed assertion)
    // leaves none to the next test.
    if (display.IsOpen() && !NewWindows().empty() && !Play([] {}))
        ADD_FAILURE() << "windows left open at the session's end: " << error;
    CloseEditor();
    vst2Effect.reset();
    if (instance)
    {
        instance->Controller->setComponentHandler(nullptr);
        instance.reset();
    }
    if (hostWindow)
        display.DestroyWindow(hostWindow);
    display.Sync();
}

bool BundleEditorSession::Open()
{
    if (!display.IsOpen())
        return error = "no X display", false;
    if (format == Format::VST2)
        return OpenVST2Editor();
    if (!module)
    {
        module = std::make_unique<vst3host::Module>(bundlePath);
        if (!module->IsLoaded())
            return error = "cannot load the bundle: " + module->GetError(), false;
    }
    if (!instance && !MakeInstance())
        return false;
    view = instance->Controller->createView(ViewType::kEditor);
    if (!view)
        return error = "no editor view", false;
    view->setFrame(&frame);
    ViewRect size{};
    view->getSize(&size);
    width = size.getWidth();
    height = size.getHeight();
    return ShowIn([&] {
        return view->attached(reinterpret_cast<void*>(uintptr_t(hostWindow)), kPlatformTypeX11EmbedWindowID) ==
               kResultOk;
    });
}

bool BundleEditorSession::OpenVST2Editor()
{
    if (!vst2Effect)
    {
        vst2Host = std::make_unique<vst2host::Host>();
        vst2Library = std::make_unique<vst2host::Library>(vst3host::Module::LibraryPath(bundlePath));
        vst2Effect = std::make_unique<vst2host::Effect>(vst2Library->CreateEffect());
        if (!vst2Effect->IsValid())
            return error = "cannot load the library: " + vst2Library->GetError(), false;
        vst2Effect->Prepare(float(SampleRate), BlockSize);
    }
    ERect* rect = nullptr;
    if (vst2Effect->Dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect)
        return error = "no editor rectangle", false;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    return ShowIn([&] {
        vst2EditorOpen = vst2Effect->Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t(hostWindow))) == 1;
        return vst2EditorOpen;
    });
}

bool BundleEditorSession::ShowIn(const std::function<bool()>& attach)
{
    if (!hostWindow)
    {
        hostWindow = display.CreateManagedWindow(hostX, hostY, width, height, "Host");
        if (!hostWindow)
            return error = "the host window did not show", false;
        // A window manager frames it: the user's hand aims at where it stands now.
        Window child = None;
        XTranslateCoordinates(display.Get(), hostWindow, display.GetRootWindow(), 0, 0, &hostX, &hostY, &child);
    }
    else
    {
        // A host gives its window the size of the view it opens.
        XResizeWindow(display.Get(), hostWindow, unsigned(width), unsigned(height));
        display.Sync();
    }
    knownWindows.clear();
    for (const ShownWindow& shown : MappedTopLevels())
        knownWindows.insert(shown.Id);
    if (!attach())
        return error = "the editor could not be shown in the host's window", false;
    const bool painted = RunUntil([&] { return CaptureEditor().CountColours() > 20; }, StepMilliseconds);
    return painted ? true : (error = "the editor painted nothing", false);
}

bool BundleEditorSession::MakeInstance()
{
    PClassInfo classInfo{};
    if (module->GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
        return error = "the bundle has no class", false;
    instance = std::make_unique<vst3host::Instance>(module->GetFactory(), classInfo.cid);
    if (!instance->Controller || vst3host::PrepareInstance(*instance, &application, SampleRate, BlockSize) != kResultOk)
        return error = "the instance could not be prepared", false;
    instance->Controller->setComponentHandler(&handler);
    return true;
}

bool BundleEditorSession::OpenNewInstance(const std::vector<uint8_t>& state)
{
    CloseEditor();
    if (instance)
    {
        instance->Controller->setComponentHandler(nullptr);
        instance.reset();
    }
    if (!state.empty())
    {
        if (!MakeInstance())
            return false;
        vst3host::MemoryStream stream;
        stream.Data = state;
        if (instance->Component->setState(&stream) != kResultOk)
            return error = "the new instance refused the state", false;
    }
    return Open();
}

std::vector<uint8_t> BundleEditorSession::GetState()
{
    vst3host::MemoryStream stream;
    if (!instance || instance->Component->getState(&stream) != kResultOk)
        return {};
    return stream.Data;
}

void BundleEditorSession::FollowResizeRequests()
{
    frame.OnResize = [this](IPlugView* resized, const ViewRect& wanted) {
        XResizeWindow(display.Get(), hostWindow, unsigned(wanted.getWidth()), unsigned(wanted.getHeight()));
        display.Sync();
        ViewRect size = wanted;
        const tresult answer = resized->onSize(&size);
        if (answer == kResultOk)
        {
            width = size.getWidth();
            height = size.getHeight();
        }
        return answer;
    };
}

void BundleEditorSession::CloseEditor()
{
    if (vst2EditorOpen)
    {
        vst2Effect->Dispatch(effEditClose);
        vst2EditorOpen = false;
    }
    if (!view)
        return;
    view->removed();
    view->release();
    view = nullptr;
}

void BundleEditorSession::Run(int milliseconds)
{
    RunUntil([] { return false; }, milliseconds);
}

bool BundleEditorSession::RunUntil(const std::function<bool()>& done, int milliseconds)
{
    if (format == Format::VST3)
        return hostLoop->RunUntil(done, uint64_t(milliseconds));
    constexpr int IdlePeriod = 10;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        if (vst2EditorOpen)
            vst2Effect->Dispatch(effEditIdle);
        Pause(IdlePeriod);
    }
    return true;
}

bool BundleEditorSession::Play(const std::function<void()>& script, int milliseconds)
{
    error.clear();
    step.clear();
    clickSkipped = false;
    playDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::atomic<bool> done{false};
    std::string missed;
    std::vector<std::string> left;
    std::thread user([&] {
        t_scriptOf = this;
        try
        {
            script();
        }
        catch (const MissedStep& miss)
        {
            missed = (step.empty() ? "" : "\"" + step + "\": ") + miss.what;
            SaveScreenForTheMiss();
        }
        t_scriptOf = nullptr;
        ReleaseTheHand();
        left = CloseLeftWindows();
        done = true;
    });
    // The script keeps to its deadline and the closing to its stages; the margin is for a
    // slow machine only.
    const bool back = RunUntil([&] { return done.load(); }, milliseconds + CloseMilliseconds + 10000);
    user.join();
    if (!missed.empty())
        error = "missed step " + missed;
    else if (!left.empty())
        error = "the script left windows open";
    for (const std::string& title : left)
        error += " [" + title + "]";
    if (!back)
        error += "; the host's loop did not get control back";
    return missed.empty() && left.empty() && back;
}

void BundleEditorSession::Step(const std::string& name)
{
    step = name;
}

void BundleEditorSession::Require(bool met, const std::string& what)
{
    if (met)
        return;
    if (t_scriptOf != this)
    {
        ADD_FAILURE() << "missed (outside a script): " << what;
        return;
    }
    throw MissedStep{what};
}

void BundleEditorSession::CheckPlayTime() const
{
    if (t_scriptOf == this && std::chrono::steady_clock::now() > playDeadline)
        throw MissedStep{"the play ran out of time"};
}

void BundleEditorSession::SaveScreenForTheMiss()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string file = "screenshots/" +
                             (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("session")) +
                             "-missed.png";
    std::filesystem::create_directories("screenshots");
    CaptureScreen().Save(file);
    step += " (the screen then: " + file + ")";
}

void BundleEditorSession::ReleaseTheHand()
{
    Window root = None, child = None;
    int x = 0, y = 0;
    unsigned int state = 0;
    XQueryPointer(display.Get(), display.GetRootWindow(), &root, &child, &x, &y, &x, &y, &state);
    for (unsigned int button = 1; button <= 3; ++button)
        if (state & (Button1Mask << (button - 1)))
            display.PressButton(button, false);
    char keys[32] = {};
    XQueryKeymap(display.Get(), keys);
    for (KeySym key : {XK_Shift_L, XK_Control_L, XK_Alt_L})
    {
        const KeyCode code = XKeysymToKeycode(display.Get(), key);
        if (code && ((keys[code / 8] >> (code % 8)) & 1))
            display.PressKey(key, false);
    }
}

std::vector<std::string> BundleEditorSession::CloseLeftWindows()
{
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> titles;
    std::set<unsigned long> named;
    const Clock::time_point start = Clock::now();
    for (;;)
    {
        const std::vector<ShownWindow> left = NewWindows();
        if (left.empty())
            return titles;
        const Clock::duration waited = Clock::now() - start;
        if (waited > 3 * CloseStage)
        {
            titles.push_back("windows that would not close");
            return titles;
        }
        for (const ShownWindow& window : left)
        {
            if (named.insert(window.Id).second)
            {
                const std::string title = GetTitle(window);
                titles.push_back(!title.empty() ? title
                                                : "untitled " + std::to_string(window.Width) + "x" +
                                                      std::to_string(window.Height));
            }
            if (waited < CloseStage)
                display.RequestClose(window.Id);
            else if (waited < 2 * CloseStage)
                Type(XK_Escape);
            else
                XKillClient(display.Get(), window.Id);
        }
        display.Sync();
        Pause(200);
    }
}

const TemporaryFolder& BundleEditorSession::GetDataRoot()
{
    static const TemporaryFolder root;
    static const EnvironmentOverride variables[] = {{"XDG_DATA_HOME", root.Native("data")},
                                                    {"YLIB_COMMON_DATA_HOME", root.Native("common")},
                                                    {"XDG_CONFIG_HOME", root.Native("config")},
                                                    {"HOME", root.Native("home")}};
    (void)variables;
    return root;
}

namespace
{
// Every bundle the test program loads finds the test's data roots, whichever test loads it
// first: the bundle keeps the folders it found first.
[[maybe_unused]] const bool g_dataRootsFromTheStart = (BundleEditorSession::GetDataRoot(), true);
} // namespace

void BundleEditorSession::Pause(int milliseconds)
{
    if (t_scriptOf)
        t_scriptOf->CheckPlayTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void BundleEditorSession::MovePointer(int x, int y)
{
    display.MovePointer(hostX + x, hostY + y);
}

void BundleEditorSession::Click(int x, int y, unsigned int button, const std::vector<unsigned long>& keys)
{
    ClickWithKeysHeld(x, y, button, keys, [&] {
        // Held a little longer, as a hand does: the click's action reads the keys when it runs.
        Pause(keys.empty() ? 30 : 250);
        return true;
    });
}

bool BundleEditorSession::ClickHolding(int x, int y, const std::vector<unsigned long>& keys,
                                       const std::function<bool()>& shown, unsigned int button)
{
    return ClickWithKeysHeld(x, y, button, keys, [&] { return WaitUntil(shown); });
}

bool BundleEditorSession::ClickWithKeysHeld(int x, int y, unsigned int button, const std::vector<unsigned long>& keys,
                                            const std::function<bool()>& whileHeld)
{
    if (SkipsThisClick())
        return false;
    MovePointer(x, y);
    Pause(80);
    for (unsigned long key : keys)
        display.PressKey(key, true);
    Pause(30);
    display.PressButton(button, true);
    Pause(60);
    display.PressButton(button, false);
    const bool answer = whileHeld();
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        display.PressKey(*key, false);
    Pause(80);
    return answer;
}

bool BundleEditorSession::SkipsThisClick()
{
    if (clickSkipped || skippedClickStep.empty() || step != skippedClickStep)
        return false;
    clickSkipped = true;
    return true;
}

void BundleEditorSession::ClickIn(const ShownWindow& window, int x, int y, unsigned int button)
{
    Click(window.X + x - hostX, window.Y + y - hostY, button);
}

bool BundleEditorSession::ClickHoldingIn(const ShownWindow& window, int x, int y,
                                         const std::vector<unsigned long>& keys, const std::function<bool()>& shown,
                                         unsigned int button)
{
    return ClickHolding(window.X + x - hostX, window.Y + y - hostY, keys, shown, button);
}

void BundleEditorSession::Drag(int fromX, int fromY, int toX, int toY)
{
    constexpr int Steps = 10;
    display.MovePointer(hostX + fromX, hostY + fromY);
    Pause(80);
    display.PressButton(1, true);
    for (int step = 1; step <= Steps; ++step)
    {
        Pause(30);
        display.MovePointer(hostX + fromX + (toX - fromX) * step / Steps, hostY + fromY + (toY - fromY) * step / Steps);
    }
    Pause(60);
    display.PressButton(1, false);
    Pause(80);
}

unsigned long BundleEditorSession::GetTransientFor(const ShownWindow& window)
{
    Window owner = None;
    return XGetTransientForHint(display.Get(), window.Id, &owner) ? owner : 0;
}

std::string BundleEditorSession::GetTitle(const ShownWindow& window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display.Get(), window.Id, XInternAtom(display.Get(), "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(display.Get(), "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data)
        XFree(data);
    return title;
}

std::string BundleEditorSession::GetClass(unsigned long window)
{
    XClassHint hint{};
    if (!XGetClassHint(display.Get(), window, &hint))
        return std::string();
    const std::string both = std::string(hint.res_name ? hint.res_name : "") + "/" + (hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return both;
}

unsigned long BundleEditorSession::GetFocusWindow()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display.Get(), &focus, &revert);
    return focus;
}

void BundleEditorSession::FocusWindow(unsigned long window)
{
    XSetInputFocus(display.Get(), window, RevertToParent, CurrentTime);
    XSync(display.Get(), False);
}

std::vector<std::string> BundleEditorSession::GetAtoms(const ShownWindow& window, const char* property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    if (XGetWindowProperty(display.Get(), window.Id, XInternAtom(display.Get(), property, False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        for (unsigned long i = 0; i < count; ++i)
            if (char* name = XGetAtomName(display.Get(), reinterpret_cast<Atom*>(data)[i]))
            {
                names.emplace_back(name);
                XFree(name);
            }
    if (data)
        XFree(data);
    return names;
}

bool BundleEditorSession::IsStackedAbove(unsigned long window, unsigned long other)
{
    Display* x = display.Get();
    display.Sync();
    // The child of the root that holds the window: its frame.
    const auto frameOf = [&](Window shown) {
        for (;;)
        {
            Window root = None, parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(x, shown, &root, &parent, &children, &count))
                return Window(None);
            if (children)
                XFree(children);
            if (parent == root || parent == None)
                return shown;
            shown = parent;
        }
    };
    const Window upper = frameOf(window);
    const Window lower = frameOf(other);
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, display.GetRootWindow(), &root, &parent, &children, &count))
        return false;
    // Bottom first.
    int upperAt = -1, lowerAt = -1;
    for (unsigned int i = 0; i < count; ++i)
    {
        if (children[i] == upper)
            upperAt = int(i);
        if (children[i] == lower)
            lowerAt = int(i);
    }
    if (children)
        XFree(children);
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

bool BundleEditorSession::IsOverrideRedirect(const ShownWindow& window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display.Get(), window.Id, &attributes) && attributes.override_redirect;
}

bool BundleEditorSession::AsksForNoDecorations(const ShownWindow& window)
{
    // Flags, functions, decorations, input mode, status; the decorations count when flag
    // bit 1 is set.
    constexpr unsigned long DecorationsFlag = 2;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool none = false;
    const Atom hints = XInternAtom(display.Get(), "_MOTIF_WM_HINTS", False);
    if (XGetWindowProperty(display.Get(), window.Id, hints, 0, 5, False, hints, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 3)
    {
        const auto* fields = reinterpret_cast<const unsigned long*>(data);
        none = (fields[0] & DecorationsFlag) && fields[2] == 0;
    }
    if (data)
        XFree(data);
    return none;
}

std::vector<double> BundleEditorSession::GetParameterValues()
{
    std::vector<double> values;
    IEditController& controller = GetController();
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
        ParameterInfo info{};
        if (controller.getParameterInfo(i, info) == kResultOk)
            values.push_back(controller.getParamNormalized(info.id));
    }
    return values;
}

BundleEditorSession::AudioThread::AudioThread(BundleEditorSession& session)
    : thread([this, &processor = *session.GetInstance().Processor] {
          vst3host::Block block(BlockSize);
          block.FillInputs(0.25f);
          while (running.load())
          {
              processor.process(block.Data());
              ++blocks;
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
      })
{
}

void BundleEditorSession::AudioThread::Stop()
{
    running = false;
    if (thread.joinable())
        thread.join();
}

void BundleEditorSession::Type(unsigned long keysym, const std::vector<unsigned long>& keys)
{
    for (unsigned long key : keys)
        display.PressKey(key, true);
    display.PressKey(keysym, true);
    Pause(8);
    display.PressKey(keysym, false);
    // Held a little longer, as for a click: the key's action reads the keys when it runs,
    // which on a busy machine may be well after the key went up.
    if (!keys.empty())
        Pause(250);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        display.PressKey(*key, false);
    Pause(8);
}

bool BundleEditorSession::TypeHolding(unsigned long keysym, const std::function<bool()>& done, int milliseconds)
{
    display.PressKey(keysym, true);
    const bool met = WaitUntil(done, milliseconds);
    display.PressKey(keysym, false);
    Pause(8);
    return met;
}

void BundleEditorSession::ClearField()
{
    // Longer than any path or name the tests type.
    constexpr int Characters = 256;
    Type(XK_End);
    for (int i = 0; i < Characters; ++i)
    {
        display.PressKey(XK_BackSpace, true);
        display.PressKey(XK_BackSpace, false);
    }
    Pause(8);
}

void BundleEditorSession::TypeText(const std::string& text)
{
    // Keys of a US keyboard: the punctuation by its keysym's name, shifted where it is.
    static const struct
    {
        char character;
        const char* keysym;
        bool shifted;
    } Punctuation[] = {{'.', "period", false}, {'-', "minus", false},     {'_', "underscore", true},
                       {' ', "space", false},  {'/', "slash", false},     {':', "colon", true}};
    for (char character : text)
    {
        const char name[2] = {character, 0};
        const char* keysymName = name;
        bool shifted = character >= 'A' && character <= 'Z';
        for (const auto& key : Punctuation)
            if (key.character == character)
            {
                keysymName = key.keysym;
                shifted = key.shifted;
            }
        Type(XStringToKeysym(keysymName),
             shifted ? std::vector<unsigned long>{XStringToKeysym("Shift_L")} : std::vector<unsigned long>{});
    }
}

BundleEditorSession::Picture BundleEditorSession::CaptureEditor()
{
    display.Sync();
    return ReadWindow(display.Get(), hostWindow, width, height);
}

BundleEditorSession::Picture BundleEditorSession::Capture(const ShownWindow& window)
{
    display.Sync();
    return ReadWindow(display.Get(), window.Id, window.Width, window.Height);
}

BundleEditorSession::Picture BundleEditorSession::CaptureFrame(const ShownWindow& window)
{
    display.Sync();
    return ReadWindow(display.Get(), window.Frame, window.FrameWidth, window.FrameHeight);
}

BundleEditorSession::Picture BundleEditorSession::CaptureEditorSettled()
{
    Picture last = CaptureEditor();
    RunUntil(
        [&] {
            Run(150);
            Picture next = CaptureEditor();
            const bool same = next == last;
            last = std::move(next);
            return same;
        },
        StepMilliseconds);
    return last;
}

BundleEditorSession::Picture BundleEditorSession::CaptureScreen()
{
    XWindowAttributes root{};
    display.Sync();
    if (!XGetWindowAttributes(display.Get(), display.GetRootWindow(), &root))
        return {};
    return ReadWindow(display.Get(), display.GetRootWindow(), root.width, root.height);
}

std::vector<BundleEditorSession::ShownWindow> BundleEditorSession::MappedTopLevels()
{
    std::vector<ShownWindow> shown;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    display.Sync();
    if (!XQueryTree(display.Get(), display.GetRootWindow(), &root, &parent, &children, &count))
        return shown;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes frame{};
        if (!XGetWindowAttributes(display.Get(), children[i], &frame) || frame.map_state != IsViewable)
            continue;
        const Window client = ClientIn(display.Get(), children[i]);
        XWindowAttributes attributes{};
        int x = 0, y = 0;
        Window child = None;
        if (!XGetWindowAttributes(display.Get(), client, &attributes) ||
            !XTranslateCoordinates(display.Get(), client, display.GetRootWindow(), 0, 0, &x, &y, &child))
            continue;
        // The test's own windows (host windows of this and other sessions) are no editor's.
        if (client == hostWindow || display.Created(client))
            continue;
        shown.push_back(ShownWindow{client, x, y, attributes.width, attributes.height, children[i], frame.x, frame.y,
                                    frame.width + 2 * frame.border_width, frame.height + 2 * frame.border_width});
    }
    if (children)
        XFree(children);
    return shown;
}

std::vector<BundleEditorSession::ShownWindow> BundleEditorSession::NewWindows()
{
    std::vector<ShownWindow> fresh;
    for (const ShownWindow& shown : MappedTopLevels())
        if (!knownWindows.count(shown.Id))
            fresh.push_back(shown);
    return fresh;
}

bool BundleEditorSession::WaitForNewWindow(ShownWindow& shown, int milliseconds, size_t atLeast)
{
    // Input that reaches a window before it is ready (shown, laid out, painted) may go
    // nowhere, as a hand waits to see the window: until its picture stays the same.
    Picture last;
    return WaitUntil(
        [&] {
            const std::vector<ShownWindow> fresh = NewWindows();
            if (fresh.size() < atLeast)
                return false;
            const bool same = fresh.back().Id == shown.Id && fresh.back().X == shown.X && fresh.back().Y == shown.Y;
            shown = fresh.back();
            Picture next = Capture(shown);
            const bool settled = same && next.SameButForACaret(last) && next.CountColours() > 2;
            last = std::move(next);
            if (!settled)
                Pause(130);
            return settled;
        },
        milliseconds);
}

bool BundleEditorSession::WaitForWindowsBelow(size_t count, int milliseconds)
{
    return WaitUntil([&] { return NewWindows().size() < count; }, milliseconds);
}

bool BundleEditorSession::WaitForWindowGone(const ShownWindow& window, int milliseconds)
{
    return WaitUntil(
        [&] {
            const std::vector<ShownWindow> shown = NewWindows();
            return std::none_of(shown.begin(), shown.end(),
                                [&](const ShownWindow& other) { return other.Id == window.Id; });
        },
        milliseconds);
}

bool BundleEditorSession::WaitForFocus(const ShownWindow& window, int milliseconds)
{
    return WaitUntil([&] { return HasFocusWithin(window.Id); }, milliseconds);
}

bool BundleEditorSession::ClickForFocus(const ShownWindow& window, int x, int y, int milliseconds)
{
    constexpr int retryMilliseconds = 2000;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        ClickIn(window, x, y);
        if (WaitForFocus(window, retryMilliseconds))
            return true;
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool BundleEditorSession::HasFocusWithin(unsigned long window)
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display.Get(), &focus, &revert);
    // The focus may be on a child of the window.
    while (focus != None && focus != PointerRoot && focus != display.GetRootWindow())
    {
        if (focus == window)
            return true;
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display.Get(), focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

bool BundleEditorSession::WaitUntil(const std::function<bool()>& done, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Pause(20);
    }
    return true;
}

BundleEditorSession::Picture BundleEditorSession::CaptureSettled(const ShownWindow& window, int milliseconds)
{
    Picture last = Capture(window);
    WaitUntil(
        [&] {
            Pause(150);
            Picture next = Capture(window);
            const bool same = next == last && next.CountColours() > 2;
            last = std::move(next);
            return same;
        },
        milliseconds);
    return last;
}

void BundleEditorSession::Picture::Save(const std::string& file) const
{
    YBitmap bitmap(Width, Height);
    for (size_t i = 0; i < Pixels.size(); ++i)
        bitmap.GetPixels()[i] = YColor(Pixels[i]);
    bitmap.SavePNGFile(YString(file.c_str()));
}

bool BundleEditorSession::Picture::SameButForACaret(const Picture& earlier) const
{
    // A caret at the largest editor scale: a few pixels wide, a line of text tall.
    constexpr int CaretWidth = 6, CaretHeight = 64;
    if (Width != earlier.Width || Height != earlier.Height)
        return false;
    int left = Width, right = -1, top = Height, bottom = -1;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (At(x, y) != earlier.At(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 || (right - left < CaretWidth && bottom - top < CaretHeight);
}

size_t BundleEditorSession::Picture::CountColours() const
{
    return std::set<uint32_t>(Pixels.begin(), Pixels.end()).size();
}
