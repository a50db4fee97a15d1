// The OpenGL drawer on the recorder: the calls it sends for contexts, frames, clipping,
// blending and every drawing operation.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorPair.h"
#include "graphics/YInlineArray32.h"
#include "graphics/YOpenGLTexture.h"
#include "gui/YDrawerOpenGL.h"
#include "support/GLRecorder.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
constexpr double Pi = 3.141592653589793;

// Each test drives a real drawer and judges it by the calls and arguments that the recorder has
// noted. The texture limits, the configuration and the global context are static and outlive a
// test, so the fixture sets them before the body and puts them back afterwards. A test that
// changes one of them needs no clean-up of its own.
class OpenGLDrawerRecorded : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // InitializeDevice overwrites the largest texture size with what the device reports and
        // may switch free texture sizes off. Starting from no limit keeps one test's device from
        // shaping the bitmaps of the next.
        YOpenGLTexture::SetMaxTextureSize(INT32_MAX);
        YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(true);
        YWindowConfiguration::Set(YWindowConfiguration::Enable, 1);
    }
    void TearDown() override
    {
        // The drawers are locals of the test body and are gone by now, while the recorder is a
        // member and still alive. The global context is therefore released last among the contexts
        // and its calls still reach the recorder.
        YDrawerOpenGL::ReleaseGlobalContext();
        YWindowConfiguration::ResetToInitialValues();
        YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(true);
        YOpenGLTexture::SetMaxTextureSize(INT32_MAX);
    }

    // The drawer with its context and device made; the set-up's calls are forgotten.
    void Open(YDrawerOpenGL& drawer)
    {
        // A failed ASSERT leaves this helper but not the calling test, which goes on with a drawer
        // that has no context. When many checks fail at once, look for this message first.
        ASSERT_TRUE(drawer.CreateContext(1)) << drawer.GetErrorText().ToUtf8();
        drawer.InitializeDevice(nullptr);
        recorder.Clear();
    }
    // A drawer without a frame buffer, its frame open at the size and scale.
    void OpenFrame(YDrawerOpenGL& drawer, int32_t width, int32_t height, double scale = 1.0)
    {
        // The value 2 rules out the frame buffer and is read while the device is set up, so it has
        // to be stored before Open. It stays in force for the rest of the test; tests that need
        // the frame buffer call Open and BeginFrame themselves.
        YWindowConfiguration::Set(YWindowConfiguration::Enable, 2);
        Open(drawer);
        // The size is in logical pixels and the scale turns it into device pixels: 200 x 100 at
        // scale 2 is a target of 400 x 200. Expected scissor boxes and read areas are in device
        // pixels.
        drawer.BeginFrame(width, height, scale, scale);
        recorder.Clear();
    }
    // A call that was never made gives an empty list, so comparing the whole list fails cleanly.
    // Picking out one argument by index needs the call to have been recorded since the last Clear.
    std::vector<double> LastArgs(const std::string& name) const
    {
        const std::vector<GLCall> calls = recorder.Named(name);
        return calls.empty() ? std::vector<double>() : calls.back().args;
    }

    // The test framework builds a new fixture for each test, so the recorder starts every test
    // with its default answers. Within one test, answers set for one case stay until they are set
    // again.
    GLRecorder recorder;
};

// The sizes are asserted first because the loop indexes both lists. The order of the points counts
// as well, so a quad that starts at another corner fails even if it covers the same area.
void ExpectPoints(const std::vector<std::pair<double, double>>& actual,
                  const std::vector<std::pair<double, double>>& expected, double tolerance = 1e-3)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(actual[i].first, expected[i].first, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, tolerance) << "point " << i;
    }
}

// One colour with full alpha is enough, since the tests that use it check where the bitmap lands
// and which part of it is sampled, not its pixels.
YBitmap Opaque(int32_t width, int32_t height)
{
    YBitmap bitmap(width, height);
    bitmap.Fill(YColor(0xFF336699u));
    return bitmap;
}
} // namespace

// --- Contexts ----------------------------------------------------------------------------------

TEST_F(OpenGLDrawerRecorded, ContextFailuresGiveTheStepsTextAndTheSystemsReason)
{
    struct Case
    {
        bool libraryMissing;
        int32_t contexts;
        const char* text;
    };
    // The number is how many contexts the recorder grants. With 0 the global context is refused;
    // with 1 the global context takes it and the window's own is refused. In the first case the 10
    // never matters, because the library is opened before any context is made.
    const Case cases[] = {
        {true, 10, "Error opening OpenGL library. libEGL.so.1: cannot open shared object file"},
        {false, 0, "Error creating global OpenGL context. EGL_BAD_ALLOC"},
        {false, 1, "Error creating OpenGL context. EGL_BAD_ALLOC"},
    };
    for (const Case& c : cases)
    {
        // Without this the global context of an earlier case could be reused and the case would
        // not start from the opening of the library.
        YDrawerOpenGL::ReleaseGlobalContext();
        recorder.libraryMissing = c.libraryMissing;
        recorder.contextsToMake = c.contexts;
        YDrawerOpenGL drawer;
        EXPECT_FALSE(drawer.CreateContext(1));
        EXPECT_EQ(drawer.GetErrorText().ToUtf8(), c.text);
    }
    // A later window tries again from the step that failed: the global context of the
    // last case stays, only the windows' own contexts are made.
    recorder.libraryMissing = false;
    recorder.contextsToMake = 10;
    recorder.Clear();
    YDrawerOpenGL first, second;
    EXPECT_TRUE(first.CreateContext(1));
    EXPECT_TRUE(second.CreateContext(2));
    EXPECT_TRUE(first.GetErrorText().IsEmpty());
    // Making the global context again would bring the count to 3.
    EXPECT_EQ(recorder.Count("CreateContext"), 2);
}

