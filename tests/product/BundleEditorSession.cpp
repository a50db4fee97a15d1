#include "BundleEditorSession.h"

#include "core/YString.h"
#include "graphics/YBitmap.h"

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

// The user's connection asks about windows that the editor may destroy meanwhile (a menu
// closing): its errors are answers, not faults. Other connections' errors go to the
// handler before.
std::atomic<Display*> g_userDisplay{nullptr};
std::atomic<XErrorHandler> g_handlerBefore{nullptr};
int IgnoreUserDisplayErrors(Display* display, XErrorEvent* error)
{
    if (display == g_userDisplay.load())
        return 0;
    const XErrorHandler before = g_handlerBefore.load();
    return before ? before(display, error) : 0;
}

// The session whose script runs on this thread, if any: its waits end the script once the
// play's deadline has passed.
thread_local const BundleEditorSession* t_scriptOf = nullptr;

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
    // A session beside another of the same test shares its folders and its display's handler.
    if (sharedDisplay)
        return;
    for (const char* folder : {"data", "common", "config", "home"})
    {
        std::filesystem::remove_all(GetDataRoot().Native(folder));
        GetDataRoot().MakeFolder(folder);
    }
    g_userDisplay = display.Get();
    g_handlerBefore = XSetErrorHandler(&IgnoreUserDisplayErrors);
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
    if (!ownDisplay)
        return;
    XSetErrorHandler(g_handlerBefore.load());
    g_userDisplay = nullptr;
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
        hostWindow = display.CreateWindow(0, hostX, hostY, width, height);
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

bool BundleEditorSession::OpenNewInstance()
{
    CloseEditor();
    if (instance)
    {
        instance->Controller->setComponentHandler(nullptr);
        instance.reset();
    }
    return Open();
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
        return loop.RunUntil(done, uint64_t(milliseconds));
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
    if (SkipsThisClick())
        return;
    MovePointer(x, y);
    Pause(80);
    for (unsigned long key : keys)
        display.PressKey(key, true);
    Pause(30);
    display.PressButton(button, true);
    Pause(60);
    display.PressButton(button, false);
    // Held a little longer, as a hand does: the click's action reads the keys when it runs.
    Pause(keys.empty() ? 30 : 250);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        display.PressKey(*key, false);
    Pause(80);
}

bool BundleEditorSession::ClickHolding(int x, int y, const std::vector<unsigned long>& keys,
                                       const std::function<bool()>& shown)
{
    if (SkipsThisClick())
        return false;
    MovePointer(x, y);
    Pause(80);
    for (unsigned long key : keys)
        display.PressKey(key, true);
    Pause(30);
    display.PressButton(1, true);
    Pause(60);
    display.PressButton(1, false);
    const bool showed = WaitUntil(shown);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        display.PressKey(*key, false);
    Pause(80);
    return showed;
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
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display.Get(), children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // The test's own windows (host windows of this and other sessions) are no editor's.
        if (children[i] == hostWindow || display.Created(children[i]))
            continue;
        shown.push_back(ShownWindow{children[i], attributes.x, attributes.y, attributes.width, attributes.height});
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
    return WaitUntil(
        [&] {
            const std::vector<ShownWindow> fresh = NewWindows();
            if (fresh.size() < atLeast)
                return false;
            shown = fresh.back();
            return true;
        },
        milliseconds);
}

bool BundleEditorSession::WaitForWindowsBelow(size_t count, int milliseconds)
{
    return WaitUntil([&] { return NewWindows().size() < count; }, milliseconds);
}

bool BundleEditorSession::WaitForFocus(const ShownWindow& window, int milliseconds)
{
    return WaitUntil(
        [&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(display.Get(), &focus, &revert);
            // The focus may be on a child of the window.
            while (focus != None && focus != PointerRoot && focus != display.GetRootWindow())
            {
                if (focus == window.Id)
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
        },
        milliseconds);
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

size_t BundleEditorSession::Picture::CountColours() const
{
    return std::set<uint32_t>(Pixels.begin(), Pixels.end()).size();
}
