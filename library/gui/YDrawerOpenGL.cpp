// The OpenGL drawer's contexts, frame, frame buffer, clip and blend set-up.
#include "gui/YDrawerOpenGL.h"

#include "core/YException.h"
#include "graphics/YOpenGLTexture.h"
#include "gui/YControl.h"
#include "window/YWindowConfiguration.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The global context: never drawn with, it holds the texture names every window shares.
YGLContext g_globalContext = nullptr;

// What UsesHardwareRenderer found; unknown until it could tell.
enum class RendererKind
{
    // Also the result when the global context could not be made or made current. It counts as
    // hardware, and the next question probes again.
    Unknown,
    Hardware,
    Software
};
RendererKind g_rendererKind = RendererKind::Unknown;

bool SoftwareRenderersAllowed()
{
    // Read anew on each call; values other than exactly "1" leave software renderers disallowed.
    const char* value = std::getenv("YLIB_GL_SOFTWARE_RENDERER");
    return value && std::strcmp(value, "1") == 0;
}

// The step's text followed by the system's reason.
[[noreturn]] void FailWith(const char* text, const std::string& reason)
{
    YString message(text);
    message.Append(YString::FromUtf8(reason.c_str()).View());
    throw YException(message);
}

int32_t RoundToInt(double value)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return int32_t(std::rint(value));
}

// The frame-buffer texture side: the logical side, or without free texture sizes a power
// of two of at least 64.
int32_t FrameBufferSide(int32_t side)
{
    if (YOpenGLTexture::AreNonPowerOfTwoTexturesAllowed())
        return side;
    // A side of 100 ends at 128; a side of 20 ends at 32 and is then raised to 64.
    int32_t padded = 1;
    while (padded < side)
        padded <<= 1;
    return side <= 2 ? std::max(side, 64) : std::max(padded, 64);
}

bool HasFrameBufferObjects()
{
    // The query answers for the current context, so one must be current; a null answer counts as
    // no support.
    const auto* extensions = reinterpret_cast<const char*>(YGL().GetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_framebuffer_object") != nullptr;
}

// Opens the library and makes the global context unless it is there; throws with the
// failing step's text.
void OpenGlobalContext(YGLContextSystem& system)
{
    std::string reason;
    if (!system.OpenLibrary(reason))
        FailWith("Error opening OpenGL library. ", reason);
    // The library step above runs on every call, the context is made once and then shared.
    if (g_globalContext)
        return;
    g_globalContext = system.CreateContext(nullptr);
    if (!g_globalContext)
        FailWith("Error creating global OpenGL context. ", system.GetLastErrorText());
    // Set only once the context exists; ReleaseGlobalContext takes it back.
    YOpenGLTexture::SetSharedContextAlive(true);
}

// The renderer behind the global context, made for the question.
RendererKind FindRendererKind()
{
    YGLContextSystem& system = GetGLContextSystem();
    // Settled without making a context.
    if (system.OffersOnlySoftwareDevices())
        return RendererKind::Software;
    try
    {
        OpenGlobalContext(system);
    }
    catch (const YException&)
    {
        // A failure here is no verdict on the renderer, so it is not passed on as an error.
        return RendererKind::Unknown;
    }
    if (!system.MakeCurrent(g_globalContext, 0, 0))
        return RendererKind::Unknown;
    // The renderer's name can be read only while a context is current.
    const auto* renderer = reinterpret_cast<const char*>(YGL().GetString(GL_RENDERER));
    const bool software = YDrawerOpenGL::IsSoftwareRenderer(renderer);
    system.ReleaseCurrent();
    // With hardware the global context stays, ready for the windows' contexts to share.
    if (!software)
        return RendererKind::Hardware;
    // This resets g_rendererKind to Unknown. The Software returned below is stored by the caller
    // afterwards, so the finding is not lost.
    YDrawerOpenGL::ReleaseGlobalContext();
    return RendererKind::Software;
}
} // namespace