// The name is searched for anywhere in the text and without regard to case, so a layer such as
// zink running on llvmpipe counts as software. "LLVM" alone must not match: hardware drivers name
// it as their compiler. An empty or null name counts as not software.
TEST(YDrawerOpenGLRenderer, SoftwareRasterisersAreToldByTheirRendererName)
{
    const struct
    {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"SWRAST", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"virgl (Intel(R) Xe Graphics)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YDrawerOpenGL::IsSoftwareRenderer(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
}

TEST_F(OpenGLDrawerRecorded, OnlyAHardwareRendererIsDrawnWithUnlessSoftwareIsAllowed)
{
    // The variable settles the question before anything is opened, which is why the last row is
    // true with no library opening. Where the devices are all software the answer is false, also
    // without an opening. Otherwise a global context has to be made to read the renderer's name,
    // and it is kept if the renderer is accepted.
    const struct
    {
        const char* renderer;
        bool onlySoftwareDevices;
        bool allowed; // YLIB_GL_SOFTWARE_RENDERER=1
        bool hardware;
        int32_t libraryOpenings;
        int32_t contextsLeft;
    } cases[] = {
        {"Recorded GPU", false, false, true, 1, 1},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, false, false, 1, 0}, // the global context goes again
        {"Recorded GPU", true, false, false, 0, 0},                     // the devices tell: no display opened
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, true, true, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.renderer + std::string(c.onlySoftwareDevices ? ", software devices" : "") +
                     (c.allowed ? ", allowed" : ""));
        // This has to drop the remembered answer along with the context; otherwise the second case
        // would still hear the first one's true.
        YDrawerOpenGL::ReleaseGlobalContext();
        if (c.allowed)
            setenv("YLIB_GL_SOFTWARE_RENDERER", "1", 1);
        else
            unsetenv("YLIB_GL_SOFTWARE_RENDERER");
        recorder.renderer = c.renderer;
        recorder.onlySoftwareDevices = c.onlySoftwareDevices;
        recorder.Clear();
        EXPECT_EQ(YDrawerOpenGL::UsesHardwareRenderer(), c.hardware);
        EXPECT_EQ(recorder.Count("OpenLibrary"), c.libraryOpenings);
        EXPECT_EQ(recorder.liveContexts, c.contextsLeft);
        // Asked once per process: a later window hears the same without a call.
        recorder.Clear();
        EXPECT_EQ(YDrawerOpenGL::UsesHardwareRenderer(), c.hardware);
        EXPECT_TRUE(recorder.calls.empty());
    }
    // The environment belongs to the whole process, and the last case has set the variable.
    unsetenv("YLIB_GL_SOFTWARE_RENDERER");
}

TEST_F(OpenGLDrawerRecorded, DeviceSetUpMakesTheFrameBufferOnlyWhereItMay)
{
    struct Case
    {
        int32_t enable;
        int32_t maxTextureSize;
        const char* extensions;
        int32_t loaderAnswer;
        bool frameBuffer;
        bool nonPowerOfTwo;
    };
    // Every later row differs from the first in one input, so a failing row names the condition
    // that broke. The frame buffer needs all of them together: "Enable" 1, a texture size above
    // 4096, the extension and a loader answer of 0 or 4. A missing frame buffer does not by itself
    // forbid free texture sizes; among these rows the size 2048 does.
    const Case cases[] = {
        {1, 16384, "GL_ARB_framebuffer_object", 4, true, true},  // GLEW on EGL: no GLX display is success
        {1, 16384, "GL_ARB_framebuffer_object", 0, true, true},
        {2, 16384, "GL_ARB_framebuffer_object", 4, false, true}, // "Enable" 2: no frame buffer
        {1, 4096, "GL_ARB_framebuffer_object", 4, false, true},
        {1, 16384, "", 4, false, true},
        {1, 2048, "GL_ARB_framebuffer_object", 4, false, false}, // small textures: powers of two
        {1, 16384, "GL_ARB_framebuffer_object", 1, false, true}, // the loader failed
    };
    for (const Case& c : cases)
    {
        // The row with 2048 leaves this switched off and the row after it expects it on, so each
        // case starts from on.
        YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(true);
        YWindowConfiguration::Set(YWindowConfiguration::Enable, c.enable);
        recorder.maxTextureSize = c.maxTextureSize;
        recorder.extensions = c.extensions;
        recorder.loaderAnswer = c.loaderAnswer;
        YDrawerOpenGL drawer;
        ASSERT_TRUE(drawer.CreateContext(1));
        recorder.Clear();
        drawer.InitializeDevice(nullptr);
        // A frame buffer name of 0 means that there is none and that drawing goes to the context's
        // own surface.
        EXPECT_EQ(drawer.GetFrameBuffer() != 0, c.frameBuffer) << c.enable << " " << c.maxTextureSize;
        EXPECT_EQ(YOpenGLTexture::AreNonPowerOfTwoTexturesAllowed(), c.nonPowerOfTwo);
        EXPECT_EQ(YOpenGLTexture::GetMaxTextureSize(), c.maxTextureSize);
        // Current only during the set-up.
        EXPECT_EQ(recorder.Names().front(), "MakeCurrent");
        EXPECT_EQ(recorder.Names().back(), "ReleaseCurrent");
    }
}

// --- Frames --------------------------------------------------------------------------------------

TEST_F(OpenGLDrawerRecorded, FrameBufferWithoutFreeTextureSizesIsPaddedAndDrawnWithItsShare)
{
    YDrawerOpenGL drawer;
    // Open and not OpenFrame: this test needs the frame buffer, which the "Enable" 1 of the set-up
    // allows.
    Open(drawer);
    // Switched off after the device set-up, which works on the same flag, and before BeginFrame,
    // which picks the texture size.
    YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(false);
    drawer.BeginFrame(100, 30, 1.0, 1.0);
    // 100 is padded to 128 and 30 to 64, although 32 would be the next power of two. The shares
    // checked below divide by these padded sizes.
    EXPECT_EQ(drawer.GetFrameBufferTextureWidth(), 128);
    EXPECT_EQ(drawer.GetFrameBufferTextureHeight(), 64);
    EXPECT_TRUE(drawer.NeedsFullRepaint());
    const std::vector<double> image = LastArgs("TexImage2D");
    EXPECT_EQ(image[3], 128);
    EXPECT_EQ(image[4], 64);
    recorder.Clear();
    drawer.EndFrame();
    const std::vector<GLCall> coordinates = recorder.Named("TexCoord2f");
    ASSERT_EQ(coordinates.size(), 4u);
    // The picture fills only part of the padded texture, so the quad must stop at 30 / 64 =
    // 0.46875 down and 100 / 128 = 0.78125 across, or the padding would be drawn too. The larger v
    // belongs to the top because OpenGL counts rows from the bottom.
    EXPECT_FLOAT_EQ(coordinates[0].args[1], 30.0f / 64);  // (0, v) at the top left
    EXPECT_FLOAT_EQ(coordinates[1].args[0], 100.0f / 128); // (u, v)
    ExpectPoints(recorder.Vertices(), {{0, 0}, {100, 0}, {100, 30}, {0, 30}});
    // The read takes the 100 x 30 of the frame, not the 128 x 64 of the texture.
    EXPECT_EQ(LastArgs("ReadPixels"), (std::vector<double>{0, 0, 100, 30, GL_BGRA, GL_UNSIGNED_BYTE}));

    // The same size keeps the picture: no clear, no full repaint, only the painted area
    // shown from the frame buffer; a new size rebuilds.
    recorder.Clear();
    drawer.BeginFrame(100, 30, 1.0, 1.0);
    EXPECT_FALSE(drawer.NeedsFullRepaint());
    EXPECT_EQ(recorder.Count("Clear"), 0);
    EXPECT_EQ(recorder.Count("TexImage2D"), 0);
    drawer.EndFrame(YRect{10, 5, 19, 14});
    // Both ends of a YRect are inside it, so 10 to 19 and 5 to 14 are 10 x 10 pixels. Counted from
    // the bottom the box starts at 30 - (14 + 1) = 15.
    EXPECT_EQ(LastArgs("Scissor"), (std::vector<double>{10, 15, 10, 10}));
    EXPECT_EQ(LastArgs("ReadPixels"), (std::vector<double>{10, 15, 10, 10, GL_BGRA, GL_UNSIGNED_BYTE}));
    drawer.BeginFrame(300, 30, 1.0, 1.0);
    EXPECT_TRUE(drawer.NeedsFullRepaint());
    EXPECT_EQ(drawer.GetFrameBufferTextureWidth(), 512);
    drawer.EndFrame();
}

