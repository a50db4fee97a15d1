// Native windows painting through the OpenGL drawer: on Mesa (llvmpipe, let draw for the
// test) the frame is read back and presented through the window layer like the CPU path's
// back buffer; without libEGL the window falls back to the CPU drawer with the window
// system's message; on a software rasteriser it quietly takes the CPU drawer.
#include "WindowSystemFixture.h"

#include "gui/YDrawerOpenGL.h"
#include "gui/YOpenGLWindow.h"
#include "styles/YPlainStyle.h"
#include "support/GLRecorder.h"
#include "support/ScreenshotFile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
using Config = YWindowConfiguration;

struct OpenGLWindowTest : WindowSystemFixture
{
    OpenGLWindowTest()
    {
        // The last argument 0 keeps a value the environment already has; the 1 on the next line
        // overwrites.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("YLIB_GL_SOFTWARE_RENDERER", "1", 1);
        YOpenGLWindow::Install();
    }
    ~OpenGLWindowTest() override
    {
        // The factory goes before the global context, so no window can be given an OpenGL side
        // while that is torn down. The base fixture is still whole at this point, as its
        // destructor runs afterwards.
        SetOpenGLWindowFactory(nullptr);
        YDrawerOpenGL::ReleaseGlobalContext();
        unsetenv("YLIB_GL_SOFTWARE_RENDERER");
    }
};

// Half the window in one colour, a disc on the other half.
class HalfAndDisc : public TestWindow
{
public:
    // The tests sample three places: 10,10 on the left half, 150,60 at the disc's centre, and a
    // point near the right edge. The disc has radius 30 and ends at x 180, so x 195 shows the
    // plain background.
    HalfAndDisc() : TestWindow(200, 120) {}
    bool Paint(YDrawer& drawer) override
    {
        ++paints;
        drawer.FillRectangle(YRect{0, 0, 199, 119}, YColor(0xFF102030u), YBlendMode::Copy);
        drawer.FillRectangle(YRect{0, 0, 99, 119}, YColor(0xFFC04020u), YBlendMode::Copy);
        drawer.FillCircle(YPoint{150, 60}, 30, YColor(0xFF20C040u), YBlendMode::AlphaBlend);
        return false;
    }
};
} // namespace

TEST_F(OpenGLWindowTest, FramesAreReadBackAndPresentedWholeThroughTheLayer)
{
    Config::Set(Config::Enable, 1);
    HalfAndDisc window;
    Create(window);
    YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&window);
    ASSERT_NE(record, nullptr);
    // Without this side the window would paint through the CPU drawer and the pixel checks below
    // could pass without testing OpenGL.
    ASSERT_NE(record->GetOpenGL(), nullptr) << messages.GetTexts().size();
    system.Paint(&window, YRect{0, 0, 199, 119});
    ASSERT_EQ(layer.presented.size(), 1u);
    EXPECT_EQ(layer.presented[0].rect, (YNativeRect{0, 0, 200, 120}));

    std::vector<uint32_t> shown;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(layer.CaptureWindow(HandleOf(window), shown, width, height));
    ASSERT_EQ(width, 200);
    // Index is y * width + x. The mask drops the alpha byte, so the colours alone are compared.
    EXPECT_EQ(shown[10 * 200 + 10] & 0xFFFFFFu, 0xC04020u);
    EXPECT_EQ(shown[60 * 200 + 150] & 0xFFFFFFu, 0x20C040u);
    EXPECT_EQ(shown[5 * 200 + 195] & 0xFFFFFFu, 0x102030u);

    YBitmap shot;
    ASSERT_TRUE(system.GetScreenshot(&window, shot));
    EXPECT_EQ(shot.GetPixel(10, 10), YColor(0xFFC04020u));
    std::filesystem::create_directories("screenshots");
    shot.SavePNGFile(YString("screenshots/YOpenGLWindowTest.png"));
    system.DestroyNativeWindow(&window);
}

namespace
{
// A plain look whose inactive windows are veiled in black at half alpha.
struct VeilingLook : YPlainStyle
{
    YColor GetOverlayColor() override { return YColor(0x80000000u); }
};

// Compares the three colour bytes and ignores alpha. Each may differ by 2, since blending rounds:
// 0xC0 is 192, and under a veil of alpha 128 it becomes 192 * 127 / 255 = 95.6, which may end as
// 0x5F or 0x60.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > 2)
            return false;
    return true;
}
} // namespace

