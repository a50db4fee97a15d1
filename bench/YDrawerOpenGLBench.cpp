// One editor-like frame (800 x 500: 20 knob frames from a strip, 40 texts, 30 fills, 10
// round rectangles, an 800-point filled graph with its line) through the software drawer
// and through the OpenGL drawer on Mesa's llvmpipe with the read-back that presents it,
// at scale 1 and 2; with and without the frame buffer ("Enable" 1 and 2, 2 being what a
// machine without GPU.xml gets). "OpenGLDrawerOnly" runs the OpenGL drawer on a table of
// OpenGL calls that do nothing: the drawer's own share of the frame.
#include "data/YFileStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorPair.h"
#include "graphics/YFont.h"
#include "graphics/YFontLibrary.h"
#include "gui/YDrawerOpenGL.h"
#include "platform/YGLContextSystem.h"
#include "platform/YGLFunctions.h"
#include "raster/YDrawerToYBitmap.h"
#include "window/YWindowConfiguration.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Paints one fixed editor frame over and over and times it on three drawing paths. The fonts, knob
// pictures and curves are built once and shared, and PaintEditor turns them into the same sequence
// of drawer calls for each path, with a tick that moves the knobs on between frames. The OpenGL
// paths change process-wide state, so their order matters: configure, create the drawer, loop,
// destroy the drawer, release the global context, reset the configuration.
constexpr int32_t Width = 800;
constexpr int32_t Height = 500;
constexpr int32_t Knob = 48;

// What the frame draws, made once.
struct EditorAssets
{
    EditorAssets()
    {
        StartFontLibrary();
        YFileStream file(YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), YFileStream::ReadAccess);
        font.LoadFromStream(file, false, false, 12, 0);
        YFileStream bigFile(YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), YFileStream::ReadAccess);
        bigFont.LoadFromStream(bigFile, false, false, 24, 0);
        strip.SetSize(Knob, Knob * 64);
        // The 64 knob pictures lie one below the other, so pixel (5, 1) of picture 2 is at index
        // (2 * 48 + 1) * 48 + 5 = 4661.
        for (int32_t frame = 0; frame < 64; ++frame)
            for (int32_t y = 0; y < Knob; ++y)
                for (int32_t x = 0; x < Knob; ++x)
                {
                    // The half pixel measures from pixel centres: dx runs from -23.5 to 23.5,
                    // which keeps the disc symmetric in its square.
                    const double dx = x - Knob / 2 + 0.5, dy = y - Knob / 2 + 0.5;
                    const bool inside = dx * dx + dy * dy < (Knob / 2 - 2) * (Knob / 2 - 2);
                    const uint8_t shade = uint8_t((std::atan2(dy, dx) + 3.15) * 40 + frame);
                    strip.GetPixels()[(frame * Knob + y) * Knob + x] =
                        inside ? YColor::FromRGBA(shade, 80, 255 - shade) : YColor(0);
                }
        // One point per logical pixel column, with y staying between 220 and 380.
        for (int32_t i = 0; i < 800; ++i)
            graph.Add(YPointF{double(i), 300 + 80 * std::sin(i * 0.02) * std::cos(i * 0.005)});
        // The same curve at twice the size: the halved frequencies make point 2 * i here exactly
        // twice point i of the small graph.
        for (int32_t i = 0; i < 1600; ++i)
            graphLarge.Add(YPointF{double(i), 600 + 160 * std::sin(i * 0.01) * std::cos(i * 0.0025)});
    }

    YFont font, bigFont;
    YBitmap strip;
    YPointArray graph, graphLarge;
};

EditorAssets& Assets()
{
    // Built on the first call and kept until the process ends, so all benchmarks draw from the
    // same assets.
    static EditorAssets assets;
    return assets;
}

