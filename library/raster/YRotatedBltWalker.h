#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "raster/YRasterClip.h"

#include <cmath>

// The rotated blit: the source rectangle stretched to dst and turned about the common
// centre by the angle (counter-clockwise on the screen). Every pixel of the clipped
// rectangle is turned back into the source, evaluated left to right in single
// precision; positions outside the source rectangle (or not a number) leave the pixel.
template <typename Sink>
void WalkRotatedBlt(const YRect& clip, YRect& dst, const YBitmap& source, float left, float top, float right,
                    float bottom, float angle, uint32_t opacity, Sink& sink)
{
    if (source.GetPixels() == nullptr)
        return;
    const int64_t originX = dst.left, originY = dst.top;
    const float rx = 1.0f / float(int64_t(dst.right) - dst.left);
    const float ry = 1.0f / float(int64_t(dst.bottom) - dst.top);
    if (ClipRectTo(clip, dst))
        return;
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float spanX = right - left, spanY = bottom - top;
    const float startX = left - cx, startY = top - cy;
    for (int32_t y = dst.top; y <= dst.bottom; ++y)
    {
        const float v = float(y - originY) * spanY * ry + startY;
        for (int32_t x = dst.left; x <= dst.right; ++x)
        {
            const float u = float(x - originX) * spanX * rx + startX;
            const float px = cx + u * cosine - v * sine;
            const float py = cy + u * sine + v * cosine;
            if (!(px >= left && px <= right && py >= top && py <= bottom))
                continue;
            const YColor s = source.SampleBilinear(px, py);
            sink.Pixel(x, y, s, SourceWeight(s, opacity));
        }
    }
}
