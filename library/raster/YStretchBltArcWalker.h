#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "raster/YRasterClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// The pixel angle of the arc blit for the offsets from the centre: clockwise on the screen
// from just after straight down (0, 2 pi]: left pi/2, up pi, right 3 pi/2, the centre
// itself 3 pi/2.
inline double ArcPixelAngle(double dx, double dy)
{
    constexpr double kHalfPi = 1.57079632679489661923;
    constexpr double kThreeHalfPi = 4.71238898038468985769;
    constexpr double kTwoPi = 6.28318530717958647692;
    const double phi = std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10 ? 0.0 : std::atan2(dy, dx);
    const double theta = phi + kThreeHalfPi;
    return theta > kTwoPi ? phi - kHalfPi : theta;
}

// The first x in [first, last] where the test holds, last + 1 when it holds nowhere; the
// test must be false up to some x and true from there on.
template <typename Test>
int32_t FirstWhere(int32_t first, int32_t last, Test test)
{
    int32_t low = first;
    int32_t high = last + 1;
    while (low < high)
    {
        const int32_t middle = low + (high - low) / 2;
        if (test(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The arc blit: the stretched blit's clipping, truncating sampling, and only the pixels
// whose direction from dst's centre (before clipping) lies between the two angles
// (ArcPixelAngle; angles are not wrapped). Along a row the angle only rises (above the
// centre) or only falls (left of the centre's column, and from it on, below and level
// with the centre), so each such run holds one span between the angles, found by
// bisection instead of an angle per pixel.
template <typename Sink>
void WalkStretchBltArc(const YRect& clip, YRect& dst, const YBitmap& source, float left, float top, float right,
                       float bottom, double angle1, double angle2, uint32_t opacity, Sink& sink)
{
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
    // The first column at or right of the centre.
    const int64_t centreColumn = int64_t(std::ceil(cx));
    for (int32_t y = dst.top; y <= dst.bottom; ++y)
    {
        const double dy = double(y) - cy;
        const float row = std::trunc(ay.PositionAt(y));
        auto angle = [&](int32_t x) { return ArcPixelAngle(double(x) - cx, dy); };
        auto paint = [&](int32_t from, int32_t to, bool rising) {
            if (from > to)
                return;
            const int32_t first = rising ? FirstWhere(from, to, [&](int32_t x) { return angle(x) >= low; })
                                         : FirstWhere(from, to, [&](int32_t x) { return angle(x) <= high; });
            const int32_t end = rising ? FirstWhere(first, to, [&](int32_t x) { return angle(x) > high; })
                                       : FirstWhere(first, to, [&](int32_t x) { return angle(x) < low; });
            for (int32_t x = first; x < end; ++x)
            {
                const float column = std::trunc(ax.PositionAt(x));
                if (!(column < float(source.GetWidth()) && row < float(source.GetHeight())))
                    continue;
                const YColor s = pixels[size_t(row) * stride + size_t(column)];
                sink.Pixel(x, y, s, SourceWeight(s, opacity));
            }
        };
        if (dy < 0)
            paint(dst.left, dst.right, true);
        else
        {
            const int32_t split = int32_t(std::clamp<int64_t>(centreColumn, int64_t(dst.left), int64_t(dst.right) + 1));
            paint(dst.left, split - 1, false);
            paint(split, dst.right, false);
        }
    }
}
