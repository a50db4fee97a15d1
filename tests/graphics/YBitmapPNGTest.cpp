/*
 * Checks PNG reading and writing, JPEG reading and the choice of a decoder for an image file.
 * Pictures are encoded by fixtures or by the bitmap itself, passed through a memory stream or a
 * temporary folder, and mostly compared pixel by pixel. DecodePNG turns an exception into text, so
 * success and failure can be checked in the same way. The failure tests feed damaged, cut,
 * oversized or absent input and expect a given message or code; some also check that the bitmap
 * ends up empty.
 */
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"
#include "support/FileTestSupport.h"
#include "support/ImageFixtures.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace
{
// Decodes the bytes as PNG; returns the exception's message, or "" on success.
std::string DecodePNG(const std::string& bytes, YBitmap& bitmap)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    try
    {
        bitmap.ReadPNG(stream);
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
    return "";
}

const std::string PNGError = "Error loading a PNG file.";

// Red, blue and alpha wrap at 256, but green falls by one per pixel, so up to 256 pixels all
// differ and a misplaced one shows. Alpha varies too: 0 for pixel 0, 29 for pixel 1, and 5 for
// pixel 9, where 261 wraps.
std::vector<YColor> SamplePixels(int32_t count)
{
    std::vector<YColor> pixels;
    for (int32_t i = 0; i < count; ++i)
        pixels.push_back(YColor::FromRGBA(uint8_t(i * 17), uint8_t(255 - i), uint8_t(i * 5 + 3), uint8_t(i * 29)));
    return pixels;
}

// A failed ASSERT leaves this function only, so a wrong size skips the pixel loop while the
// calling test carries on.
void ExpectPixels(const YBitmap& bitmap, int32_t width, int32_t height, const std::vector<YColor>& pixels)
{
    ASSERT_EQ(bitmap.GetWidth(), width);
    ASSERT_EQ(bitmap.GetHeight(), height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, y).value, pixels[size_t(y * width + x)].value) << x << ", " << y;
}

// PNG stores 32-bit numbers high byte first: 5 becomes 00 00 00 05.
std::string BigEndian32(uint32_t v)
{
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

} // namespace

TEST(YBitmapPNG, TruecolourWithAlphaDecodesToTheSamePixels)
{
    const std::vector<YColor> pixels = SamplePixels(15);
    YBitmap bitmap;
    ASSERT_EQ(DecodePNG(EncodePNGPixels(5, 3, pixels), bitmap), "");
    EXPECT_FALSE(bitmap.IsIndexed());
    EXPECT_TRUE(bitmap.IsChanged());
    EXPECT_EQ(bitmap.GetClip(), (YRect{0, 0, 4, 2}));
    ExpectPixels(bitmap, 5, 3, pixels);
}

TEST(YBitmapPNG, InterlacedPictureGivesTheSameRows)
{
    // A side of 9 is one more than the 8 x 8 tile of PNG interlacing, so the passes also meet
    // partial tiles at the right and bottom.
    const std::vector<YColor> pixels = SamplePixels(81);
    PNGPicture picture;
    picture.width = 9;
    picture.height = 9;
    picture.interlaced = true;
    for (YColor c : pixels)
        picture.samples.insert(picture.samples.end(), {c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()});
    YBitmap bitmap;
    ASSERT_EQ(DecodePNG(EncodePNG(picture), bitmap), "");
    ExpectPixels(bitmap, 9, 9, pixels);
}

TEST(YBitmapPNG, SixteenBitTruecolourIsScaledAndOpaque)
{
    PNGPicture picture;
    picture.width = 2;
    picture.height = 1;
    // Colour type 2 holds red, green and blue without alpha, so the decoder has to supply 255.
    // Each 16-bit sample is two bytes, high byte first: the twelve bytes make two pixels, and
    // 0x8080 = 0x0101 * 128 becomes 128.
    picture.colorType = 2;
    picture.bitDepth = 16;
    // 0x0101 * k scales to exactly k.
    picture.samples = {0xFF, 0xFF, 0x80, 0x80, 0x00, 0x00, 0x01, 0x01, 0x12, 0x12, 0xFE, 0xFE};
    YBitmap bitmap;
    ASSERT_EQ(DecodePNG(EncodePNG(picture), bitmap), "");
    ExpectPixels(bitmap, 2, 1, {YColor::FromRGBA(255, 128, 0), YColor::FromRGBA(1, 0x12, 0xFE)});
}