// What a window's own surface holds after it is presented or released cannot be relied on, so the
// order is the point of this test: the pixels must be in the drawer's own frame before the context
// goes.
TEST_F(OpenGLDrawerRecorded, WithoutFrameBufferTheFrameIsReadBackBeforeRelease)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 200, 100);
    drawer.FillRectangle(YRect{0, 0, 9, 9}, YColor(0xFFFF0000u), YBlendMode::AlphaBlend);
    drawer.EndFrame();
    // After the read only the pack row length goes back and the context is released.
    const std::vector<std::string> names = recorder.Names();
    // The search runs backwards to find the last read. The base of a reverse iterator points one
    // past the element it stands for, so the range from there to the end holds exactly the calls
    // made after that read.
    const auto read = std::find(names.rbegin(), names.rend(), "ReadPixels");
    ASSERT_NE(read, names.rend());
    EXPECT_EQ(std::vector<std::string>(read.base(), names.end()),
              (std::vector<std::string>{"PixelStorei", "ReleaseCurrent"}));
    EXPECT_EQ(LastArgs("PixelStorei"), (std::vector<double>{GL_PACK_ROW_LENGTH, 0}));
    EXPECT_EQ(drawer.GetFrame().GetWidth(), 200);
    EXPECT_EQ(drawer.GetFrame().GetHeight(), 100);
    EXPECT_EQ(drawer.GetFrame().GetPixel(0, 0).GetAlpha(), 255);

    // The screenshot is the frame read before it was presented: no OpenGL call.
    recorder.Clear();
    YBitmap shot;
    drawer.GetScreenShot(shot);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(shot.GetWidth(), 200);
    EXPECT_EQ(shot.GetHeight(), 100);
}

TEST_F(OpenGLDrawerRecorded, APbufferOfTheSameSizeKeepsThePictureAndOnlyThePaintedAreaIsReadBack)
{
    // The expected areas are in device pixels with right and bottom exclusive. At scale 1 the
    // inclusive 39 and 29 become 40 and 30. At 1.5 the edges 10, 20, 40, 30 become 15, 30, 60, 45,
    // and one pixel more on each side gives 14, 29, 61, 46. At scale 1 nothing is stretched, so
    // nothing is added.
    const struct
    {
        double scale;
        YNativeRect area; // of the painted rectangle (10, 20) - (39, 29)
    } cases[] = {
        {1.0, {10, 20, 40, 30}},
        {2.0, {19, 39, 81, 61}}, // grown by the pixel the stretching filter reaches
        {1.5, {14, 29, 61, 46}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scale);
        // A new drawer for each scale has no last picture, so its first frame must be read whole
        // even though a painted area is passed.
        YDrawerOpenGL drawer;
        OpenFrame(drawer, 200, 100, c.scale);
        EXPECT_TRUE(drawer.NeedsFullRepaint());
        drawer.EndFrame(YRect{10, 20, 39, 29});
        const int32_t width = int32_t(200 * c.scale), height = int32_t(100 * c.scale);
        EXPECT_EQ(LastArgs("ReadPixels"), (std::vector<double>{0, 0, double(width), double(height), GL_BGRA,
                                                               GL_UNSIGNED_BYTE}))
            << "a frame without the last picture is read whole";

        recorder.Clear();
        drawer.BeginFrame(200, 100, c.scale, c.scale);
        EXPECT_FALSE(drawer.NeedsFullRepaint());
        EXPECT_EQ(recorder.Count("Clear"), 0);
        drawer.EndFrame(YRect{10, 20, 39, 29});
        // The read area counts from the top, while the OpenGL call counts from the bottom. At
        // scale 2 the height is 200 and the area ends at 61, so the read starts at 200 - 61 = 139
        // and takes 62 x 22 pixels.
        const YNativeRect& read = drawer.GetReadArea();
        EXPECT_EQ((std::vector<int32_t>{read.left, read.top, read.right, read.bottom}),
                  (std::vector<int32_t>{c.area.left, c.area.top, c.area.right, c.area.bottom}));
        EXPECT_EQ(LastArgs("ReadPixels"),
                  (std::vector<double>{double(c.area.left), double(height - c.area.bottom),
                                       double(c.area.right - c.area.left), double(c.area.bottom - c.area.top),
                                       GL_BGRA, GL_UNSIGNED_BYTE}));

        // Another size starts over: cleared and read whole.
        recorder.Clear();
        // One logical pixel more is enough to lose the old picture. The same painted area is then
        // ignored and the read reaches the full width; at scale 1.5 that is 301.5, rounded to 302.
        drawer.BeginFrame(201, 100, c.scale, c.scale);
        EXPECT_TRUE(drawer.NeedsFullRepaint());
        EXPECT_EQ(recorder.Count("Clear"), 1);
        drawer.EndFrame(YRect{10, 20, 39, 29});
        EXPECT_EQ(drawer.GetReadArea().right, int32_t(std::lround(201 * c.scale)));
    }
}

