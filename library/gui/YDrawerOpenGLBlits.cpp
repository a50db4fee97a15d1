// The OpenGL drawer's blits and text: each one textured quad (or fan) of a texture that
// the image keeps (YOpenGLTexture), tinted by the current colour through GL_MODULATE.
#include "gui/YDrawerOpenGL.h"

#include "core/YEntryGuard.h"
#include "core/YTextReader.h"
#include "graphics/YFont.h"
#include "graphics/YOpenGLTexture.h"
#include "graphics/YTextLayout.h"
#include "raster/YGlyphWalker.h"

#include <algorithm>
#include <cmath>

namespace
{
// A blit's colour: white with the opacity as alpha, so the texture keeps its colours.
void SetBlitColour(uint8_t opacity)
{
    YGL().Color4ub(255, 255, 255, opacity);
}

void SetColour(YColor colour)
{
    YGL().Color4ub(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha());
}

int32_t Width(const YRect& r)
{
    return r.right - r.left + 1;
}

int32_t Height(const YRect& r)
{
    return r.bottom - r.top + 1;
}

// Texture coordinates of a rectangle of the texture's image.
struct TextureSpan
{
    float left, top, right, bottom;

    TextureSpan(const YOpenGLTexture& texture, const YRect& source)
    {
        const double su = texture.scaleU / texture.imageWidth;
        const double sv = texture.scaleV / texture.imageHeight;
        left = float(source.left * su);
        right = float((double(source.right) + 1) * su);
        top = float(source.top * sv);
        bottom = float((double(source.bottom) + 1) * sv);
    }
};

// Binds the texture with the filter of the blit: unsmoothed only for a sharp image that
// is enlarged both ways. The filter is sent only when it changes: a changed texture
// state costs the driver a new look at the texture (per glyph, for text).
void BindTexture(YOpenGLTexture& texture, bool enlarged)
{
    const YGLFunctions& gl = YGL();
    gl.BindTexture(GL_TEXTURE_2D, texture.name);
    const GLint filter = texture.IsSharp() && enlarged ? GL_NEAREST : GL_LINEAR;
    if (texture.filter == filter)
        return;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    texture.filter = filter;
}

bool EnlargedBothWays(const YRect& dst, const YRect& source)
{
    return Width(source) < Width(dst) && Height(source) < Height(dst);
}

// Cuts the destination of a blit from a source point to the bitmap and gives the source
// rectangle; false when nothing of the bitmap is left (a point past its edge).
bool ClampToImage(YRect& dst, YPoint& from, int32_t width, int32_t height, YRect& source)
{
    if (from.x < 0)
    {
        dst.left -= from.x;
        from.x = 0;
    }
    if (from.y < 0)
    {
        dst.top -= from.y;
        from.y = 0;
    }
    dst.right = std::min(dst.right, dst.left + width - from.x - 1);
    dst.bottom = std::min(dst.bottom, dst.top + height - from.y - 1);
    source = YRect{from.x, from.y, from.x + dst.right - dst.left, from.y + dst.bottom - dst.top};
    return dst.right >= dst.left && dst.bottom >= dst.top;
}

YBitmap& Mutable(const YBitmap& bitmap)
{
    return const_cast<YBitmap&>(bitmap); // the texture is a cache the image carries
}
} // namespace

void YDrawerOpenGL::PaintGLTexture(double left, double top, double right, double bottom, const YRect& source,
                                   YOpenGLTexture* texture, YBlendMode mode, bool enlarged)
{
    if (!texture)
        return;
    RunGuarded("YDrawerOpenGL::PaintGLTexture", [&] {
        ApplyClip();
        SetBlendMode(mode);
        BindTexture(*texture, enlarged);
        const TextureSpan span(*texture, source);
        const YGLFunctions& gl = YGL();
        gl.Begin(GL_QUADS);
        gl.TexCoord2f(span.left, span.top);
        gl.Vertex2f(float(left), float(top));
        gl.TexCoord2f(span.right, span.top);
        gl.Vertex2f(float(right), float(top));
        gl.TexCoord2f(span.right, span.bottom);
        gl.Vertex2f(float(right), float(bottom));
        gl.TexCoord2f(span.left, span.bottom);
        gl.Vertex2f(float(left), float(bottom));
        gl.End();
        gl.BindTexture(GL_TEXTURE_2D, 0);
    });
}

void YDrawerOpenGL::PaintGLTexture(const YRect& dst, const YRect& source, YOpenGLTexture* texture, YBlendMode mode)
{
    PaintGLTexture(dst.left - 0.5, dst.top - 0.5, dst.right + 0.5, dst.bottom + 0.5, source, texture, mode,
                   EnlargedBothWays(dst, source));
}

