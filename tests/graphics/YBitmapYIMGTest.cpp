#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YIMGHeader.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Decodes the bytes; returns the exception's message and code, or "" and -1.
std::pair<std::string, int32_t> DecodeYIMG(const std::string& bytes, YBitmap& bitmap)
{
    try
    {
        bitmap.LoadYIMGFromMemory(bytes.data(), int64_t(bytes.size()));
    }
    catch (const YException& e)
    {
        return {e.GetMessage().ToUtf8(), e.GetCode()};
    }
    return {"", -1};
}

const std::pair<std::string, int32_t> Corrupt{"YIMG file is corrupt.", 0};
const std::pair<std::string, int32_t> ShortRead{"Could not read the required data from stream.", 256};

std::vector<YColor> SamplePixels(int32_t count)
{
    std::vector<YColor> pixels;
    for (int32_t i = 0; i < count; ++i)
        pixels.push_back(YColor(0x01000000u * uint32_t(i * 37 % 256) + 0x00010203u * uint32_t(i)));
    return pixels;
}

// A JPEG of one flat colour, and its decoded colour read back through the reader.
std::string FlatJPEG(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue)
{
    std::vector<uint8_t> samples;
    for (int32_t i = 0; i < width * height; ++i)
        samples.insert(samples.end(), {red, green, blue});
    return EncodeJPEG(width, height, 3, samples);
}
} // namespace

TEST(YBitmapYIMG, ZlibImageRoundTripsEveryPixelAndAlpha)
{
    const std::vector<YColor> pixels = SamplePixels(12);
    YBitmap bitmap;
    ASSERT_EQ(DecodeYIMG(MakeYIMGPixels(4, 3, pixels), bitmap).second, -1);
    ASSERT_EQ(bitmap.GetWidth(), 4);
    ASSERT_EQ(bitmap.GetHeight(), 3);
    EXPECT_FALSE(bitmap.IsIndexed());
    EXPECT_EQ(bitmap.GetClip(), (YRect{0, 0, 3, 2}));
    EXPECT_TRUE(bitmap.IsChanged());
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(bitmap.GetPixels()[i], pixels[size_t(i)]) << i;
}

// Random pixels barely compress: their data spans many of the stream's input pieces.
TEST(YBitmapYIMG, ImageOverManyInputPiecesRoundTrips)
{
    std::vector<YColor> pixels;
    uint32_t state = 12345;
    for (int32_t i = 0; i < 300 * 200; ++i)
    {
        state = state * 1664525u + 1013904223u;
        pixels.push_back(YColor(state));
    }
    YBitmap bitmap;
    ASSERT_EQ(DecodeYIMG(MakeYIMGPixels(300, 200, pixels), bitmap).second, -1);
    ASSERT_EQ(bitmap.GetWidth(), 300);
    ASSERT_EQ(bitmap.GetHeight(), 200);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), bitmap.GetPixels(),
                           [](YColor a, YColor b) { return a.value == b.value; }));
}

TEST(YBitmapYIMG, ReadingReplacesEarlierContents)
{
    YBitmap bitmap(50, 50);
    ASSERT_EQ(DecodeYIMG(MakeYIMGPixels(1, 2, SamplePixels(2)), bitmap).second, -1);
    EXPECT_EQ(bitmap.GetWidth(), 1);
    EXPECT_EQ(bitmap.GetHeight(), 2);
}

TEST(YBitmapYIMG, EmptyImageReadsNoBody)
{
    for (auto [width, height] : {std::pair{0, 7}, {7, 0}, {262144, 0}})
    {
        YBitmap bitmap(2, 2);
        EXPECT_EQ(DecodeYIMG(MakeYIMG(width, height, 0, ""), bitmap).second, -1);
        EXPECT_TRUE(bitmap.IsEmpty());
    }
}

TEST(YBitmapYIMG, HeadersOutsideTheLimitsAreCorrupt)
{
    struct Case
    {
        int32_t width, height;
    };
    // The last ones pass each side's limit, but their pixel memory would overflow.
    for (const Case& c : {Case{262145, 1}, {-1, 1}, {1, -1}, {1, 262145}, {262144, 262144}, {65536, 8192}})
    {
        YBitmap bitmap;
        EXPECT_EQ(DecodeYIMG(MakeYIMG(c.width, c.height, 0, "x"), bitmap), Corrupt) << c.width << " x " << c.height;
    }
    YBitmap bitmap;
    std::string wrongMagic = MakeYIMGPixels(1, 1, SamplePixels(1));
    wrongMagic[0] = 'X';
    EXPECT_EQ(DecodeYIMG(wrongMagic, bitmap), Corrupt);
}

TEST(YBitmapYIMG, UnknownTypeIsRefused)
{
    YBitmap bitmap;
    EXPECT_EQ(DecodeYIMG(MakeYIMG(2, 2, 7, ZlibCompress(std::string(16, 'a'))), bitmap),
              (std::pair<std::string, int32_t>{"Unknown YIMG file type. Please update the software.", 0}));
    EXPECT_EQ(DecodeYIMG(MakeYIMG(2, 2, -1, ""), bitmap).first, "Unknown YIMG file type. Please update the software.");
}

