#include "gui/YControl.h"

#include "gui/YNativeWindow.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "X11WindowManagerFixture.h"

#include "NestedLayoutWindow.h"
#include "WindowManagerTestSupport.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
// The window of nested layouts as a top-level window of the X11 layer under the
// process-wide window manager: the window procedure paints it and the layer presents it.
class ControlScreenshotX11 : public X11WindowManagerFixture
{
protected:
    void SetUp() override
    {
        X11WindowManagerFixture::SetUp();
        if (HasFatalFailure())
            return;
        nested.window.SetStyle(&style);
        system->CreateNativeWindow(&nested.window, YString("Nested layouts"), true, YPoint{40, 30}, 320, 240,
                                   false);
        nested.window.ShowWindow();
        nested.window.FlushInvalidRect(); // as the frame tick would
    }
    void TearDown() override
    {
        if (system)
            system->DestroyNativeWindow(&nested.window);
        X11WindowManagerFixture::TearDown();
    }

    // Dispatches the window's messages until what the server shows passes the check, or
    // two seconds have passed; the picture is what it shows last.
    bool PumpUntilShown(YBitmap& picture, const std::function<bool(const YBitmap&)>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        const YNativeWindowHandle handle = YWin32WindowSystem::FindNativeWindow(&nested.window)->GetHandle();
        while (std::chrono::steady_clock::now() < deadline)
        {
            system->ProcessPendingMessages();
            std::vector<uint32_t> pixels;
            int32_t width = 0;
            int32_t height = 0;
            if (layer->CaptureWindow(handle, pixels, width, height) && width == 320 && height == 240)
            {
                picture.SetSize(width, height);
                for (size_t i = 0; i < pixels.size(); ++i)
                    picture.GetPixels()[i] = YColor(pixels[i]);
                if (done(picture))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool Shows(const YBitmap& picture, const YRect& place, const FilledControl& control) const
    {
        return (picture.GetPixel(place.left, place.top).value | 0xFF000000u) == control.colour.value;
    }

    GPUSettingsFolder gpuSettings;
    RecordingStyle style;
    NestedLayoutWindow nested;
};
} // namespace

// What the X server shows of the window: every control inside its rectangle and clip, and
// after a partial repaint nothing changed outside the dirty rectangle.
TEST_F(ControlScreenshotX11, TheServerShowsEveryControlInsideItsClipAndOnlyTheDirtyChange)
{
    ASSERT_TRUE(nested.window.HasFlag(YControl::Flag::LaidOut));
    const YRect dot3 = NestedLayoutWindow::VisibleInWindow(*nested.controls[15]);
    YBitmap shown;
    ASSERT_TRUE(PumpUntilShown(shown, [&](const YBitmap& picture) { return Shows(picture, dot3, nested.Filled(15)); }))
        << "the first paint reaches the server";
    SaveScreenshot(shown, "YControlScreenshotX11Test.png");
    nested.ExpectEveryControlInsideItsClip(shown);

    nested.ChangeColours();
    nested.controls[10]->InvalidateRect(YRect{10, 10, 39, 29}); // knob1
    nested.controls[4]->InvalidateRect(YRect{0, 0, 5, 5});      // button0
    const YRect dirty = nested.window.GetWindowDirtyRect();
    ASSERT_EQ(dirty, (YRect{4, 42, 192, 86})) << "the union of both, window coordinates";
    nested.window.FlushInvalidRect();
    const YRect knob1 = NestedLayoutWindow::VisibleInWindow(*nested.controls[10]);
    YBitmap after;
    ASSERT_TRUE(PumpUntilShown(after, [&](const YBitmap& picture) {
        return Shows(picture, YRect{knob1.left + 10, knob1.top + 10, 0, 0}, nested.Filled(10)) &&
               Shows(picture, NestedLayoutWindow::VisibleInWindow(*nested.controls[4]), nested.Filled(4));
    })) << "the partial repaint reaches the server";
    SaveScreenshot(after, "YControlScreenshotX11Test-partial.png");
    NestedLayoutWindow::ExpectOnlyTheDirtyRectangleChanged(shown, after, dirty);
}
