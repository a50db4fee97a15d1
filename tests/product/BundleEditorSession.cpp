#include "BundleEditorSession.h"

#include "core/YString.h"
#include "graphics/YBitmap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int HostX = 40;
constexpr int HostY = 40;
constexpr int PaintMilliseconds = 3000;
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
    const bool painted = RunUntil([&] { return CaptureEditor().CountColours() > 20; }, PaintMilliseconds);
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
    std::atomic<bool> done{false};
    std::thread user([&] {
        script();
        done = true;
    });
    const bool finished = RunUntil([&] { return done.load(); }, milliseconds);
    user.join();
    return finished;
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

void BundleEditorSession::Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void BundleEditorSession::MovePointer(int x, int y)
{
    display.MovePointer(hostX + x, hostY + y);
}

void BundleEditorSession::Click(int x, int y, unsigned int button, const std::vector<unsigned long>& keys)
{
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
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        display.PressKey(*key, false);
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
        if (children[i] == hostWindow)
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
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        const std::vector<ShownWindow> fresh = NewWindows();
        if (fresh.size() >= atLeast)
        {
            shown = fresh.back();
            return true;
        }
        Pause(20);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool BundleEditorSession::WaitForWindowsBelow(size_t count, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do
    {
        if (NewWindows().size() < count)
            return true;
        Pause(20);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

BundleEditorSession::Picture BundleEditorSession::CaptureSettled(const ShownWindow& window, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    Picture last = Capture(window);
    while (std::chrono::steady_clock::now() < end)
    {
        Pause(150);
        Picture next = Capture(window);
        if (next == last && next.CountColours() > 2)
            return next;
        last = std::move(next);
    }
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
