// The filled-rectangle and rectangle-outline routines of YBitmap.
#include "raster/YBlendModeNames.h"
#include "raster/YBlendRows.h"
#include "raster/YBlendSink.h"
#include "raster/YFillRectangleWalker.h"
#include "raster/YRectangleOutlineWalker.h"


// Writes the colour without blending. The caller's rect is cut in place and afterwards holds the
// block that was filled.
void YBitmap::FillRectCopy(YRect& rect, YColor colour)
{
    if (GetPixels() == nullptr || ClipRectTo(DrawableClip(*this), rect))
        return;
    const int32_t count = rect.right - rect.left + 1;
    YColor* first = GetPixels() + size_t(rect.top) * size_t(width) + size_t(rect.left);
    // Rows spanning the full width lie back to back in memory, so one run covers them: width 100
    // and rows 10 to 19 give a single run of 1000 pixels.
    if (count == width)
        FillPixelRow(first, count * (rect.bottom - rect.top + 1), colour);
    else
        for (int32_t y = rect.top; y <= rect.bottom; ++y)
            FillPixelRow(first + size_t(y - rect.top) * size_t(width), count, colour);
    // Reached only when pixels were written; a set flag makes YOpenGLTexture upload the bitmap
    // again.
    SetChanged(true);
}

template <YBlendMode M>
void YBitmap::FillRectangle(YRect& rect, YColor colour)
{
    // Blending a fully opaque colour is treated as a plain copy, which tests for missing pixels
    // itself.
    if (M == YBlendMode::Copy || (M == YBlendMode::AlphaBlend && colour.GetAlpha() == 255))
        return FillRectCopy(rect, colour);
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    WalkFillRectangle(DrawableClip(*this), rect, colour, sink);
}

#define Y_INSTANTIATE(name) template void YBitmap::FillRectangle<YBlendMode::name>(YRect&, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)

void YBitmap::OverlayVerticalSpan(int32_t x, int32_t y0, int32_t y1, YColor colour)
{
    if (GetPixels() == nullptr)
        return;
    YBlendSink<YBlendMode::Overlay> sink(*this);
    WalkVerticalSpan(DrawableClip(*this), x, y0, y1, colour, sink);
}

template <YBlendMode M>
void YBitmap::Rectangle(const YRect& rect, YColor colour)
{
    if (GetPixels() == nullptr)
        return;
    YBlendSink<M> sink(*this);
    // Overlay sends the two sides through OverlayVerticalSpan, which clips again and builds its
    // own sink; the top and bottom rows still use this one.
    if constexpr (M == YBlendMode::Overlay)
        WalkRectangleOutline(DrawableClip(*this), rect, colour, sink,
                             [&](int32_t x, int32_t y0, int32_t y1) { OverlayVerticalSpan(x, y0, y1, colour); });
    else
        WalkRectangleOutline(DrawableClip(*this), rect, colour, sink);
}

#define Y_INSTANTIATE_OUTLINE(name) template void YBitmap::Rectangle<YBlendMode::name>(const YRect&, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE_OUTLINE)
