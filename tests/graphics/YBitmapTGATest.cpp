#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Decodes the bytes; returns the exception's message, or "" on success.
std::string Decode(const std::string& bytes, YBitmap& bitmap)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    try
    {
        bitmap.ReadTGA(stream);
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
    return "";
}

std::vector<uint32_t> PixelsOf(const YBitmap& bitmap)
{
    std::vector<uint32_t> words;
    for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            words.push_back(bitmap.GetPixel(x, y).value);
    return words;
}

const std::string Corrupt = "TGA image file is corrupt.";
const std::string ShortRead = "Could not read the required data from stream.";
const std::string BadHeader = "Invalid file contents. Invalid TGA header.";
const std::string TooLarge65535 =
    "Image of 65535 x 65535 pixels is too large (at most 16384 pixels on a side and 67108864 pixels in all).";
} // namespace

TEST(YBitmapTGA, DirectDepthsDecodeToPixels)
{
    const struct
    {
        uint8_t Depth;
        std::string Body;
        std::vector<uint32_t> Pixels;
    } cases[] = {
        {32, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8), {0x04030201u, 0x08070605u}},
        {24, std::string("\x01\x02\x03\x05\x06\x07", 6), {0xFF030201u, 0xFF070605u}},
        {16, std::string("\xFF\xFF\xFF\x7F", 4), {0x80F8F8F8u, 0x00F8F8F8u}},
        {16, std::string("\xE0\x03\x00\xFC", 4), {0x0000F800u, 0x80F80000u}},
        {8, std::string("\x00\x7F", 2), {0xFF000000u, 0xFF7F7F7Fu}},
        // An unknown depth reads nothing and leaves the white pixels.
        {12, "", {0xFFFFFFFFu, 0xFFFFFFFFu}},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        ASSERT_EQ(Decode(MakeTGA({2, 1, c.Depth}, c.Body), bitmap), "") << int(c.Depth);
        EXPECT_FALSE(bitmap.IsIndexed());
        EXPECT_EQ(bitmap.GetClip(), (YRect{0, 0, 1, 0}));
        EXPECT_EQ(PixelsOf(bitmap), c.Pixels) << int(c.Depth);
    }
}

TEST(YBitmapTGA, BottomToTopRowsAndIdFieldGiveTheSamePicture)
{
    const std::string top = std::string("\x10\x20\x30", 3) + std::string("\x40\x50\x60", 3);
    const std::string bottomFirst = std::string("\x40\x50\x60", 3) + std::string("\x10\x20\x30", 3);
    YBitmap a;
    YBitmap b;
    YBitmap c;
    ASSERT_EQ(Decode(MakeTGA({1, 2, 24}, top), a), "");
    ASSERT_EQ(Decode(MakeTGA({1, 2, 24, false, false}, bottomFirst), b), "");
    ASSERT_EQ(Decode(MakeTGA({1, 2, 24, false, true, 200}, top), c), "");
    EXPECT_EQ(PixelsOf(a), (std::vector<uint32_t>{0xFF302010u, 0xFF605040u}));
    EXPECT_EQ(PixelsOf(b), PixelsOf(a));
    EXPECT_EQ(PixelsOf(c), PixelsOf(a));
}