void YDrawerOpenGL::PaintBitmapPart(double left, double top, double right, double bottom, YBitmap& bitmap,
                                    YRect source, YBlendMode mode, bool enlarged)
{
    const int32_t tile = YOpenGLTexture::GetMaxTextureSize();
    if (bitmap.GetWidth() <= tile && bitmap.GetHeight() <= tile)
    {
        YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, source, false);
        PaintGLTexture(left, top, right, bottom, source, texture, mode, enlarged);
        return;
    }
    // Larger than one texture: the source in tiles of at most the largest texture, each
    // onto its share of the destination.
    const double xScale = (right - left) / Width(source);
    const double yScale = (bottom - top) / Height(source);
    for (int32_t y = source.top; y <= source.bottom; y += tile)
        for (int32_t x = source.left; x <= source.right; x += tile)
        {
            YRect piece{x, y, std::min(x + tile - 1, source.right), std::min(y + tile - 1, source.bottom)};
            const double pieceLeft = left + (x - source.left) * xScale;
            const double pieceTop = top + (y - source.top) * yScale;
            const double pieceRight = left + (piece.right + 1 - source.left) * xScale;
            const double pieceBottom = top + (piece.bottom + 1 - source.top) * yScale;
            YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, piece, false);
            PaintGLTexture(pieceLeft, pieceTop, pieceRight, pieceBottom, piece, texture, mode, enlarged);
        }
}

void YDrawerOpenGL::PatBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::PatBlt", [&] {
        SetBlitColour(opacity);
        YOpenGLTexture* texture = YOpenGLTexture::Get(Mutable(src), srcRect, true);
        // The texture repeats, so coordinates past one tile lay the pattern 1:1 from dst's corner.
        PaintGLTexture(dst, YRect{0, 0, dst.right - dst.left, dst.bottom - dst.top}, texture, mode);
    });
}

void YDrawerOpenGL::BitBlt(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::BitBlt", [&] {
        YRect source;
        if (!ClampToImage(dst, srcPos, src.GetWidth(), src.GetHeight(), source))
            return;
        SetBlitColour(opacity);
        PaintBitmapPart(dst.left - 0.5, dst.top - 0.5, dst.right + 0.5, dst.bottom + 0.5, Mutable(src), source, mode,
                        false);
    });
}

void YDrawerOpenGL::AlphaMask(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour, YBlendMode mode)
{
    // Skipped before any OpenGL call when outside the clip: text runs this per glyph.
    if (std::min(dst.right, clip.right) < std::max(dst.left, clip.left) ||
        std::min(dst.bottom, clip.bottom) < std::max(dst.top, clip.top))
        return;
    RunGuarded("YDrawerOpenGL::AlphaMask", [&] {
        YRect source;
        if (!ClampToImage(dst, maskPos, mask.GetWidth(), mask.GetHeight(), source))
            return;
        SetColour(colour);
        YOpenGLTexture* texture = YOpenGLTexture::Get(const_cast<YAlphaMask&>(mask));
        PaintGLTexture(dst, source, texture, mode);
    });
}

void YDrawerOpenGL::StretchBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::StretchBlt", [&] {
        SetBlitColour(opacity);
        PaintBitmapPart(dst.left - 0.5, dst.top - 0.5, dst.right + 0.5, dst.bottom + 0.5, Mutable(src), srcRect, mode,
                        EnlargedBothWays(dst, srcRect));
    });
}

void YDrawerOpenGL::StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::StretchBlt", [&] {
        SetBlitColour(opacity);
        const bool enlarged = dst.right - dst.left > Width(srcRect) && dst.bottom - dst.top > Height(srcRect);
        PaintBitmapPart(dst.left - 0.5, dst.top - 0.5, dst.right + 0.5, dst.bottom + 0.5, Mutable(src), srcRect, mode,
                        enlarged);
    });
}

void YDrawerOpenGL::StretchBltH(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::StretchBltH", [&] {
        SetBlitColour(opacity);
        YOpenGLTexture* texture = YOpenGLTexture::Get(Mutable(src), srcRect, true);
        PaintGLTexture(dst, YRect{0, 0, srcRect.right - srcRect.left, dst.bottom - dst.top}, texture, mode);
    });
}

void YDrawerOpenGL::StretchBltV(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::StretchBltV", [&] {
        SetBlitColour(opacity);
        YOpenGLTexture* texture = YOpenGLTexture::Get(Mutable(src), srcRect, true);
        PaintGLTexture(dst, YRect{0, 0, dst.right - dst.left, srcRect.bottom - srcRect.top}, texture, mode);
    });
}

void YDrawerOpenGL::RotatedBlt(YRect dst, const YBitmap& src, YRect srcRect, float angle, uint8_t opacity,
                               YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::RotatedBlt", [&] {
        SetBlitColour(opacity);
        YOpenGLTexture* texture = YOpenGLTexture::Get(Mutable(src), srcRect, false);
        if (!texture)
            return;
        ApplyClip();
        SetBlendMode(mode);
        BindTexture(*texture, EnlargedBothWays(dst, srcRect));
        const TextureSpan span(*texture, srcRect);
        const double sn = std::sin(double(angle));
        const double cs = std::cos(double(angle));
        const double cx = (dst.left + dst.right) * 0.5;
        const double cy = (dst.top + dst.bottom) * 0.5;
        const double hw = Width(dst) * 0.5;
        const double hh = Height(dst) * 0.5;
        const YGLFunctions& gl = YGL();
        // A positive angle turns the picture counter-clockwise on the screen.
        const auto corner = [&](double dx, double dy, float u, float v) {
            gl.TexCoord2f(u, v);
            gl.Vertex2f(float(cx + dx * cs + dy * sn), float(cy - dx * sn + dy * cs));
        };
        gl.Begin(GL_QUADS);
        corner(-hw, -hh, span.left, span.top);
        corner(hw, -hh, span.right, span.top);
        corner(hw, hh, span.right, span.bottom);
        corner(-hw, hh, span.left, span.bottom);
        gl.End();
        gl.BindTexture(GL_TEXTURE_2D, 0);
    });
}

