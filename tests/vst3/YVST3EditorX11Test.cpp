// The VST 3 editor view in a host's X11 window under the X server the tests run on: the
// host's frame offers the test host's run loop (poll on the window layer's descriptor and
// timers), the user's hand is XTest on the test's own connection.

#include "EditorTestPlugin.h"
#include "gui/HostWindowX11Fixture.h"
#include "hosts/vst3/YAudioPluginVST3Editor.h"
#include "params/YNumericParameter.h"

#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Steinberg;

namespace
{
using Type = YControlEventType;

// A vertical bar that shows and edits a parameter as a knob does: the press and release
// touch the parameter (the host's gesture), each move of the pressed pointer changes the
// value by 1/200 per pixel upwards.
class ParameterBar : public YControl
{
public:
    ParameterBar(YControl* parent, YParameter& parameter) : YControl(parent, YString("Bar")), parameter(parameter)
    {
        // Code that holds only the control can reach the parameter through this attachment.
        GetAttachments().Set(YAttachmentKey("PARA"), YAttachedValue::FromPointer(&parameter));
    }
    bool Paint(YDrawer& drawer) override
    {
        // The fraction is cut off to whole pixels: 0.5 of a height of 120 fills 60 rows, here rows
        // 60 to 119, since the rectangles include their last row and column.
        const int32_t filled = int32_t(parameter.GetNormalized() * GetHeight());
        drawer.FillRectangle(YRect{0, 0, GetWidth() - 1, GetHeight() - 1}, YColor{0xFF202020}, YBlendMode::Copy);
        // With nothing filled, the top row would lie one below the bottom row.
        if (filled > 0)
            drawer.FillRectangle(YRect{0, GetHeight() - filled, GetWidth() - 1, GetHeight() - 1}, YColor{0xFFFFB000},
                                 YBlendMode::Copy);
        return false;
    }
    int32_t ProcessEvent(YControlEvent& event) override
    {
        if (event.Type == Type::LeftButtonDown)
        {
            // Moves are measured from the press, not from the previous move, so clamping and
            // rounding do not add up over a drag.
            pressY = event.Y;
            start = parameter.GetNormalized();
            pressed = true;
            CaptureMouse();
            // Touching before any move is handled makes the host hear the gesture begin before the
            // first value.
            Touch(YParameterTouchArgs::Pressed, event);
            return 1;
        }
        if (event.Type == Type::MouseMove && pressed)
        {
            // Y grows downwards, so moving up raises the value: from 0.5, 40 pixels up give 0.5 +
            // 40 / 200 = 0.7. Past either end the value stays at 0 or 1.
            parameter.SetNormalized(std::clamp(start + (pressY - event.Y) / 200.0, 0.0, 1.0));
            parameter.SetChanged(true, false, true);
            Invalidate();
            return 1;
        }
        // A release without a press goes to the base class, so no gesture ends that never began.
        if (event.Type == Type::LeftButtonUp && pressed)
        {
            pressed = false;
            Touch(YParameterTouchArgs::Released, event);
            return 1;
        }
        return YControl::ProcessEvent(event);
    }

private:
    // The arguments live on the stack and point to the caller's event, so they hold only during
    // this call.
    void Touch(int32_t kind, const YControlEvent& event)
    {
        YParameterTouchArgs touch;
        touch.Parameter = &parameter;
        touch.ControlEvent = &event;
        touch.Control = this;
        touch.Kind = kind;
        parameter.Touched.ExecuteImmediately(touch);
    }

    // Not owned: the plug-in holds the parameter and has to outlive the bar.
    YParameter& parameter;
    int32_t pressY = 0;
    double start = 0;
    bool pressed = false;
};

class GainEditorPlugin : public EditorTestPlugin
{
public:
    GainEditorPlugin() { SetupNumericParameter(gain, this, "Gain", "", ""); }
    YDoubleParameter<> gain{0.5, 0.0, 1.0};
};

class VST3EditorX11Test : public HostWindowX11Fixture
{
protected:
    void SetUp() override
    {
        HostWindowX11Fixture::SetUp();
        // A fatal failure in the base only returns from the base's SetUp, so it has to be asked
        // for here before going on.
        if (HasFatalFailure())
            return;
        plugin = new GainEditorPlugin;
        plugin->width = 320;
        plugin->height = 240;
        rig = std::make_unique<AdapterRig>(plugin);
        rig->Adapter->setComponentHandler(&handler);
        frame.Loop = &loop;
    }
    // Also runs when an ASSERT has left the test early, so it copes with a view or bar that was
    // never made. The bar refers to the plug-in's window and gain and therefore goes before the
    // rig. The rig is reset by hand because it is declared before the loop, frame and handler, and
    // would otherwise be destroyed after them.
    void TearDown() override
    {
        if (view)
            view->release();
        bar.reset();
        rig.reset();
        HostWindowX11Fixture::TearDown();
    }

