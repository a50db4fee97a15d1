#include "ProductImages.h"
#include "VARNOEmbeddedData.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YIMGHeader.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct ExpectedImage
{
    const char* name;
    int32_t width, height, frameHeight, type;
    int32_t frames; // states stacked vertically
};

const ExpectedImage Expected[] = {
    {"A", 40, 80, 0, 0, 2},          {"B", 40, 80, 0, 0, 2},           {"copy", 78, 80, 0, 0, 2},
    {"DITYPE", 175, 298, 0, 2, 2},   {"KNOBINT", 246, 12546, 246, 2, 51}, {"KNOBIO", 204, 10404, 204, 2, 51},
    {"L", 40, 80, 0, 0, 2},          {"LED", 74, 148, 0, 0, 2},        {"oversampling", 154, 160, 0, 0, 4},
    {"plugin", 1200, 1280, 0, 1, 1}, {"R", 40, 80, 0, 0, 2},           {"redo", 40, 80, 0, 0, 2},
    {"SWITCH", 160, 320, 0, 2, 2},   {"SWITCHRECMIX", 120, 240, 0, 0, 2}, {"undo", 40, 80, 0, 0, 2},
};

const VARNOEmbeddedImage* FindEmbedded(const char* name)
{
    for (int i = 0; i < VARNOImageCount; ++i)
        if (std::strcmp(VARNOImages[i].name, name) == 0)
            return &VARNOImages[i];
    return nullptr;
}

const ExpectedImage& FindExpected(const std::string& name)
{
    for (const ExpectedImage& expected : Expected)
        if (name == expected.name)
            return expected;
    throw std::runtime_error("no image " + name);
}

YBitmap Decode(const char* name)
{
    const VARNOEmbeddedImage* embedded = FindEmbedded(name);
    YBitmap bitmap;
    if (embedded)
        bitmap.LoadYIMGFromMemory(embedded->data, embedded->size);
    return bitmap;
}

int32_t Luminance(YColor colour)
{
    return (colour.GetRed() * 299 + colour.GetGreen() * 587 + colour.GetBlue() * 114) / 1000;
}

// Pixels of the region whose luminance is above the threshold: text and marks on the dark
// panel and plates.
int32_t BrightPixels(const YBitmap& bitmap, YRect region, int32_t threshold)
{
    int32_t count = 0;
    for (int32_t y = std::max(region.top, 0); y <= std::min(region.bottom, bitmap.GetHeight() - 1); ++y)
        for (int32_t x = std::max(region.left, 0); x <= std::min(region.right, bitmap.GetWidth() - 1); ++x)
            count += Luminance(bitmap.GetPixel(x, y)) > threshold;
    return count;
}

// Pixels that differ clearly (by more than 40 in a channel) between two frames.
int32_t DifferingPixels(const YBitmap& a, int32_t frameA, const YBitmap& b, int32_t frameB, int32_t frameHeight)
{
    int32_t count = 0;
    for (int32_t y = 0; y < frameHeight; ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
        {
            const YColor p = a.GetPixel(x, frameA * frameHeight + y), q = b.GetPixel(x, frameB * frameHeight + y);
            count += std::abs(p.GetRed() - q.GetRed()) > 40 || std::abs(p.GetGreen() - q.GetGreen()) > 40 ||
                     std::abs(p.GetBlue() - q.GetBlue()) > 40 || std::abs(p.GetAlpha() - q.GetAlpha()) > 40;
        }
    return count;
}

// The buttons and switches: every frame shows what it does on a plate.
const char* const Buttons[] = {"A",    "B",   "copy",   "L",      "R",           "undo",
                               "redo", "oversampling", "SWITCH", "DITYPE", "SWITCHRECMIX"};

YIMGHeader ReadHeader(const VARNOEmbeddedImage& image)
{
    YMemoryStream stream;
    stream.AttachBuffer(image.data, image.size);
    YIMGHeader header;
    header.Read(stream);
    return header;
}
} // namespace

TEST(ProductImages, RegistersAllFifteenOnceWithTheirSizes)
{
    YImageLibrary& library = YImageLibrary::GetGlobal();
    // The library is the process's: a repeated run (--gtest_repeat) finds the images of the
    // run before, which count as registered already.
    int32_t registered = 0;
    for (const ExpectedImage& expected : Expected)
        registered += library.Find(YString(expected.name)) ? 1 : 0;
    const int32_t before = library.GetCount() - registered;
    RegisterProductImages();
    EXPECT_EQ(library.GetCount(), before + 15);
    // A second editor or plug-in instance registers nothing more.
    RegisterProductImages();
    EXPECT_EQ(library.GetCount(), before + 15);
    for (const ExpectedImage& expected : Expected)
    {
        SCOPED_TRACE(expected.name);
        YImage* image = library.Find(YString(expected.name));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetStoredBitmap().GetWidth(), expected.width);
        EXPECT_EQ(image->GetStoredBitmap().GetHeight(), expected.height);
    }
}

