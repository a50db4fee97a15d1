// VARNO's bypass switch and its lamp, from the built bundle in the test host's X11 window:
// both show the host's bypass, and a click on the switch is the user's edit of the host's
// bypass parameter, inside the host's gesture.

#include "graphics/YBitmap.h"
#include "support/X11TestDisplay.h"
#include "vst3host/YVST3TestHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr ParamID BypassId = 32767;
constexpr int HostX = 40;
constexpr int HostY = 40;

// A rectangle of the editor, right and bottom inclusive.
struct Area
{
    int Left, Top, Right, Bottom;
    bool Holds(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};
// Where the description places the two elements, in the editor's pixels at its first zoom
// of one half: the switch's 160-pixel frames at (85, 133), the lamp's 74-pixel frames at
// (245, 173).
constexpr Area Switch{42, 66, 121, 145};
constexpr Area Lamp{122, 86, 158, 122};

using Picture = std::vector<uint32_t>;

// How many pixels differ inside an area of two pictures of the width.
int64_t ChangedInside(const Picture& first, const Picture& second, int width, const Area& area)
{
    int64_t changed = 0;
    for (size_t i = 0; i < first.size() && i < second.size(); ++i)
        if (first[i] != second[i] && area.Holds(int(i % size_t(width)), int(i / size_t(width))))
            ++changed;
    return changed;
}

int64_t ChangedOutside(const Picture& first, const Picture& second, int width)
{
    int64_t changed = 0;
    for (size_t i = 0; i < first.size() && i < second.size(); ++i)
    {
        const int x = int(i % size_t(width)), y = int(i / size_t(width));
        if (first[i] != second[i] && !Switch.Holds(x, y) && !Lamp.Holds(x, y))
            ++changed;
    }
    return changed;
}

class VARNOBypassX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.IsOpen()) << "no X display";
        ASSERT_TRUE(module.IsLoaded()) << module.GetError();
        PClassInfo info{};
        ASSERT_EQ(module.GetFactory()->getClassInfo(0, &info), kResultOk);
        application.Loop = &loop;
        plugin = std::make_unique<vst3host::Instance>(module.GetFactory(), info.cid);
        ASSERT_NE(plugin->Controller, nullptr);
        ASSERT_EQ(vst3host::PrepareInstance(*plugin, &application, 48000.0, 512), kResultOk);
        plugin->Controller->setComponentHandler(&handler);
        view = plugin->Controller->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        frame.Loop = &loop;
        view->setFrame(&frame);
        ViewRect size{};
        ASSERT_EQ(view->getSize(&size), kResultOk);
        width = size.getWidth();
        height = size.getHeight();
        ASSERT_GT(width, Lamp.Right);
        ASSERT_GT(height, Switch.Bottom);
        display.MovePointer(HostX + width + 20, HostY + height + 20); // away from the elements
        window = display.CreateWindow(0, HostX, HostY, width, height);
        ASSERT_EQ(view->attached(reinterpret_cast<void*>(uintptr_t(window)), kPlatformTypeX11EmbedWindowID), kResultOk);
        // The first picture, once the editor has painted the switch.
        loop.RunUntil([&] { return ChangedInside(Capture(), Picture(size_t(width) * size_t(height), 0), width, Switch) > 0; },
                      3000);
        loop.RunUntil([] { return false; }, 300);
    }
    void TearDown() override
    {
        if (view)
        {
            view->removed();
            view->release();
        }
        if (plugin && plugin->Controller)
            plugin->Controller->setComponentHandler(nullptr);
        plugin.reset();
        if (window)
            display.DestroyWindow(window);
    }

    // The host's window as the server shows it, opaque.
    Picture Capture()
    {
        display.Sync();
        Picture pixels;
        XImage* image = XGetImage(display.Get(), window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        pixels.reserve(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(uint32_t(XGetPixel(image, x, y)) | 0xFF000000u);
        XDestroyImage(image);
        return pixels;
    }
    // The picture once both elements differ from the one before (the editor repaints on its
    // timer), else as it is after 3 s.
    Picture CaptureWhenBothChanged(const Picture& before)
    {
        Picture now;
        loop.RunUntil(
            [&] {
                now = Capture();
                return ChangedInside(before, now, width, Switch) > 0 && ChangedInside(before, now, width, Lamp) > 0;
            },
            3000);
        loop.RunUntil([] { return false; }, 100);
        return Capture();
    }
    // The host sets its bypass as hosts do: the controller's value, then a parameter flush
    // that hands it to the processor.
    void HostSetsBypass(double value)
    {
        ASSERT_EQ(plugin->Controller->setParamNormalized(BypassId, value), kResultOk);
        vst3host::ParameterChanges changes;
        changes.Add(BypassId, 0, value);
        ASSERT_EQ(vst3host::FlushParameters(*plugin->Processor, changes), kResultOk);
    }
    // A left click on the switch's middle; answers the host calls it caused for the bypass.
    std::string ClickSwitch()
    {
        const size_t before = handler.Calls.size();
        display.MovePointer(HostX + (Switch.Left + Switch.Right) / 2, HostY + (Switch.Top + Switch.Bottom) / 2);
        loop.RunUntil([] { return false; }, 40);
        display.PressButton(1, true);
        loop.RunUntil([] { return false; }, 40);
        display.PressButton(1, false);
        loop.RunUntil(
            [&] {
                for (size_t i = before; i < handler.Calls.size(); ++i)
                    if (handler.Calls[i].Id == BypassId && handler.Calls[i].Kind == 'E')
                        return true;
                return false;
            },
            3000);
        std::string kinds;
        for (size_t i = before; i < handler.Calls.size(); ++i)
            if (handler.Calls[i].Id == BypassId)
            {
                kinds += handler.Calls[i].Kind;
                if (handler.Calls[i].Kind == 'P')
                    performed.push_back(handler.Calls[i].Value);
            }
        return kinds;
    }
    void Save(const Picture& pixels, const char* name) const
    {
        YBitmap bitmap(width, height);
        for (size_t i = 0; i < pixels.size() && i < size_t(width) * size_t(height); ++i)
            bitmap.GetPixels()[i] = YColor(pixels[i]);
        bitmap.SavePNGFile(YString((std::string("screenshots/varno-bypass-") + name + ".png").c_str()));
    }
    // The host calls for the bypass parameter so far.
    std::string BypassCalls() const
    {
        std::string kinds;
        for (const auto& call : handler.Calls)
            if (call.Id == BypassId)
                kinds += call.Kind;
        return kinds;
    }

    X11TestDisplay display;
    vst3host::Module module{YLIB_VARNO_BUNDLE};
    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    vst3host::PlugFrame frame;
    vst3host::ComponentHandler handler;
    std::unique_ptr<vst3host::Instance> plugin;
    IPlugView* view = nullptr;
    unsigned long window = 0;
    int width = 0;
    int height = 0;
    std::vector<double> performed;
};
} // namespace

