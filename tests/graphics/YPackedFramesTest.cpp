#include "graphics/YPackedFrames.h"

#include <gtest/gtest.h>

namespace
{
// A strip of frames whose every pixel differs from its neighbours, half transparent in
// places; 31 rows, so that three frames of 10 rows leave the last row out.
YBitmap VariedStrip()
{
    YBitmap strip(7, 31);
    for (int32_t y = 0; y < 31; ++y)
        for (int32_t x = 0; x < 7; ++x)
            strip.GetPixels()[y * 7 + x] = YColor(uint32_t((x * 37 + y * 11) & 0xFF) << 24 | uint32_t(y) << 16 |
                                                  uint32_t(x) << 8 | uint32_t(x * y & 0xFF));
    return strip;
}

bool IsFrameOf(const YBitmap& frame, const YBitmap& strip, int32_t k)
{
    if (frame.GetWidth() != strip.GetWidth() || frame.GetHeight() != 10)
        return false;
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < frame.GetWidth(); ++x)
            if (frame.GetPixel(x, y) != strip.GetPixel(x, k * 10 + y))
                return false;
    return true;
}
} // namespace

// Each frame unpacks to the strip's rows of it; the two asked for last stay unpacked, a
// third takes the place of the one asked for longer ago.
TEST(YPackedFrames, EachFrameIsTheStripsRowsOfItAndTheLastTwoStayUnpacked)
{
    const YBitmap strip = VariedStrip();
    YPackedFrames frames;
    int marker = 0;
    const auto* image = reinterpret_cast<const YImage*>(&marker);
    frames.Pack(image, strip, 3);
    EXPECT_EQ(frames.GetSource(), image);
    for (const int32_t k : {0, 1, 2, 1, 0})
        EXPECT_TRUE(IsFrameOf(frames.GetFrame(k), strip, k)) << k;

    const YBitmap* zero = &frames.GetFrame(0);
    const YBitmap* two = &frames.GetFrame(2);
    EXPECT_NE(zero, two);
    EXPECT_EQ(&frames.GetFrame(0), zero) << "still unpacked";
    EXPECT_EQ(&frames.GetFrame(1), two) << "frame 2 was asked for longer ago than frame 0";
    EXPECT_EQ(&frames.GetFrame(0), zero);
    EXPECT_TRUE(IsFrameOf(frames.GetFrame(1), strip, 1));

    frames.Clear();
    EXPECT_EQ(frames.GetSource(), nullptr);
    frames.Pack(image, YBitmap(), 3);
    EXPECT_EQ(frames.GetSource(), nullptr) << "nothing to pack";
}
