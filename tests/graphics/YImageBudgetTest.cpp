// The image readers take pictures from outside: each refuses a size above the readers'
// budget (YBitmap::CheckImageBudget) from its header alone, before it allocates.
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::string TooLarge(int64_t width, int64_t height)
{
    return "Image of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is too large (at most 16384 pixels on a side and 67108864 pixels in all).";
}

// The exception's message of the check, or "" when the size passes.
std::string Check(int64_t width, int64_t height)
{
    try
    {
        YBitmap::CheckImageBudget(width, height);
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
    return "";
}

using Reader = std::function<void(YBitmap&, YStream&)>;
const Reader ReadTGA = [](YBitmap& b, YStream& s) { b.ReadTGA(s); };
const Reader ReadPNG = [](YBitmap& b, YStream& s) { b.ReadPNG(s); };
const Reader ReadJPEG = [](YBitmap& b, YStream& s) { b.ReadJPEG(s); };
const Reader ReadYIMG = [](YBitmap& b, YStream& s) { b.ReadYIMG(s); };

// Reads the bytes into the bitmap; the exception's message, or "" on success.
std::string Read(const Reader& read, const std::string& bytes, YBitmap& bitmap)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    try
    {
        read(bitmap, stream);
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
    return "";
}

// A PNG header of the size followed by the start of an image data chunk, as far as the
// reader looks before it sizes the bitmap.
std::string PNGWithDataChunk(uint32_t width, uint32_t height, char colourType = 6)
{
    return HeaderOnlyPNG(width, height, colourType) + std::string("\0\0\0\x14IDAT", 8) + std::string(24, '\0');
}

long PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
} // namespace

TEST(YImageBudget, SidesAndPixelCountHaveTheirLimitsAndEmptyPicturesPass)
{
    const struct
    {
        int64_t width, height;
        bool refused;
    } cases[] = {
        {16384, 4096, false}, {4096, 16384, false}, {8192, 8192, false},  {1, 1, false},
        {0, 262144, false},   {262144, 0, false},   {16385, 1, true},     {1, 16385, true},
        {16384, 4097, true},  {8193, 8192, true},   {23000, 23000, true}, {INT32_MAX, INT32_MAX, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check(c.width, c.height), c.refused ? TooLarge(c.width, c.height) : "")
            << c.width << " x " << c.height;
}

TEST(YImageBudget, EveryReaderRefusesALargeHeaderBeforeAllocating)
{
    // Each of these files of less than a kilobyte used to make its reader allocate half a
    // gigabyte or more (or fail on the allocation).
    const struct
    {
        const char* name;
        Reader read;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"TGA direct", ReadTGA, MakeTGA({23170, 23170, 32}, ""), TooLarge(23170, 23170)},
        {"TGA colour-mapped", ReadTGA, MakeTGA({23170, 23170, 8, false, true, 0, 24, 1}, "abc"),
         TooLarge(23170, 23170)},
        {"PNG truecolour", ReadPNG, PNGWithDataChunk(19800, 19800), TooLarge(19800, 19800)},
        {"PNG grey", ReadPNG, PNGWithDataChunk(23170, 23170, 0), TooLarge(23170, 23170)},
        {"JPEG", ReadJPEG, JPEGAnnouncing(23000, 23000), TooLarge(23000, 23000)},
        {"YIMG pixels", ReadYIMG, MakeYIMG(23170, 23170, 0, std::string(14, 'x')), TooLarge(23170, 23170)},
        {"YIMG JPEG", ReadYIMG, MakeYIMG(8, 8, 1, JPEGAnnouncing(20000, 8000)), TooLarge(20000, 8000)},
    };
    const long before = PeakResidentMiB();
    for (const auto& c : cases)
    {
        ASSERT_LT(c.bytes.size(), 1000u) << c.name;
        YBitmap bitmap;
        EXPECT_EQ(Read(c.read, c.bytes, bitmap), c.message) << c.name;
    }
    EXPECT_LT(PeakResidentMiB() - before, 64);
}

TEST(YImageBudget, PicturesAtTheLimitReachTheDecoder)
{
    // The budget lets them through; what follows is each reader's own handling of the
    // missing data.
    YBitmap bitmap;
    EXPECT_EQ(Read(ReadTGA, MakeTGA({16384, 1, 32}, ""), bitmap), "TGA image file is corrupt.");
    EXPECT_EQ(Read(ReadPNG, PNGWithDataChunk(16384, 1), bitmap), "Error loading a PNG file.");
    ASSERT_EQ(Read(ReadJPEG, JPEGAnnouncing(16384, 8), bitmap), "");
    EXPECT_EQ(bitmap.GetWidth(), 16384);
    EXPECT_EQ(bitmap.GetHeight(), 8);
}
