#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "platform/YPageMemory.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(YBitmap, NewBitmapIsEmptyWithDensityOneAndZoomFlag)
{
    YBitmap bitmap;
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetClip(), YRect());
    EXPECT_EQ(bitmap.GetDensity(), 1);
    EXPECT_EQ(bitmap.GetFlags(), YBitmapBase::ZoomFlag);
}

TEST(YBitmap, SetSizeGivesOpaqueWhitePixelsAndWholeClip)
{
    YBitmap bitmap(2, 2);
    EXPECT_EQ(bitmap.GetClip(), (YRect{0, 0, 1, 1}));
    EXPECT_TRUE(bitmap.IsChanged());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(bitmap.GetPixels()[i].value, 0xFFFFFFFFu);
}

TEST(YBitmap, SetSizeWithZeroSideLeavesEmptyBitmapUnchangedFlag)
{
    for (auto [width, height] : {std::pair{0, 5}, {5, 0}, {-1, 3}})
    {
        YBitmap bitmap(3, 3);
        bitmap.SetChanged(false);
        bitmap.SetSize(width, height);
        EXPECT_TRUE(bitmap.IsEmpty());
        EXPECT_EQ(bitmap.GetPixels(), nullptr);
        EXPECT_EQ(bitmap.GetClip(), YRect());
        EXPECT_FALSE(bitmap.IsChanged());
    }
}

TEST(YBitmap, SetSizeOfOwnSizeKeepsPixelsAndMarksChange)
{
    YBitmap bitmap(2, 1);
    bitmap.GetPixels()[1] = YColor(0x12345678u);
    bitmap.SetChanged(false);
    bitmap.SetSize(2, 1);
    EXPECT_EQ(bitmap.GetPixels()[1].value, 0x12345678u);
    EXPECT_TRUE(bitmap.IsChanged());
}

TEST(YBitmap, SetSizeOnIndexedBitmapOfThatSizeRebuildsIt)
{
    YBitmap bitmap;
    bitmap.SetSizeIndexed(2, 2);
    ASSERT_TRUE(bitmap.IsIndexed());
    bitmap.SetSize(2, 2);
    EXPECT_FALSE(bitmap.IsIndexed());
    EXPECT_EQ(bitmap.GetPalette(), nullptr);
    ASSERT_NE(bitmap.GetPixels(), nullptr);
    EXPECT_EQ(bitmap.GetPixels()[3].value, 0xFFFFFFFFu);
}

TEST(YBitmap, SizesWhosePixelMemoryOverflowsAreRefused)
{
    struct Case
    {
        int64_t width, height;
        bool allowed;
    };
    const Case cases[] = {{0, 0, true},           {262144, 0, true},      {-1, 1, false},
                          {1, -1, false},         {23170, 23170, true},   {23171, 23171, false},
                          {262144, 2047, true},   {262144, 2048, false},  {262144, 262144, false},
                          {1, 536870911, true},   {1, 536870912, false}};
    for (const Case& c : cases)
        EXPECT_EQ(YBitmap::IsSizeAllowed(c.width, c.height), c.allowed) << c.width << " x " << c.height;

    YBitmap bitmap(1, 1);
    EXPECT_THROW(bitmap.SetSize(262144, 262144), YException);
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_THROW(bitmap.SetSizeIndexed(65536, 65536), YException);
    EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(YBitmap, ExpandIndexedLooksUpEveryPixelInThePalette)
{
    YBitmap bitmap;
    bitmap.SetSizeIndexed(3, 1);
    bitmap.GetPalette()[0] = YColor(0x11223344u);
    bitmap.GetPalette()[7] = YColor(0x80FF0000u);
    const uint8_t indices[] = {7, 0, 7};
    std::copy(indices, indices + 3, bitmap.GetIndices());
    EXPECT_EQ(bitmap.GetPixel(1, 0).value, 0x11223344u);

    bitmap.SetChanged(false);
    bitmap.ExpandIndexed();
    EXPECT_FALSE(bitmap.IsIndexed());
    EXPECT_TRUE(bitmap.IsChanged());
    EXPECT_EQ(bitmap.GetClip(), (YRect{0, 0, 2, 0}));
    EXPECT_EQ(bitmap.GetPixels()[0].value, 0x80FF0000u);
    EXPECT_EQ(bitmap.GetPixels()[1].value, 0x11223344u);
    EXPECT_EQ(bitmap.GetPixels()[2].value, 0x80FF0000u);
}

TEST(YBitmap, ClearKeepsDensityAndFlags)
{
    YBitmap bitmap(4, 4);
    bitmap.SetDensity(2);
    bitmap.Clear();
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetDensity(), 2);
    EXPECT_TRUE(bitmap.IsChanged());
}

// Pixels from MappedPixelBytes on are pages mapped for the bitmap alone, made with it,
// copied and expanded into blocks of their own and handed back when it lets them go;
// smaller ones are the heap's.
TEST(YBitmap, LargePixelBlocksAreMappedAndGoBackWithTheBitmap)
{
    constexpr int32_t Side = 256;
    static_assert(int64_t(Side) * Side * int64_t(sizeof(YColor)) == YBitmap::MappedPixelBytes);
    const struct
    {
        int32_t width;
        int32_t height;
        bool mapped;
    } cases[] = {{Side, Side, true}, {Side, Side - 1, false}, {1200, 1280, true}};
    const int64_t start = YPageMemory::GetMappedBytes();
    const auto mapped = [&] { return YPageMemory::GetMappedBytes() - start; };
    for (const auto& c : cases)
    {
        const int64_t bytes = c.mapped ? int64_t(c.width) * c.height * int64_t(sizeof(YColor)) : 0;
        {
            YBitmap bitmap(c.width, c.height);
            EXPECT_EQ(mapped(), bytes) << c.width << "x" << c.height;
            EXPECT_EQ(bitmap.GetPixel(c.width - 1, c.height - 1).value, 0xFFFFFFFFu);
            bitmap.GetPixels()[int64_t(c.width) * c.height - 1] = YColor(0x80102030u);
            YBitmap copy(bitmap);
            EXPECT_EQ(mapped(), 2 * bytes);
            EXPECT_EQ(copy.GetPixel(c.width - 1, c.height - 1).value, 0x80102030u);
            copy.Clear();
            EXPECT_EQ(mapped(), bytes);
            YBitmap indexed;
            indexed.SetSizeIndexed(c.width, c.height);
            std::fill_n(indexed.GetPalette(), 256, YColor(0xFF405060u));
            std::fill_n(indexed.GetIndices(), int64_t(c.width) * c.height, uint8_t(7));
            indexed.ExpandIndexed();
            EXPECT_EQ(mapped(), 2 * bytes);
            EXPECT_EQ(indexed.GetPixel(0, c.height - 1).value, 0xFF405060u);
        }
        EXPECT_EQ(mapped(), 0) << c.width << "x" << c.height;
    }
}

TEST(YColor, WordIsAlphaRedGreenBlueFromTheTop)
{
    const YColor colour = YColor::FromRGBA(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(colour.value, 0x44112233u);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&colour);
    EXPECT_EQ(bytes[0], 0x33); // blue first in memory
    EXPECT_EQ(bytes[3], 0x44);
}
