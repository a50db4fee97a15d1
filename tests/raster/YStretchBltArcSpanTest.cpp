#include "raster/YStretchBltArcWalker.h"

#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// The arc blit decided pixel by pixel: every pixel of the clipped rectangle whose angle
// lies between the two, sampled by truncation.
std::vector<RecordedPixel> PixelByPixel(const YRect& clip, YRect dst, const YBitmap& source, float left, float top,
                                        float right, float bottom, double a1, double a2, uint32_t opacity)
{
    std::vector<RecordedPixel> pixels;
    const double cx = double(int64_t(dst.left) + dst.right) * 0.5;
    const double cy = double(int64_t(dst.top) + dst.bottom) * 0.5;
    const double low = std::min(a1, a2), high = std::max(a1, a2);
    YStretchAxis ax{dst.left, dst.right, left, right};
    YStretchAxis ay{dst.top, dst.bottom, top, bottom};
    if (ax.Clip(clip.left, clip.right, source.GetWidth()) || ay.Clip(clip.top, clip.bottom, source.GetHeight()))
        return pixels;
    for (int64_t y = ay.d0; y <= ay.d1; ++y)
        for (int64_t x = ax.d0; x <= ax.d1; ++x)
        {
            const double theta = ArcPixelAngle(double(x) - cx, double(y) - cy);
            const float column = std::trunc(ax.PositionAt(x));
            const float row = std::trunc(ay.PositionAt(y));
            if (theta < low || theta > high || !(column < float(source.GetWidth()) && row < float(source.GetHeight())))
                continue;
            const YColor s = source.GetPixel(int32_t(column), int32_t(row));
            pixels.push_back({int32_t(x), int32_t(y), s.value, SourceWeight(s, opacity)});
        }
    return pixels;
}
} // namespace

// The spans found along each row are exactly the pixels an angle test per pixel takes, for
// odd and even sizes, stretched sources, clips that cut the centre off and any angles.
TEST(YStretchBltArcSpans, EqualThePixelByPixelDecision)
{
    std::mt19937 random(7);
    auto between = [&](int32_t a, int32_t b) { return std::uniform_int_distribution<int32_t>(a, b)(random); };
    auto angle = [&] { return std::uniform_real_distribution<double>(-1.0, 7.5)(random); };
    YBitmap source;
    MakeCoordinateBitmap(source, 37, 23);
    for (int32_t round = 0; round < 400; ++round)
    {
        const YRect dst{between(-20, 20), between(-20, 20), 0, 0};
        const YRect placed{dst.left, dst.top, dst.left + between(0, 70), dst.top + between(0, 70)};
        const YRect clip = round % 3 == 0 ? YRect{-100, -100, 200, 200}
                                          : YRect{between(-30, 40), between(-30, 40), between(0, 90), between(0, 90)};
        const float right = float(between(1, 36)), bottom = float(between(1, 22));
        const double a1 = round % 5 == 0 ? 3.14159265358979323846 : angle(), a2 = angle();
        RecordingSink sink;
        YRect walked = placed;
        WalkStretchBltArc(clip, walked, source, 0, 0, right, bottom, a1, a2, 200, sink);
        EXPECT_EQ(sink.pixels, PixelByPixel(clip, placed, source, 0, 0, right, bottom, a1, a2, 200)) << round;
    }
}