TEST_F(OpenGLDrawerRecorded, OverlayCoversTheWholeWindowWhateverClipThePaintLeft)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 80, 40);
    drawer.SetClipRect(YRect{10, 10, 20, 20});
    drawer.FillRectangle(YRect{10, 10, 20, 20}, YColor(0xFF00FF00u), YBlendMode::AlphaBlend);
    // This forgets the fill's own quad and scissor box, so what is checked below can only come
    // from the overlay.
    recorder.Clear();
    drawer.EndFrame(YColor(0x80000000u));
    EXPECT_EQ(LastArgs("Scissor"), (std::vector<double>{0, 0, 80, 40}));
    // Pixel centres lie on whole coordinates. Covering the pixels 0 to 79 and 0 to 39 completely
    // therefore takes edges half a pixel further out, from -0.5 to 79.5 and 39.5. The other filled
    // shapes in these tests follow the same rule.
    ExpectPoints(recorder.Vertices(), {{-0.5, -0.5}, {79.5, -0.5}, {79.5, 39.5}, {-0.5, 39.5}});
    EXPECT_EQ(LastArgs("BlendFunc"), (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
}

// The texture outlives the context it was made in, because the contexts share their textures
// through the global one. Releasing the window's context only queues the name; the deletion waits
// for a frame in which some context is current.
TEST_F(OpenGLDrawerRecorded, ReleasedContextLeavesItsFrameBufferTextureToTheDeletionQueue)
{
    YDrawerOpenGL keeper; // keeps the global context
    YDrawerOpenGL drawer;
    Open(keeper);
    Open(drawer);
    drawer.BeginFrame(64, 64, 1.0, 1.0);
    drawer.EndFrame();
    // The fourth argument of this call is the texture attached to the frame buffer. It is taken
    // here because the drawer gives it up on release.
    const uint32_t texture = uint32_t(recorder.Named("FramebufferTexture2D").back().args[3]);
    drawer.ReleaseContext();
    EXPECT_EQ(YOpenGLTexture::GetQueuedCount(), 1);
    recorder.Clear();
    keeper.BeginFrame(10, 10, 1.0, 1.0); // the next frame of any window deletes it
    EXPECT_EQ(LastArgs("DeleteTextures"), (std::vector<double>{double(texture)}));
    keeper.EndFrame();
}

// --- Clip and blending -----------------------------------------------------------------------------

TEST_F(OpenGLDrawerRecorded, ScissorBoxesComeFromTheExclusiveEdges)
{
    struct Case
    {
        double scale;
        YRect clip;
        std::vector<double> box;
    };
    // The exclusive edge, one past the last pixel, is scaled and rounded, and the size is the
    // difference of the rounded edges. At 1.5 the clip 1 to 2 has the edges 1.5 and 4.5, which
    // round to 2 and 4, so the box is 2 wide. Rounding the width on its own could leave gaps or
    // overlaps between neighbouring clips. Heights count from the bottom of the scaled frame.
    const Case cases[] = {
        {1.0, YRect{10, 10, 19, 19}, {10, 100 - 20, 10, 10}},
        {2.0, YRect{10, 10, 19, 19}, {20, 200 - 40, 20, 20}}, // a 10-pixel clip is 20 device pixels
        {1.5, YRect{1, 1, 2, 2}, {2, 150 - 4, 2, 2}},  // rint(4.5) = 4
        {1.0, YRect{10, 10, 5, 5}, {10, 100 - 6, 0, 0}},      // inverted: an empty box, nothing drawn
        {1.0, YRect{0, 0, 99, 49}, {0, 50, 100, 50}},
    };
    for (const Case& c : cases)
    {
        YDrawerOpenGL drawer;
        OpenFrame(drawer, 200, 100, c.scale);
        drawer.SetClipRect(c.clip);
        EXPECT_EQ(recorder.Count("Scissor"), 0); // sent by the next drawing operation
        drawer.FillRectangle(YRect{0, 0, 5, 5}, YColor(0xFF000000u), YBlendMode::AlphaBlend);
        EXPECT_EQ(LastArgs("Scissor"), c.box) << c.scale << " " << c.clip.right;
        // Only the calls are forgotten. The drawer still knows which box it sent last, and that is
        // what lets it skip the second one.
        recorder.Clear();
        drawer.SetClipRect(c.clip); // unchanged: not sent again
        drawer.FillRectangle(YRect{0, 0, 5, 5}, YColor(0xFF000000u), YBlendMode::AlphaBlend);
        EXPECT_EQ(recorder.Count("Scissor"), 0);
        drawer.EndFrame();
        YDrawerOpenGL::ReleaseGlobalContext();
    }
}

TEST_F(OpenGLDrawerRecorded, BlendTableFoldsWhatOpenGLCannotDoIntoAlphaBlending)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 10, 10);
    // The loop casts plain numbers to reach modes that have no case below. Five modes have factors
    // of their own; every other one must end up as ordinary alpha blending.
    for (int32_t mode = 0; mode <= 27; ++mode)
    {
        std::vector<double> expected{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        switch (YBlendMode(mode))
        {
        case YBlendMode::Modulate: expected = {GL_ZERO, GL_SRC_COLOR}; break;
        case YBlendMode::Copy: expected = {GL_ONE, GL_ZERO}; break;
        // These factors give source x (1 - destination), so a white source inverts what is there
        // and a black one gives black.
        case YBlendMode::Invert: expected = {GL_ONE_MINUS_DST_COLOR, GL_ZERO}; break;
        case YBlendMode::Add: expected = {GL_SRC_ALPHA, GL_ONE}; break;
        case YBlendMode::Subtract: expected = {GL_ZERO, GL_ONE_MINUS_SRC_COLOR}; break;
        default: break;
        }
        drawer.SetBlendMode(YBlendMode(mode));
        // The calls are not cleared between modes, so a mode that keeps the factors of the one
        // before passes whether or not the drawer sends them again.
        EXPECT_EQ(LastArgs("BlendFunc"), expected) << mode;
    }
    // A pixel always blends, whatever the last mode was.
    drawer.SetBlendMode(YBlendMode::Add);
    drawer.SetPixel(YPoint{3, 3}, YColor(0x80FFFFFFu));
    EXPECT_EQ(LastArgs("BlendFunc"), (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    drawer.EndFrame();
}

// --- Blits ---------------------------------------------------------------------------------------

TEST_F(OpenGLDrawerRecorded, BitBltIsClampedToTheBitmapAndDrawsOneQuad)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    const YBitmap bitmap = Opaque(10, 10);
    drawer.BitBlt(YRect{0, 0, 99, 99}, bitmap, YPoint{4, 4}, 255, YBlendMode::AlphaBlend);
    // The 6 x 6 pixels left of the bitmap land on (0, 0) to (5, 5).
    ExpectPoints(recorder.Vertices(), {{-0.5, -0.5}, {5.5, -0.5}, {5.5, 5.5}, {-0.5, 5.5}});
    const std::vector<GLCall> coordinates = recorder.Named("TexCoord2f");
    ASSERT_EQ(coordinates.size(), 4u);
    // The source starts at column 4 of 10, so the texture is sampled from 0.4 to its end at 1.0.
    EXPECT_FLOAT_EQ(coordinates[0].args[0], 0.4f);
    EXPECT_FLOAT_EQ(coordinates[2].args[0], 1.0f);
    EXPECT_EQ(LastArgs("Color4ub"), (std::vector<double>{255, 255, 255, 255}));

    // A source point past the bitmap leaves nothing to draw.
    recorder.Clear();
    // Column 10 is the first one past the bitmap, so the clamped width is exactly zero; row 12
    // would make the height negative. Both must end before a quad is begun.
    drawer.BitBlt(YRect{0, 0, 99, 99}, bitmap, YPoint{10, 0}, 255, YBlendMode::AlphaBlend);
    drawer.BitBlt(YRect{0, 0, 99, 99}, bitmap, YPoint{0, 12}, 255, YBlendMode::AlphaBlend);
    EXPECT_EQ(recorder.Count("Begin"), 0);
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, BitmapsBeyondTheLargestTextureAreDrawnInTiles)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    // Set after the frame is open, because the device set-up stores its own limit and would
    // overwrite this one.
    YOpenGLTexture::SetMaxTextureSize(16);
    const YBitmap bitmap = Opaque(40, 10);
    drawer.StretchBlt(YRect{0, 0, 79, 19}, bitmap, YRect{0, 0, 39, 9}, 255, YBlendMode::AlphaBlend);
    // Three tiles of 16, 16 and 8 columns, each onto its share of the destination.
    ExpectPoints(recorder.Vertices(), {{-0.5, -0.5}, {31.5, -0.5}, {31.5, 19.5}, {-0.5, 19.5},
                                       {31.5, -0.5}, {63.5, -0.5}, {63.5, 19.5}, {31.5, 19.5},
                                       {63.5, -0.5}, {79.5, -0.5}, {79.5, 19.5}, {63.5, 19.5}});
    std::vector<double> widths;
    for (const GLCall& call : recorder.Named("TexImage2D"))
        widths.push_back(call.args[3]);
    EXPECT_EQ(widths, (std::vector<double>{16, 16, 8}));
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, PatBltRepeatsThePatternFromTheCorner)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    const YBitmap pattern = Opaque(8, 8);
    drawer.PatBlt(YRect{5, 5, 24, 16}, pattern, YRect{0, 0, 7, 7}, 200, YBlendMode::AlphaBlend);
    const std::vector<GLCall> coordinates = recorder.Named("TexCoord2f");
    ASSERT_EQ(coordinates.size(), 4u);
    EXPECT_FLOAT_EQ(coordinates[0].args[0], 0.0f);
    // Coordinates above 1 give copies only while the texture wraps, which is why the repeat
    // setting is checked below. With clamping, the edge pixels would be smeared over the rest.
    EXPECT_FLOAT_EQ(coordinates[2].args[0], 2.5f); // 20 / 8 copies across
    EXPECT_FLOAT_EQ(coordinates[2].args[1], 1.5f); // 12 / 8 down
    // The opacity 200 travels in the alpha of the vertex colour; the white leaves the pattern's
    // own colours as they are.
    EXPECT_EQ(LastArgs("Color4ub"), (std::vector<double>{255, 255, 255, 200}));
    bool repeats = false;
    for (const GLCall& call : recorder.Named("TexParameteri"))
        repeats |= call.args[1] == GL_TEXTURE_WRAP_S && call.args[2] == GL_REPEAT;
    EXPECT_TRUE(repeats);
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, AlphaMaskOutsideTheClipMakesNoCall)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    YAlphaMask mask;
    mask.SetSize(5, 5);
    mask.Fill(255);
    drawer.SetClipRect(YRect{10, 10, 20, 20});
    drawer.AlphaMask(YRect{30, 30, 34, 34}, mask, YPoint{0, 0}, YColor(0xFFFF0000u), YBlendMode::AlphaBlend);
    drawer.AlphaMask(YRect{0, 0, 4, 4}, mask, YPoint{0, 0}, YColor(0xFFFF0000u), YBlendMode::AlphaBlend);
    // The clip set above is still waiting to be sent. An operation that is wholly outside must
    // return before it sends even that.
    EXPECT_TRUE(recorder.calls.empty());
    // The mask reaches from 8 to 12 and the clip starts at 10, so part of it is visible and one
    // quad is drawn.
    drawer.AlphaMask(YRect{8, 8, 12, 12}, mask, YPoint{0, 0}, YColor(0xFF112233u), YBlendMode::AlphaBlend);
    EXPECT_EQ(recorder.Count("Begin"), 1);
    EXPECT_EQ(LastArgs("Color4ub"), (std::vector<double>{0x11, 0x22, 0x33, 0xFF}));
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, SharpBitmapsEnlargedBothWaysSampleNearest)
{
    struct Case
    {
        YRect dst;
        GLint filter; // 0: unchanged, not sent again
    };
    // The order of the rows matters. The filter is sent only when it changes, and the same bitmap
    // is used throughout: the third row needs linear, which the second has already set, so nothing
    // may be sent. The fourth needs nearest again and must send it. Enlarging in one direction is
    // not enough for nearest.
    const Case cases[] = {
        {YRect{0, 0, 19, 19}, GL_NEAREST},
        {YRect{0, 0, 19, 9}, GL_LINEAR}, // enlarged across only
        {YRect{0, 0, 4, 4}, 0},          // reduced: linear as before
        {YRect{0, 0, 29, 29}, GL_NEAREST},
    };
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    YBitmap bitmap = Opaque(10, 10);
    bitmap.SetSharp(true);
    for (const Case& c : cases)
    {
        recorder.Clear();
        drawer.StretchBlt(c.dst, bitmap, YRect{0, 0, 9, 9}, 255, YBlendMode::AlphaBlend);
        if (c.filter == 0)
            EXPECT_EQ(recorder.Count("TexParameteri"), 0);
        else
            EXPECT_EQ(LastArgs("TexParameteri"), (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, double(c.filter)}));
    }
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, ArcFansRunClockwiseFromStraightDown)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    const YBitmap bitmap = Opaque(10, 10);
    const YRect dst{0, 0, 10, 10};
    drawer.StretchBltArc(dst, bitmap, YRect{0, 0, 9, 9}, 1.0, 1.0, 255, YBlendMode::AlphaBlend);
    EXPECT_EQ(recorder.Count("Begin"), 0); // equal angles draw nothing

    recorder.Clear();
    drawer.StretchBltArc(dst, bitmap, YRect{0, 0, 9, 9}, 0, 2 * Pi, 255, YBlendMode::AlphaBlend);
    // The fan starts at the centre (5, 5), and the rectangle's outer edges lie at -0.5 and 10.5.
    // It goes from the bottom to the left, the top and the right, passing every corner and side
    // middle. Without the corners the triangles would cut across them and leave parts of the
    // bitmap undrawn.
    ExpectPoints(recorder.Vertices(), {{5, 5},
                                       {5.5, 10.5},
                                       {-0.5, 10.5},
                                       {-0.5, 5},
                                       {-0.5, -0.5},
                                       {5, -0.5},
                                       {10.5, -0.5},
                                       {10.5, 5},
                                       {10.5, 10.5},
                                       {5.5, 10.5}});

    // The left half, in either order of the angles; the end lies half a pixel left of the
    // top middle.
    for (const auto& [a1, a2] : {std::pair{0.0, Pi}, std::pair{Pi, 0.0}})
    {
        recorder.Clear();
        drawer.StretchBltArc(dst, bitmap, YRect{0, 0, 9, 9}, a1, a2, 255, YBlendMode::AlphaBlend);
        ExpectPoints(recorder.Vertices(),
                     {{5, 5}, {5.5, 10.5}, {-0.5, 10.5}, {-0.5, 5}, {-0.5, -0.5}, {5, -0.5}, {4.5, -0.5}});
    }
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, RotatedBltTurnsTheQuadAboutItsCentre)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    const YBitmap bitmap = Opaque(20, 10);
    drawer.RotatedBlt(YRect{0, 0, 19, 9}, bitmap, YRect{0, 0, 19, 9}, 0.0f, 255, YBlendMode::AlphaBlend);
    // The centre of these edges is (9.5, 4.5). A quarter turn swaps the half sizes 10 and 5, which
    // gives 4.5 to 14.5 across and -5.5 to 14.5 down in the second check.
    ExpectPoints(recorder.Vertices(), {{-0.5, -0.5}, {19.5, -0.5}, {19.5, 9.5}, {-0.5, 9.5}});
    recorder.Clear();
    // A quarter turn counter-clockwise: 10 wide and 20 high about the same centre, the
    // source's top-right corner at the top left.
    drawer.RotatedBlt(YRect{0, 0, 19, 9}, bitmap, YRect{0, 0, 19, 9}, float(Pi / 2), 255, YBlendMode::AlphaBlend);
    ExpectPoints(recorder.Vertices(), {{4.5, 14.5}, {4.5, -5.5}, {14.5, -5.5}, {14.5, 14.5}}, 1e-4);
    drawer.EndFrame();
}

