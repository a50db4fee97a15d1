// VARNO's editor in a host's X11 window, in the order a Linux host's process meets it:
// the instance's creation opens the host display's layer, the product's GUI module comes
// next, the host asks the view for its size, makes its window of that size and attaches
// the view, then runs its loop.

#include "CustomPlugin.h"

#include "graphics/YBitmap.h"
#include "gui/YWindowsModule.h"
#include "hosts/YHostDisplay.h"
#include "hosts/vst3/YAudioPluginVST3Adapter.h"
#include "platform/YNativeLayer.h"
#include "support/X11TestDisplay.h"
#include "vst3host/YVST3TestHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <set>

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

// Where VARNO's editor stood after its first picture; one bit per failed check.
int ShowEditorFailures()
{
    X11TestDisplay display;
    if (!display.IsOpen() || YNativeLayer::IsInstalled())
        return 1;
    YHostDisplay::Ensure();
    YWindowsModule module;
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
    loop.RunUntil([] { return false; }, 1500);
    const YBitmap shot = CaptureWindow(display, hostWindow, size.getWidth(), size.getHeight());
    shot.SavePNGFile(YString("screenshots/varno-editor.png"));
    // The editor painted its own picture: many colours, not the host window's background.
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < shot.GetHeight(); y += 7)
        for (int32_t x = 0; x < shot.GetWidth(); x += 7)
            colours.insert(shot.GetPixel(x, y).value);
    failed |= colours.size() > 20 ? 0 : 8;
    failed |= view->removed() == kResultFalse && loop.Watches.empty() && loop.Timers.size() == 1 ? 0 : 16;
    view->release();
    adapter->terminate();
    static_cast<Vst::IComponent*>(adapter)->release();
    display.DestroyWindow(hostWindow);
    YNativeLayer::Install(nullptr);
    return failed;
}
} // namespace

// In a process of its own: the product's images and the host display's layer stay there.
TEST(VARNOEditorX11, TheEditorPaintsItsPictureInTheHostsWindow)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ShowEditorFailures()), testing::ExitedWithCode(0), "");
}