namespace
{
// A point on the border of the arc's rectangle: fractions across (fx) and down (fy) and
// the half-pixel shift that puts it on the rectangle's outer edge.
struct BorderPoint
{
    double fx, fy, ox, oy;
};

// The corners and edge middles, clockwise on the screen from the bottom-left corner.
constexpr BorderPoint ArcCorners[8] = {{0, 1, -0.5, 0.5},   {0, 0.5, -0.5, 0},  {0, 0, -0.5, -0.5},
                                       {0.5, 0, 0, -0.5},   {1, 0, 0.5, -0.5},  {1, 0.5, 0.5, 0},
                                       {1, 1, 0.5, 0.5},    {0.5, 1, 0, 0.5}};

int32_t Octant(double angle)
{
    return std::clamp(int32_t(std::floor(angle * 1.2732395447351628)), 0, 7);
}

// Where the ray of the angle (0 straight down, growing clockwise) leaves the rectangle.
// The shift along the edge points back against the sweep.
BorderPoint RayPoint(double angle)
{
    double sn = std::sin(angle);
    double cs = std::cos(angle);
    if (std::fabs(std::fabs(sn) - std::fabs(cs)) < 1e-8)
    {
        sn = (sn > 0) - (sn < 0);
        cs = (cs > 0) - (cs < 0);
    }
    else if (std::fabs(sn) < std::fabs(cs))
        sn /= std::max(std::fabs(cs), 1e-10);
    else
        cs /= std::max(std::fabs(sn), 1e-10);
    const double f = 0.5 - sn * 0.5;
    const double g = 0.5 + cs * 0.5;
    switch (Octant(angle))
    {
    case 0:
    case 7:
        return {f, 1, 0.5, 0.5};
    case 1:
    case 2:
        return {0, g, -0.5, 0.5};
    case 3:
    case 4:
        return {f, 0, -0.5, -0.5};
    default:
        return {1, g, 0.5, -0.5};
    }
}
} // namespace

void YDrawerOpenGL::StretchBltArc(YRect dst, const YBitmap& src, YRect srcRect, double angle1, double angle2,
                                  uint8_t opacity, YBlendMode mode)
{
    RunGuarded("YDrawerOpenGL::StretchBltArc", [&] {
        SetBlitColour(opacity);
        YOpenGLTexture* texture = YOpenGLTexture::Get(Mutable(src), srcRect, false);
        if (!texture)
            return;
        ApplyClip();
        SetBlendMode(mode);
        const double low = std::min(angle1, angle2);
        const double high = std::max(angle1, angle2);
        if (std::fabs(low - high) < 1e-10)
            return;
        BindTexture(*texture, EnlargedBothWays(dst, srcRect));
        const TextureSpan span(*texture, srcRect);
        const double du = double(span.right) - span.left;
        const double dv = double(span.bottom) - span.top;
        const double w = dst.right - dst.left;
        const double h = dst.bottom - dst.top;
        const YGLFunctions& gl = YGL();
        const auto emit = [&](const BorderPoint& p) {
            gl.TexCoord2f(float(span.left + du * p.fx), float(span.top + dv * p.fy));
            gl.Vertex2f(float(dst.left + w * p.fx + p.ox), float(dst.top + h * p.fy + p.oy));
        };
        gl.Begin(GL_TRIANGLE_FAN);
        emit(BorderPoint{0.5, 0.5, 0, 0});
        emit(RayPoint(low));
        for (int32_t i = Octant(low); i < Octant(high); ++i)
            emit(ArcCorners[i]);
        emit(RayPoint(high));
        gl.End();
        gl.BindTexture(GL_TEXTURE_2D, 0);
    });
}

void YDrawerOpenGL::PaintAlignedText(YFont& font, YRect rect, const YString& text, YTextFlags flags, YColor colour,
                                     YBlendMode mode)
{
    if (!font.HasFace())
        return;
    RunGuarded("YDrawerOpenGL::AlignedTextOut", [&] {
        YTextReader reader(text, &font);
        YTextLayout layout(rect, &reader, flags);
        YLayoutGlyph glyph;
        WalkGlyphs(layout, glyph,
                   [&](YRect dst, const YAlphaMask& mask) { AlphaMask(dst, mask, YPoint{0, 0}, colour, mode); });
    });
}
