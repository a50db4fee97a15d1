/*
 * Creates, paints, photographs and destroys windows through the fixture's window system, then
 * reads the outcome from three places: the record found for the control, the layer's list of
 * presented rectangles, and the message texts. OpenGL is played by a scripted factory whose
 * products write their frames to a shared log, so the choice between the two drawers and the order
 * of release can be compared as text. The fixture's state lasts for one test, and each body
 * destroys the native windows it made before its controls go. The last test needs no window and
 * checks the CPU drawer directly on a bitmap.
 */
#include "gui/YNativeWindow.h"

#include "core/YException.h"
#include "graphics/RecordingDrawer.h"
#include "gui/YDrawerCPUEmulated.h"

#include "TestPicture.h"
#include "WindowSystemFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Config = YWindowConfiguration;

// The first letter sits in the lowest byte, so the key is 0x44573357. The top byte 'D' is 0x44,
// below 0x80, so the shift does not reach the sign bit and the key stays positive.
constexpr int32_t NativeWindowKey = 'W' | '3' << 8 | 'W' << 16 | 'D' << 24;

// The OpenGL side of a window as a test sees it: frames and calls are written down, the
// screenshot is one colour.
struct FakeOpenGL : YNativeWindowOpenGL
{
    // The log belongs to the ScriptedOpenGL that made this object. It is held by reference, so the
    // native window must be destroyed while the script is still alive: the destructor below writes
    // to it.
    explicit FakeOpenGL(std::vector<std::string>& log_) : log(log_) {}
    ~FakeOpenGL() override { log.push_back("released"); }

    YDrawer& GetDrawer() override { return drawer; }
    void BeginFrame(int32_t width, int32_t height) override
    {
        log.push_back("BeginFrame " + std::to_string(width) + "x" + std::to_string(height));
    }
    void EndFrame(const YRect& painted) override
    {
        log.push_back("EndFrame " + std::to_string(painted.left) + "," + std::to_string(painted.top) + "," +
                      std::to_string(painted.right) + "," + std::to_string(painted.bottom));
    }
    void GetScreenShot(YBitmap& bitmap) override
    {
        // Takes the size from the recording drawer, 400 by 300 unless a test changes it, not from
        // the window. The opaque green cannot come from a TestWindow's own paint, so a test can
        // tell which side delivered the picture.
        bitmap.SetSize(drawer.width, drawer.height);
        bitmap.Fill(YColor(0xFF00FF00));
    }

    std::vector<std::string>& log;
    RecordingDrawer drawer{400, 300};
};

// The OpenGL drawer's factory, scripted by the test: it fails with error while that is
// set, else makes a FakeOpenGL.
struct ScriptedOpenGL
{
    // Installing goes with the object's lifetime: a test declares one before it creates windows.
    // One at a time, as a second would take over the shared pointer and the factory.
    ScriptedOpenGL()
    {
        active = this;
        SetOpenGLWindowFactory(&Make);
    }
    ~ScriptedOpenGL()
    {
        // The factory goes first, because Make dereferences active and must not be reachable once
        // that is null.
        SetOpenGLWindowFactory(nullptr);
        active = nullptr;
    }

    // Static because a plain function is installed as the factory; it finds its test's script
    // through active.
    static std::unique_ptr<YNativeWindowOpenGL> Make(YNativeWindowHandle window, YControl& control)
    {
        ScriptedOpenGL& script = *active;
        // Noted before the throw, so a failed attempt counts as well. Tests use the size of this
        // list to see whether OpenGL was tried at all.
        script.attempts.push_back({window, &control});
        if (!script.error.empty())
            throw YException(YString::FromUtf8(script.error.c_str()));
        return std::make_unique<FakeOpenGL>(script.log);
    }

    struct Attempt
    {
        YNativeWindowHandle window;
        YControl* control;
    };
    std::vector<Attempt> attempts;
    std::string error;
    std::vector<std::string> log;
    static inline ScriptedOpenGL* active = nullptr;
};

// A window with something to look at.
class PictureWindow : public TestWindow
{
public:
    PictureWindow() : TestWindow(320, 200) {}
    bool Paint(YDrawer& drawer) override
    {
        // Counted because a screenshot is expected to paint more than once.
        ++paints;
        PaintTestPicture(drawer);
        return false;
    }
};