TEST(YBitmapYIMG, ShortOrDamagedDataFails)
{
    const std::string good = MakeYIMGPixels(4, 4, SamplePixels(16));
    YBitmap bitmap;
    EXPECT_EQ(DecodeYIMG(good.substr(0, 35), bitmap), ShortRead);
    EXPECT_EQ(DecodeYIMG("", bitmap), ShortRead);
    // Pixels missing at the end of the compressed data: the bitmap is left white, not
    // with what the data gave nor with unwritten memory.
    EXPECT_EQ(DecodeYIMG(MakeYIMG(4, 4, 0, ZlibCompress(std::string(60, 'a'))), bitmap), ShortRead);
    ASSERT_EQ(bitmap.GetWidth(), 4);
    ASSERT_EQ(bitmap.GetHeight(), 4);
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(bitmap.GetPixels()[i].value, 0xFFFFFFFFu) << i;
    // Compressed data cut short.
    EXPECT_EQ(DecodeYIMG(good.substr(0, good.size() - 12), bitmap),
              (std::pair<std::string, int32_t>{"Source compressed stream has invalid content.", 0}));
    // Damaged compressed data.
    std::string damaged = good;
    for (size_t i = YIMGHeader::Size + 2; i < damaged.size(); ++i)
        damaged[i] = char(i * 91);
    EXPECT_EQ(DecodeYIMG(damaged, bitmap).second, 256);
}

TEST(YBitmapYIMG, JPEGImageIsOpaque)
{
    YBitmap bitmap;
    ASSERT_EQ(DecodeYIMG(MakeYIMG(16, 8, 1, FlatJPEG(16, 8, 200, 40, 90)), bitmap).second, -1);
    ASSERT_EQ(bitmap.GetWidth(), 16);
    ASSERT_EQ(bitmap.GetHeight(), 8);
    const YColor pixel = bitmap.GetPixel(5, 5);
    EXPECT_EQ(pixel.GetAlpha(), 255);
    EXPECT_NEAR(pixel.GetRed(), 200, 3);
    EXPECT_NEAR(pixel.GetGreen(), 40, 3);
    EXPECT_NEAR(pixel.GetBlue(), 90, 3);
}

TEST(YBitmapYIMG, FilmStripAlphaIsRestoredFromTheFirstFrame)
{
    // Frames one row high; the first frame's alpha is stored as it is, the second frame's
    // as a difference: 200 + 100 - 128 = 172, 200 + 250 - 128 wraps to 66, 10 + 50 - 128
    // wraps to 188; the third frame's 128 gives back the first frame's alpha.
    const std::string jpeg = FlatJPEG(3, 3, 10, 20, 30);
    const std::string alpha = ZlibCompress(std::string("\xC8\xC8\x0A\x64\xFA\x32\x80\x80\x80", 9));
    YBitmap bitmap;
    ASSERT_EQ(DecodeYIMG(MakeYIMG(3, 3, 2, jpeg + alpha, 1, int32_t(jpeg.size()), int32_t(alpha.size())), bitmap).second,
              -1);
    const uint8_t expected[] = {200, 200, 10, 172, 66, 188, 200, 200, 10};
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(bitmap.GetPixels()[i].GetAlpha(), expected[i]) << i;
    EXPECT_NEAR(bitmap.GetPixel(2, 2).GetBlue(), 30, 3);
}

TEST(YBitmapYIMG, AlphaOfImageWithoutFramesIsKept)
{
    const std::string jpeg = FlatJPEG(2, 2, 10, 20, 30);
    const std::string alpha = ZlibCompress(std::string("\x01\x02\x03\x04", 4));
    for (int32_t frameHeight : {0, -3, 2, 5})
    {
        YBitmap bitmap;
        ASSERT_EQ(DecodeYIMG(MakeYIMG(2, 2, 2, jpeg + alpha, frameHeight, int32_t(jpeg.size()), int32_t(alpha.size())),
                             bitmap)
                      .second,
                  -1);
        EXPECT_EQ(bitmap.GetPixels()[3].GetAlpha(), 4) << frameHeight;
    }
}

