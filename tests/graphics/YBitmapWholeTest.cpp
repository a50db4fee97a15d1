// Whole-bitmap operations: copies, fills, flips, quarter turns and resampling.
#include "support/PixelCount.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// A bitmap whose pixel (x, y) holds red x, green y, alpha 255.
YBitmap Coordinates(int32_t width, int32_t height)
{
    YBitmap bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetPixels()[y * width + x] = YColor::FromRGBA(uint8_t(x), uint8_t(y), 0, 255);
    return bitmap;
}

YBitmap Indexed(int32_t width, int32_t height)
{
    YBitmap bitmap;
    bitmap.SetSizeIndexed(width, height);
    for (int32_t i = 0; i < 256; ++i)
        bitmap.GetPalette()[i] = YColor(0x80000000u | uint32_t(i) * 0x010203u);
    for (int32_t i = 0; i < width * height; ++i)
        bitmap.GetIndices()[i] = uint8_t(i * 7);
    return bitmap;
}

TEST(YBitmapWhole, CopiesAreDeepAndKeepTheTargetsFlags)
{
    const YBitmap direct = Coordinates(5, 3), indexed = Indexed(4, 3);
    for (const YBitmap* source : {&direct, &indexed})
    {
        YBitmap copy(*source);
        EXPECT_TRUE(SamePixels(copy, *source));
        EXPECT_EQ(copy.IsIndexed(), source->IsIndexed());
        EXPECT_EQ(copy.GetClip(), (YRect{0, 0, source->GetWidth() - 1, source->GetHeight() - 1}));
        EXPECT_NE(copy.IsIndexed() ? static_cast<const void*>(copy.GetIndices()) : copy.GetPixels(),
                  source->IsIndexed() ? static_cast<const void*>(source->GetIndices()) : source->GetPixels());

        YBitmap target(9, 9);
        target.SetDensity(2);
        target.SetChanged(false);
        target.Assign(*source);
        EXPECT_TRUE(SamePixels(target, *source));
        EXPECT_EQ(target.GetDensity(), 2);
        EXPECT_TRUE(target.IsChanged());
    }
}

TEST(YBitmapWhole, FillSetAlphaFlipAndQuarterTurn)
{
    YBitmap indexed = Indexed(3, 2);
    indexed.Fill(YColor(0x11223344u));
    EXPECT_EQ(indexed.GetPixel(2, 1), YColor(0x11223344u));
    indexed.SetAlpha(0xFF);
    EXPECT_EQ(indexed.GetPixel(0, 0), YColor(0xFF223344u));

    YBitmap flipped = Coordinates(2, 5);
    flipped.SetChanged(false);
    flipped.FlipVertical();
    for (int32_t y = 0; y < 5; ++y)
        EXPECT_EQ(flipped.GetPixel(1, y), YColor::FromRGBA(1, uint8_t(4 - y), 0, 255));
    YBitmap row = Coordinates(3, 1);
    row.SetChanged(false);
    row.FlipVertical();
    EXPECT_TRUE(row.IsChanged());
    EXPECT_TRUE(SamePixels(row, Coordinates(3, 1)));

    // (A, B) turns into A on top of B; in general new(x, y) = old(y, height - 1 - x).
    YBitmap turned = Coordinates(2, 1);
    turned.RotateClockwise();
    ASSERT_EQ(turned.GetWidth(), 1);
    ASSERT_EQ(turned.GetHeight(), 2);
    EXPECT_EQ(turned.GetPixel(0, 0), YColor::FromRGBA(0, 0, 0, 255));
    EXPECT_EQ(turned.GetPixel(0, 1), YColor::FromRGBA(1, 0, 0, 255));
    YBitmap big = Coordinates(4, 3);
    big.RotateClockwise();
    EXPECT_EQ(big.GetClip(), (YRect{0, 0, 2, 3}));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(big.GetPixel(x, y), YColor::FromRGBA(uint8_t(y), uint8_t(2 - x), 0, 255));
}

