// VARNO's editor in a host's X11 window, in the order a Linux host's process meets it:
// the product's GUI module comes with the instance, the host asks the view for its size
// (the editor's window opens the host display's layer), makes its window of that size and
// attaches the view, then runs its loop; the layer goes with the last editor.

#include "CustomPlugin.h"

#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "hosts/vst2/YAudioPluginVSTAdapter.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "platform/YNativeLayer.h"
#include "styles/YTexturedStyle.h"
#include "support/X11TestDisplay.h"
#include "vst2host/YVST2TestHost.h"
#include "vst3host/YVST3TestHost.h"

// gtest before Xlib: X.h's macro None would rename gtest's own type of that name.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <set>
#include <thread>

using namespace Steinberg;

namespace
{
// The host's window as the server shows it, opaque.
YBitmap CaptureWindow(X11TestDisplay& display, unsigned long window, int32_t width, int32_t height)
{
    display.Sync();
    YBitmap picture(width, height);
    if (XImage* image = XGetImage(display.Get(), window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap))
    {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                picture.GetPixels()[size_t(y) * size_t(width) + size_t(x)] =
                    YColor(uint32_t(XGetPixel(image, x, y)) | 0xFF000000u);
        XDestroyImage(image);
    }
    return picture;
}

// The editor painted its own picture: many colours, not the host window's background.
bool IsEditorPicture(const YBitmap& shot)
{
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < shot.GetHeight(); y += 7)
        for (int32_t x = 0; x < shot.GetWidth(); x += 7)
            colours.insert(shot.GetPixel(x, y).value);
    return colours.size() > 20;
}

// Where VARNO's editor stood after its first picture; one bit per failed check.
int ShowEditorFailures()
{
    X11TestDisplay display;
    if (!display.IsOpen() || YNativeLayer::IsInstalled())
        return 1;
    // The product's module: its windows get the textured style.
    YWindowsModule module;
    YTexturedStyle::InstallStyleFactory();
    auto* adapter = new YAudioPluginVST3Adapter(
        CustomPlugin::Create(YPluginCreationRecord{&module, YString::Literal("VARNO"), YString()}));
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    application.Loop = &loop;
    adapter->initialize(&application);
    vst3host::PlugFrame frame;
    frame.Loop = &loop;
    int failed = 0;
    IPlugView* view = adapter->createView(ViewType::kEditor);
    view->setFrame(&frame);
    ViewRect size{};
    failed |= view->getSize(&size) == kResultOk && size.getWidth() == 600 && size.getHeight() == 640 ? 0 : 2;
    const unsigned long hostWindow = display.CreateWindow(0, 40, 40, size.getWidth(), size.getHeight());
    failed |= view->attached(reinterpret_cast<void*>(uintptr_t(hostWindow)), kPlatformTypeX11EmbedWindowID) == kResultOk
                  ? 0
                  : 4;
    // Until the editor has painted its picture (a generous deadline for a slow machine).
    loop.RunUntil([&] { return IsEditorPicture(CaptureWindow(display, hostWindow, size.getWidth(), size.getHeight())); },
                  20000);
    const YBitmap shot = CaptureWindow(display, hostWindow, size.getWidth(), size.getHeight());
    shot.SavePNGFile(YString("screenshots/varno-editor.png"));
    failed |= IsEditorPicture(shot) ? 0 : 8;
    failed |= view->removed() == kResultOk && loop.Watches.empty() && loop.Timers.size() == 1 ? 0 : 16;
    view->release();
    adapter->terminate();
    static_cast<Vst::IComponent*>(adapter)->release();
    display.DestroyWindow(hostWindow);
    // The display's layer went with the last editor.
    failed |= YNativeLayer::IsInstalled() ? 32 : 0;
    YNativeLayer::Install(nullptr);
    return failed;
}
// The same through the VST 2 effect: effEditGetRect, effEditOpen with the host's window,
// then the host's idle calls.
int ShowVST2EditorFailures()
{
    X11TestDisplay display;
    if (!display.IsOpen() || YNativeLayer::IsInstalled())
        return 1;
    YWindowsModule module;
    YTexturedStyle::InstallStyleFactory();
    vst2host::Host host;
    auto* adapter = new YAudioPluginVSTAdapter(
        vst2host::Host::Callback,
        CustomPlugin::Create(YPluginCreationRecord{&module, YString::Literal("VARNO"), YString()}), 0x5641526E);
    vst2host::Effect effect(adapter->getAeffect());
    effect.Prepare(48000.0f, 512);
    int failed = effect.Get()->flags & effFlagsHasEditor ? 0 : 2;
    ERect* rect = nullptr;
    failed |= effect.Dispatch(effEditGetRect, 0, 0, &rect) == 1 && rect && rect->right == 600 && rect->bottom == 640
                  ? 0
                  : 4;
    const unsigned long hostWindow = display.CreateWindow(0, 40, 40, 600, 640);
    failed |= effect.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t(hostWindow))) == 1 ? 0 : 8;
    // The host's idle calls until the editor has painted its picture.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20000);
    while (std::chrono::steady_clock::now() < end && !IsEditorPicture(CaptureWindow(display, hostWindow, 600, 640)))
    {
        effect.Dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const YBitmap shot = CaptureWindow(display, hostWindow, 600, 640);
    shot.SavePNGFile(YString("screenshots/varno-editor-vst2.png"));
    failed |= IsEditorPicture(shot) ? 0 : 16;
    effect.Dispatch(effEditClose);
    effect.Close();
    display.DestroyWindow(hostWindow);
    // The display's layer went with the last editor.
    failed |= YNativeLayer::IsInstalled() ? 32 : 0;
    YNativeLayer::Install(nullptr);
    return failed;
}
} // namespace

// In a process of its own: the product's images stay there.
TEST(VARNOEditorX11, TheEditorPaintsItsPictureInTheHostsWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ShowEditorFailures()), testing::ExitedWithCode(0), "");
}

TEST(VARNOEditorX11, TheVST2EditorPaintsItsPictureOnTheHostsIdleCalls)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ShowVST2EditorFailures()), testing::ExitedWithCode(0), "");
}