// --- Lines and fills ------------------------------------------------------------------------------

TEST_F(OpenGLDrawerRecorded, FillsCoverWholePixelsAndTrianglesGrowAlongTheirBisectors)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    drawer.FillRectangle(YRect{0, 0, 0, 0}, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    // One pixel is a square from -0.5 to 0.5 about its centre. With edges on whole coordinates it
    // would have no area and draw nothing.
    ExpectPoints(recorder.Vertices(), {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}});

    recorder.Clear();
    drawer.Rectangle(YRect{5, 5, 1, 1}, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    // Edges given in the wrong order are swapped. An outline runs through the pixel centres, so
    // its corners lie on whole coordinates and not half a pixel out as for a fill.
    ExpectPoints(recorder.Vertices(), {{1, 1}, {5, 1}, {5, 5}, {1, 5}});
    EXPECT_EQ(LastArgs("LineWidth"), (std::vector<double>{1}));

    recorder.Clear();
    drawer.FillTriangle(YPoint{0, 0}, YPoint{10, 0}, YPoint{0, 10}, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    // A corner moves out by half the sum of the unit vectors that lengthen its two sides. At (10,
    // 0) these are (1, 0) and (0.707, -0.707), half their sum is (0.854, -0.354), and s is that
    // 0.354. At the right angle in (0, 0) the move is (-0.5, -0.5).
    const double s = 0.5 * std::sqrt(0.5);
    ExpectPoints(recorder.Vertices(), {{-0.5, -0.5}, {10 + 0.5 + s, -s}, {-s, 10 + 0.5 + s}}); // about (10.854, -0.354)

    // Inverted gradients draw nothing; direction 1 runs left to right.
    recorder.Clear();
    drawer.FillRectangleGradient(YRect{5, 0, 0, 5}, YColor(0xFFFF0000u), YColor(0x00FF0000u), 1, YBlendMode::AlphaBlend);
    EXPECT_TRUE(recorder.calls.empty());
    drawer.FillRectangleGradient(YRect{0, 0, 9, 4}, YColor(0xFFFF0000u), YColor(0x00FF0000u), 1, YBlendMode::AlphaBlend);
    ExpectPoints(recorder.Vertices(), {{-0.5, -0.5}, {-0.5, 4.5}, {9.5, 4.5}, {9.5, -0.5}});
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, ShortPointListsAreDrawnToo)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    YInlineArray32 line;
    line.Add(YPoint{1, 1});
    line.Add(YPoint{9, 1});
    drawer.PolyLine(line, YLinePaint{YColor(0xFF000000u), 1, 1}, YPoint{1, 2});
    // The last argument of PolyLine is an offset added to each point: (1, 1) plus (1, 2) is (2,
    // 3).
    ExpectPoints(recorder.Vertices(), {{2, 3}, {10, 3}});

    recorder.Clear();
    line.Add(YPoint{1, 9});
    drawer.FillPolygon(line, YColor(0xFF000000u), YBlendMode::AlphaBlend, YPoint{});
    EXPECT_EQ(LastArgs("Begin"), (std::vector<double>{GL_POLYGON}));
    EXPECT_EQ(recorder.Vertices().size(), 3u);

    recorder.Clear();
    YPointArray graph;
    graph.Add(YPointF{0, 5});
    graph.Add(YPointF{10, 3});
    drawer.PaintHorizontalGraph(graph, 20, YColorPair(YColor(0xFF0000FFu), YColor(0xFF0000FFu)),
                                YBlendMode::AlphaBlend, YPoint{});
    // Each point gives two vertices, one on the curve and one on the base line at 20, in the order
    // a triangle strip needs. Two points are already enough for an area.
    ExpectPoints(recorder.Vertices(), {{0, 5}, {0, 20}, {10, 3}, {10, 20}});

    // The band ends where the shorter curve ends.
    recorder.Clear();
    YPointArray upper, lower;
    for (int32_t i = 0; i < 5; ++i)
        upper.Add(YPointF{double(i), 0});
    for (int32_t i = 0; i < 3; ++i)
        lower.Add(YPointF{double(i), 9});
    drawer.PaintHorizontalIntervalGraph(upper, lower, YColor(0xFF000000u), YBlendMode::AlphaBlend, YPoint{});
    // The third argument is the number of vertices. The curves have 5 and 3 points, so 3 columns
    // with two vertices each make 6. An empty curve leaves no column and so no call.
    EXPECT_EQ(LastArgs("DrawArrays")[2], 6);
    recorder.Clear();
    drawer.PaintHorizontalIntervalGraph(upper, YPointArray(), YColor(0xFF000000u), YBlendMode::AlphaBlend, YPoint{});
    EXPECT_TRUE(recorder.calls.empty());
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, LineStripKeepsItsWidthTakesEachPointsColourAndReachesOverItsEnds)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    // The first point fixes the width and the blending for the whole strip; the 1 and 1 of the
    // later points are ignored, and only their colours count.
    drawer.LineTo(YPoint{0, 0}, YLinePaint{YColor(0xFFFF0000u), 3, 15});
    drawer.LineToF(YPointF{10.5, 0}, YLinePaint{YColor(0xFF00FF00u), 1, 1});
    drawer.LineTo(YPoint{10, 20}, YLinePaint{YColor(0xFF0000FFu), 1, 1});
    EXPECT_TRUE(recorder.calls.empty()); // drawn whole when the strip ends
    drawer.EndLineToF();
    EXPECT_EQ(LastArgs("LineWidth"), (std::vector<double>{3}));
    EXPECT_EQ(LastArgs("BlendFunc"), (std::vector<double>{GL_SRC_ALPHA, GL_ONE}));
    EXPECT_EQ(recorder.Count("EnableClientState"), 1); // one colour per point
    // The two ends are lengthened by half a pixel along their own segment, and the inner point
    // stays. The last segment runs from (10.5, 0) to (10, 20), almost straight down, so its end
    // moves by about (-0.0125, 0.5).
    ExpectPoints(recorder.Vertices(), {{-0.5, 0}, {10.5, 0}, {9.9875, 20.5}}, 1e-3);
    recorder.Clear();
    drawer.EndLineToF(); // nothing open: nothing drawn
    drawer.Line(YPoint{0, 5}, YPoint{10, 5}, YLinePaint{YColor(0xFFFF0000u), 1, 1});
    ExpectPoints(recorder.Vertices(), {{-0.5, 5}, {10.5, 5}});
    drawer.EndFrame();
}