TEST(YBitmapWhole, ResampleRules)
{
    // Its own size: nothing, the changed flag untouched; 0 x 0 keeps the pixels.
    YBitmap same = Coordinates(6, 4);
    same.SetChanged(false);
    same.Resample(6, 4, 2);
    EXPECT_FALSE(same.IsChanged());
    same.Resample(0, 0, 1);
    EXPECT_TRUE(SamePixels(same, Coordinates(6, 4)));

    // The exact half size is Halve.
    const YBitmap source = Coordinates(7, 5);
    YBitmap halved, viaHalve;
    halved.ResampleFrom(source, 3, 2, 2);
    viaHalve.Halve(source);
    EXPECT_TRUE(SamePixels(halved, viaHalve));

    // Other sizes: the Copy stretch of the whole source; filter 0 is bilinear when the
    // width grows, stays nearest when it shrinks.
    const auto stretched = [&](int32_t width, int32_t height, int32_t filter) {
        YBitmap out(width, height);
        YRect whole{0, 0, width - 1, height - 1};
        out.StretchBlt<YBlendMode::Copy>(whole, source, 0, 0, 6, 4, YColor(0xFFFFFFFFu), filter);
        return out;
    };
    YBitmap grown;
    grown.ResampleFrom(source, 13, 9, 0);
    EXPECT_TRUE(SamePixels(grown, stretched(13, 9, 1)));
    EXPECT_FALSE(SamePixels(grown, stretched(13, 9, 0)));
    YBitmap shrunk;
    shrunk.ResampleFrom(source, 4, 4, 0);
    EXPECT_TRUE(SamePixels(shrunk, stretched(4, 4, 0)));

    // In place, an indexed bitmap included.
    YBitmap inPlace = Coordinates(7, 5);
    inPlace.Resample(13, 9, 0);
    EXPECT_TRUE(SamePixels(inPlace, grown));
    EXPECT_EQ(inPlace.GetClip(), (YRect{0, 0, 12, 8}));
    YBitmap indexed = Indexed(4, 4), expanded = Indexed(4, 4);
    expanded.ExpandIndexed();
    indexed.Resample(6, 6, 1);
    YBitmap reference;
    reference.ResampleFrom(expanded, 6, 6, 1);
    EXPECT_FALSE(indexed.IsIndexed());
    EXPECT_TRUE(SamePixels(indexed, reference));
}
} // namespace

namespace
{
// Counts the attachments alive.
struct CountedAttachment : YImageAttachment
{
    explicit CountedAttachment(int& alive_) : alive(alive_) { ++alive; }
    ~CountedAttachment() override { --alive; }
    int& alive;
};
} // namespace

TEST(YBitmapAttachments, OwnedSlotsDeleteTheirObjectsOnResetAndDestructionOthersNever)
{
    int alive = 0;
    CountedAttachment kept(alive);
    {
        YBitmap bitmap(2, 2);
        EXPECT_EQ(bitmap.GetAttachment(0)->key, -1);
        bitmap.SetAttachment(0, 7, YBitmapBase::OwnedAttachment, new CountedAttachment(alive));
        bitmap.SetAttachment(1, 8, 1, &kept);
        bitmap.SetAttachment(8, 9, YBitmapBase::OwnedAttachment, nullptr); // outside: ignored
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(bitmap.FindAttachment(8), 1);
        EXPECT_EQ(bitmap.FindAttachment(-1), -1);

        // Setting a used slot resets it first; Clear leaves the slots alone.
        bitmap.SetAttachment(0, 7, YBitmapBase::OwnedAttachment, new CountedAttachment(alive));
        EXPECT_EQ(alive, 2);
        bitmap.Clear();
        EXPECT_EQ(bitmap.FindAttachment(7), 0);
        bitmap.ResetAttachment(0);
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(bitmap.GetAttachment(0)->kind, 0);
        bitmap.SetAttachment(2, 3, YBitmapBase::OwnedAttachment, new CountedAttachment(alive));
    }
    EXPECT_EQ(alive, 1); // the destructor deleted the owned one, not the borrowed one
}

TEST(YBitmapAttachments, TextureDescriptorGoesWithThePixels)
{
    YBitmap bitmap(3, 2);
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
    EXPECT_FALSE(bitmap.IsSharp());
    bitmap.SetTexture(std::make_unique<YOpenGLTexture>());
    bitmap.SetSharp(true);
    bitmap.RotateClockwise(); // rebuilt from a temporary: the old texture is gone
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
    EXPECT_TRUE(bitmap.IsSharp());
    bitmap.SetTexture(std::make_unique<YOpenGLTexture>());
    bitmap.Clear();
    EXPECT_EQ(bitmap.GetTexture(), nullptr);

    YAlphaMask mask;
    mask.SetSize(2, 2);
    mask.SetTexture(std::make_unique<YOpenGLTexture>());
    mask.Fill(3); // a coverage change keeps the descriptor; the changed bit tells the drawer
    EXPECT_NE(mask.GetTexture(), nullptr);
    mask.Clear();
    EXPECT_EQ(mask.GetTexture(), nullptr);
    mask.SetTexture(std::make_unique<YOpenGLTexture>()); // freed by the destructor
}
