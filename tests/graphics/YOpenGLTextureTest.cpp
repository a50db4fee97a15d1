// Texture descriptors on the recorder: sizes and padding, sub-textures, upload errors, the
// live list and the deletion queue.
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YOpenGLTexture.h"
#include "support/GLRecorder.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The texture limits and the context flag are static, so they outlast a test. Both hooks set them,
// which keeps one test's choice from leaking into the next.
class OpenGLTextures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        YOpenGLTexture::SetMaxTextureSize(INT32_MAX);
        YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(true);
        YOpenGLTexture::SetSharedContextAlive(true);
    }
    void TearDown() override
    {
        // The order matters: names are queued only while the shared context counts as alive, so
        // the descriptors go first, the queue is flushed next and the context is marked dead last.
        // The recorder is a member and still exists here to take the delete calls.
        YOpenGLTexture::ReleaseAll();
        YOpenGLTexture::FlushDeletedTextures();
        YOpenGLTexture::SetSharedContextAlive(false);
        YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(true);
        YOpenGLTexture::SetMaxTextureSize(INT32_MAX);
    }
    // The arguments follow glTexImage2D: 2 is the internal format, 3 the width, 4 the height and 6
    // the pixel format. At least one upload must have been recorded, since back() needs a
    // non-empty list.
    std::vector<double> LastUpload() const { return recorder.Named("TexImage2D").back().args; }

    GLRecorder recorder;
};

// A bitmap whose pixel (x, y) holds x in red and y in green.
YBitmap Gradient(int32_t width, int32_t height)
{
    YBitmap bitmap(width, height);
    // Coordinates are cut to eight bits, so column 299 holds red 43, the same as column 43.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetPixels()[y * width + x] = YColor::FromRGBA(uint8_t(x), uint8_t(y), 0);
    return bitmap;
}
} // namespace

TEST_F(OpenGLTextures, PaddedSizesAndShares)
{
    YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(false);
    struct Case
    {
        int32_t width, height, textureWidth, textureHeight;
    };
    // Each side grows to the next power of two and a side that is one already stays: 2 by 5
    // becomes 2 by 8. The scale is the used share of the texture, 300 / 512 for the first case.
    for (const Case& c : {Case{300, 20, 512, 32}, Case{2, 5, 2, 8}, Case{64, 3, 64, 4}})
    {
        YBitmap bitmap = Gradient(c.width, c.height);
        YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, false);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(LastUpload()[3], c.textureWidth);
        EXPECT_EQ(LastUpload()[4], c.textureHeight);
        EXPECT_DOUBLE_EQ(texture->scaleU, double(c.width) / c.textureWidth);
        EXPECT_DOUBLE_EQ(texture->scaleV, double(c.height) / c.textureHeight);
        EXPECT_EQ(LastUpload()[6], GL_BGRA);
    }
    // Masks have a least side of four texels, so 1 by 1 becomes 4 by 4, where a bitmap keeps a
    // width of 2.
    for (const Case& c : {Case{1, 1, 4, 4}, Case{3, 10, 4, 16}, Case{100, 30, 128, 32}})
    {
        YAlphaMask mask;
        mask.SetSize(c.width, c.height);
        YOpenGLTexture* texture = YOpenGLTexture::Get(mask);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(LastUpload()[2], GL_ALPHA);
        EXPECT_EQ(LastUpload()[3], c.textureWidth);
        EXPECT_EQ(LastUpload()[4], c.textureHeight);
        EXPECT_DOUBLE_EQ(texture->scaleU, double(c.width) / c.textureWidth);
    }
}

TEST_F(OpenGLTextures, PaddingRepeatsTheLastColumnAndRow)
{
    YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(false);
    YBitmap bitmap = Gradient(300, 20);
    ASSERT_NE(YOpenGLTexture::Get(bitmap, false), nullptr);
    ASSERT_EQ(recorder.lastUpload.size(), size_t(512) * 32 * 4);
    const auto* texels = reinterpret_cast<const YColor*>(recorder.lastUpload.data());
    // Column 299 is the last real one, and 511 lies in the padding of the same row. Row 31 lies
    // below the last real row, 19, and column 400 in row 31 is outside both ways, so it takes the
    // corner pixel.
    EXPECT_EQ(texels[5 * 512 + 299], bitmap.GetPixel(299, 5));
    EXPECT_EQ(texels[5 * 512 + 511], bitmap.GetPixel(299, 5));
    EXPECT_EQ(texels[31 * 512 + 7], bitmap.GetPixel(7, 19));
    EXPECT_EQ(texels[31 * 512 + 400], bitmap.GetPixel(299, 19));
}