TEST(YBitmapPNG, GreyWithAlphaGivesEqualColourChannels)
{
    PNGPicture picture;
    picture.width = 2;
    picture.height = 1;
    // Colour type 4 stores pairs of grey and alpha: (90, 10) and (250, 255).
    picture.colorType = 4;
    picture.samples = {90, 10, 250, 255};
    YBitmap bitmap;
    ASSERT_EQ(DecodePNG(EncodePNG(picture), bitmap), "");
    ExpectPixels(bitmap, 2, 1, {YColor::FromRGBA(90, 90, 90, 10), YColor::FromRGBA(250, 250, 250, 255)});
}

TEST(YBitmapPNG, GreyPictureBecomesIndexedWithGreyRamp)
{
    PNGPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.colorType = 0;
    picture.samples = {0, 1, 2, 100, 200, 255};
    YBitmap bitmap;
    ASSERT_EQ(DecodePNG(EncodePNG(picture), bitmap), "");
    ASSERT_TRUE(bitmap.IsIndexed());
    // Grey values are kept as indices, and entry k is the colour (k, k, k). No pixel uses 77, so
    // this checks the ramp itself.
    EXPECT_EQ(bitmap.GetPalette()[77], YColor::FromRGBA(77, 77, 77));
    EXPECT_EQ(bitmap.GetIndices()[4], 200);
    EXPECT_EQ(bitmap.GetPixel(2, 1), YColor::FromRGBA(255, 255, 255));
}

TEST(YBitmapPNG, TwoBitPalettePictureGivesOneIndexPerPixelAndPartialTransparency)
{
    PNGPicture picture;
    picture.width = 5;
    picture.height = 1;
    picture.colorType = 3;
    picture.bitDepth = 2;
    picture.palette = {YColor::FromRGBA(255, 0, 0), YColor::FromRGBA(0, 255, 0), YColor::FromRGBA(0, 0, 255),
                       YColor::FromRGBA(9, 9, 9)};
    // There are three alphas for four colours: PNG lets the list end early and treats the
    // remaining entries as opaque, hence 255 for entry 3.
    picture.alphas = {10, 20, 30};
    // Pixels are packed from the high bits down: 00 01 10 11 in the first byte, then 10 at the top
    // of the second, whose other six bits are padding.
    picture.samples = {0b00011011, 0b10000000}; // indices 0, 1, 2, 3, 2
    YBitmap bitmap;
    ASSERT_EQ(DecodePNG(EncodePNG(picture), bitmap), "");
    ASSERT_TRUE(bitmap.IsIndexed());
    const uint8_t indices[] = {0, 1, 2, 3, 2};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(bitmap.GetIndices()[i], indices[i]);
    EXPECT_EQ(bitmap.GetPalette()[0], YColor::FromRGBA(255, 0, 0, 10));
    EXPECT_EQ(bitmap.GetPalette()[2], YColor::FromRGBA(0, 0, 255, 30));
    EXPECT_EQ(bitmap.GetPalette()[3], YColor::FromRGBA(9, 9, 9, 255));
    // Entries beyond the picture's own four come out as opaque white.
    EXPECT_EQ(bitmap.GetPalette()[200].value, 0xFFFFFFFFu);
}

TEST(YBitmapPNG, MalformedDataFailsCleanly)
{
    const std::string good = EncodePNGPixels(6, 6, SamplePixels(36));
    std::string badChecksum = good;
    // The signature takes 8 bytes, the header chunk's length and type 8 more and its data 13, so
    // byte 29 is the first of the header's checksum. The header values themselves stay right.
    badChecksum[29] ^= 1;
    std::string damagedData = good;
    // The first 45 bytes and the last 20 are kept. The signature, the header chunk (up to byte 32)
    // and the 12-byte end chunk survive, and the damage lies in between.
    for (size_t i = 45; i < damagedData.size() - 20; ++i)
        damagedData[i] = char(i * 57);
    for (const std::string& bytes : {std::string(), std::string("\x89PNG"), good.substr(0, good.size() / 2),
                                     std::string("not a picture at all, just text"), badChecksum, damagedData})
    {
        YBitmap bitmap;
        EXPECT_EQ(DecodePNG(bytes, bitmap), PNGError) << bytes.size();
    }
}

