// The bit blit routines and the block copy of YBitmap.
#include "raster/YBitBltWalker.h"
#include "raster/YBlendModeNames.h"
#include "raster/YBlendSink.h"

void YBitmap::CopyRect(YRect& dst, const YBitmap& source, YPoint srcPos)
{
    const YColor* from = source.GetPixels();
    // With no source pixels or nothing left after clipping, the bitmap is not marked as changed.
    if (from == nullptr || ClipBlitTo(DrawableClip(*this), dst, source.GetWidth(), source.GetHeight(), srcPos))
        return;
    const int32_t count = dst.right - dst.left + 1;
    // Tested after clipping: a row as wide as both bitmaps must start at column 0 in each, so the
    // rows lie end to end in memory and one call can copy them all.
    if (count == width && count == source.GetWidth())
    {
        // Whole rows of both: one block.
        CopyPixelRow(GetPixels() + size_t(dst.top) * size_t(width), from + size_t(srcPos.y) * size_t(width),
                     count * (dst.bottom - dst.top + 1));
        SetChanged(true);
        return;
    }
    for (int32_t y = dst.top; y <= dst.bottom; ++y)
    {
        const size_t sourceRow = size_t(srcPos.y) + size_t(y - dst.top);
        // Each side steps by its own bitmap's width, since the two may differ.
        CopyPixelRow(GetPixels() + size_t(y) * size_t(width) + size_t(dst.left),
                     from + sourceRow * size_t(source.GetWidth()) + size_t(srcPos.x), count);
    }
    SetChanged(true);
}

template <YBlendMode M>
void YBitmap::BitBlt(YRect& dst, const YBitmap& source, YPoint srcPos, YColor paint)
{
    // Copy takes the pixels unchanged, so paint has no effect in this mode.
    if constexpr (M == YBlendMode::Copy)
        CopyRect(dst, source, srcPos);
    else
    {
        YBlendSink<M> sink(*this);
        // Of paint only the alpha is used, as the opacity of the whole block.
        WalkBitBlt(DrawableClip(*this), dst, source, srcPos, paint.GetAlpha(), sink);
    }
}

#define Y_INSTANTIATE(name) template void YBitmap::BitBlt<YBlendMode::name>(YRect&, const YBitmap&, YPoint, YColor);
Y_FOR_EACH_BLEND_MODE(Y_INSTANTIATE)