    // The host's window as the server shows it, opaque.
    YBitmap CaptureHostWindow(int32_t width, int32_t height)
    {
        display.Sync();
        // If the server gives no image, the caller still gets a picture of the full size, so its
        // pixel reads stay in range.
        YBitmap picture(width, height);
        XImage* image = XGetImage(display.Get(), hostWindow, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return picture;
        // The alpha bits are forced on because the window's pixels need not carry any, and the
        // tests compare with opaque colours.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                picture.GetPixels()[size_t(y) * size_t(width) + size_t(x)] =
                    YColor(uint32_t(XGetPixel(image, x, y)) | 0xFF000000u);
        XDestroyImage(image);
        return picture;
    }
    // The host's window once it shows what the test waits for (the editor's pictures reach
    // the server through the plug-in's own connection), else as it is after 3 s.
    template <typename Shows>
    YBitmap CaptureWhen(const ViewRect& size, Shows shows)
    {
        // Waiting runs the host's loop, which the editor needs in order to paint. The answer is
        // dropped: after a timeout the caller's own pixel checks fail on the last picture.
        loop.RunUntil([&] { return shows(CaptureHostWindow(size.getWidth(), size.getHeight())); }, 20000);
        return CaptureHostWindow(size.getWidth(), size.getHeight());
    }
    // Runs the host's loop until the editor has painted once more than before.
    bool RunUntilPainted(int32_t paintsBefore)
    {
        // The window is tested first because it may not exist yet.
        return loop.RunUntil([&] { return plugin->window && plugin->window->paints > paintsBefore; }, 20000);
    }

    GainEditorPlugin* plugin = nullptr;
    std::unique_ptr<AdapterRig> rig;
    vst3host::RunLoop loop;
    vst3host::PlugFrame frame;
    vst3host::ComponentHandler handler;
    IPlugView* view = nullptr;
    std::unique_ptr<ParameterBar> bar;
};
} // namespace

TEST_F(VST3EditorX11Test, TheEditorShowsInTheHostsWindowAndADragReachesTheHost)
{
    // Kept in the fixture's member so that TearDown releases it even if an assertion below ends
    // the test.
    view = rig->Adapter->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    // The frame comes before attaching, since it is where the view gets the host's run loop.
    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 320);
    EXPECT_EQ(size.getHeight(), 240);
    // The bar needs the editor's window as its parent, and is added before attaching so that the
    // first picture already shows it. It covers x 140 to 179 and y 60 to 179 of the window.
    bar = std::make_unique<ParameterBar>(plugin->window.get(), plugin->gain);
    bar->SetPosition(140, 60);
    bar->SetWindowPosition(140, 60);
    bar->SetFixedSize(40, 120);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(uintptr_t(hostWindow)), kPlatformTypeX11EmbedWindowID), kResultOk);
    // A counted paint may not have reached the server yet, so the capture that follows waits for
    // the pixel itself.
    ASSERT_TRUE(RunUntilPainted(0)) << "the first picture";
    const YBitmap before = CaptureWhen(size, [](const YBitmap& shot) { return shot.GetPixel(10, 10) == YColor(0xFF336699); });
    before.SavePNGFile(YString("screenshots/vst3-editor-before.png"));
    EXPECT_EQ(before.GetPixel(10, 10), YColor(0xFF336699)) << "the editor's own paint";
    // At 0.5 the filled half spans window rows 120 to 179, so row 170 is filled and row 70 is
    // background.
    EXPECT_EQ(before.GetPixel(160, 170), YColor(0xFFFFB000)) << "the bar at 0.5";
    EXPECT_EQ(before.GetPixel(160, 70), YColor(0xFF202020));

    // The host finds the bar's parameter under the pointer.
    Vst::IParameterFinder* finder = nullptr;
    ASSERT_EQ(view->queryInterface(Vst::IParameterFinder::iid.Data(), reinterpret_cast<void**>(&finder)), kResultOk);
    Vst::ParamID id = 99;
    EXPECT_EQ(finder->findParameter(160, 120, id), kResultOk);
    // queryInterface added a reference, which is given back here.
    finder->release();
    const Vst::ParamID gainId = Vst::ParamID(plugin->gain.GetHostIndex());
    EXPECT_EQ(id, gainId);

    const double start = rig->Adapter->getParamNormalized(gainId);
    // The pointer takes screen coordinates, so the window's origin is added; (160, 120) is the
    // middle of the bar.
    display.MovePointer(HostX + 160, HostY + 120);
    display.PressButton(1, true);
    // Four steps of 10 pixels raise the value by 40 / 200 = 0.2. The loop runs between them so
    // that the editor can take moves while the button is down.
    for (int32_t step = 1; step <= 4; ++step)
    {
        display.MovePointer(HostX + 160, HostY + 120 - 10 * step);
        loop.RunUntil([] { return false; }, 30);
    }
    display.PressButton(1, false);
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            for (const auto& call : handler.Calls)
                if (call.Kind == 'E')
                    return true;
            return false;
        },
        3000))
        << "the release ends the gesture";
    std::string kinds;
    for (const auto& call : handler.Calls)
        if (call.Id == gainId && call.Kind != 'R')
            kinds += call.Kind;
    // Checked fatally because front and back need a string that is not empty.
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds.front(), 'B');
    EXPECT_EQ(kinds.back(), 'E');
    // From the second call on, the first that is not a P must be the last one: in "BPPPPE" that is
    // index 5. A second B or an early E fails.
    EXPECT_EQ(kinds.find_first_not_of('P', 1), kinds.size() - 1) << kinds;
    EXPECT_GT(rig->Adapter->getParamNormalized(gainId), start + 0.1);

    // At 0.5 row 100 is background; at 0.7 about 84 rows are filled, from about row 96 down, so
    // this pixel changes.
    const YBitmap after = CaptureWhen(size, [&](const YBitmap& shot) { return shot.GetPixel(160, 100) != before.GetPixel(160, 100); });
    after.SavePNGFile(YString("screenshots/vst3-editor-after.png"));
    int32_t changed = 0;
    for (int32_t y = 0; y < after.GetHeight(); ++y)
        for (int32_t x = 0; x < after.GetWidth(); ++x)
            if (after.GetPixel(x, y) != before.GetPixel(x, y))
            {
                ++changed;
                EXPECT_TRUE(x >= 140 && x < 180 && y >= 60 && y < 180) << "outside the bar at " << x << ", " << y;
                // Limits the output: once more than 20 pixels have changed, the next one outside
                // the bar ends the test.
                if (changed > 20 && !(x >= 140 && x < 180 && y >= 60 && y < 180))
                    return;
            }
    EXPECT_GT(changed, 0) << "the bar rose";

    EXPECT_EQ(view->removed(), kResultOk);
    // A watch left behind would let the host's loop call into an editor that is gone.
    EXPECT_TRUE(loop.Watches.empty());
}

// A host's process where nothing installed a window layer: the first editor opens the X11
// layer on the host's display.
TEST(VST3EditorDisplay, TheFirstEditorOpensTheX11LayerWhenNoneIsInstalled)
{
    // The test depends on the process having no layer yet, and the last line uninstalls the one
    // opened here for the tests that follow.
    ASSERT_FALSE(YNativeLayer::IsInstalled());
    AdapterRig rig;
    IPlugView* view = rig.Adapter->createView(ViewType::kEditor);
    ViewRect rect{1, 2, 3, 4};
    EXPECT_EQ(view->getSize(&rect), kResultOk) << "the plug-in has no editor";
    EXPECT_TRUE(YNativeLayer::IsInstalled());
    EXPECT_NE(dynamic_cast<YX11NativeLayer*>(&YNativeLayer::Get()), nullptr);
    // The view is released while its layer is still installed.
    view->release();
    YNativeLayer::Install(nullptr);
}
