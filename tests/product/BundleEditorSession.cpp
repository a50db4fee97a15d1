#include "BundleEditorSession.h"

#include "core/YString.h"
#include "graphics/YBitmap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int HostX = 40;
constexpr int HostY = 40;
constexpr int PaintMilliseconds = 3000;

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

BundleEditorSession::BundleEditorSession(const std::string& bundlePath)
    : bundlePath(bundlePath), ownDisplay(std::make_unique<X11TestDisplay>()), display(*ownDisplay), hostX(HostX),
      hostY(HostY)
{
    application.Loop = &loop;
    frame.Loop = &loop;
}

BundleEditorSession::BundleEditorSession(const std::string& bundlePath, X11TestDisplay& sharedDisplay)
    : bundlePath(bundlePath), display(sharedDisplay), hostX(HostX), hostY(HostY)
{
    application.Loop = &loop;
    frame.Loop = &loop;
}

void BundleEditorSession::SetHostPosition(int x, int y)
{
    hostX = x;
    hostY = y;
}

BundleEditorSession::~BundleEditorSession()
{
    CloseEditor();
    if (instance)
    {
        instance->Controller->setComponentHandler(nullptr);
        instance.reset();
    }
    if (hostWindow)
        display.DestroyWindow(hostWindow);
}

bool BundleEditorSession::Open()
{
    if (!display.IsOpen())
        return error = "no X display", false;
    if (!module)
    {
        module = std::make_unique<vst3host::Module>(bundlePath);
        PClassInfo classInfo{};
        if (!module->IsLoaded() || module->GetFactory()->getClassInfo(0, &classInfo) != kResultOk)
            return error = "cannot load the bundle: " + module->GetError(), false;
        instance = std::make_unique<vst3host::Instance>(module->GetFactory(), classInfo.cid);
        if (!instance->Controller || vst3host::PrepareInstance(*instance, &application, 48000.0, 512) != kResultOk)
            return error = "the instance could not be prepared", false;
        instance->Controller->setComponentHandler(&handler);
    }
    view = instance->Controller->createView(ViewType::kEditor);
    if (!view)
        return error = "no editor view", false;
    view->setFrame(&frame);
    ViewRect size{};
    view->getSize(&size);
    width = size.getWidth();
    height = size.getHeight();
    if (!hostWindow)
        hostWindow = display.CreateWindow(0, hostX, hostY, width, height);
    knownWindows.clear();
    for (const ShownWindow& shown : MappedTopLevels())
        knownWindows.insert(shown.Id);
    if (view->attached(reinterpret_cast<void*>(uintptr_t(hostWindow)), kPlatformTypeX11EmbedWindowID) != kResultOk)
        return error = "the view could not be attached", false;
    const bool painted = RunUntil([&] { return CaptureEditor().CountColours() > 20; }, PaintMilliseconds);
    return painted ? true : (error = "the editor painted nothing", false);
}

void BundleEditorSession::CloseEditor()
{
    if (!view)
        return;
    view->removed();
    view->release();
    view = nullptr;
}

void BundleEditorSession::Run(int milliseconds)
{
    loop.RunUntil([] { return false; }, uint64_t(milliseconds));
}

bool BundleEditorSession::RunUntil(const std::function<bool()>& done, int milliseconds)
{
    return loop.RunUntil(done, uint64_t(milliseconds));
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

void BundleEditorSession::Pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void BundleEditorSession::Click(int x, int y, unsigned int button, const std::vector<unsigned long>& keys)
{
    display.MovePointer(hostX + x, hostY + y);
    Pause(80);
    for (unsigned long key : keys)
        display.PressKey(key, true);
    Pause(30);
    display.PressButton(button, true);
    Pause(60);
    display.PressButton(button, false);
    Pause(30);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        display.PressKey(*key, false);
    Pause(80);
}

void BundleEditorSession::ClickIn(const ShownWindow& window, int x, int y, unsigned int button)
{
    Click(window.X + x - hostX, window.Y + y - hostY, button);
}

void BundleEditorSession::Type(unsigned long keysym, const std::vector<unsigned long>& keys)
{
    for (unsigned long key : keys)
        display.PressKey(key, true);
    display.PressKey(keysym, true);
    Pause(20);
    display.PressKey(keysym, false);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        display.PressKey(*key, false);
    Pause(20);
}

void BundleEditorSession::TypeText(const std::string& text)
{
    for (char character : text)
    {
        const char name[2] = {character, 0};
        const unsigned long keysym = character == '.' ? XStringToKeysym("period")
                                     : character == '-' ? XStringToKeysym("minus")
                                     : character == '_' ? XStringToKeysym("underscore")
                                     : character == ' ' ? XStringToKeysym("space")
                                                        : XStringToKeysym(name);
        const bool shifted = character == '_' || (character >= 'A' && character <= 'Z');
        Type(keysym, shifted ? std::vector<unsigned long>{XStringToKeysym("Shift_L")} : std::vector<unsigned long>{});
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