// A bitmap that holds a picture is read into again: a picture of its size is decoded into
// its pixels (interlaced too, whose passes leave pixels for later passes), one of another
// size or form replaces them, and a failed read leaves the bitmap empty.
TEST(YBitmapPNG, ReadingIntoAFullBitmapGivesThePicturesPixelsOnly)
{
    const std::vector<YColor> first = SamplePixels(81);
    // The same colours in reverse order, so a pixel left over from the first picture would show.
    std::vector<YColor> second(first.rbegin(), first.rend());
    PNGPicture interlaced;
    interlaced.width = 9;
    interlaced.height = 9;
    interlaced.interlaced = true;
    for (YColor c : second)
        interlaced.samples.insert(interlaced.samples.end(), {c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()});
    YBitmap bitmap;
    ASSERT_EQ(DecodePNG(EncodePNGPixels(9, 9, first), bitmap), "");
    // Kept to prove below that a read of the same size reuses the pixel memory.
    const YColor* memory = bitmap.GetPixels();
    // A narrowed clip and a cleared flag are set up so that the next read has to restore both.
    bitmap.SetClipRect(YRect{1, 1, 2, 2});
    bitmap.SetChanged(false);
    ASSERT_EQ(DecodePNG(EncodePNG(interlaced), bitmap), "");
    EXPECT_EQ(bitmap.GetPixels(), memory);
    EXPECT_TRUE(bitmap.IsChanged());
    EXPECT_EQ(bitmap.GetClip(), (YRect{0, 0, 8, 8}));
    ExpectPixels(bitmap, 9, 9, second);
    ASSERT_EQ(DecodePNG(EncodePNGPixels(3, 5, SamplePixels(15)), bitmap), "");
    ExpectPixels(bitmap, 3, 5, SamplePixels(15));
    // Two indexed pictures of one size: the second brings its own palette.
    PNGPicture palette;
    palette.width = 3;
    palette.height = 5;
    palette.colorType = 3;
    palette.palette = {YColor::FromRGBA(255, 0, 0), YColor::FromRGBA(0, 255, 0)};
    palette.samples.assign(15, 1);
    // Size and samples stay the same and only the colour type differs. Sample 1 is green through
    // the first palette but (1, 1, 1) on the grey ramp, so a palette left from the earlier read
    // would be noticed.
    PNGPicture grey = palette;
    grey.colorType = 0;
    grey.palette.clear();
    ASSERT_EQ(DecodePNG(EncodePNG(palette), bitmap), "");
    ASSERT_EQ(DecodePNG(EncodePNG(grey), bitmap), "");
    ASSERT_TRUE(bitmap.IsIndexed());
    EXPECT_EQ(bitmap.GetPixel(2, 4), YColor::FromRGBA(1, 1, 1));
    const std::string good = EncodePNGPixels(3, 5, first);
    // Half a file can fail after some rows are decoded; neither those rows nor the previous
    // picture may remain.
    EXPECT_EQ(DecodePNG(good.substr(0, good.size() / 2), bitmap), PNGError);
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetPixels(), nullptr);
}

TEST(YBitmapPNG, HugeDimensionsAreRefusedBeforeAllocating)
{
    // 23171 is the smallest square side whose pixels, at four bytes each, pass the signed 32-bit
    // limit: 2,147,580,964 against 2,147,483,647. For 100000 x 100000 the pixel count alone
    // overflows 32 bits. PNG does not allow a width of 0.
    for (auto [width, height] : {std::pair{100000u, 100000u}, {23171u, 23171u}, {0x7FFFFFFFu, 1u}, {0u, 5u}})
    {
        YBitmap bitmap;
        EXPECT_EQ(DecodePNG(HeaderOnlyPNG(width, height), bitmap), PNGError) << width << " x " << height;
        EXPECT_TRUE(bitmap.IsEmpty());
    }
}

// The peak resident memory of the process in MiB.
long PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, hence the division. The figure is a high-water mark that
    // never falls, so two calls can show growth only.
    return usage.ru_maxrss / 1024;
}

TEST(YBitmapPNG, AncillaryChunkClaimingGigabytesCostsNoMemory)
{
    // Found by fuzzing: a palette header, then an "sPLT" chunk that claims 0x73737373
    // bytes and brings none. The chunk is skipped, never buffered.
    const std::string bytes = HeaderOnlyPNG(5, 1, 3) + BigEndian32(0x73737373) + "sPLT";
    // 8 bytes of signature, 25 of header chunk, 4 of length and 4 of type: the input ends exactly
    // where the chunk's data would begin.
    ASSERT_EQ(bytes.size(), 41u);
    const long before = PeakResidentMiB();
    YBitmap bitmap;
    EXPECT_EQ(DecodePNG(bytes, bitmap), PNGError);
    // The claim is about 1.8 GiB. A limit of 64 MiB leaves room for the decoder's ordinary memory
    // but not for a filled buffer of the claimed size.
    EXPECT_LT(PeakResidentMiB() - before, 64);
}

