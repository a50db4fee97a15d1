#include "ProductImages.h"
#include "VARNOEmbeddedData.h"
#include "data/YMemoryStream.h"
#include "graphics/YBitmap.h"
#include "graphics/YIMGHeader.h"
#include "graphics/YImage.h"
#include "graphics/YImageLibrary.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>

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
    const int32_t before = library.GetCount();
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
}