// --- Thick polylines --------------------------------------------------------------------------------

TEST_F(OpenGLDrawerRecorded, StripNormalsFollowBisectorsAndKeepTheIncomingOneWhereThePathTurnsBack)
{
    YDrawerOpenGL drawer;
    YPointArray points;
    points.Add(YPointF{0, 0});
    points.Add(YPointF{10, 0});
    points.Add(YPointF{20, 0});
    points.Add(YPointF{20, 10});
    points.Add(YPointF{20, 0}); // back the same way
    drawer.ComputeStripNormals(points, 2.0);
    const double* n = drawer.GetNormals();
    const double h = std::sqrt(2.0);
    // The normals are x, y pairs, one for each point, and all have the length 2 asked for. Going
    // right gives (0, 2) and going down (-2, 0); the corner between them gets the bisector
    // (-1.414, 1.414). At (20, 10) the path reverses, the two normals cancel and have no bisector,
    // so the incoming (-2, 0) is kept.
    const double expected[] = {0, 2, 0, 2, -h, h, -2, 0, 2, 0};
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_NEAR(n[i], expected[i], 1e-9) << i;
}

TEST_F(OpenGLDrawerRecorded, ThickPolylineIsACoreWithTwoFeathers)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    YPointArray points;
    points.Add(YPointF{0, 10});
    points.Add(YPointF{10, 10});
    drawer.PolyLineF(points, YLinePaint{YColor(0xFF000000u), 2, 1}, YPoint{});
    const std::vector<GLCall> strips = recorder.Named("DrawArrays");
    ASSERT_EQ(strips.size(), 3u);
    // Width 2: core half-width 0.5, feathers out to 1.5.
    EXPECT_EQ(std::vector<double>(strips[0].args.begin() + 3, strips[0].args.end()),
              (std::vector<double>{0, 11.5, 0, 10.5, 10, 11.5, 10, 10.5}));
    EXPECT_EQ(std::vector<double>(strips[2].args.begin() + 3, strips[2].args.end()),
              (std::vector<double>{0, 10.5, 0, 9.5, 10, 10.5, 10, 9.5}));
    EXPECT_EQ(recorder.Count("EnableClientState"), 2);
    // As many arrays are disabled as were enabled. One left on would be read by the next draw
    // call, which may not supply it.
    EXPECT_EQ(recorder.Count("DisableClientState"), 2);
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, HorizontalPolylineWidensColumnsOnlyAtOnePointPerColumn)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    for (const double spacing : {1.0, 2.0})
    {
        recorder.Clear();
        YPointArray points;
        for (int32_t i = 0; i < 4; ++i)
            points.Add(YPointF{i * spacing, i == 2 ? 20.0 : 10.0});
        drawer.PaintHorizontalPolyLine(points, YLinePaint{YColor(0xFF000000u), 3, 1}, YPoint{});
        // A column takes four values after the three leading ones: x, top, x, bottom. So 3 + 4 * 1
        // + 3 is the bottom of column 1. Width 3 has a core half-width of 1: 9 to 11 around y 10,
        // and 19 to 21 around the peak at 20.
        const std::vector<double> core = recorder.Named("DrawArrays").back().args;
        // Column 1 (top, bottom) at y 9 and 11 on its own; widened it reaches its neighbour's 21.
        EXPECT_EQ(core[3 + 4 * 1 + 3], spacing == 1.0 ? 21 : 11) << spacing;
        // The neighbour's top of 19 lies below column 3's own 9, so widening leaves this top
        // unchanged at either spacing.
        EXPECT_EQ(core[3 + 4 * 3 + 1], spacing == 1.0 ? 9 : 9);
    }
    drawer.EndFrame();
}