TEST(YBitmapPNG, LoadPNGFileReadsAFileAndReportsAMissingOne)
{
    TemporaryFolder folder;
    folder.WriteFile("p.png", EncodePNGPixels(2, 2, SamplePixels(4)));
    YBitmap bitmap;
    bitmap.LoadPNGFile(folder.Path("p.png"));
    ExpectPixels(bitmap, 2, 2, SamplePixels(4));
    try
    {
        bitmap.LoadPNGFile(folder.Path("missing.png"));
        FAIL() << "a missing file loaded";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetCode(), 257);
    }
}

TEST(YBitmapJPEG, GreyPictureComesOutAsColour)
{
    YBitmap bitmap;
    YMemoryStream stream;
    const std::string jpeg = EncodeJPEG(8, 8, 1, std::vector<uint8_t>(64, 77));
    stream.AttachBuffer(jpeg.data(), int64_t(jpeg.size()));
    bitmap.ReadJPEG(stream);
    ASSERT_EQ(bitmap.GetWidth(), 8);
    const YColor pixel = bitmap.GetPixel(7, 7);
    // JPEG is lossy, so the level may be off by 2. The three channels stem from one grey component
    // and must match exactly.
    EXPECT_NEAR(pixel.GetRed(), 77, 2);
    EXPECT_EQ(pixel.GetRed(), pixel.GetGreen());
    EXPECT_EQ(pixel.GetRed(), pixel.GetBlue());
    EXPECT_EQ(pixel.GetAlpha(), 255);
}

TEST(YBitmapJPEG, EmptyInputFailsWithTheLibraryText)
{
    YBitmap bitmap;
    YMemoryStream stream;
    try
    {
        bitmap.ReadJPEG(stream);
        FAIL() << "an empty stream decoded";
    }
    catch (const YException& e)
    {
        // The words after the dash are the JPEG library's own, so this comparison also depends on
        // its wording.
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Error loading JPEG file - Empty input file");
    }
}

TEST(YBitmapJPEG, TruncatedPictureDecodesAsFarAsItGoes)
{
    std::vector<uint8_t> samples;
    for (int32_t i = 0; i < 64 * 64; ++i)
        samples.insert(samples.end(), {uint8_t(i), uint8_t(i / 64), 100});
    const std::string jpeg = EncodeJPEG(64, 64, 3, samples);
    // Two thirds of the file still hold the headers and part of the picture. The library treats an
    // early end of data as a warning and fills in the rest, so no exception is expected; the size
    // is checked, not the filled-in pixels.
    const std::string cut = jpeg.substr(0, jpeg.size() * 2 / 3);
    YBitmap bitmap;
    YMemoryStream stream;
    stream.AttachBuffer(cut.data(), int64_t(cut.size()));
    bitmap.ReadJPEG(stream);
    EXPECT_EQ(bitmap.GetWidth(), 64);
    EXPECT_EQ(bitmap.GetHeight(), 64);
}

namespace
{
// The bytes are copied out because the stream and its buffer end with this function.
std::string EncodeWithWritePNG(const YBitmap& bitmap)
{
    YMemoryStream stream;
    bitmap.WritePNG(stream);
    return std::string(reinterpret_cast<const char*>(stream.GetData()), size_t(stream.GetSize()));
}
} // namespace

TEST(YBitmapPNGWrite, TruecolourRoundTripsEveryPixelAndAlpha)
{
    const std::vector<YColor> pixels = SamplePixels(12);
    YBitmap bitmap(4, 3);
    // Sample 0 has alpha 0 and the colour (0, 255, 3), so the round trip must also keep the colour
    // of a fully transparent pixel.
    std::copy(pixels.begin(), pixels.end(), bitmap.GetPixels());
    YBitmap decoded;
    ASSERT_EQ(DecodePNG(EncodeWithWritePNG(bitmap), decoded), "");
    EXPECT_FALSE(decoded.IsIndexed());
    ExpectPixels(decoded, 4, 3, pixels);
}