TEST(YBitmapTGA, RunLengthPacketsRunAcrossRowsAndStopAtTheLastPixel)
{
    // A run of 128 and a raw packet of 128 over a 16 x 16 picture.
    std::string raw;
    for (int32_t i = 0; i < 128; ++i)
        raw += std::string{char(i)};
    YBitmap bitmap;
    ASSERT_EQ(Decode(MakeTGA({16, 16, 8, true}, "\xFF\x33\x7F" + raw), bitmap), "");
    const std::vector<uint32_t> pixels = PixelsOf(bitmap);
    for (int32_t i = 0; i < 256; ++i)
    {
        const uint32_t grey = i < 128 ? 0x33u : uint32_t(i - 128);
        EXPECT_EQ(pixels[size_t(i)], 0xFF000000u | grey * 0x010101u) << i;
    }
    // Packets passing the last pixel are cut there (3 pixels, a run of 128 then more).
    YBitmap small;
    ASSERT_EQ(Decode(MakeTGA({3, 1, 32, true}, std::string("\xFF\x01\x02\x03\x04", 5) + "\xFF"), small), "");
    EXPECT_EQ(PixelsOf(small), std::vector<uint32_t>(3, 0x04030201u));
    YBitmap mapped;
    const std::string map = std::string("\x00\x00\xFF\x00\xFF\x00", 6);
    ASSERT_EQ(Decode(MakeTGA({3, 1, 8, true, true, 0, 24, 2}, map + std::string("\x81\x01\x7F\x00", 4)), mapped), "");
    EXPECT_EQ(PixelsOf(mapped), (std::vector<uint32_t>{0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u}));
}

TEST(YBitmapTGA, ColourMappedPictureBecomesIndexed)
{
    const std::string map = std::string("\x01\x02\x03\x80", 4) + std::string("\x04\x05\x06\xFF", 4);
    YBitmap bitmap;
    ASSERT_EQ(Decode(MakeTGA({2, 2, 8, false, false, 0, 32, 2}, map + std::string("\x00\x01\x01\x00", 4)), bitmap),
              "");
    ASSERT_TRUE(bitmap.IsIndexed());
    EXPECT_EQ(bitmap.GetPalette()[0], YColor(0x80030201u));
    EXPECT_EQ(bitmap.GetPalette()[2], YColor(0xFFFFFFFFu));
    // Stored bottom to top: the second stored row is the top one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bitmap.GetIndices()), 4), std::string("\x01\x00\x00\x01", 4));
}

TEST(YBitmapTGA, DamagedAndRefusedFiles)
{
    const struct
    {
        std::string Bytes;
        std::string Message;
    } cases[] = {
        {std::string(17, '\0'), "Invalid file contents. No TGA header present."},
        {MakeTGA({2, 1, 8, false, true, 0, 24, 257}, ""), BadHeader},
        {MakeTGA({2, 1, 8, false, true, 0, 24, -1}, ""), BadHeader},
        // Colour maps of other entry sizes cannot be read and are refused.
        {MakeTGA({2, 1, 8, false, true, 0, 16, 1}, "ab"), BadHeader},
        {MakeTGA({2, 1, 8, false, true, 0, 25, 1}, "abcd"), BadHeader},
        {MakeTGA({2, 1, 8, false, true, 200}, ""), ShortRead},
        {MakeTGA({2, 1, 8, false, true, 0, 24, 2}, "abc"), ShortRead},
        {MakeTGA({2, 1, 8, false, true, 0, 24, 1}, "abc\x01"), Corrupt},
        {MakeTGA({2, 1, 8, true, true, 0, 24, 1}, "abc\x01"), Corrupt},
        {MakeTGA({2, 1, 32}, "1234567"), Corrupt},
        {MakeTGA({2, 1, 24}, "12345"), ShortRead},
        {MakeTGA({2, 1, 24, true}, "\x81\x01\x02"), ShortRead},
        {MakeTGA({2, 1, 24, true}, "\x80\x01\x02\x03"), ShortRead},
        // Sizes above the readers' budget are refused before allocating.
        {MakeTGA({65535, 65535, 32}, ""), TooLarge65535},
        {MakeTGA({65535, 65535, 8, false, true, 0, 24, 0}, ""), TooLarge65535},
    };
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        EXPECT_EQ(Decode(c.Bytes, bitmap), c.Message) << testing::PrintToString(c.Bytes);
    }
}

TEST(YBitmapTGA, ZeroWidthGivesAnEmptyBitmap)
{
    YBitmap bitmap(3, 3);
    ASSERT_EQ(Decode(MakeTGA({0, 5, 32}, ""), bitmap), "");
    EXPECT_TRUE(bitmap.IsEmpty());
}