TEST(YBitmapYIMG, JPEGWithAlphaMustMatchItsHeader)
{
    const std::string jpeg = FlatJPEG(2, 2, 10, 20, 30);
    const std::string alpha = ZlibCompress(std::string(64, '\x80'));
    YBitmap bitmap;
    // A picture smaller than its header would leave the alpha rule outside the pixels.
    EXPECT_EQ(DecodeYIMG(MakeYIMG(8, 8, 2, jpeg + alpha, 2, int32_t(jpeg.size()), int32_t(alpha.size())), bitmap),
              Corrupt);
    EXPECT_EQ(DecodeYIMG(MakeYIMG(2, 2, 2, jpeg + alpha, 1, -5, int32_t(alpha.size())), bitmap), Corrupt);
    // An alpha plane shorter than the picture.
    const std::string shortAlpha = ZlibCompress("ab");
    EXPECT_EQ(DecodeYIMG(MakeYIMG(2, 2, 2, jpeg + shortAlpha, 0, int32_t(jpeg.size()), int32_t(shortAlpha.size())),
                         bitmap),
              ShortRead);
    // The alpha data starts where the declared JPEG data ends, even after trailing bytes.
    const std::string padded = jpeg + "pad";
    const std::string fourAlpha = ZlibCompress(std::string("\x05\x06\x07\x08", 4));
    ASSERT_EQ(DecodeYIMG(MakeYIMG(2, 2, 2, padded + fourAlpha, 0, int32_t(padded.size()), int32_t(fourAlpha.size())),
                         bitmap)
                  .second,
              -1);
    EXPECT_EQ(bitmap.GetPixels()[3].GetAlpha(), 8);
}

TEST(YBitmapYIMG, HeaderOnlyGivesTheSizeWithoutPixels)
{
    const auto TooWide = [](int32_t width) {
        return "Image of " + std::to_string(width) +
               " x 1 pixels is too large (at most 16384 pixels on a side and 67108864 pixels in all).";
    };
    const struct
    {
        int32_t Width;
        int32_t Type;
        std::string Message;
    } cases[] = {{5, 7, ""},
                 {16384, 0, ""},
                 // Within the format's limit, but wider than the readers take.
                 {16385, 0, TooWide(16385)},
                 {262144, 0, TooWide(262144)},
                 {262145, 0, Corrupt.first},
                 {-1, 0, Corrupt.first}};
    for (const auto& c : cases)
    {
        const std::string bytes = MakeYIMG(c.Width, 1, c.Type, "");
        YMemoryStream stream;
        stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
        YBitmap bitmap(3, 3);
        std::string message;
        try
        {
            bitmap.ReadYIMGHeader(stream);
        }
        catch (const YException& e)
        {
            message = e.GetMessage().ToUtf8();
        }
        EXPECT_EQ(message, c.Message) << c.Width;
        if (!c.Message.empty())
            continue;
        EXPECT_EQ(bitmap.GetWidth(), c.Width);
        EXPECT_EQ(bitmap.GetHeight(), 1);
        EXPECT_EQ(bitmap.GetPixels(), nullptr);
        YRect rect{0, 0, 2, 0};
        EXPECT_TRUE(bitmap.ClipRect(rect)); // nothing can be drawn into it
    }
}

TEST(YBitmapYIMG, UndoFrameDeltasRebuildsEveryFrameFromTheOneAbove)
{
    // Three one-row frames of two pixels; all four channels.
    const uint32_t stored[] = {0x10203040u, 0xFF000080u, 0x80808080u, 0x81017F90u, 0x90909090u, 0x80808080u};
    YBitmap bitmap(2, 3);
    std::copy(std::begin(stored), std::end(stored), reinterpret_cast<uint32_t*>(bitmap.GetPixels()));
    bitmap.UndoFrameDeltas(1);
    // Plain-loop reference: byte k of frame f = stored + frame f-1 - 128.
    uint8_t expected[24];
    std::memcpy(expected, stored, 24);
    for (int32_t i = 8; i < 24; ++i)
        expected[i] = uint8_t(expected[i] + expected[i - 8] - 128);
    EXPECT_EQ(std::memcmp(bitmap.GetPixels(), expected, 24), 0);
    EXPECT_EQ(bitmap.GetPixels()[2].value, 0x10203040u);
    // Frames as high as the bitmap, or of no rows, change nothing.
    for (const int32_t rows : {3, 5, 0, -2})
    {
        YBitmap same(2, 3);
        std::copy(std::begin(stored), std::end(stored), reinterpret_cast<uint32_t*>(same.GetPixels()));
        same.UndoFrameDeltas(rows);
        EXPECT_EQ(std::memcmp(same.GetPixels(), stored, 24), 0) << rows;
    }
}

TEST(YBitmapYIMG, FrameAlphaPlaneCorrectsOnlyExistingRows)
{
    // 1 pixel wide, 5 rows, frames of 2 rows: the last frame has one row.
    const std::string plane{char(200), char(10), char(100), char(50), char(250)};
    YBitmap bitmap(1, 5);
    YMemoryStream stream;
    stream.AttachBuffer(plane.data(), int64_t(plane.size()));
    bitmap.ReadFrameAlphaPlane(2, stream);
    const uint8_t expected[] = {200, 10, 172, 188, 66};
    for (int32_t y = 0; y < 5; ++y)
        EXPECT_EQ(bitmap.GetPixels()[y].GetAlpha(), expected[y]) << y;
    EXPECT_EQ(bitmap.GetPixels()[0].value & 0xFFFFFFu, 0xFFFFFFu);
    // A short plane fails with the stream read error.
    YMemoryStream shortStream;
    shortStream.AttachBuffer(plane.data(), 4);
    EXPECT_THROW(bitmap.ReadFrameAlphaPlane(2, shortStream), YException);
}