// --- Round shapes -----------------------------------------------------------------------------------

TEST_F(OpenGLDrawerRecorded, OutlinesHaveFourPointsPerQuarterAndRadius)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 100, 100);
    drawer.RoundRectangle(YRect{10, 10, 30, 20}, 1, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    std::vector<std::pair<double, double>> v = recorder.Vertices();
    // With radius 1 a corner has three points: both ends of its quarter and the one at 45 degrees.
    // Four corners make 12. The top right corner has its centre at (29, 11), so its middle point
    // is (29.707, 10.293), which is (30 - c, 10 + c).
    ASSERT_EQ(v.size(), 12u);
    const double c = 1 - std::sqrt(0.5);
    ExpectPoints({v[0], v[1], v[2], v[3]}, {{11, 10}, {29, 10}, {30 - c, 10 + c}, {30, 11}});

    recorder.Clear();
    drawer.Circle(YPoint{50, 50}, 1, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    const double d = std::sqrt(0.5);
    // The circle has 4 * 1 + 4 = 8 points, because neighbouring quarters share their ends. It
    // starts at the top and runs clockwise.
    ExpectPoints(recorder.Vertices(),
                 {{50, 49}, {50 + d, 50 - d}, {51, 50}, {50 + d, 50 + d}, {50, 51}, {50 - d, 50 + d}, {49, 50}, {50 - d, 50 - d}});
    recorder.Clear();
    drawer.RoundRectangle(YRect{10, 10, 30, 20}, 0, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    EXPECT_EQ(LastArgs("Begin"), (std::vector<double>{GL_LINE_LOOP})); // the plain rectangle
    EXPECT_EQ(recorder.Vertices().size(), 4u);
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, FilledCirclesUpTo64ComeFromDiscMasksLargerOnesFromARim)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 400, 400);
    drawer.FillCircle(YPoint{100, 100}, 64, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    // The mask is 2 * 64 + 1 = 129 pixels on a side, and the quad from 35.5 to 164.5 is just as
    // wide, so each mask value falls on one pixel. Stretching would blur the soft edge.
    ExpectPoints(recorder.Vertices(), {{35.5, 35.5}, {164.5, 35.5}, {164.5, 164.5}, {35.5, 164.5}});
    const std::vector<double> upload = LastArgs("TexImage2D");
    EXPECT_EQ(upload[2], GL_ALPHA);
    EXPECT_EQ(upload[3], 256); // 129 padded
    // The same radius again uses the same mask: no new upload, whatever the colour.
    recorder.Clear();
    drawer.FillCircle(YPoint{200, 100}, 64, YColor(0x80FF0000u), YBlendMode::Add);
    EXPECT_EQ(recorder.Count("TexImage2D"), 0);

    recorder.Clear();
    drawer.FillCircle(YPoint{200, 200}, 65, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    const std::vector<GLCall> draws = recorder.Named("DrawArrays");
    // The larger disc is a filled polygon followed by a strip around it that carries the soft
    // edge.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args[0], GL_POLYGON);
    EXPECT_EQ(draws[0].args[2], 4 * 65 + 4);
    EXPECT_EQ(draws[1].args[0], GL_TRIANGLE_STRIP);
    // The polygon has 264 points. The strip needs an inner and an outer vertex for each of them
    // and one more pair to close the ring: 2 * (264 + 1) = 530.
    EXPECT_EQ(draws[1].args[2], 530);
    const std::vector<double>& rim = draws[1].args;
    // The first inner vertex on radius r, its outer one on r + 1: the rim fades over the
    // pixel that the software disc covers r - d + 1.
    EXPECT_NEAR(rim[3 + 1], 200 - 65, 1e-4);
    EXPECT_NEAR(rim[3 + 3], 200 - 66, 1e-4);
    EXPECT_EQ(rim[3 + 2 * 528], rim[3]);         // the last pair repeats the first
    EXPECT_EQ(rim[3 + 2 * 529 + 1], rim[3 + 3]);

    // Radius 0: one blended pixel.
    recorder.Clear();
    drawer.FillCircle(YPoint{5, 5}, 0, YColor(0xFF000000u), YBlendMode::Copy);
    ExpectPoints(recorder.Vertices(), {{4.5, 4.5}, {5.5, 4.5}, {5.5, 5.5}, {4.5, 5.5}});
    EXPECT_EQ(LastArgs("BlendFunc"), (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    drawer.EndFrame();
}

TEST_F(OpenGLDrawerRecorded, FilledRoundRectanglesClampTheRadiusAndUseMasksUpTo64)
{
    YDrawerOpenGL drawer;
    OpenFrame(drawer, 400, 400);
    drawer.FillRoundRectangle(YRect{0, 0, 2, 2}, 5, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    // The rectangle is 3 x 3, and the radius of 5 comes down to 1, so that the corners do not
    // overlap.
    EXPECT_EQ(recorder.Count("Begin"), 7); // radius 1: four mask corners, three rectangles
    recorder.Clear();
    drawer.FillRoundRectangle(YRect{0, 0, 1, 9}, 5, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    // With a width of 2 no radius of 1 fits with a pixel between the corners, so it falls to 0 and
    // one quad does for the whole shape.
    EXPECT_EQ(recorder.Count("Begin"), 1); // 2 wide: a plain fill
    recorder.Clear();
    drawer.FillRoundRectangle(YRect{0, 0, 300, 300}, 65, YColor(0xFF000000u), YBlendMode::AlphaBlend);
    EXPECT_EQ(LastArgs("DrawArrays")[2], 4 * 65 + 4);
    drawer.EndFrame();
}

// These masks are what the drawer's small round shapes are made of, so this checks the coverage
// values themselves, with no drawer or recorder.
TEST(YAlphaMaskShapes, CornerMaskOfRadiusOneIsFullAndDiscMatchesTheSoftwareCircle)
{
    YAlphaMask corner;
    corner.SetSize(2, 2);
    corner.Fill(0);
    corner.FillRoundRectangle(YRect{0, 0, 1, 1}, 1, 255);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 2; ++x)
            EXPECT_EQ(corner.GetValue(x, y), 255);

    YAlphaMask disc;
    disc.SetSize(3, 3);
    disc.Fill(0);
    disc.FillCircle(YPoint{1, 1}, 1, 255);
    // The coverage is r - d + 1, held between 0 and 1. The corner lies d = 1.414 from the centre,
    // so 1 - 1.414 + 1 = 0.586, and 255 times that is 149. The pixel above the centre has d = 1
    // and is full.
    EXPECT_EQ(disc.GetValue(0, 0), 149); // the software filled circle's corner coverage
    EXPECT_EQ(disc.GetValue(1, 1), 255);
    EXPECT_EQ(disc.GetValue(1, 0), 255);
}