TEST(ProductImages, EachDecodesToItsSizeTypeAndFrames)
{
    ASSERT_EQ(VARNOImageCount, 15);
    for (const ExpectedImage& expected : Expected)
    {
        SCOPED_TRACE(expected.name);
        const VARNOEmbeddedImage* embedded = FindEmbedded(expected.name);
        ASSERT_NE(embedded, nullptr);
        const YIMGHeader header = ReadHeader(*embedded);
        EXPECT_EQ(header.type, expected.type);
        EXPECT_EQ(header.frameHeight, expected.frameHeight);
        if (expected.frameHeight > 0)
        {
            EXPECT_EQ(expected.height / expected.frameHeight, expected.frames);
        }
        EXPECT_EQ(expected.height % expected.frames, 0);

        YBitmap bitmap;
        bitmap.LoadYIMGFromMemory(embedded->data, embedded->size);
        ASSERT_EQ(bitmap.GetWidth(), expected.width);
        ASSERT_EQ(bitmap.GetHeight(), expected.height);
        // Every frame is drawn: its centre is opaque; the plain JPEG background has no alpha.
        const int32_t frameRows = expected.height / expected.frames;
        for (int32_t frame = 0; frame < expected.frames; ++frame)
            EXPECT_EQ(bitmap.GetPixel(expected.width / 2, frame * frameRows + frameRows / 2).GetAlpha(), 255)
                << "frame " << frame;
    }
}

TEST(ProductImages, KnobFramesKeepTheirTransparentCornersThroughTheAlphaDifferences)
{
    for (const char* name : {"KNOBINT", "KNOBIO"})
    {
        SCOPED_TRACE(name);
        const VARNOEmbeddedImage* embedded = FindEmbedded(name);
        ASSERT_NE(embedded, nullptr);
        YBitmap bitmap;
        bitmap.LoadYIMGFromMemory(embedded->data, embedded->size);
        const int32_t size = bitmap.GetWidth();
        for (int32_t frame : {0, 1, 25, 50})
        {
            EXPECT_EQ(bitmap.GetPixel(0, frame * size).GetAlpha(), 0) << "frame " << frame;
            EXPECT_EQ(bitmap.GetPixel(size - 1, frame * size + size - 1).GetAlpha(), 0) << "frame " << frame;
        }
    }
}

TEST(ProductImages, KnobPointerTurnsAcrossTheFilmStrip)
{
    const VARNOEmbeddedImage* embedded = FindEmbedded("KNOBINT");
    ASSERT_NE(embedded, nullptr);
    YBitmap bitmap;
    bitmap.LoadYIMGFromMemory(embedded->data, embedded->size);
    const int32_t size = bitmap.GetWidth();
    // The first and last frames differ (the pointer has turned); two neighbours differ too.
    auto differs = [&](int32_t a, int32_t b) {
        int64_t sum = 0;
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x)
                sum += std::abs(int(bitmap.GetPixel(x, a * size + y).GetRed()) - int(bitmap.GetPixel(x, b * size + y).GetRed()));
        return sum;
    };
    EXPECT_GT(differs(0, 50), 100000);
    EXPECT_GT(differs(24, 25), 1000);
    // Its first, middle and last frames on the panel's grey, for a look.
    YBitmap sheet(3 * (size + 20), size + 20);
    sheet.Fill(YColor::FromRGBA(44, 45, 48));
    for (int32_t i = 0; i < 3; ++i)
    {
        YRect place{10 + i * (size + 20), 10, 10 + i * (size + 20) + size - 1, 10 + size - 1};
        sheet.BitBlt<YBlendMode::AlphaBlend>(place, bitmap, YPoint{0, i * 25 * size}, YColor(0xFFFFFFFFu));
    }
    sheet.SavePNGFile(YString("screenshots/VARNOKnob.png"));
}

TEST(ProductImages, EveryButtonFrameShowsALegendOnItsPlate)
{
    // A contact sheet of every frame on the panel's grey, one image a row, for a look at
    // the legends.
    YBitmap sheet(4 * 170, 880);
    sheet.Fill(YColor::FromRGBA(44, 45, 48));
    int32_t sheetTop = 10;
    for (const char* name : Buttons)
    {
        SCOPED_TRACE(name);
        const ExpectedImage& expected = FindExpected(name);
        const YBitmap bitmap = Decode(name);
        ASSERT_EQ(bitmap.GetHeight(), expected.height);
        const int32_t w = expected.width, h = expected.height / expected.frames;
        for (int32_t frame = 0; frame < expected.frames; ++frame)
        {
            // The plate's own colour just inside its rim, left of the middle; the legend
            // is what stands out from it inside the plate.
            const int32_t plate = Luminance(bitmap.GetPixel(6 + w / 40, frame * h + h / 2));
            int32_t legend = 0;
            for (int32_t y = h / 8; y < h - h / 8; ++y)
                for (int32_t x = w / 8; x < w - w / 8; ++x)
                    legend += std::abs(Luminance(bitmap.GetPixel(x, frame * h + y)) - plate) > 80;
            EXPECT_GE(legend, h * h / 80) << "frame " << frame;
            YRect place{10 + frame * 170, sheetTop, 10 + frame * 170 + w - 1, sheetTop + h - 1};
            sheet.BitBlt<YBlendMode::AlphaBlend>(place, bitmap, YPoint{0, frame * h}, YColor(0xFFFFFFFFu));
        }
        sheetTop += h + 10;
    }
    sheet.SavePNGFile(YString("screenshots/VARNOButtons.png"));
}

