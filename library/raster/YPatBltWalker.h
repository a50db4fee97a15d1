#pragma once

#include "graphics/YBitmap.h"
#include "raster/YRasterClip.h"

#include <algorithm>
#include <cstddef>

// The pattern blit: the tile repeated over dst, its top-left pixel on (originX,
// originY), so that clipping never shifts the pattern. The tile is first cut to the
// source bitmap; an empty tile draws nothing. Rows are handed over in runs that end at
// the tile's right edge.
template <typename Sink>
void WalkPatBlt(const YRect& clip, YRect& dst, const YBitmap& source, YRect tile, uint32_t opacity, int32_t originX,
                int32_t originY, Sink& sink)
{
    const YColor* pixels = source.GetPixels();
    if (pixels == nullptr || ClipRectTo(clip, dst))
        return;
    if (ClipRectTo(YRect{0, 0, source.GetWidth() - 1, source.GetHeight() - 1}, tile))
        return;
    const int64_t tileWidth = int64_t(tile.right) - tile.left + 1;
    const int64_t tileHeight = int64_t(tile.bottom) - tile.top + 1;
    const auto phase = [](int64_t offset, int64_t size) { return ((offset % size) + size) % size; };
    const int32_t startX = tile.left + int32_t(phase(int64_t(dst.left) - originX, tileWidth));
    int32_t sy = tile.top + int32_t(phase(int64_t(dst.top) - originY, tileHeight));
    for (int32_t y = dst.top; y <= dst.bottom; ++y)
    {
        const YColor* row = pixels + size_t(sy) * size_t(source.GetWidth());
        int32_t sx = startX;
        for (int64_t x = dst.left; x <= dst.right;)
        {
            const int32_t count = int32_t(std::min<int64_t>(dst.right - x + 1, tile.right - sx + 1));
            sink.SourceRow(int32_t(x), y, row + sx, count, opacity);
            x += count;
            sx = tile.left;
        }
        sy = sy == tile.bottom ? tile.top : sy + 1;
    }
}