struct NativeWindowTest : WindowSystemFixture
{
    // For controls that have a record. A function that returns a value cannot use ASSERT_NE, so a
    // missing record is reported here and the caller must have made sure of one. The reference
    // ends with DestroyNativeWindow.
    YNativeWindow& RecordOf(const YControl& control)
    {
        YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&control);
        EXPECT_NE(record, nullptr);
        return *record;
    }
    // Empties the layer's list as it reads, so each call gives what was presented since the one
    // before. A call whose result is dropped just clears the list ahead of the next step.
    std::vector<YNativeRect> PresentedRects()
    {
        std::vector<YNativeRect> rects;
        for (const RecordingLayer::Presented& presented : layer.presented)
            rects.push_back(presented.rect);
        layer.presented.clear();
        return rects;
    }
};
} // namespace

TEST_F(NativeWindowTest, CreationMakesAHiddenTopMostPopupAndKeepsTheRecordUnderW3WD)
{
    // The two cases differ in the tool window style alone, which keeps a window out of the
    // taskbar.
    const struct
    {
        bool inTaskbar;
        uint32_t exStyle;
    } cases[] = {
        {true, WS_EX_TOPMOST | WS_EX_ACCEPTFILES},
        {false, WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_TOOLWINDOW},
    };
    for (const auto& c : cases)
    {
        TestWindow window;
        Create(window, false, c.inTaskbar);
        const YNativeWindowHandle handle = HandleOf(window);
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(window.GetAttachments().Find(NativeWindowKey), 7) << "the key's home entry";
        EXPECT_EQ(layer.GetUserData(handle), &window);
        EXPECT_EQ(layer.ExStyleOf(handle), c.exStyle);
        EXPECT_EQ(layer.ClassNameOf(handle), system.GetClassName().ToUtf8());
        EXPECT_EQ(layer.GetStyle(handle), WS_POPUP | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
        EXPECT_FALSE(layer.IsVisible(handle));
        // Native rectangles end one past the last pixel: a 400 by 300 window at 100,50 ends at
        // 500,350.
        EXPECT_EQ(WindowRect(window), (YNativeRect{100, 50, 500, 350}));
        EXPECT_EQ(layer.GetTitle(handle), u"Test");
        const YNativeWindow& record = RecordOf(window);
        EXPECT_EQ(record.scale, system.GetPrimaryScale());
        EXPECT_FALSE(record.embedded);
        EXPECT_EQ(record.savedRect, YRect());
        EXPECT_EQ(record.pointerIds[0], -1);
        // The first and last slot stand for the whole array: an initialisation that stops short
        // would leave the last one at something other than -1.
        EXPECT_EQ(record.pointerIds[YNativeWindow::TouchSlotCount - 1], -1);
        EXPECT_TRUE(record.contactTargets[YNativeWindow::TouchSlotCount - 1].IsNull());
        EXPECT_EQ(record.lastTapPointerId, -1);
        system.DestroyNativeWindow(&window);
    }
}

// The same rectangle goes to an embedded and a top-level window. YRect includes its right and
// bottom edge, so 30 to 529 is 500 pixels and 40 to 339 is 300. The embedded window takes that
// size and stays at 0,0; the top-level one also moves, giving 30,40,530,340 in native form.
TEST_F(NativeWindowTest, EmbeddedWindowsSitAtTheOriginAndAreOnlySized)
{
    TestWindow window;
    Create(window, true);
    EXPECT_TRUE(RecordOf(window).embedded);
    EXPECT_EQ(WindowRect(window), (YNativeRect{0, 0, 400, 300})) << "the position given is not used";
    system.SetRect(&window, YRect{30, 40, 529, 339});
    EXPECT_EQ(WindowRect(window), (YNativeRect{0, 0, 500, 300}));

    TestWindow topLevel;
    Create(topLevel);
    system.SetRect(&topLevel, YRect{30, 40, 529, 339});
    EXPECT_EQ(WindowRect(topLevel), (YNativeRect{30, 40, 530, 340}));
    system.DestroyNativeWindow(&window);
    system.DestroyNativeWindow(&topLevel);
}

// An embedded window of a DPI-aware process checks its DPI every 200 ms; others hear of
// changes from the system.
TEST_F(NativeWindowTest, OnlyEmbeddedWindowsOfADpiAwareProcessGetTheDpiTimer)
{
    const struct
    {
        bool embedded;
        int32_t awareness;
        // UINT32_MAX is the layer's answer when no timer is pending.
        uint32_t nextTimer;
    } cases[] = {{true, 1, 200}, {true, 0, UINT32_MAX}, {false, 1, UINT32_MAX}};
    // Set for all three cases, so that the outcome depends on the embedding and the process
    // awareness alone.
    Config::Set(Config::HDPI, 1);
    for (const auto& c : cases)
    {
        layer.SetProcessDpiAwareness(c.awareness);
        // A fresh service for each case, initialised after the awareness is set, so no timer or
        // DPI state of the case before can reach the next one.
        YWin32WindowSystem service;
        service.Initialize(windows);
        TestWindow window;
        service.CreateNativeWindow(&window, YString(), true, YPoint{}, 400, 300, c.embedded);
        EXPECT_EQ(layer.GetMillisecondsToNextTimer(), c.nextTimer);
        service.DestroyNativeWindow(&window);
    }
}

// A refused window still leaves its record attached, with handle 0. The calls that follow must
// cope with that state: visibility is false, a paint does not reach the control, and destruction
// still has to remove the attachment.
TEST_F(NativeWindowTest, AWindowTheSystemRefusesIsReportedAndLeavesARecordWithoutWindow)
{
    layer.refusesWindows = true;
    TestWindow window;
    Create(window);
    EXPECT_EQ(messages.GetTexts(),
              std::vector<std::string>{"Sorry, your system is out of resources.\n\nInformation: Could not create a "
                                       "window."});
    // Stops the test here if there is no record, since RecordOf dereferences it on the next line.
    ASSERT_NE(YWin32WindowSystem::FindNativeWindow(&window), nullptr);
    EXPECT_EQ(RecordOf(window).GetHandle(), 0u);
    EXPECT_EQ(system.GetNativeHandle(&window), 0u);
    EXPECT_FALSE(system.IsVisible(&window));
    system.Paint(&window, YRect{0, 0, 399, 299});
    EXPECT_EQ(window.paints, 0);
    system.DestroyNativeWindow(&window);
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&window), nullptr);
    // The table no longer finds the key, so a later creation on the same control starts without a
    // leftover.
    EXPECT_EQ(window.GetAttachments().Find(NativeWindowKey), -1);
}

