#pragma once

#include "core/YString.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawer.h"
#include "gui/YParentStyleQueries.h"
#include "platform/YGLContextSystem.h"
#include "platform/YGLFunctions.h"
#include "platform/YNativeLayer.h"

#include <algorithm>
#include <cstdint>
#include <memory>

class YControl;
class YOpenGLTexture;

// A drawer's scratch array: grows to the next power of two at or above the need (to the
// need itself below 3), keeping what it held, and never shrinks, so steady frames
// allocate nothing.
template <typename T>
class YGLWorkArray
{
public:
    T* Reserve(int32_t count)
    {
        if (count > capacity)
        {
            int32_t grown = count < 3 ? count : 1;
            while (grown < count)
                grown <<= 1;
            auto larger = std::make_unique<T[]>(size_t(grown));
            std::copy(storage.get(), storage.get() + capacity, larger.get());
            storage = std::move(larger);
            capacity = grown;
        }
        return storage.get();
    }
    T* Data() const { return storage.get(); }
    int32_t GetCapacity() const { return capacity; }

private:
    std::unique_ptr<T[]> storage;
    int32_t capacity = 0;
};

// The drawer that paints a native window through OpenGL 1.x fixed-function calls (the
// table of YGL()). Each window has its own context, which shares its texture names with
// one hidden global context, so textures serve every window. A frame draws into the
// context's pbuffer of the surface size (with the optional frame buffer in logical units);
// both keep the last picture, so a frame of an unchanged size repaints only what changed.
// EndFrame reads the painted area back into GetFrame(), which the window presents as the
// CPU path presents its back buffer.
//
// Coordinates are logical units with the origin at the top left; integer points name
// pixel centres (the model-view matrix is moved by half a pixel), filled areas reach half
// a pixel beyond their edge pixels. The modes GL cannot express become alpha blending.
// Calling order: CreateContext -> InitializeDevice -> { BeginFrame -> drawing -> EndFrame }
// -> ReleaseContext; GetScreenShot between frames. A context is current only inside a
// frame and inside InitializeDevice, on the GUI thread.
class YDrawerOpenGL : public YParentStyleQueries<YDrawer>
{
public:
    static constexpr int32_t MaskedRadiusLimit = 64; // larger filled shapes are tessellated

    YDrawerOpenGL();
    ~YDrawerOpenGL() override;

    // Whether windows draw through OpenGL here: false when the renderer is a software
    // rasteriser (IsSoftwareRenderer), which paints slower than the software drawer and
    // costs far more memory; the environment variable YLIB_GL_SOFTWARE_RENDERER=1 lets it
    // draw all the same (measurements, tests). Told by the context system's devices where
    // it can, else by the global context's GL_RENDERER, which is made for it and released
    // again on a no. Kept until ReleaseGlobalContext; true when OpenGL fails (CreateContext
    // then says why).
    static bool UsesHardwareRenderer();
    // Whether a GL_RENDERER text names a software rasteriser (llvmpipe, softpipe, swrast).
    static bool IsSoftwareRenderer(const char* renderer);

    // Makes the window's context; false with the reason in GetErrorText().
    bool CreateContext(YNativeWindowHandle window);
    const YString& GetErrorText() const { return errorText; }
    // Reads the limits, runs the extension loader and makes the frame buffer where the
    // GPU setting "Enable" is 1 and the extension exists.
    void InitializeDevice(YControl* owner);
    // Opens a frame; the owner's full-repaint mode is set exactly when the frame starts
    // without the last picture (NeedsFullRepaint).
    void BeginFrame(int32_t width, int32_t height, double scaleX, double scaleY);
    // Closes the frame of a whole-window paint; an overlay colour with alpha covers the
    // whole window (an inactive window's veil). The picture is then in GetFrame().
    void EndFrame(YColor overlay = YColor());
    // Closes a frame that painted only the area (logical units, inclusive edges): only its
    // pixels are shown, veiled and read back; the rest of GetFrame() stays the last one.
    void EndFrame(const YRect& painted, YColor overlay = YColor());
    // Binds the frame buffer and fits its texture to the frame: 0 none, 1 kept with the
    // last picture, 2 made anew.
    int32_t PrepareFramebuffer();
    void ReleaseContext();
    // The last frame read back (surface size, top row first, alpha 255).
    const YBitmap& GetFrame() const { return frame; }
    // The surface pixels the last frame read back.
    const YNativeRect& GetReadArea() const { return readArea; }
    void GetScreenShot(YBitmap& bitmap);
    // True when the last frame started without the previous picture (no frame buffer or a
    // new one): the whole window must be painted.
    bool NeedsFullRepaint() const { return fullRepaint; }
    uint32_t GetFrameBuffer() const { return frameBuffer; }
    int32_t GetFrameBufferTextureWidth() const { return frameBufferWidth; }
    int32_t GetFrameBufferTextureHeight() const { return frameBufferHeight; }

    // Process-wide shutdown: every texture descriptor detached and deleted, the global
    // context destroyed.
    static void ReleaseGlobalContext();

    void SetBlendMode(YBlendMode mode);
    // Sends a changed clip rectangle as the scissor box.
    void ApplyClip();

    // --- YDrawer ---
    int32_t GetWidth() override { return surfaceWidth; }
    int32_t GetHeight() override { return surfaceHeight; }
    YRect GetClipRect() override { return clip; }
    void SetClipRect(YRect rect) override;

