#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "raster/YRasterClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The arc blit: the stretched blit's clipping, truncating sampling, and only the pixels
// whose direction from dst's centre (before clipping) lies between the two angles. The
// pixel angle runs clockwise on the screen from just after straight down (0, 2 pi]:
// left pi/2, up pi, right 3 pi/2, the centre itself 3 pi/2. Angles are not wrapped.
template <typename Sink>
void WalkStretchBltArc(const YRect& clip, YRect& dst, const YBitmap& source, float left, float top, float right,
                       float bottom, double angle1, double angle2, uint32_t opacity, Sink& sink)
{
    constexpr double kHalfPi = 1.57079632679489661923;
    constexpr double kThreeHalfPi = 4.71238898038468985769;
    constexpr double kTwoPi = 6.28318530717958647692;
    if (source.GetPixels() == nullptr || angle1 != angle1 || angle2 != angle2)
        return;
    const double cx = double(int64_t(dst.left) + dst.right) * 0.5;
    const double cy = double(int64_t(dst.top) + dst.bottom) * 0.5;
    const double low = std::min(angle1, angle2), high = std::max(angle1, angle2);
    YStretchAxis ax{dst.left, dst.right, left, right};
    YStretchAxis ay{dst.top, dst.bottom, top, bottom};
    if (ax.Clip(clip.left, clip.right, source.GetWidth()) || ay.Clip(clip.top, clip.bottom, source.GetHeight()))
        return;
    dst = YRect{int32_t(ax.d0), int32_t(ay.d0), int32_t(ax.d1), int32_t(ay.d1)};
    const YColor* pixels = source.GetPixels();
    const size_t stride = size_t(source.GetWidth());
    for (int32_t y = dst.top; y <= dst.bottom; ++y)
    {
        const double dy = double(y) - cy;
        const float row = std::trunc(ay.PositionAt(y));
        for (int32_t x = dst.left; x <= dst.right; ++x)
        {
            const double dx = double(x) - cx;
            const double phi = std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10 ? 0.0 : std::atan2(dy, dx);
            double theta = phi + kThreeHalfPi;
            if (theta > kTwoPi)
                theta = phi - kHalfPi;
            if (theta < low || theta > high)
                continue;
            const float column = std::trunc(ax.PositionAt(x));
            if (!(column < float(source.GetWidth()) && row < float(source.GetHeight())))
                continue;
            const YColor s = pixels[size_t(row) * stride + size_t(column)];
            sink.Pixel(x, y, s, SourceWeight(s, opacity));
        }
    }
}