TEST_F(NativeWindowTest, DestructionTakesTheWindowThenTheRecord)
{
    TestWindow never;
    // An attachment under another key shows that destroying a control without a window leaves
    // foreign entries alone.
    never.GetAttachments().Set(5, YAttachedValue::FromNumber(5));
    system.DestroyNativeWindow(&never);
    EXPECT_EQ(never.GetAttachments().Get(5)->Number, 5) << "a control without window: nothing";

    TestWindow window;
    Create(window);
    // Fetched beforehand, because the control gives no handle once its record is gone.
    const YNativeWindowHandle handle = HandleOf(window);
    system.DestroyNativeWindow(&window);
    EXPECT_FALSE(layer.IsWindow(handle));
    EXPECT_EQ(YWin32WindowSystem::FindNativeWindow(&window), nullptr);
    // Entry 7 is where creation put the key. It must be free again, not merely hold an empty
    // value.
    EXPECT_EQ(window.GetAttachments().GetEntry(7).Key, YControl::AttachmentTable::FreeKey);
}

// Two quiet ways to the CPU drawer: the setting forbids OpenGL although a factory is installed, or
// the setting allows it and there is no factory. Neither shows a message or changes the setting,
// unlike a factory that throws.
TEST_F(NativeWindowTest, WithoutGpuOrWithoutOpenGLDrawerWindowsPaintThroughTheCPUDrawer)
{
    const struct
    {
        const char* name;
        int32_t enable;
        bool drawerInstalled;
    } cases[] = {{"Enable 0", 0, true}, {"no OpenGL drawer", 2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so its destructor has removed the factory before the
        // second case runs without one.
        std::unique_ptr<ScriptedOpenGL> openGL = c.drawerInstalled ? std::make_unique<ScriptedOpenGL>() : nullptr;
        Config::Set(Config::Enable, c.enable);
        TestWindow window;
        Create(window);
        EXPECT_EQ(system.GetDrawer(&window), &RecordOf(window).GetCPUDrawer());
        EXPECT_EQ(RecordOf(window).GetOpenGL(), nullptr);
        if (openGL)
        {
            EXPECT_TRUE(openGL->attempts.empty()) << "no attempt";
        }
        EXPECT_TRUE(messages.GetTexts().empty());
        EXPECT_EQ(Config::Get(Config::Enable), c.enable);
        system.DestroyNativeWindow(&window);
    }
}

// The factory throws once. The window system must show the exception's text after its own, store 0
// in the setting and keep the window already made. That stored 0 is what sends the second window
// to the CPU drawer without another attempt or message.
TEST_F(NativeWindowTest, AFailingOpenGLContextFallsBackToTheCPUDrawerWithOneMessage)
{
    ScriptedOpenGL openGL;
    openGL.error = "No context.";
    Config::Set(Config::Enable, 2);
    TestWindow first;
    Create(first);
    // Must hold before attempts[0] is read below.
    ASSERT_EQ(openGL.attempts.size(), 1u);
    EXPECT_EQ(openGL.attempts[0].window, HandleOf(first));
    EXPECT_EQ(openGL.attempts[0].control, &first);
    EXPECT_EQ(messages.GetTexts(),
              std::vector<std::string>{"Sorry, your system is out of GPU resources. The software will switch to CPU "
                                       "emulated mode. Please consider buying a modern graphics card. If this occurs "
                                       "commonly, use software settings to disable GPU acceleration permanently.\n\n"
                                       "Information: No context."});
    EXPECT_EQ(Config::Get(Config::Enable), 0);
    EXPECT_EQ(system.GetDrawer(&first), &RecordOf(first).GetCPUDrawer());
    // The back buffer has its 400 pixels of width after this paint, which proves that the fallback
    // window really paints.
    system.Paint(&first, YRect{0, 0, 399, 299});
    EXPECT_EQ(RecordOf(first).GetBackBuffer().GetWidth(), 400) << "the window stays and paints";

    TestWindow second;
    Create(second);
    EXPECT_EQ(openGL.attempts.size(), 1u) << "later windows go straight to the CPU drawer";
    EXPECT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_EQ(system.GetDrawer(&second), &RecordOf(second).GetCPUDrawer());
    system.DestroyNativeWindow(&first);
    system.DestroyNativeWindow(&second);
}

TEST_F(NativeWindowTest, AWindowWithOpenGLPaintsInFramesAndReleasesItsContextFirst)
{
    ScriptedOpenGL openGL;
    Config::Set(Config::Enable, 1);
    TestWindow window;
    Create(window);
    // The cast holds because the factory installed above makes nothing but FakeOpenGL. The pointer
    // dies with the native window, so it is not used after the destruction below.
    FakeOpenGL* side = static_cast<FakeOpenGL*>(RecordOf(window).GetOpenGL());
    ASSERT_NE(side, nullptr);
    // A leftover clip of a few pixels, set on purpose: GetDrawer has to replace it with the full
    // surface, 0,0,399,299.
    side->drawer.clip = YRect{5, 5, 6, 6};
    EXPECT_EQ(system.GetDrawer(&window), &side->drawer);
    EXPECT_EQ(side->drawer.clip, (YRect{0, 0, 399, 299})) << "handed out clipped to the surface";

    // A frame without the last picture (full-repaint mode) is painted and shown whole; one
    // that kept it only where it was invalid.
    system.Paint(&window, YRect{10, 10, 19, 19});
    EXPECT_EQ(openGL.log, (std::vector<std::string>{"BeginFrame 400x300", "EndFrame 0,0,399,299"}));
    EXPECT_EQ(window.paints, 1);
    EXPECT_TRUE(RecordOf(window).GetBackBuffer().IsEmpty());
    EXPECT_TRUE(layer.presented.empty()) << "the frame shows itself";
    // Cleared so that the next comparison sees the second frame alone.
    openGL.log.clear();
    window.SetFullRepaintMode(false);
    // The control is dirty all over, yet the frame must end with 10,10,19,19: the painted area
    // comes from the rectangle passed to Paint.
    window.MarkWholeDirty();
    system.Paint(&window, YRect{10, 10, 19, 19});
    EXPECT_EQ(openGL.log, (std::vector<std::string>{"BeginFrame 400x300", "EndFrame 10,10,19,19"}));

    YBitmap shot;
    EXPECT_TRUE(system.GetScreenshot(&window, shot));
    EXPECT_EQ(shot.GetPixel(0, 0).value, 0xFF00FF00u);

    openGL.log.clear();
    const YNativeWindowHandle handle = HandleOf(window);
    // Writes into the same log as the fake's destructor, which puts both events in one order. The
    // handle is compared so that other windows of the layer leave no entry.
    layer.onDestroy = [&](YNativeWindowHandle destroyed) {
        if (destroyed == handle)
            openGL.log.push_back("window destroyed");
    };
    system.DestroyNativeWindow(&window);
    // The fixture's windows (the frame timer's hidden one) go after this body's locals.
    layer.onDestroy = nullptr;
    EXPECT_EQ(openGL.log, (std::vector<std::string>{"released", "window destroyed"}));
}

// The paint asks for 10 by 10 pixels, but the surface has grown from 400 to 500 wide and the new
// buffer holds no earlier picture. Showing just the asked part would leave the rest undefined, so
// the whole 500 by 300 must be painted and presented.
TEST_F(NativeWindowTest, APaintAfterAResizeRebuildsTheBackBufferAndShowsTheWholeWindow)
{
    TestWindow window(400, 300);
    Create(window);
    const YNativeWindowHandle handle = HandleOf(window);
    system.Paint(&window, YRect{0, 0, 399, 299});
    // A reference into the record, read again after the resize to see the new size through it.
    const YBitmap& backBuffer = RecordOf(window).GetBackBuffer();
    EXPECT_EQ(PresentedRects(), std::vector<YNativeRect>{(YNativeRect{0, 0, 400, 300})});

    // The control and its native window are sized separately here, and both must agree before the
    // paint.
    window.SetSize(500, 300);
    layer.SetWindowSize(handle, 500, 300);
    system.Paint(&window, YRect{10, 10, 19, 19});
    EXPECT_EQ(backBuffer.GetWidth(), 500);
    EXPECT_EQ(backBuffer.GetHeight(), 300);
    EXPECT_EQ(window.GetDirtyRect(), YRect()) << "the whole window was marked dirty and painted";
    EXPECT_EQ(PresentedRects(), std::vector<YNativeRect>{(YNativeRect{0, 0, 500, 300})});
    // The last pixel lies in the new strip and far outside the rectangle asked for, so it has the
    // colour only if everything was painted.
    EXPECT_EQ(backBuffer.GetPixel(499, 299), window.colour);

    std::vector<uint32_t> picture;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(layer.CaptureWindow(handle, picture, width, height));
    ASSERT_EQ(width, 500);
    // The picture is stored row by row, so pixel 499,299 is at 299 * 500 + 499. The alpha byte is
    // set because the window shows opaque pixels.
    EXPECT_EQ(picture[size_t(299) * 500 + 499], window.colour.value | 0xFF000000u) << "the window shows it";
    system.DestroyNativeWindow(&window);
}

TEST_F(NativeWindowTest, PaintsOfTheSameSizeReuseTheBackBufferAndShowOnlyTheDirtyRectangle)
{
    TestWindow window(400, 300);
    Create(window);
    system.Paint(&window, YRect{0, 0, 399, 299});
    // Drops the first paint's rectangle.
    PresentedRects();
    // The address is kept to be compared: an equal one after the next paint shows that the buffer
    // was not allocated again.
    const YColor* pixels = RecordOf(window).GetBackBuffer().GetPixels();

    // A new colour makes the repainted pixels differ from the old ones. Row 20 is the first inside
    // the dirty rectangle and must change, row 19 just above it must not.
    window.colour = YColor(0xFF102030);
    // A paint at an unchanged size must not invalidate the control, or painting would ask for the
    // next paint without end.
    const int32_t invalidations = window.GetInvalidationCount();
    system.Paint(&window, YRect{10, 20, 29, 39});
    EXPECT_EQ(RecordOf(window).GetBackBuffer().GetPixels(), pixels) << "the same pixels";
    EXPECT_EQ(window.GetInvalidationCount(), invalidations);
    EXPECT_EQ(PresentedRects(), std::vector<YNativeRect>{(YNativeRect{10, 20, 30, 40})});
    std::vector<uint32_t> picture;
    int32_t width = 0;
    int32_t height = 0;
    layer.CaptureWindow(HandleOf(window), picture, width, height);
    EXPECT_EQ(picture[size_t(20) * 400 + 10], 0xFF102030u) << "inside the dirty rectangle: new";
    EXPECT_EQ(picture[size_t(19) * 400 + 10], 0xFF336699u) << "outside: as shown before";

    // Reaches past the window on two sides. Cut at the last pixel 399,299 it becomes
    // 395,295,400,300 in native form.
    system.Paint(&window, YRect{395, 295, 420, 320});
    EXPECT_EQ(PresentedRects(), std::vector<YNativeRect>{(YNativeRect{395, 295, 400, 300})}) << "cut to the window";
    const int32_t paints = window.paints;
    system.Paint(&window, YRect{});
    EXPECT_EQ(window.paints, paints) << "an empty dirty rectangle paints nothing";
    EXPECT_TRUE(PresentedRects().empty());
    system.DestroyNativeWindow(&window);
}

// The surface takes the collapsed height, and the larger of the full and the collapsed width: 300
// by 40 on a 400 wide window gives 400 by 40, while 520 by 60 gives 520 by 60.
TEST_F(NativeWindowTest, ACollapsedWindowsSurfaceIsItsCollapsedSize)
{
    const struct
    {
        int32_t collapsedWidth;
        int32_t collapsedHeight;
        int32_t width;
        int32_t height;
    } cases[] = {{300, 40, 400, 40}, {520, 60, 520, 60}};
    for (const auto& c : cases)
    {
        TestWindow window(400, 300);
        Create(window);
        bool collapsed = true;
        window.ShareCollapsed(&collapsed);
        window.SetCollapsedSize(c.collapsedWidth, c.collapsedHeight);
        // With inclusive edges this is one pixel, not an empty rectangle, so the paint does take
        // place and sizes the buffer.
        system.Paint(&window, YRect{0, 0, 0, 0});
        EXPECT_EQ(RecordOf(window).GetBackBuffer().GetWidth(), c.width);
        EXPECT_EQ(RecordOf(window).GetBackBuffer().GetHeight(), c.height);
        // The window holds a pointer to the local flag, which is destroyed before the window. It
        // has to be taken back first.
        window.ShareCollapsed(nullptr);
        system.DestroyNativeWindow(&window);
    }
}

TEST_F(NativeWindowTest, GetDrawerHandsOutTheCPUDrawerClippedToTheSurface)
{
    TestWindow window(400, 300);
    Create(window);
    system.Paint(&window, YRect{0, 0, 399, 299});
    YDrawer* drawer = system.GetDrawer(&window);
    ASSERT_EQ(drawer, &RecordOf(window).GetCPUDrawer());
    // The narrow clip would keep pixel 0,0 from being drawn. The fill below reaches it because the
    // GetDrawer call in between widened the clip of this same drawer.
    drawer->SetClipRect(YRect{10, 10, 20, 20});
    EXPECT_EQ(system.GetDrawer(&window)->GetClipRect(), (YRect{0, 0, 399, 299}));
    drawer->FillRectangle(YRect{0, 0, 0, 0}, YColor(0xFF0000FF), YBlendMode::Copy);
    EXPECT_EQ(RecordOf(window).GetBackBuffer().GetPixel(0, 0).value, 0xFF0000FFu) << "it draws on the back buffer";
    system.DestroyNativeWindow(&window);
}

// The screenshot of a CPU window is its back buffer made opaque; it goes as PNG into the
// build tree for a person to look at.
TEST_F(NativeWindowTest, AScreenshotIsTheBackBufferWithOpaquePixels)
{
    PictureWindow window;
    Create(window);
    // No paint comes before this, so the screenshot itself must bring the buffer up to date.
    YBitmap shot;
    ASSERT_TRUE(system.GetScreenshot(&window, shot));
    EXPECT_EQ(window.paints, 2) << "painted twice at once";
    const YBitmap& backBuffer = RecordOf(window).GetBackBuffer();
    ASSERT_EQ(shot.GetWidth(), 320);
    ASSERT_EQ(shot.GetHeight(), 200);
    EXPECT_EQ(backBuffer.GetPixel(20, 20).value, 0x80FFFFFFu) << "the panel is half transparent in the buffer";
    // ASSERT, not EXPECT, so that a wrong picture stops at its first pixel instead of reporting up
    // to 64000 of them.
    for (int32_t y = 0; y < shot.GetHeight(); ++y)
        for (int32_t x = 0; x < shot.GetWidth(); ++x)
            ASSERT_EQ(shot.GetPixel(x, y).value, backBuffer.GetPixel(x, y).value | 0xFF000000u) << x << "," << y;

    std::vector<uint32_t> picture;
    int32_t width = 0;
    int32_t height = 0;
    layer.CaptureWindow(HandleOf(window), picture, width, height);
    // Reads the colours as plain 32-bit values, 320 * 200 of them, so that the two pictures are
    // compared in one step.
    EXPECT_EQ(picture, std::vector<uint32_t>(reinterpret_cast<const uint32_t*>(shot.GetPixels()),
                                             reinterpret_cast<const uint32_t*>(shot.GetPixels()) + 320 * 200))
        << "the window shows what the screenshot holds";

    // Relative to the directory the test runs in. An existing directory is no error.
    std::filesystem::create_directories("screenshots");
    shot.SavePNGFile(YString("screenshots/YNativeWindowTest.png"));
    YBitmap reread;
    reread.LoadPNGFile(YString("screenshots/YNativeWindowTest.png"));
    EXPECT_EQ(reread.GetPixel(230, 110), shot.GetPixel(230, 110));
    system.DestroyNativeWindow(&window);
}

TEST(YDrawerCPUEmulated, StyleQueriesGoToTheParentAndDrawingToTheBackBuffer)
{
    YBitmap backBuffer(8, 6);
    YDrawerCPUEmulated drawer(&backBuffer);
    EXPECT_EQ(drawer.GetWidth(), 8);
    EXPECT_EQ(drawer.GetHeight(), 6);
    // Without a parent: neutral answers.
    EXPECT_EQ(drawer.GetStdFont(0), nullptr);
    EXPECT_EQ(drawer.GetMetric(1), 0);
    EXPECT_EQ(drawer.GetStdColor(2).value, 0u);
    EXPECT_EQ(drawer.AdjustColor(YColor(0x12345678)).value, 0x12345678u);
    EXPECT_EQ(drawer.ScaleX(7), 7);
    drawer.SetStateFlags(3);
    EXPECT_EQ(drawer.GetStateFlags(), 3);

    RecordingDrawer parent;
    YFont* font = reinterpret_cast<YFont*>(&parent); // only compared
    // Values that differ from the neutral answers above, so each query shows whether it was passed
    // on.
    parent.font = font;
    parent.metrics[1] = 11;
    parent.colours[2] = YColor(0xFFABCDEF);
    parent.state = 5;
    drawer.SetParentDrawer(&parent);
    EXPECT_EQ(drawer.GetStdFont(0), font);
    EXPECT_EQ(drawer.GetMetric(1), 11);
    EXPECT_EQ(drawer.GetStdColor(2).value, 0xFFABCDEFu);
    // The drawer's own 3 no longer shows. With a parent the state is read from it and, as the next
    // lines check, written to it.
    EXPECT_EQ(drawer.GetStateFlags(), 5);
    drawer.SetStateFlags(9);
    EXPECT_EQ(parent.state, 9);

    drawer.SetClipRect(YRect{1, 1, 2, 2});
    EXPECT_EQ(backBuffer.GetClip(), (YRect{1, 1, 2, 2}));
    // The fill covers the whole 8 by 6 bitmap, but the clip lets just pixels 1,1 to 2,2 through.
    // Pixel 0,0 keeps the white of a new bitmap.
    drawer.FillRectangle(YRect{0, 0, 7, 5}, YColor(0xFF112233), YBlendMode::Copy);
    EXPECT_EQ(backBuffer.GetPixel(1, 1).value, 0xFF112233u);
    EXPECT_EQ(backBuffer.GetPixel(0, 0).value, 0xFFFFFFFFu) << "clipped";
    EXPECT_TRUE(parent.calls.empty()) << "nothing is drawn through the parent";
}