TEST_F(OpenGLTextures, RejectedFreeSizeUploadSwitchesToPaddingForGood)
{
    YBitmap bitmap = Gradient(300, 20);
    recorder.errors.push_back(GL_INVALID_VALUE); // the first, unpadded upload
    YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, false);
    ASSERT_NE(texture, nullptr);
    // The retry is padded to 512, and the setting is static, so later images are padded from their
    // first upload.
    EXPECT_FALSE(YOpenGLTexture::AreNonPowerOfTwoTexturesAllowed());
    EXPECT_EQ(recorder.Count("TexImage2D"), 2);
    EXPECT_EQ(LastUpload()[3], 512);
}

TEST_F(OpenGLTextures, TiledPatternIsStretchedOntoOneRepeatingTexture)
{
    YOpenGLTexture::SetNonPowerOfTwoTexturesAllowed(false);
    YBitmap pattern = Gradient(100, 30);
    // Rectangles include their right and bottom edges, so this one covers all 100 by 30 pixels.
    YRect whole{0, 0, 99, 29};
    YOpenGLTexture* texture = YOpenGLTexture::Get(pattern, whole, true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(LastUpload()[3], 128);
    EXPECT_EQ(LastUpload()[4], 32);
    // The pattern fills the whole 128 by 32 texture. Padding would show up between the tiles once
    // the texture repeats.
    EXPECT_DOUBLE_EQ(texture->scaleU, 1.0);
    EXPECT_DOUBLE_EQ(texture->scaleV, 1.0);
    EXPECT_EQ(recorder.Named("TexParameteri")[2].args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT}));
}

TEST_F(OpenGLTextures, SubTexturesAreMadeOnceUntilTheBitmapChanges)
{
    YBitmap bitmap = Gradient(40, 40);
    YRect part{5, 6, 14, 9};
    YOpenGLTexture* first = YOpenGLTexture::Get(bitmap, part, true);
    // Get takes the rectangle by reference and may rewrite it, so each call gets a fresh one.
    YRect again{5, 6, 14, 9};
    YOpenGLTexture* second = YOpenGLTexture::Get(bitmap, again, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(recorder.Count("TexImage2D"), 1);
    EXPECT_EQ(bitmap.GetTexture()->GetSubTextureCount(), 1);
    // Both edges count: 14 - 5 + 1 is 10 and 9 - 6 + 1 is 4.
    EXPECT_EQ(first->imageWidth, 10);
    EXPECT_EQ(first->imageHeight, 4);

    // Without repeat a bitmap within the limits uses its whole texture; the rectangle stays.
    YRect plain{5, 6, 14, 9};
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, plain, false), bitmap.GetTexture());
    EXPECT_EQ(plain, (YRect{5, 6, 14, 9}));

    bitmap.Fill(YColor(0xFF000000u));
    EXPECT_EQ(bitmap.GetTexture()->GetSubTextureCount(), 1); // dropped at the next use
    YRect later{5, 6, 14, 9};
    ASSERT_NE(YOpenGLTexture::Get(bitmap, later, true), nullptr);
    EXPECT_EQ(bitmap.GetTexture()->GetSubTextureCount(), 1);
    EXPECT_EQ(recorder.Count("TexImage2D"), 3); // the whole bitmap once, the part twice
}

TEST_F(OpenGLTextures, BitmapsBeyondTheLargestTextureGetTheirPartsAlone)
{
    YOpenGLTexture::SetMaxTextureSize(16);
    YBitmap bitmap = Gradient(40, 10);
    YRect part{30, 2, 49, 5}; // reaches past the bitmap: cut to it
    YOpenGLTexture* texture = YOpenGLTexture::Get(bitmap, part, false);
    ASSERT_NE(texture, nullptr);
    // The right edge 49 is cut to 39, the last column, while the bottom edge 5 already fits. The
    // part is then 10 by 4, within the limit of 16.
    EXPECT_EQ(texture->rect, (YRect{30, 2, 39, 5}));
    EXPECT_EQ(part, (YRect{0, 0, 9, 3})); // rewritten to address the part's own texture
    const auto* texels = reinterpret_cast<const YColor*>(recorder.lastUpload.data());
    EXPECT_EQ(texels[0], bitmap.GetPixel(30, 2));
    EXPECT_EQ(texels[9], bitmap.GetPixel(39, 2));

    YRect outside{45, 0, 49, 3};
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, outside, false), nullptr);
}

