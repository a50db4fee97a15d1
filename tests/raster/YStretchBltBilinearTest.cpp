// The bilinear stretched blit blends, at every pixel it writes, the bitmap's own bilinear
// sample at the walk's source position, weighed ((sample alpha + 1) * opacity) >> 8, and
// leaves every other pixel as it was.
#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "raster/YRasterClip.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
struct StretchCase
{
    int32_t sourceWidth, sourceHeight;
    YRect target;
    float left, top, right, bottom;
    uint8_t opacity;
};

YBitmap Shaded(int32_t width, int32_t height, uint32_t seed)
{
    YBitmap bitmap;
    bitmap.SetSize(width, height);
    std::mt19937 random(seed);
    for (int32_t i = 0; i < width * height; ++i)
        bitmap.GetPixels()[i] = YColor(uint32_t(random()));
    return bitmap;
}

class StretchBltBilinear : public ::testing::TestWithParam<StretchCase>
{
};

TEST_P(StretchBltBilinear, EveryPixelIsTheBitmapsOwnSample)
{
    const StretchCase& c = GetParam();
    const YBitmap source = Shaded(c.sourceWidth, c.sourceHeight, 7);
    YBitmap target = Shaded(320, 120, 11);
    const YBitmap before = Shaded(320, 120, 11);
    YRect dst = c.target;
    target.StretchBlt<YBlendMode::AlphaBlend>(dst, source, c.left, c.top, c.right, c.bottom,
                                              YColor::FromRGBA(0, 0, 0, c.opacity), 1);

    YStretchAxis ax{c.target.left, c.target.right, c.left, c.right};
    YStretchAxis ay{c.target.top, c.target.bottom, c.top, c.bottom};
    const YRect clip = DrawableClip(target);
    ASSERT_FALSE(ax.Clip(clip.left, clip.right, source.GetWidth()));
    ASSERT_FALSE(ay.Clip(clip.top, clip.bottom, source.GetHeight()));
    EXPECT_EQ(dst, (YRect{int32_t(ax.d0), int32_t(ay.d0), int32_t(ax.d1), int32_t(ay.d1)}));
    int32_t mismatches = 0;
    for (int32_t y = 0; y < target.GetHeight(); ++y)
        for (int32_t x = 0; x < target.GetWidth(); ++x)
        {
            YColor expected = before.GetPixel(x, y);
            if (x >= dst.left && x <= dst.right && y >= dst.top && y <= dst.bottom)
            {
                const YColor s = source.SampleBilinear(ax.PositionAt(x), ay.PositionAt(y));
                ApplyBlend<YBlendMode::AlphaBlend>(expected, s, SourceWeight(s, c.opacity));
            }
            mismatches += target.GetPixel(x, y) != expected;
        }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StretchBltBilinear,
    ::testing::Values(StretchCase{80, 40, {3, 5, 42, 24}, 0, 0, 79, 39, 255},      // halved
                      StretchCase{80, 40, {3, 5, 42, 24}, 0.4f, 0.3f, 79, 39, 200}, // off the pixel grid
                      StretchCase{3, 3, {-20, 2, 300, 110}, 0, 0, 2, 2, 128},     // enlarged past one band, clipped
                      StretchCase{2, 2, {10, 10, 280, 11}, 0, 0, 1, 1, 255},      // the smallest source
                      StretchCase{64, 9, {300, -4, 330, 130}, 5, 1, 60, 8, 90},    // cut at the right and bottom
                      // Moved by a fraction of a pixel, not scaled: one weight for every column.
                      StretchCase{41, 21, {7, 9, 46, 28}, 0.25f, 0.5f, 39.25f, 19.5f, 255},
                      StretchCase{41, 21, {7, 9, 46, 28}, 0.75f, 0.0f, 39.75f, 19.0f, 160},
                      StretchCase{300, 4, {2, 3, 301, 5}, 0.5f, 0.25f, 299.5f, 2.25f, 255})); // past one band
} // namespace
