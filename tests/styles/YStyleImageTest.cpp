/*
 * Checks what happens to an image's pixels and layout when it is loaded from an attribute node,
 * and how recoloured copies are cached afterwards. Apart from the cache test, the tests fill a
 * fixture and then load an image, which finds its bitmap in the library by id and decodes, adjusts
 * or recolours it as the attributes ask. Those changes end up in the image's own bitmap. The cache
 * test starts from a finished bitmap and asks for recoloured copies, which leave that bitmap
 * unchanged.
 */
#include "styles/YStyleImage.h"

#include "core/YException.h"
#include "data/YDataNode.h"
#include "styles/YStyleElementContext.h"

#include <gtest/gtest.h>

#include "StyleFixture.h"

namespace
{
// Differs from pixel to pixel in colour and from row to row in alpha, so a misplaced pixel or a
// touched alpha shows up; for the 5 x 3 and 3 x 3 bitmaps used here no channel leaves 0 to 255.
YColor Gradient(int32_t x, int32_t y)
{
    return YColor::FromRGBA(uint8_t(20 * x), uint8_t(30 * y + 10), uint8_t(200 - 10 * x), uint8_t(255 - 40 * y));
}

// Loads one image from an "image" node with the attributes over a library of the fixture.
struct LoadedImage
{
    StyleFixture fixture;
    std::unique_ptr<YResourceLibrary> library;
    YStyleImage image;

    void Load(const std::vector<std::pair<const char*, const char*>>& attributes, bool invert = false,
              const YStyleImageLayout& stateLayout = YStyleImageLayout())
    {
        // The library is built only here, so bitmaps and resources have to be added to the fixture
        // before Load; it is a member and so outlives the call.
        library = fixture.MakeLibrary();
        YStyleElementContext context = StyleFixture::MakeContext(*library);
        context.invertColors = invert;
        context.mainColours[1] = YColor::FromRGBA(255, 0, 0);
        YDataNode node;
        StyleFixture::Set(node, attributes);
        image.Load(node, context, stateLayout);
    }
};

TEST(YStyleImage, CornersRaiseTheSmallestSize)
{
    LoadedImage loaded;
    loaded.fixture.AddSolidBitmap("b", 4, 4, YColor::FromRGBA(1, 2, 3));
    loaded.Load({{"id", "b"}, {"hcorner", "10"}, {"minw", "5"}, {"vcorner", "2"}, {"minh", "9"}});
    // Two corners and one pixel between them must fit: 2 * 10 + 1 = 21 replaces the 5, while 2 * 2
    // + 1 = 5 is below the given 9, which stays.
    EXPECT_EQ(loaded.image.layout.minw, 21);
    EXPECT_EQ(loaded.image.layout.minh, 9);
    EXPECT_EQ(loaded.image.bitmap.GetWidth(), 4);
}

TEST(YStyleImage, ZeroContrastAndBrightnessMakeEveryChannel127)
{
    LoadedImage loaded;
    loaded.fixture.AddBitmap("b", 5, 3, Gradient);
    loaded.Load({{"id", "b"}, {"changecontrast", "0"}, {"changebrightness", "0"}});
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(loaded.image.bitmap.GetPixel(x, y).value,
                      YColor::FromRGBA(127, 127, 127, Gradient(x, y).GetAlpha()).value);
}

TEST(YStyleImage, ContrastAndBrightnessTakeTruncatedSinglePrecisionFactors)
{
    LoadedImage loaded;
    loaded.fixture.AddBitmap("b", 5, 3, Gradient);
    loaded.Load({{"id", "b"}, {"changecontrast", "1.5"}, {"changebrightness", "-0.1"}});
    // Truncation matters: 1.5 gives 382, not 382.5, and -0.1 gives -25 + 127 = 102. Red 80 becomes
    // 382 * (80 - 127) / 255 = -70, plus 102 = 32; red 0 ends at -88 and is clamped to 0.
    const int64_t k = int64_t(1.5f * 255.0f);
    const int64_t b = int64_t(-0.1f * 255.0f) + 127;
    const auto adjust = [&](int64_t v) { return uint8_t(std::clamp<int64_t>(k * (v - 127) / 255 + b, 0, 255)); };
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x)
        {
            const YColor source = Gradient(x, y);
            EXPECT_EQ(loaded.image.bitmap.GetPixel(x, y).value,
                      YColor::FromRGBA(adjust(source.GetRed()), adjust(source.GetGreen()), adjust(source.GetBlue()),
                                       source.GetAlpha())
                          .value);
        }
}

TEST(YStyleImage, MainColoursAndInversionRecolourAtLoad)
{
    LoadedImage loaded;
    loaded.fixture.AddSolidBitmap("b", 2, 2, YColor::FromRGBA(100, 100, 100));
    loaded.Load({{"id", "b"}, {"changecolortomain1", "255"}, {"colorizewithbrightness", "0"}});
    // The grey keeps its brightness of 100 and takes hue and saturation from red.
    EXPECT_EQ(loaded.image.bitmap.GetPixel(1, 1).value, YColor::FromRGBA(100, 0, 0).value);

    LoadedImage inverted;
    inverted.fixture.AddSolidBitmap("b", 2, 2, YColor::FromRGBA(47, 57, 64, 125));
    inverted.Load({{"id", "b"}}, true);
    EXPECT_EQ(inverted.image.bitmap.GetPixel(0, 0).value, YColor::FromRGBA(140, 170, 191, 125).value);
}

