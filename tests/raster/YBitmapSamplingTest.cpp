#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct SamplingFixture : ::testing::Test
{
    YBitmap bitmap;
    void SetUp() override
    {
        bitmap.SetSize(4, 3);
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
    EXPECT_EQ(bitmap.SampleBilinear(nan, nan), bitmap.GetPixel(0, 0));
    EXPECT_EQ(bitmap.SampleBicubic(1e30f, -1e30f), bitmap.GetPixel(3, 0));
    YBitmap one(1, 1);
    one.GetPixels()[0] = YColor(0x80402010u);
    for (float p : {0.0f, 0.7f, 5.0f, -3.0f})
    {
        EXPECT_EQ(one.SampleBilinear(p, p).value, 0x80402010u);
        EXPECT_EQ(one.SampleBicubic(p, p).value, 0x80402010u);
    }
}

TEST(YBitmapSampling, BicubicOvershootIsClamped)
{
    YBitmap edge(4, 1);
    for (int32_t x = 0; x < 4; ++x)
        edge.GetPixels()[x] = x < 2 ? YColor(0xFF000000u) : YColor(0xFFFFFFFFu);
    // Catmull-Rom rings next to a hard edge; the channels stay inside 0..255 and keep order.
    const YColor a = edge.SampleBicubic(0.5f, 0), b = edge.SampleBicubic(1.5f, 0), c = edge.SampleBicubic(2.5f, 0);
    EXPECT_EQ(a.GetRed(), 0);
    EXPECT_GT(b.GetRed(), 100);
    EXPECT_LT(b.GetRed(), 155);
    EXPECT_EQ(c.GetRed(), 255);
}
} // namespace