// The frame in logical units times k (the software drawer draws scale 2 as a frame of
// twice the size).
void PaintEditor(YDrawer& d, int32_t k, int32_t tick)
{
    EditorAssets& a = Assets();
    // Rectangles include their last pixel, hence the -1. Copy replaces whatever the previous frame
    // left, so the blended drawing that follows starts from the same background each time.
    d.FillRectangle(YRect{0, 0, Width * k - 1, Height * k - 1}, YColor(0xFF202428u), YBlendMode::Copy);
    // Six columns 130 apart and five rows 90 apart: at k = 1, i = 13 is column 1, row 2 and covers
    // x 135 to 250, y 185 to 200. Odd fills have alpha 0xC0 and even ones are opaque, so the blend
    // meets both cases.
    for (int32_t i = 0; i < 30; ++i)
        d.FillRectangle(YRect{(i % 6) * 130 * k + 5 * k, (i / 6) * 90 * k + 5 * k, ((i % 6) * 130 + 120) * k,
                              ((i / 6) * 90 + 20) * k},
                        YColor(i % 2 ? 0xC0303840u : 0xFF283038u), YBlendMode::AlphaBlend);
    for (int32_t i = 0; i < 10; ++i)
        d.FillRoundRectangle(YRect{(i * 78 + 4) * k, 440 * k, (i * 78 + 74) * k, 490 * k}, 6 * k,
                             YColor(0xFF405060u), YBlendMode::AlphaBlend);
    for (int32_t i = 0; i < 20; ++i)
    {
        // Each knob moves on by one picture per frame and wraps after 63, so successive frames do
        // not repeat the same source rectangle.
        const int32_t frame = (i * 3 + tick) % 64;
        // At k = 1 the target is 48 pixels wide (12 to 59 for the first knob), the size of the
        // source; at k = 2 it is 96 wide (24 to 119), so the blit really stretches.
        const YRect dst{((i % 10) * 78 + 12) * k, ((i / 10) * 90 + 28) * k, ((i % 10) * 78 + 12 + Knob) * k - 1,
                        ((i / 10) * 90 + 28 + Knob) * k - 1};
        d.StretchBlt(dst, a.strip, YRect{0, frame * Knob, Knob - 1, frame * Knob + Knob - 1}, 255,
                     YBlendMode::AlphaBlend);
    }
    // Text is not stretched like the knobs: the doubled frame takes the font loaded at 24 instead
    // of 12.
    YFont& font = k == 1 ? a.font : a.bigFont;
    for (int32_t i = 0; i < 40; ++i)
        d.PaintAlignedText(font, YRect{((i % 10) * 78 + 4) * k, ((i / 10) * 22 + 190) * k, ((i % 10) * 78 + 76) * k,
                                       ((i / 10) * 22 + 208) * k},
                           YString(i % 2 ? "Drive 12.5 dB" : "Mix 35 %"), TextSingleLine, YColor(0xFFE0E8F0u),
                           YBlendMode::AlphaBlend);
    const YPointArray& points = k == 1 ? a.graph : a.graphLarge;
    // The fill gets its own copy, so the shared points stay as built for the line below and for
    // later frames. The copy is part of the timed frame on every path.
    YPointArray graph = points;
    const YColorPair fill(YColor(0x6040A0E0u), YColor(0x6040A0E0u));
    // The value 430 (times k) lies below the curve's lowest point, 380, and above the round
    // rectangles, which start at 440.
    d.PaintHorizontalGraph(graph, (Height - 70) * k, fill, YBlendMode::AlphaBlend, YPoint{});
    d.PaintHorizontalPolyLine(points, YLinePaint{YColor(0xFF80C0FFu), 2 * k, 1}, YPoint{});
}