TEST(YStyleImage, FrameDeltasDecodeFromTheFrameAbove)
{
    // Two 2 x 2 frames: the second stores (pixel - pixel above + 128) per byte.
    const auto first = [](int32_t x, int32_t y) { return YColor::FromRGBA(uint8_t(10 + x), uint8_t(20 + y), 30, 200); };
    LoadedImage loaded;
    loaded.fixture.AddBitmap("strip", 2, 4, [&](int32_t x, int32_t y) {
        if (y < 2)
            return first(x, y);
        return YColor::FromRGBA(128 + 5, 128, uint8_t(128 - 3), 128 + 1);
    });
    loaded.Load({{"id", "strip"}, {"knobcompression", "1"}});
    // The pixel one frame above is (11, 21, 30, 200); adding the stored 133, 128, 125, 129 and
    // taking off 128 gives 16, 21, 27, 201.
    EXPECT_EQ(loaded.image.bitmap.GetPixel(1, 3).value, YColor::FromRGBA(16, 21, 27, 201).value);
    EXPECT_EQ(loaded.image.bitmap.GetPixel(0, 0).value, first(0, 0).value);

    // A square bitmap holds a single frame, so nothing lies above to decode from and the pixels
    // stay as stored.
    LoadedImage single;
    single.fixture.AddBitmap("one", 3, 3, Gradient);
    single.Load({{"id", "one"}, {"knobcompression", "1"}});
    EXPECT_EQ(single.image.bitmap.GetPixel(2, 2).value, Gradient(2, 2).value);
}

TEST(YStyleImage, AlphaPlaneComesFromItsOwnResource)
{
    LoadedImage loaded;
    loaded.fixture.AddSolidBitmap("strip", 1, 2, YColor::FromRGBA(1, 2, 3));
    // One byte per pixel, under the id with "alpha" appended: the first frame's byte is the alpha
    // itself, the second a delta, 80 + 133 - 128 = 85.
    loaded.fixture.AddResource("stripalpha", ZlibCompress(std::string("\x50\x85", 2)));
    loaded.Load({{"id", "strip"}, {"knobcompression", "2"}});
    EXPECT_EQ(loaded.image.bitmap.GetPixel(0, 0).GetAlpha(), 0x50);
    EXPECT_EQ(loaded.image.bitmap.GetPixel(0, 1).GetAlpha(), uint8_t(0x50 + 0x85 - 128));

    LoadedImage missing;
    missing.fixture.AddSolidBitmap("strip", 1, 2, YColor::FromRGBA(1, 2, 3));
    try
    {
        missing.Load({{"id", "strip"}, {"knobcompression", "2"}});
        FAIL() << "no alpha plane";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Cannot find requested resource (stripalpha).");
    }
}

TEST(YStyleImage, AnImageWithoutIdFails)
{
    LoadedImage loaded;
    try
    {
        loaded.Load({{"minw", "3"}});
        FAIL() << "no id";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage().ToUtf8(), "Could not find required attribute (id).");
    }
}

TEST(YStyleImage, TheCacheKeepsThe33MostRecentColours)
{
    YStyleImage image;
    image.bitmap.SetSize(2, 2);
    image.bitmap.Fill(YColor::FromRGBA(100, 100, 100));
    YStyleColorization record;
    record.changeColorByColorize = 255;
    record.colorizeWithBrightness = 0;
    const auto colour = [](int32_t i) { return YColor::FromRGBA(uint8_t(i), 0, 200); };
    // 34 colours are one more than fit, so colour 0, the least recently used, drops out; the
    // newest key is at index 0.
    for (int32_t i = 0; i < 34; ++i)
        image.GetColorizedCopy(colour(i), record);
    ASSERT_EQ(image.GetCachedCopyCount(), 33);
    EXPECT_EQ(image.GetCachedCopyKey(0).value, colour(33).value);
    EXPECT_EQ(image.GetCachedCopyKey(32).value, colour(1).value);

    // A hit moves to the front without a new copy.
    const YBitmap& again = image.GetColorizedCopy(colour(5), record);
    EXPECT_EQ(image.GetCachedCopyCount(), 33);
    EXPECT_EQ(image.GetCachedCopyKey(0).value, colour(5).value);
    EXPECT_EQ(image.GetCachedCopyKey(1).value, colour(33).value);
    YColor expected = YColor::FromRGBA(100, 100, 100);
    YColor source = colour(5);
    ColorizePixel(expected, source, true, false, 0);
    EXPECT_EQ(again.GetPixel(0, 0).value, expected.value);
    EXPECT_EQ(image.bitmap.GetPixel(0, 0).value, YColor::FromRGBA(100, 100, 100).value);
}
} // namespace