TEST_F(VARNOBypassX11, SwitchAndLampShowTheHostsBypass)
{
    const Picture off = Capture();
    HostSetsBypass(1.0);
    const Picture on = CaptureWhenBothChanged(off);
    EXPECT_GT(ChangedInside(off, on, width, Switch), 0) << "the switch shows on";
    EXPECT_GT(ChangedInside(off, on, width, Lamp), 0) << "the lamp shows on";
    EXPECT_EQ(ChangedOutside(off, on, width), 0);

    HostSetsBypass(0.0);
    const Picture offAgain = CaptureWhenBothChanged(on);
    EXPECT_EQ(ChangedInside(off, offAgain, width, Switch), 0) << "the switch shows off again";
    EXPECT_EQ(ChangedInside(off, offAgain, width, Lamp), 0) << "the lamp shows off again";
    EXPECT_EQ(BypassCalls(), "") << "the host's own change is not sent back";
    Save(on, "host-on");
}

TEST_F(VARNOBypassX11, AClickOnTheSwitchIsTheUsersEditOfTheHostsBypass)
{
    const Picture off = Capture();
    EXPECT_EQ(ClickSwitch(), "BPE");
    EXPECT_EQ(plugin->Controller->getParamNormalized(BypassId), 1.0);
    const Picture on = CaptureWhenBothChanged(off);
    EXPECT_GT(ChangedInside(off, on, width, Switch), 0) << "the switch shows on";
    EXPECT_GT(ChangedInside(off, on, width, Lamp), 0) << "the lamp shows on";

    EXPECT_EQ(ClickSwitch(), "BPE");
    EXPECT_EQ(plugin->Controller->getParamNormalized(BypassId), 0.0);
    const Picture offAgain = CaptureWhenBothChanged(on);
    EXPECT_EQ(ChangedInside(off, offAgain, width, Lamp), 0) << "the lamp shows off again";
    EXPECT_EQ(performed, (std::vector<double>{1.0, 0.0}));
    Save(off, "off");
    Save(on, "clicked-on");
}