void SoftwareFrame(benchmark::State& state)
{
    const int32_t k = int32_t(state.range(0));
    YBitmap target(Width * k, Height * k);
    YDrawerToYBitmap drawer(&target, nullptr, nullptr);
    int32_t tick = 0;
    for (auto _ : state)
    {
        // Set before every frame, so that each one starts with the whole bitmap open to drawing.
        target.SetClipRect(YRect{0, 0, Width * k - 1, Height * k - 1});
        PaintEditor(drawer, k, tick++);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(SoftwareFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The OpenGL drawer on Mesa: args scale, "Enable" setting.
void OpenGLFrame(benchmark::State& state)
{
    // The last argument, 0, keeps a value that is already in the environment. The variable must be
    // set before CreateContext, where the OpenGL driver gets chosen.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const int32_t scale = int32_t(state.range(0));
    YWindowConfiguration::Set(YWindowConfiguration::Enable, int32_t(state.range(1)));
    {
        YDrawerOpenGL drawer;
        if (!drawer.CreateContext(1))
        {
            state.SkipWithError(drawer.GetErrorText().ToUtf8().c_str());
            return;
        }
        drawer.InitializeDevice(nullptr);
        int32_t tick = 0;
        for (auto _ : state)
        {
            // The scale goes in here and PaintEditor gets k = 1, so the frame is given in logical
            // units and the drawer does the enlarging.
            drawer.BeginFrame(Width, Height, scale, scale);
            PaintEditor(drawer, 1, tick++);
            drawer.EndFrame();
            benchmark::DoNotOptimize(drawer.GetFrame().GetPixels());
        }
        // Reports the path really taken, 1 with a frame buffer and 0 without, because the setting
        // alone does not prove it.
        state.counters["frameBuffer"] = drawer.GetFrameBuffer() != 0;
    }
    // Comes after the inner block has closed, when no drawer that uses the context is left.
    YDrawerOpenGL::ReleaseGlobalContext();
    YWindowConfiguration::ResetToInitialValues();
}
BENCHMARK(OpenGLFrame)->Args({1, 2})->Args({2, 2})->Args({1, 1})->Args({2, 1})->Unit(benchmark::kMillisecond);

// OpenGL calls that do nothing, answering as a large-texture driver would.
class SilentOpenGL final : public YGLContextSystem
{
public:
    // Lambdas without captures convert to the table's plain function pointers, and entries of the
    // same signature share one. An OpenGL call that the drawer starts to use needs an entry here
    // as well.
    SilentOpenGL()
    {
        table.Enable = table.Disable = [](GLenum) {};
        table.Hint = table.BlendFunc = [](GLenum, GLenum) {};
        table.Scissor = table.Viewport = [](GLint, GLint, GLsizei, GLsizei) {};
        table.ClearColor = [](GLfloat, GLfloat, GLfloat, GLfloat) {};
        table.Clear = [](GLbitfield) {};
        table.MatrixMode = table.EnableClientState = table.DisableClientState = table.Begin = [](GLenum) {};
        table.LoadIdentity = table.End = table.Flush = [] {};
        table.Ortho = [](GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) {};
        table.Translatef = [](GLfloat, GLfloat, GLfloat) {};
        table.TexEnvf = [](GLenum, GLenum, GLfloat) {};
        table.Color4ub = [](GLubyte, GLubyte, GLubyte, GLubyte) {};
        table.Vertex2i = [](GLint, GLint) {};
        table.Vertex2f = table.TexCoord2f = [](GLfloat, GLfloat) {};
        table.LineWidth = [](GLfloat) {};
        table.VertexPointer = table.ColorPointer = [](GLint, GLenum, GLsizei, const void*) {};
        table.DrawArrays = [](GLenum, GLint, GLsizei) {};
        // Names start at 1 because OpenGL reserves 0 for "none". Textures and frame buffers share
        // this one lambda and so one counter: three textures get 1 to 3, the next frame buffer 4.
        table.GenTextures = table.GenFramebuffers = [](GLsizei n, GLuint* names) {
            static GLuint next = 1;
            for (GLsizei i = 0; i < n; ++i)
                names[i] = next++;
        };
        table.DeleteTextures = table.DeleteFramebuffers = [](GLsizei, const GLuint*) {};
        table.BindTexture = table.BindFramebuffer = [](GLenum, GLuint) {};
        table.TexImage2D = [](GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {};
        table.TexParameteri = [](GLenum, GLenum, GLint) {};
        table.GetError = []() -> GLenum { return GL_NO_ERROR; };
        // Every query gets the same answer, whatever it asks for, and just one value is written.
        table.GetIntegerv = [](GLenum, GLint* value) { *value = 16384; };
        table.GetString = [](GLenum) -> const GLubyte* { return reinterpret_cast<const GLubyte*>(""); };
        table.PixelStorei = [](GLenum, GLint) {};
        // Leaves the caller's buffer untouched, so no pixel transfer enters the measured time.
        table.ReadPixels = [](GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) {};
        table.FramebufferTexture2D = [](GLenum, GLenum, GLenum, GLuint, GLint) {};
        table.DrawBuffers = [](GLsizei, const GLenum*) {};
        table.CheckFramebufferStatus = [](GLenum) -> GLenum { return GL_FRAMEBUFFER_COMPLETE; };
        // Done last, when the table is complete.
        SetGLContextSystem(this);
    }
    ~SilentOpenGL() override { SetGLContextSystem(nullptr); }

    bool OpenLibrary(std::string&) override
    {
        SetGLFunctions(&table);
        return true;
    }
    // The address serves only as a non-null handle; the table belongs to this object, so
    // DestroyContext has nothing to free.
    YGLContext CreateContext(YGLContext) override { return &table; }
    void DestroyContext(YGLContext) override {}
    bool MakeCurrent(YGLContext, int32_t, int32_t) override { return true; }
    void ReleaseCurrent() override {}
    std::string GetLastErrorText() override { return std::string(); }
    int32_t StartExtensionLoader() override { return 4; }
    std::string GetGLErrorText(uint32_t) override { return std::string(); }

private:
    YGLFunctions table;
};

void OpenGLDrawerOnly(benchmark::State& state)
{
    YWindowConfiguration::Set(YWindowConfiguration::Enable, 2);
    // Declared outside the drawer's block, because the table it hands out must outlive the drawer
    // and the release of the global context below.
    SilentOpenGL silent;
    {
        YDrawerOpenGL drawer;
        drawer.CreateContext(1);
        drawer.InitializeDevice(nullptr);
        int32_t tick = 0;
        for (auto _ : state)
        {
            drawer.BeginFrame(Width, Height, 1.0, 1.0);
            PaintEditor(drawer, 1, tick++);
            drawer.EndFrame();
        }
    }
    YDrawerOpenGL::ReleaseGlobalContext();
    YWindowConfiguration::ResetToInitialValues();
}
BENCHMARK(OpenGLDrawerOnly)->Unit(benchmark::kMillisecond);
} // namespace