// A window that the pointer does not reach as it is gets its look's overlay colour over
// the whole frame: when inactive (unless it stays live while inactive and plug-in windows
// take no keyboard focus); an active window is shown as painted. Written to
// "screenshots/YOpenGLWindowInactive.png".
TEST_F(OpenGLWindowTest, AnInactiveWindowIsVeiledInItsLooksOverlayColour)
{
    Config::Set(Config::Enable, 1);
    HalfAndDisc window;
    VeilingLook look;
    Create(window);
    window.SetStyle(&look);
    ASSERT_NE(YWin32WindowSystem::FindNativeWindow(&window)->GetOpenGL(), nullptr);
    struct Case
    {
        bool active, liveWhileInactive, keyboardInput, veiled;
    };
    // Veiled means inactive and either not live or with keyboard input on. The last two cases
    // differ in the keyboard setting alone, which turns the veil back on.
    const Case cases[] = {{true, false, false, false},
                          {false, false, false, true},
                          {false, true, false, false},
                          {false, true, true, true}};
    for (const Case& c : cases)
    {
        window.SetFlag(YControl::Flag::WindowActive, c.active);
        window.SetFlag(YControl::Flag::LiveWhileInactive, c.liveWhileInactive);
        Config::Set(Config::EnablePluginKeyboardInput, c.keyboardInput ? 1 : 0);
        // The whole window is painted anew for each case, so a veil from the case before does not
        // add up with the next.
        system.Paint(&window, YRect{0, 0, 199, 119});
        std::vector<uint32_t> shown;
        int32_t width = 0, height = 0;
        ASSERT_TRUE(layer.CaptureWindow(HandleOf(window), shown, width, height));
        ASSERT_EQ(width, 200);
        // Half of 0xC04020 and of 0x102030 under the black veil.
        EXPECT_TRUE(Near(shown[10 * 200 + 10], c.veiled ? 0x5F2010u : 0xC04020u)) << std::hex << shown[10 * 200 + 10];
        // A second point, on the background below and right of the disc, shows that the veil
        // covers more than the left half.
        EXPECT_TRUE(Near(shown[115 * 200 + 195], c.veiled ? 0x081018u : 0x102030u))
            << std::hex << shown[115 * 200 + 195];
        // True for the second case alone, so the file is written once.
        if (c.veiled && !c.liveWhileInactive)
        {
            YBitmap shot;
            ASSERT_TRUE(system.GetScreenshot(&window, shot));
            SaveScreenshot(shot, "YOpenGLWindowInactive.png");
        }
    }
    // The look is declared after the window and is destroyed before it, so the window must let go
    // of it first.
    window.SetStyle(nullptr);
    system.DestroyNativeWindow(&window);
}

// A missing library takes the same path as a failing context: one message that carries the
// loader's text, the setting changed to 0, and a window that paints into its back buffer.
TEST_F(OpenGLWindowTest, WithoutTheLibraryTheWindowPaintsThroughTheCPUDrawer)
{
    GLRecorder recorder;
    // Has to be set before the window is created, because creation is what opens the library.
    recorder.libraryMissing = true;
    Config::Set(Config::Enable, 2);
    HalfAndDisc window;
    Create(window);
    YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&window);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetOpenGL(), nullptr);
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_NE(messages.GetTexts()[0].find("Information: Error opening OpenGL library. libEGL.so.1"), std::string::npos)
        << messages.GetTexts()[0];
    EXPECT_EQ(Config::Get(Config::Enable), 0);
    system.Paint(&window, YRect{0, 0, 199, 119});
    EXPECT_EQ(record->GetBackBuffer().GetPixel(10, 10), YColor(0xFFC04020u));
    system.DestroyNativeWindow(&window);
}

// The second paint asks for 20 by 20 pixels around the disc's centre, and 140 to 159 becomes 140
// to 160 in native form. The points 10,10 and 195,5 lie outside it, so their colours must have
// survived from the first frame.
TEST_F(OpenGLWindowTest, AfterTheFirstFrameOnlyTheInvalidAreaIsPaintedAndPresented)
{
    Config::Set(Config::Enable, 2);
    HalfAndDisc window;
    Create(window);
    ASSERT_NE(YWin32WindowSystem::FindNativeWindow(&window)->GetOpenGL(), nullptr);
    system.Paint(&window, YRect{0, 0, 199, 119});
    EXPECT_TRUE(window.IsFullRepaintMode()) << "the first frame has no picture to keep";
    system.Paint(&window, YRect{140, 50, 159, 69});
    EXPECT_FALSE(window.IsFullRepaintMode());
    // Two entries, one for each paint; the list is not cleared in between.
    ASSERT_EQ(layer.presented.size(), 2u);
    EXPECT_EQ(layer.presented[1].rect, (YNativeRect{140, 50, 160, 70}));
    EXPECT_EQ(window.paints, 2);

    std::vector<uint32_t> shown;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(layer.CaptureWindow(HandleOf(window), shown, width, height));
    EXPECT_EQ(shown[10 * 200 + 10] & 0xFFFFFFu, 0xC04020u);
    EXPECT_EQ(shown[60 * 200 + 150] & 0xFFFFFFu, 0x20C040u);
    EXPECT_EQ(shown[5 * 200 + 195] & 0xFFFFFFu, 0x102030u);
    system.DestroyNativeWindow(&window);
}

TEST_F(OpenGLWindowTest, ASoftwareRendererLeavesTheWindowToTheCPUDrawerAndTheSettingAsTheUserChoseIt)
{
    // Takes back what the fixture's constructor set, so that the renderer's name decides.
    unsetenv("YLIB_GL_SOFTWARE_RENDERER");
    GLRecorder recorder;
    recorder.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    Config::Set(Config::Enable, 1);
    HalfAndDisc first;
    Create(first);
    YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&first);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetOpenGL(), nullptr);
    EXPECT_TRUE(messages.GetTexts().empty());
    // Unlike a missing library, a software renderer leaves the setting at 1 and shows no message.
    // The next window therefore cannot rely on the setting and needs the remembered answer.
    EXPECT_EQ(Config::Get(Config::Enable), 1);
    EXPECT_EQ(recorder.liveContexts, 0) << "the context made to ask is gone again";
    system.Paint(&first, YRect{0, 0, 199, 119});
    EXPECT_EQ(record->GetBackBuffer().GetPixel(10, 10), YColor(0xFFC04020u));

    // Drops the calls of the first window, so the count below belongs to the second alone.
    recorder.Clear();
    HalfAndDisc second;
    Create(second);
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&second)->GetOpenGL(), nullptr);
    EXPECT_EQ(recorder.Count("CreateContext"), 0) << "asked once";
    system.DestroyNativeWindow(&first);
    system.DestroyNativeWindow(&second);
}