TEST(ProductImages, HeaderButtonsOfOneSizeShowDifferentLegends)
{
    // Previous, next, A, B, undo and redo share the size; a legend of its own tells each apart.
    const char* const same[] = {"L", "R", "A", "B", "undo", "redo"};
    for (const char* first : same)
        for (const char* second : same)
            if (std::strcmp(first, second) < 0)
                for (int32_t frame : {0, 1})
                    EXPECT_GE(DifferingPixels(Decode(first), frame, Decode(second), frame, 40), 20)
                        << first << " and " << second << ", frame " << frame;
}

TEST(ProductImages, EveryFrameOfAButtonDiffersFromItsOthers)
{
    for (const char* name : Buttons)
    {
        const ExpectedImage& expected = FindExpected(name);
        const YBitmap bitmap = Decode(name);
        for (int32_t a = 0; a < expected.frames; ++a)
            for (int32_t b = a + 1; b < expected.frames; ++b)
                EXPECT_GE(DifferingPixels(bitmap, a, bitmap, b, expected.height / expected.frames), 20)
                    << name << ": frames " << a << " and " << b;
    }
}

// The background has a word beside each of the controls that the description labels, at
// the places its layout gives them, and the product's name in the lower third.
class ProductBackground : public testing::Test
{
protected:
    void SetUp() override
    {
        YMemoryStream stream;
        stream.AttachBuffer(VARNODescriptionData, VARNODescriptionDataSize);
        description.LoadFromStream(stream);
        const VARNOEmbeddedImage* embedded = FindEmbedded("plugin");
        ASSERT_NE(embedded, nullptr);
        background.LoadYIMGFromMemory(embedded->data, embedded->size);
        ASSERT_EQ(background.GetWidth(), 1200);
    }

    // Where the control on the target stands: its "pos" and its image's frame size.
    YRect Place(const char* target) const
    {
        for (const YDataNode* node = description.GetFirstSubItem(); node; node = node->GetNext())
            if (node->GetAttributeText(YHashedString("target"), YString()) == YString(target))
            {
                int32_t x = 0, y = 0;
                std::sscanf(node->GetAttributeText(YHashedString("pos"), YString()).ToUtf8().c_str(), "%d,%d", &x, &y);
                const ExpectedImage& image =
                    FindExpected(node->GetAttributeText(YHashedString("image"), YString()).ToUtf8());
                return YRect{x, y, x + image.width - 1, y + image.height / image.frames - 1};
            }
        ADD_FAILURE() << "no control on " << target;
        return YRect{};
    }

    YDataNode description;
    YBitmap background;
};

TEST_F(ProductBackground, CarriesAWordNextToEachLabelledControl)
{
    // INPUT, OUTPUT, MAIN, BASS/GUITAR and REC/MIX: text in a band of 50 pixels over or
    // under the control, as wide as it.
    for (const char* target : {"1", "2", "3", "4", "5"})
    {
        const YRect place = Place(target);
        SCOPED_TRACE(target);
        const int32_t above =
            BrightPixels(background, YRect{place.left, place.top - 55, place.right, place.top - 5}, 150);
        const int32_t below =
            BrightPixels(background, YRect{place.left, place.bottom + 5, place.right, place.bottom + 55}, 150);
        EXPECT_GE(std::max(above, below), 250) << "control " << target;
    }
    // Under the knobs, the band holds a word, not a filled bar.
    const YRect main = Place("3");
    const YRect band{main.left, main.bottom + 5, main.right, main.bottom + 55};
    EXPECT_LT(BrightPixels(background, band, 150), band.GetWidth() * band.GetHeight() / 3);
    background.SavePNGFile(YString("screenshots/VARNOBackground.png"));
}

TEST_F(ProductBackground, NamesTheOversamplingSelectorAndTheProduct)
{
    const YRect oversampling = Place("oversampling");
    EXPECT_GE(BrightPixels(background, YRect{oversampling.left - 220, oversampling.top, oversampling.left - 4,
                                             oversampling.bottom},
                           110),
              80);
    // Below the lowest control and its word, the lower third is the product's name plate.
    EXPECT_GE(BrightPixels(background, YRect{0, Place("3").bottom + 60, 1199, 1279}, 150), 3000);
}
