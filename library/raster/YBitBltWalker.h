#pragma once

#include "graphics/YBitmap.h"
#include "raster/YRasterClip.h"

#include <cstddef>

// The bit blit: the source block at srcPos, one to one, row by row from the top. dst
// is left holding the clipped block.
template <typename Sink>
void WalkBitBlt(const YRect& clip, YRect& dst, const YBitmap& source, YPoint srcPos, uint32_t opacity, Sink& sink)
{
    const YColor* pixels = source.GetPixels();
    if (pixels == nullptr || ClipBlitTo(clip, dst, source.GetWidth(), source.GetHeight(), srcPos))
        return;
    const int32_t count = dst.right - dst.left + 1;
    for (int32_t y = dst.top; y <= dst.bottom; ++y)
    {
        const size_t row = size_t(srcPos.y) + size_t(y - dst.top);
        sink.SourceRow(dst.left, y, pixels + row * size_t(source.GetWidth()) + size_t(srcPos.x), count, opacity);
    }
}