TEST_F(OpenGLTextures, UploadErrorIsLoggedAndTheImageSkippedUntilItChanges)
{
    SystemExceptionRecorder log;
    YBitmap bitmap = Gradient(8, 8);
    recorder.errors.push_back(GL_NO_ERROR);     // the upload itself
    recorder.errors.push_back(GL_OUT_OF_MEMORY); // the check after it
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, false), nullptr);
    ASSERT_EQ(log.GetTexts().size(), 1u);
    EXPECT_EQ(log.GetTexts()[0], "YOpenGLTexture::Get (create texture): Error loading OpenGL texture: out of memory");
    // The failure is remembered, so the second request answers null without another upload.
    // Filling the bitmap marks it as changed, and with the queued errors used up the next upload
    // succeeds.
    EXPECT_EQ(YOpenGLTexture::Get(bitmap, false), nullptr);
    EXPECT_EQ(recorder.Count("TexImage2D"), 1);
    bitmap.Fill(YColor(0xFFFFFFFFu));
    EXPECT_NE(YOpenGLTexture::Get(bitmap, false), nullptr);
}

TEST_F(OpenGLTextures, EmptyImagesHaveNoTexture)
{
    YBitmap empty;
    // With inclusive edges, a right edge of -1 beside a left edge of 0 means no columns.
    YRect none{0, 0, -1, -1};
    EXPECT_EQ(YOpenGLTexture::Get(empty, false), nullptr);
    EXPECT_EQ(YOpenGLTexture::Get(empty, none, true), nullptr);
    YAlphaMask mask;
    EXPECT_EQ(YOpenGLTexture::Get(mask), nullptr);
    EXPECT_EQ(recorder.Count("GenTextures"), 0);
}

TEST_F(OpenGLTextures, DestroyedDescriptorsQueueTheirNamesOnlyWhileTheSharedContextLives)
{
    const int32_t live = YOpenGLTexture::GetLiveCount();
    {
        YBitmap bitmap = Gradient(4, 4);
        YRect part{1, 1, 2, 2};
        ASSERT_NE(YOpenGLTexture::Get(bitmap, part, true), nullptr);
        // One descriptor belongs to the bitmap itself and one to its part. The count is compared
        // with the one taken at the start, so descriptors from elsewhere do not matter.
        EXPECT_EQ(YOpenGLTexture::GetLiveCount(), live + 2);
    }
    EXPECT_EQ(YOpenGLTexture::GetLiveCount(), live);
    EXPECT_EQ(YOpenGLTexture::GetQueuedCount(), 2);
    YOpenGLTexture::FlushDeletedTextures();
    EXPECT_EQ(recorder.Named("DeleteTextures").back().args.size(), 2u);
    EXPECT_EQ(YOpenGLTexture::GetQueuedCount(), 0);

    // Without a living shared context the name is dropped instead of queued.
    YOpenGLTexture::SetSharedContextAlive(false);
    {
        YBitmap bitmap = Gradient(4, 4);
        ASSERT_NE(YOpenGLTexture::Get(bitmap, false), nullptr);
    }
    EXPECT_EQ(YOpenGLTexture::GetQueuedCount(), 0);
}

TEST_F(OpenGLTextures, ReleaseAllDetachesEveryDescriptorFromItsImage)
{
    YBitmap bitmap = Gradient(4, 4);
    YAlphaMask mask;
    mask.SetSize(3, 3);
    YRect part{0, 0, 1, 1};
    ASSERT_NE(YOpenGLTexture::Get(bitmap, part, true), nullptr);
    ASSERT_NE(YOpenGLTexture::Get(mask), nullptr);
    YOpenGLTexture::ReleaseAll();
    EXPECT_EQ(bitmap.GetTexture(), nullptr);
    EXPECT_EQ(mask.GetTexture(), nullptr);
    EXPECT_EQ(YOpenGLTexture::GetLiveCount(), 0);
    // The three names belong to the bitmap, its part and the mask.
    EXPECT_EQ(YOpenGLTexture::GetQueuedCount(), 3);
}
