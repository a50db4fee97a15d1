/*
 * Checks bilinear and bicubic sampling of a bitmap at fractional positions. Small hand-made
 * bitmaps cover whole positions, halfway mixes, positions outside the image and overshoot at a
 * hard edge. For bilinear sampling, ReferenceBilinear computes the expected pixel one channel at a
 * time, and random positions are compared with it bit for bit.
 */
#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
struct SamplingFixture : ::testing::Test
{
    YBitmap bitmap;
    void SetUp() override
    {
        bitmap.SetSize(4, 3);
        // The factor makes the pixels differ, as in pixel 2, 15 * 0x01020304 = 0x0F1E2D3C. Pixels
        // 0 and 1 are then replaced by black and white to give the halfway test a known pair.
        for (int32_t i = 0; i < 12; ++i)
            bitmap.GetPixels()[i] = YColor(0x01020304u * uint32_t(i * 7 + 1));
        bitmap.GetPixels()[0] = YColor(0xFF000000u);
        bitmap.GetPixels()[1] = YColor(0xFFFFFFFFu);
    }
};

TEST_F(SamplingFixture, BilinearAtWholePositionsAndHalfway)
{
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 4; ++x)
        {
            EXPECT_EQ(bitmap.SampleBilinear(float(x), float(y)), bitmap.GetPixel(x, y)) << x << "," << y;
            EXPECT_EQ(bitmap.SampleBicubic(float(x), float(y)), bitmap.GetPixel(x, y)) << x << "," << y;
        }
    // Halfway between black and white: weight 128, channels (255 * 128) >> 8.
    EXPECT_EQ(bitmap.SampleBilinear(0.5f, 0.0f).value, 0xFE7F7F7Fu); // alpha 255 with 255 mixes to 254
}

TEST_F(SamplingFixture, PositionsOutsideAreClampedToTheImage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(bitmap.SampleBilinear(-5.0f, 0.0f), bitmap.GetPixel(0, 0));
    EXPECT_EQ(bitmap.SampleBilinear(99.0f, 2.0f), bitmap.GetPixel(3, 2));
    // NaN is read as position 0.
    EXPECT_EQ(bitmap.SampleBilinear(nan, nan), bitmap.GetPixel(0, 0));
    EXPECT_EQ(bitmap.SampleBicubic(1e30f, -1e30f), bitmap.GetPixel(3, 0));
    YBitmap one(1, 1);
    one.GetPixels()[0] = YColor(0x80402010u);
    // A single pixel has no neighbour to mix with. Mixing it with itself would lose a step, (0x80
    // * 255) >> 8 = 0x7F, so the exact value shows that the bilinear sampler does not mix here.
    for (float p : {0.0f, 0.7f, 5.0f, -3.0f})
    {
        EXPECT_EQ(one.SampleBilinear(p, p).value, 0x80402010u);
        EXPECT_EQ(one.SampleBicubic(p, p).value, 0x80402010u);
    }
}

// The bilinear rule channel by channel, for positions inside the bitmap.
uint32_t ReferenceBilinear(const YBitmap& b, float x, float y)
{
    // Capping at size - 2 keeps the right and lower neighbours inside. At x = 4 in a five-pixel
    // row, ix is 3 and fx is 255, which selects the last pixel. The bitmap must be at least 2 x 2.
    const int32_t ix = std::min(int32_t(x), b.GetWidth() - 2), iy = std::min(int32_t(y), b.GetHeight() - 2);
    const uint32_t fx = uint32_t(std::nearbyint(255.0f * (x - float(ix))));
    const uint32_t fy = uint32_t(std::nearbyint(255.0f * (y - float(iy))));
    const auto mix = [](uint32_t p, uint32_t q, uint32_t f, int shift) {
        const uint32_t a = p >> shift & 0xFF, c = q >> shift & 0xFF;
        // Weights 0 and 255 return the pixel itself, because the formula would turn 255 into (255
        // * 255) >> 8 = 254.
        return f == 0 ? a : f == 255 ? c : (c * f + a * (255 - f)) >> 8;
    };
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t upper = mix(b.GetPixel(ix, iy).value, b.GetPixel(ix + 1, iy).value, fx, shift);
        const uint32_t lower = mix(b.GetPixel(ix, iy + 1).value, b.GetPixel(ix + 1, iy + 1).value, fx, shift);
        // The two row results are already cut to 8 bits and are shifted back so that mix can
        // extract them again. Mixing columns first could round differently.
        out |= mix(upper << shift, lower << shift, fy, shift) << shift;
    }
    return out;
}

TEST(YBitmapSampling, BilinearFollowsTheChannelRule)
{
    YBitmap b(5, 4);
    std::mt19937 random(9);
    for (int32_t i = 0; i < 20; ++i)
        b.GetPixels()[i] = YColor(random());
    for (int i = 0; i < 2000; ++i)
    {
        // The ranges include 4.0 and 3.0, the last column and row.
        const float x = float(random() % 4001) / 1000.0f, y = float(random() % 3001) / 1000.0f;
        ASSERT_EQ(b.SampleBilinear(x, y).value, ReferenceBilinear(b, x, y)) << x << ", " << y;
    }
}

TEST(YBitmapSampling, BicubicOvershootIsClamped)
{
    YBitmap edge(4, 1);
    for (int32_t x = 0; x < 4; ++x)
        edge.GetPixels()[x] = x < 2 ? YColor(0xFF000000u) : YColor(0xFFFFFFFFu);
    // Catmull-Rom rings next to a hard edge; the channels stay inside 0..255 and keep order.
    const YColor a = edge.SampleBicubic(0.5f, 0), b = edge.SampleBicubic(1.5f, 0), c = edge.SampleBicubic(2.5f, 0);
    // With Catmull-Rom weights -1/16, 9/16, 9/16, -1/16 the sum here is about -16, clamped to 0.
    EXPECT_EQ(a.GetRed(), 0);
    EXPECT_GT(b.GetRed(), 100);
    EXPECT_LT(b.GetRed(), 155);
    // Here the sum is 17/16 of 255, about 271, clamped to 255.
    EXPECT_EQ(c.GetRed(), 255);
}
} // namespace