YDrawerOpenGL::YDrawerOpenGL() = default;

YDrawerOpenGL::~YDrawerOpenGL()
{
    ReleaseContext();
}

// --- Contexts ------------------------------------------------------------------------------

bool YDrawerOpenGL::UsesHardwareRenderer()
{
    // The environment setting wins over a remembered result and avoids the probe.
    if (SoftwareRenderersAllowed())
        return true;
    if (g_rendererKind == RendererKind::Unknown)
        g_rendererKind = FindRendererKind();
    // Unknown answers true here, so a failed probe does not rule OpenGL out.
    return g_rendererKind != RendererKind::Software;
}

// Looks for known software renderer names anywhere in the text, ignoring case: "LLVMpipe (256
// bits)" matches "llvmpipe". A null name counts as not software.
bool YDrawerOpenGL::IsSoftwareRenderer(const char* renderer)
{
    if (!renderer)
        return false;
    std::string name(renderer);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

// Turns failures thrown as YException into false plus errorText, which is cleared at the start so
// that no old message survives a success.
bool YDrawerOpenGL::CreateContext(YNativeWindowHandle handle)
{
    errorText = YString();
    try
    {
        YGLContextSystem& system = GetGLContextSystem();
        OpenGlobalContext(system);
        window = handle;
        // Sharing with the global context makes texture names valid in every window's context.
        context = system.CreateContext(g_globalContext);
        if (!context)
            FailWith("Error creating OpenGL context. ", system.GetLastErrorText());
        return true;
    }
    catch (const YException& error)
    {
        errorText = error.GetMessage();
        return false;
    }
}

void YDrawerOpenGL::InitializeDevice(YControl* control)
{
    // BeginFrame tells this control whether it has to paint everything.
    owner = control;
    YGLContextSystem& system = GetGLContextSystem();
    if (context)
        system.MakeCurrent(context, 0, 0);
    const YGLFunctions& gl = YGL();
    // Texture names can be deleted only while a context that knows them is current, hence after
    // MakeCurrent.
    YOpenGLTexture::FlushDeletedTextures();
    // Stays 0 if the query writes nothing, which then counts as a small limit below.
    GLint maxSize = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    YOpenGLTexture::SetMaxTextureSize(maxSize);
    if (maxSize <= 2048)
        YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(false);
    // GLEW built for GLX answers 4 (no GLX display) on an EGL context: its OpenGL part is
    // what counts, the window-system part does not exist here.
    const int32_t loader = system.StartExtensionLoader();
    fullRepaint = true;
    if (loader != 0 && loader != 4)
    {
        YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(true);
    }
    else if (maxSize > 4096 && HasFrameBufferObjects() && YWindowConfiguration::Get(YWindowConfiguration::Enable) != 2)
    {
        // From here on, frameBuffer being 0 means that drawing goes straight to the surface; a
        // failure in any of the following steps falls back to that.
        gl.GenFramebuffers(1, &frameBuffer);
        if (gl.GetError() != GL_NO_ERROR)
            frameBuffer = 0;
        if (frameBuffer != 0)
        {
            gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
            gl.GenTextures(1, &frameBufferTexture);
            if (gl.GetError() != GL_NO_ERROR)
            {
                // The frame buffer and its texture exist together or not at all, so later code
                // tests frameBuffer alone.
                gl.DeleteFramebuffers(1, &frameBuffer);
                frameBuffer = 0;
                frameBufferTexture = 0;
            }
        }
        if (frameBuffer != 0)
        {
            gl.BindTexture(GL_TEXTURE_2D, frameBufferTexture);
            fullRepaint = PrepareFramebuffer() == 0;
        }
    }
    // PrepareFramebuffer may have given the frame buffer up and zeroed it, so it is tested again.
    if (frameBuffer != 0)
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    system.ReleaseCurrent();
}

// Puts the drawer back to its state without a context. A second call, such as the destructor's
// after an explicit release, finds no context and destroys nothing.
void YDrawerOpenGL::ReleaseContext()
{
    surfaceWidth = surfaceHeight = 0;
    // With the kept size at 0, the next frame of a real size is painted whole.
    keptWidth = keptHeight = 0;
    readArea = YNativeRect();
    stripPoints = 0;
    // The texture lives in the names shared with the global context: it would outlive
    // this context.
    YOpenGLTexture::QueueTextureName(frameBufferTexture);
    // Frame buffer objects are not shared between contexts, so this one ends with its context and
    // needs no queue.
    frameBuffer = frameBufferTexture = 0;
    frameBufferWidth = frameBufferHeight = 0;
    if (context)
    {
        YGLContextSystem& system = GetGLContextSystem();
        // The context must no longer be current when it is destroyed.
        system.ReleaseCurrent();
        system.DestroyContext(context);
        context = nullptr;
    }
    window = 0;
}

void YDrawerOpenGL::ReleaseGlobalContext()
{
    // Forgotten together with the context, so that the next question probes again.
    g_rendererKind = RendererKind::Unknown;
    YOpenGLTexture::ReleaseAll();
    if (!g_globalContext)
        return;
    YGLContextSystem& system = GetGLContextSystem();
    // Last chance to delete queued names: once this context is gone, there may be no context left
    // that shares them.
    if (system.MakeCurrent(g_globalContext, 0, 0))
        YOpenGLTexture::FlushDeletedTextures();
    system.ReleaseCurrent();
    system.DestroyContext(g_globalContext);
    g_globalContext = nullptr;
    YOpenGLTexture::SetSharedContextAlive(false);
}

// --- Frame -----------------------------------------------------------------------------------

void YDrawerOpenGL::BeginFrame(int32_t width, int32_t height, double scaleX_, double scaleY_)
{
    logicalWidth = width;
    logicalHeight = height;
    scaleX = scaleX_;
    scaleY = scaleY_;
    // Tiny deviations from 1 count as unscaled, which keeps nearest filtering and exact pixel
    // areas.
    scaled = std::fabs(scaleX - 1) >= 1e-10 || std::fabs(scaleY - 1) >= 1e-10;
    // A width of 801 at scale 1.5 is 1201.5 and becomes 1202.
    surfaceWidth = RoundToInt(width * scaleX);
    surfaceHeight = RoundToInt(height * scaleY);
    // The GL calls below act on the current context, so this comes first.
    if (context)
        GetGLContextSystem().MakeCurrent(context, surfaceWidth, surfaceHeight);
    YOpenGLTexture::FlushDeletedTextures();

    // The pbuffer holds the last picture while the surface keeps its size; a frame buffer
    // must keep it as well, since the frame is shown from it.
    const bool surfaceKept = surfaceWidth == keptWidth && surfaceHeight == keptHeight;
    // Must run before frameBuffer is read below: it binds the frame buffer or gives it up. Only
    // the result 1 means the old picture is still in it; 2 means new, undefined contents.
    const bool frameBufferKept = PrepareFramebuffer() == 1;
    fullRepaint = !surfaceKept || (frameBuffer != 0 && !frameBufferKept);
    if (owner)
        owner->SetFullRepaintMode(fullRepaint);
    drawingIntoFrameBuffer = frameBuffer != 0;
    // Clip rectangles have inclusive right and bottom edges, so a width of 100 ends at 99.
    clip = YRect{0, 0, width - 1, height - 1};
    clipPending = true;
    ApplyClip();

    const YGLFunctions& gl = YGL();
    // The frame buffer is drawn in logical units and scaled only when shown; the surface is drawn
    // at its real size.
    const int32_t targetWidth = frameBuffer ? logicalWidth : surfaceWidth;
    const int32_t targetHeight = frameBuffer ? logicalHeight : surfaceHeight;
    gl.Viewport(0, 0, targetWidth, targetHeight);
    // Set before the clear, since glClear obeys the scissor box and a box left from an earlier
    // clip would limit it.
    gl.Scissor(0, 0, targetWidth, targetHeight);
    if (!frameBuffer && fullRepaint)
    {
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    }
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // Top is 0 and bottom is height, so y grows downwards as in the controls.
    gl.Ortho(0, width, height, 0, 0, 1);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    // Moves whole coordinates onto pixel centres, so that points and one-pixel lines land on
    // exactly one pixel.
    gl.Translatef(0.5f, 0.5f, 0);

    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.Enable(GL_SCISSOR_TEST);
    gl.Enable(GL_BLEND);
    gl.Enable(GL_POINT_SMOOTH);
    gl.Enable(GL_LINE_SMOOTH);
    gl.Disable(GL_POLYGON_SMOOTH);
    gl.Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl.Hint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    gl.Enable(GL_TEXTURE_2D);
    gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.DisableClientState(GL_COLOR_ARRAY);
    clipPending = false;
}

// Binds the frame buffer and fits its texture to the logical size. Returns 0 without a usable
// frame buffer, 1 if the texture was kept with its picture, and 2 if it was allocated anew.
int32_t YDrawerOpenGL::PrepareFramebuffer()
{
    if (!frameBuffer)
        return 0;
    const YGLFunctions& gl = YGL();
    gl.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    const int32_t width = FrameBufferSide(logicalWidth);
    const int32_t height = FrameBufferSide(logicalHeight);
    if (width == frameBufferWidth && height == frameBufferHeight)
        return 1;
    frameBufferWidth = width;
    frameBufferHeight = height;
    gl.BindTexture(GL_TEXTURE_2D, frameBufferTexture);
    // The null pointer reserves storage without filling it, so the picture must be painted whole
    // afterwards.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameBufferTexture, 0);
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    gl.DrawBuffers(1, &drawBuffer);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return 2;
    // Given up for the drawer's life: every frame is then painted whole.
    YOpenGLTexture::QueueTextureName(frameBufferTexture);
    frameBuffer = frameBufferTexture = 0;
    frameBufferWidth = frameBufferHeight = 0;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

void YDrawerOpenGL::EndFrame(YColor overlay)
{
    EndFrame(YRect{0, 0, logicalWidth - 1, logicalHeight - 1}, overlay);
}

void YDrawerOpenGL::EndFrame(const YRect& painted, YColor overlay)
{
    const YGLFunctions& gl = YGL();
    // On a full repaint the whole frame is shown, whatever area the caller names.
    const YRect shown = fullRepaint ? YRect{0, 0, logicalWidth - 1, logicalHeight - 1} : painted;
    const YNativeRect area = ToSurfaceArea(shown);
    if (frameBuffer)
        ShowFrameBuffer(area);
    if (overlay.GetAlpha() != 0)
    {
        // Whatever clip the paint left, the veil covers what is shown anew, once.
        gl.Enable(GL_SCISSOR_TEST);
        gl.Enable(GL_BLEND);
        clip = shown;
        // ShowFrameBuffer sets the scissor box directly, so the recorded clip no longer tells what
        // GL has; marking it pending forces it to be sent.
        clipPending = true;
        FillRectangle(clip, overlay, YBlendMode::AlphaBlend);
    }
    gl.Flush();
    // Reading needs the context, so it comes before ReleaseCurrent.
    ReadFrame(area);
    // Recorded only at the end of a frame: BeginFrame compares with it to learn whether the
    // surface still holds a picture of this size.
    keptWidth = surfaceWidth;
    keptHeight = surfaceHeight;
    if (context)
        GetGLContextSystem().ReleaseCurrent();
}

// Converts an inclusive logical rectangle to surface pixels with exclusive right and bottom,
// rounded outwards and cut to the surface. At scale 1.5, left 10 and right 19 give 15 and 30,
// widened by one pixel to 14 and 31.
YNativeRect YDrawerOpenGL::ToSurfaceArea(const YRect& painted) const
{
    if (painted.IsEmpty())
        return YNativeRect();
    // Linear filtering mixes neighbouring pixels, so a change can reach past its scaled edge.
    const int32_t reach = scaled ? 1 : 0;
    const int32_t left = int32_t(std::floor(painted.left * scaleX)) - reach;
    const int32_t top = int32_t(std::floor(painted.top * scaleY)) - reach;
    const int32_t right = int32_t(std::ceil((double(painted.right) + 1) * scaleX)) + reach;
    const int32_t bottom = int32_t(std::ceil((double(painted.bottom) + 1) * scaleY)) + reach;
    return YNativeRect{std::max(left, 0), std::max(top, 0), std::min(right, surfaceWidth),
                       std::min(bottom, surfaceHeight)};
}

void YDrawerOpenGL::ShowFrameBuffer(const YNativeRect& area)
{
    // The frame, drawn in logical units, stretched over the window; only the area is
    // shown anew, the pbuffer keeps the rest.
    const YGLFunctions& gl = YGL();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    drawingIntoFrameBuffer = false;
    gl.Viewport(0, 0, surfaceWidth, surfaceHeight);
    gl.MatrixMode(GL_MODELVIEW);
    // Drops the half-pixel shift, as the quad must cover the window exactly; the last line of this
    // method restores it.
    gl.LoadIdentity();
    gl.BlendFunc(GL_ONE, GL_ZERO);
    gl.Enable(GL_SCISSOR_TEST);
    // GL counts from the bottom: at a surface height of 600, an area from 100 to 150 starts at 450
    // and is 50 high.
    gl.Scissor(area.left, surfaceHeight - area.bottom, std::max(area.right - area.left, 0),
               std::max(area.bottom - area.top, 0));
    gl.Disable(GL_BLEND);
    // The texture environment multiplies by the current colour, so white leaves the picture
    // unchanged.
    gl.Color4ub(255, 255, 255, 255);
    gl.BindTexture(GL_TEXTURE_2D, frameBufferTexture);
    const GLint filter = scaled ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter needs mipmaps, which this texture does not have.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    // The texture may be larger than the frame: 100 logical units in a side of 128 use 0.78125 of
    // it.
    const float u = float(logicalWidth) / float(frameBufferWidth);
    const float v = float(logicalHeight) / float(frameBufferHeight);
    gl.Begin(GL_QUADS);
    // The texture's first row is the bottom of the picture, so the window's top edge takes v and
    // its bottom edge 0.
    gl.TexCoord2f(0, v);
    gl.Vertex2i(0, 0);
    gl.TexCoord2f(u, v);
    gl.Vertex2i(logicalWidth, 0);
    gl.TexCoord2f(u, 0);
    gl.Vertex2i(logicalWidth, logicalHeight);
    gl.TexCoord2f(0, 0);
    gl.Vertex2i(0, logicalHeight);
    gl.End();
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.Translatef(0.5f, 0.5f, 0);
}

void YDrawerOpenGL::ReadFrame(const YNativeRect& area)
{
    if (surfaceWidth <= 0 || surfaceHeight <= 0)
        return;
    readArea = area;
    // A resized bitmap holds nothing usable from earlier frames, so the whole surface is read
    // instead of the area.
    if (frame.GetWidth() != surfaceWidth || frame.GetHeight() != surfaceHeight)
    {
        frame.SetSize(surfaceWidth, surfaceHeight);
        readArea = YNativeRect{0, 0, surfaceWidth, surfaceHeight};
    }
    if (readArea.IsEmpty())
        return;
    const int32_t width = readArea.right - readArea.left;
    const size_t rowLength = size_t(surfaceWidth);
    YColor* const pixels = frame.GetPixels();
    const YGLFunctions& gl = YGL();
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Lets a partial area land in place in the full-width bitmap; it is set back after the read so
    // that other reads are not affected.
    gl.PixelStorei(GL_PACK_ROW_LENGTH, surfaceWidth);
    gl.ReadPixels(readArea.left, surfaceHeight - readArea.bottom, width, readArea.bottom - readArea.top, GL_BGRA,
                  GL_UNSIGNED_BYTE, pixels + size_t(readArea.top) * rowLength + size_t(readArea.left));
    gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    // OpenGL rows run bottom-up: the area's rows arrived in reverse.
    auto row = [&](int32_t y) { return pixels + size_t(y) * rowLength + size_t(readArea.left); };
    // Swaps rows from both ends inwards: of rows 10 to 12, 10 and 12 change places and 11 stays.
    for (int32_t top = readArea.top, bottom = readArea.bottom - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(row(top), row(top) + width, row(bottom));
    // The alpha that blending left in the surface means nothing for the finished window picture,
    // which is opaque.
    for (int32_t y = readArea.top; y < readArea.bottom; ++y)
        for (YColor* pixel = row(y), *end = pixel + width; pixel != end; ++pixel)
            pixel->SetAlpha(255);
}

void YDrawerOpenGL::GetScreenShot(YBitmap& bitmap)
{
    // The frame as it was read before it was presented.
    bitmap.Clear();
    bitmap.Copy(frame);
}

// --- Clip and blending -----------------------------------------------------------------------

void YDrawerOpenGL::SetClipRect(YRect rect)
{
    if (rect == clip)
        return;
    // Only recorded here; ApplyClip sends it, so several changes in a row cost a single GL call.
    clip = rect;
    clipPending = true;
}

void YDrawerOpenGL::ApplyClip()
{
    if (!clipPending)
        return;
    clipPending = false;
    SendScissor();
}

void YDrawerOpenGL::SendScissor()
{
    // From the exclusive edges, so a scaled clip keeps its full width; an inverted clip
    // gives an empty box, which draws nothing.
    const bool scaling = scaled && !drawingIntoFrameBuffer;
    const double sx = scaling ? scaleX : 1.0;
    const double sy = scaling ? scaleY : 1.0;
    // At scale 1.5 a clip from 10 to 19 becomes 15 to 30, which is 15 pixels wide.
    const int32_t left = RoundToInt(clip.left * sx);
    const int32_t right = RoundToInt((double(clip.right) + 1) * sx);
    const int32_t top = RoundToInt(clip.top * sy);
    const int32_t bottom = RoundToInt((double(clip.bottom) + 1) * sy);
    // The flip to GL's bottom-up rows needs the height of the target being drawn into.
    const int32_t targetHeight = drawingIntoFrameBuffer ? logicalHeight : surfaceHeight;
    YGL().Scissor(left, targetHeight - bottom, std::max(right - left, 0), std::max(bottom - top, 0));
}

void YDrawerOpenGL::SetBlendMode(YBlendMode mode)
{
    // Plain alpha blending, which the default branch keeps; a mode below overrides only the
    // factors it needs to.
    GLenum source = GL_SRC_ALPHA;
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    switch (mode)
    {
    // Result is destination times source: white keeps the picture, black blackens it.
    case YBlendMode::Modulate:
        source = GL_ZERO;
        destination = GL_SRC_COLOR;
        break;
    case YBlendMode::Copy:
        source = GL_ONE;
        destination = GL_ZERO;
        break;
    // Result is source times (1 - destination), so a white source inverts the picture.
    case YBlendMode::Invert:
        source = GL_ONE_MINUS_DST_COLOR;
        destination = GL_ZERO;
        break;
    // The source is still weighted by its alpha before it is added.
    case YBlendMode::Add:
        destination = GL_ONE;
        break;
    // Result is destination times (1 - source): a white source gives black, a black one changes
    // nothing.
    case YBlendMode::Subtract:
        source = GL_ZERO;
        destination = GL_ONE_MINUS_SRC_COLOR;
        break;
    default:
        break;
    }
    YGL().BlendFunc(source, destination);
}