TEST(YBitmapPNGWrite, IndexedBitmapWritesTransparencyOnlyWhenNeeded)
{
    for (const bool opaque : {true, false})
    {
        YColor palette[256];
        for (int32_t i = 0; i < 256; ++i)
            palette[i] = YColor::FromRGBA(uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 255);
        // One entry below 255 is enough to require stored alphas.
        if (!opaque)
            palette[1].SetAlpha(7);
        YBitmap bitmap;
        bitmap.SetSizeIndexed(3, 2);
        std::copy(palette, palette + 256, bitmap.GetPalette());
        const uint8_t indices[6] = {0, 1, 2, 255, 1, 0};
        std::copy(indices, indices + 6, bitmap.GetIndices());
        const std::string bytes = EncodeWithWritePNG(bitmap);
        // tRNS is the PNG chunk for palette alphas. Chunk names stand uncompressed in the file, so
        // a text search finds it; it must be there exactly when some entry is not opaque.
        EXPECT_EQ(bytes.find("tRNS") != std::string::npos, !opaque);
        YBitmap decoded;
        ASSERT_EQ(DecodePNG(bytes, decoded), "");
        ASSERT_TRUE(decoded.IsIndexed());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(decoded.GetIndices()), 6),
                  std::string(reinterpret_cast<const char*>(indices), 6));
        // All 256 entries must return, although the pixels use only 0, 1, 2 and 255.
        for (int32_t i = 0; i < 256; ++i)
            EXPECT_EQ(decoded.GetPalette()[i], palette[i]) << i;
    }
}

TEST(YBitmapPNGWrite, EmptyBitmapAndFailingStreamAreReported)
{
    YBitmap empty;
    YMemoryStream stream;
    try
    {
        empty.WritePNG(stream);
        ADD_FAILURE() << "empty bitmap written";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Empty image cannot be saved to PNG.");
    }
    // A stream that refuses writes: the error comes back through libpng's jump.
    struct FailingStream : YStream
    {
        void Write(const void*, int64_t) override { throw YException(YString("disk full")); }
    } failing;
    // Checks the exception's type only, not its text.
    EXPECT_THROW(YBitmap(2, 2).WritePNG(failing), YException);
}

TEST(YBitmapImageFile, ExtensionPicksTheDecoderAndTGAIsTheFallback)
{
    TemporaryFolder folder;
    // The width tells which decoder ran: the PNG picture is 2 wide, the TGA below 1.
    YBitmap picture(2, 1);
    picture.GetPixels()[0] = YColor(0x80102030u);
    picture.SavePNGFile(folder.Path("made/below/photo.PNG"));
    const std::string png = folder.ReadFile("made/below/photo.PNG");
    ASSERT_FALSE(png.empty());
    // A 1 x 1 32-bit TGA, top to bottom.
    const std::string tga = std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x20\x20", 18) + "\x01\x02\x03\x04";
    // The dot belongs to the folder name. The file itself has no extension, so it must go to the
    // TGA reader.
    folder.WriteFile("a.b/photo", tga);
    folder.WriteFile("x.Png", png);
    // These two names contradict their content. The TGA called .png loads because TGA is tried
    // once the PNG decoder refuses it. The PNG called .jpg fails, as its content does not lead to
    // the PNG decoder.
    folder.WriteFile("tga.png", tga);
    folder.WriteFile("png.jpg", png);
    const struct
    {
        std::string File;
        int32_t Width; // 0: the load fails
    } cases[] = {{"made/below/photo.PNG", 2}, {"x.Png", 2},   {"a.b/photo", 1},
                 {"tga.png", 1},              {"png.jpg", 0}, {"missing.png", 0}};
    for (const auto& c : cases)
    {
        YBitmap bitmap;
        std::string message;
        try
        {
            bitmap.LoadImageFile(folder.Path(c.File));
        }
        catch (const YException& e)
        {
            message = e.GetMessage().ToUtf8();
        }
        if (c.Width == 0)
        {
            // A missing file and an undecodable one give the same message, which names the path in
            // its native form and not the decoder's own error.
            EXPECT_EQ(message, "Could not load image \"" + folder.Native(c.File) + "\".");
            continue;
        }
        ASSERT_EQ(message, "") << c.File;
        EXPECT_EQ(bitmap.GetWidth(), c.Width) << c.File;
        EXPECT_TRUE(bitmap.IsChanged());
    }
}