    void PatBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void BitBlt(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode) override;
    void AlphaMask(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour, YBlendMode mode) override;
    void StretchBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void StretchBltH(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void StretchBltV(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode) override;
    void RotatedBlt(YRect dst, const YBitmap& src, YRect srcRect, float angle, uint8_t opacity,
                    YBlendMode mode) override;
    void StretchBltArc(YRect dst, const YBitmap& src, YRect srcRect, double angle1, double angle2, uint8_t opacity,
                       YBlendMode mode) override;
    void PaintAlignedText(YFont& font, YRect rect, const YString& text, YTextFlags flags, YColor colour,
                          YBlendMode mode) override;

    void LineTo(YPoint p, YLinePaint paint) override;
    void Line(YPoint a, YPoint b, YLinePaint paint) override;
    void LineToF(YPointF p, YLinePaint paint) override;
    void Line(YPointF a, YPointF b, YLinePaint paint) override;
    void EndLineToF() override;
    void Rectangle(YRect rect, YColor colour, YBlendMode mode) override;
    void FillRectangle(YRect rect, YColor colour, YBlendMode mode) override;
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YBlendMode mode) override;
    void RoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) override;
    void FillRoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode) override;
    void Circle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) override;
    void FillCircle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode) override;
    void FillTriangle(YPoint a, YPoint b, YPoint c, YColor colour, YBlendMode mode) override;
    void PolyLine(const YInlineArray32& points, YLinePaint paint, YPoint offset) override;
    void PolyLineF(const YPointArray& points, YLinePaint paint, YPoint offset) override;
    void FillPolygon(const YInlineArray32& points, YColor colour, YBlendMode mode, YPoint offset) override;
    void FillPolygon(const YPointArray& points, YColor colour, YBlendMode mode, YPoint offset) override;
    void PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset) override;
    void PaintHorizontalGraph(YPointArray& points, int32_t baseline, const YColorSource& colours, YBlendMode mode,
                              YPoint offset) override;
    void PaintHorizontalIntervalGraph(YPointArray& upper, const YPointArray& lower, YColor colour, YBlendMode mode,
                                      YPoint offset) override;
    void SetPixel(YPoint p, YColor colour) override;

    // Fills the two arc tables with n values each: angle k (1..n) of a quarter cut into
    // n + 1 steps; plain form rho sin, rho cos, corner form rho - rho cos, rho - rho sin.
    void ComputeArcOffsets(double radius, int32_t count, bool cornerForm);
    const double* GetFirstArcTable() const { return firstArc.Data(); }
    const double* GetSecondArcTable() const { return secondArc.Data(); }
    // One offset vector per point, of length halfWidth: segment normals, bisectors at the
    // inner points (the incoming normal where the path turns back).
    void ComputeStripNormals(const YPointArray& points, double halfWidth);
    const double* GetNormals() const { return normals.Data(); }

private:
    // One textured quad of the texture rectangle onto the destination (pixel edges).
    void PaintGLTexture(double left, double top, double right, double bottom, const YRect& source,
                        YOpenGLTexture* texture, YBlendMode mode, bool enlarged);
    void PaintGLTexture(const YRect& dst, const YRect& source, YOpenGLTexture* texture, YBlendMode mode);
    // A source rectangle of the bitmap stretched over the destination edges, tiled into
    // pieces of at most the largest texture when the bitmap exceeds it.
    void PaintBitmapPart(double left, double top, double right, double bottom, YBitmap& bitmap, YRect source,
                         YBlendMode mode, bool integerDestination);
    // The set-up of an untextured primitive: clip, colour and blend function.
    void BeginShape(YColor colour, YBlendMode mode);
    // Draws the first count vertex pairs of the vertex buffer.
    void DrawVertices(GLenum primitive, const float* vertices, int32_t count);
    // The same with one colour per vertex from the colour array.
    void DrawColouredVertices(GLenum primitive, const float* vertices, int32_t count);
    void DrawSegment(double ax, double ay, double bx, double by, YLinePaint paint);
    void AddStripPoint(double x, double y, YLinePaint paint);
    // Moves the first and last of count points half a pixel outwards along their segments.
    static void LengthenEnds(float* line, int32_t count);
    void DrawFilledRimCircle(YPoint centre, int32_t radius, YColor colour);
    void SendScissor();
    // The painted area (logical units) in surface pixels, cut to the surface. A scaled
    // frame's area grows by the pixel its filter reaches.
    YNativeRect ToSurfaceArea(const YRect& painted) const;
    // Draws the frame buffer's texture over the area of the window.
    void ShowFrameBuffer(const YNativeRect& area);
    void ReadFrame(const YNativeRect& area);

    YNativeWindowHandle window = 0;
    YGLContext context = nullptr;
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
    int32_t logicalWidth = 0;
    int32_t logicalHeight = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool scaled = false;
    YControl* owner = nullptr;
    YRect clip{0, 0, -1, -1};
    bool clipPending = false;
    int32_t stripPoints = 0; // collected by LineTo and LineToF, drawn by EndLineToF
    YLinePaint stripPaint;
    uint32_t frameBuffer = 0;
    uint32_t frameBufferTexture = 0;
    int32_t frameBufferWidth = 0;
    int32_t frameBufferHeight = 0;
    bool drawingIntoFrameBuffer = false;
    bool fullRepaint = true;
    // The surface size of the last frame: the pbuffer holds its picture.
    int32_t keptWidth = 0;
    int32_t keptHeight = 0;
    YNativeRect readArea;

    YGLWorkArray<double> firstArc;
    YGLWorkArray<double> secondArc;
    YGLWorkArray<double> normals;
    YGLWorkArray<float> vertices;
    YGLWorkArray<float> secondVertices;
    YGLWorkArray<uint32_t> colours;
    YAlphaMask cornerMasks[MaskedRadiusLimit];
    YAlphaMask discMasks[MaskedRadiusLimit];

    YBitmap frame;
    YString errorText;
};
