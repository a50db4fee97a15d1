// Getting and uploading the OpenGL drawer's textures. Here beside the rasteriser, whose
// resampler stretches tiled bitmaps onto power-of-two textures.
#include "graphics/YOpenGLTexture.h"

#include "core/YEntryGuard.h"
#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "platform/YGLContextSystem.h"
#include "platform/YGLFunctions.h"

#include <algorithm>
#include <tuple>

namespace
{
// The texture side for an image side: the next power of two from 3 on, 1 and 2 as they are.
int32_t PaddedSide(int32_t side)
{
    // Doubling starts at 1, so 5 goes through 2 and 4 to 8, while 4 stays 4.
    if (side < 3)
        return side;
    int32_t padded = 1;
    while (padded < side)
        padded <<= 1;
    return padded;
}

// Copies a width x height image into a textureWidth x textureHeight buffer, repeating the
// last pixel of each row to its end and the last row to the bottom.
template <typename T>
void PadImage(const T* image, int32_t width, int32_t height, T* texture, int32_t textureWidth, int32_t textureHeight)
{
    // Needs a non-empty image no larger than the texture. A 5 x 3 image in an 8 x 4 buffer fills
    // columns 5 to 7 from column 4 and row 3 from row 2, so linear filtering at the image's edge
    // blends with the same colour instead of unset texels.
    for (int32_t y = 0; y < textureHeight; ++y)
    {
        const T* row = image + size_t(std::min(y, height - 1)) * size_t(width);
        T* out = texture + size_t(y) * size_t(textureWidth);
        std::copy(row, row + width, out);
        std::fill(out + width, out + textureWidth, row[width - 1]);
    }
}

// FindSubTexture and InsertSubTexture must sort by this same order, or the binary search misses
// entries.
bool RectLess(const YRect& a, const YRect& b)
{
    return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
}

bool IsWholeImage(const YRect& rect, const YBitmap& bitmap)
{
    return rect.left == 0 && rect.top == 0 && rect.right + 1 == bitmap.GetWidth() &&
           rect.bottom + 1 == bitmap.GetHeight();
}
} // namespace

// --- Descriptors ---------------------------------------------------------------------------

YOpenGLTexture* YOpenGLTexture::MakeDescriptor()
{
    GLuint texture = 0;
    YGL().GenTextures(1, &texture);
    return new YOpenGLTexture(texture);
}

// Prepares the descriptor kept by the image and returns true when its pixels must be uploaded.
// False has two meanings: descriptor is left untouched for an empty image, or set to the existing
// texture when nothing has changed.
bool YOpenGLTexture::CreateDescriptor(YBitmapBase& image, YBitmap* bitmap, YAlphaMask* mask,
                                      YOpenGLTexture*& descriptor)
{
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    if (!image.IsChanged() && image.GetTexture())
    {
        descriptor = image.GetTexture();
        return false;
    }
    // Cleared before the upload, so a failed load is not tried again until the image changes.
    image.SetChanged(false);
    if (!image.GetTexture())
        image.SetTexture(std::unique_ptr<YOpenGLTexture>(MakeDescriptor()));
    descriptor = image.GetTexture();
    descriptor->ownerBitmap = bitmap;
    descriptor->ownerMask = mask;
    descriptor->rect = YRect{0, 0, image.GetWidth() - 1, image.GetHeight() - 1};
    // Both the whole upload and the sub-textures show the old pixels, so both are given up.
    descriptor->flags &= uint8_t(~LoadedFlag);
    descriptor->subTextures.clear();
    return true;
}

YOpenGLTexture* YOpenGLTexture::Get(YBitmap& bitmap, bool repeat)
{
    YOpenGLTexture* descriptor = nullptr;
    const bool mustLoad = CreateDescriptor(bitmap, &bitmap, nullptr, descriptor);
    if (!descriptor)
        return nullptr;
    // A descriptor can exist without an upload, because GetSubTexture creates it merely to hold
    // the parts; the flag tells that case apart and lets the load go ahead.
    if (!mustLoad && (descriptor->flags & LoadedFlag))
        return descriptor->IfLoaded();
    RunGuarded("YOpenGLTexture::Get (create texture)", [&] { descriptor->LoadBitmap(bitmap, repeat); });
    return descriptor->IfLoaded();
}

// Picks between the whole texture and one cut to rect. When a part is used without repeat, rect is
// rewritten to the part's own coordinates, so the caller must read it back: 300..363 becomes
// 0..63.
YOpenGLTexture* YOpenGLTexture::Get(YBitmap& bitmap, YRect& rect, bool repeat)
{
    return RunGuarded("YOpenGLTexture::Get", [&]() -> YOpenGLTexture* {
        // A whole texture uploaded for the other wrap mode would clamp a pattern, or show
        // a resampled picture for a plain blit.
        const YOpenGLTexture* whole = bitmap.GetTexture();
        // A changed bitmap does not count, as its whole texture is out of date anyway.
        const bool otherWrap = whole && !bitmap.IsChanged() && (whole->flags & LoadedFlag) &&
                               ((whole->flags & RepeatFlag) != 0) != repeat;
        if (IsWholeImage(rect, bitmap) && !otherWrap)
            return Get(bitmap, repeat);
        const int32_t maxSize = GetMaxTextureSize();
        // A plain blit from a bitmap within the size limit uses the full upload, and rect keeps
        // addressing it; the remaining cases go through GetSubTexture.
        if (!repeat && !otherWrap && bitmap.GetWidth() <= maxSize && bitmap.GetHeight() <= maxSize)
            return Get(bitmap, false);
        YOpenGLTexture* texture = GetSubTexture(bitmap, rect, repeat);
        if (texture && !repeat)
            rect = YRect{0, 0, texture->imageWidth - 1, texture->imageHeight - 1};
        return texture;
    });
}

YOpenGLTexture* YOpenGLTexture::GetSubTexture(YBitmap& bitmap, const YRect& rect, bool repeat)
{
    YOpenGLTexture* whole = nullptr;
    // The result is ignored because the whole bitmap is not uploaded here. The call supplies the
    // owner of the list and empties that list if the bitmap has changed.
    CreateDescriptor(bitmap, &bitmap, nullptr, whole);
    // Only pixels of the bitmap: a rectangle reaching past it is cut to it.
    const YRect part{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, bitmap.GetWidth() - 1),
                     std::min(rect.bottom, bitmap.GetHeight() - 1)};
    if (!whole || part.right < part.left || part.bottom < part.top)
        return nullptr;
    const int32_t index = whole->FindSubTexture(part);
    if (index >= 0)
        return whole->subTextures[size_t(index)]->IfLoaded();
    auto made = std::unique_ptr<YOpenGLTexture>(MakeDescriptor());
    YOpenGLTexture* texture = made.get();
    texture->ownerBitmap = &bitmap;
    texture->rect = part;
    // Filed before the upload, so if LoadBitmap throws, the next request finds this entry instead
    // of creating another texture.
    whole->InsertSubTexture(std::move(made));
    YBitmap piece(part.right - part.left + 1, part.bottom - part.top + 1);
    YRect target{0, 0, piece.GetWidth() - 1, piece.GetHeight() - 1};
    piece.CopyRect(target, bitmap, YPoint{part.left, part.top});
    texture->LoadBitmap(piece, repeat);
    return texture->IfLoaded();
}

YOpenGLTexture* YOpenGLTexture::Get(YAlphaMask& mask)
{
    YOpenGLTexture* descriptor = nullptr;
    if (!CreateDescriptor(mask, nullptr, &mask, descriptor))
        return descriptor ? descriptor->IfLoaded() : nullptr;
    RunGuarded("YOpenGLTexture::Get (create texture alphamask)", [&] { descriptor->LoadAlphaMask(mask); });
    return descriptor->IfLoaded();
}

// --- Uploads ---------------------------------------------------------------------------------

void YOpenGLTexture::LoadBitmap(const YBitmap& bitmap, bool repeat)
{
    const YGLFunctions& gl = YGL();
    // Marked loaded and failed at once; FinishLoad clears the failed mark as its last act, so an
    // exception anywhere between leaves it set.
    flags = uint8_t((flags | LoadedFlag | FailedFlag) & ~(SharpFlag | RepeatFlag)) | (bitmap.IsSharp() ? SharpFlag : 0) |
            (repeat ? RepeatFlag : 0);
    gl.BindTexture(GL_TEXTURE_2D, name);
    imageWidth = textureWidth = bitmap.GetWidth();
    imageHeight = textureHeight = bitmap.GetHeight();
    scaleU = scaleV = 1.0;
    if (!bitmap.GetPixels())
        throw YException(YString("Error loading OpenGL texture: the bitmap has no pixels."));
    if (AreNonPowerOfTwoTexturesAllowed())
    {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, imageWidth, imageHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                      bitmap.GetPixels());
        // If the driver refuses the size, direct uploads are switched off and the code goes on
        // with power-of-two sides.
        if (gl.GetError() == GL_NO_ERROR)
        {
            FinishLoad(repeat);
            return;
        }
        SetNonPowerOfTwoTexturesAllowed(false);
    }
    textureWidth = PaddedSide(imageWidth);
    textureHeight = PaddedSide(imageHeight);
    YBitmap padded;
    // Padding would show up as a seam in every repetition, so a pattern is stretched and keeps its
    // scale of 1.
    if (repeat)
    {
        // The whole texture is one tile: the bitmap stretched onto it.
        padded.ResampleFrom(bitmap, textureWidth, textureHeight, 1);
    }
    else
    {
        padded.SetSize(textureWidth, textureHeight);
        PadImage(bitmap.GetPixels(), imageWidth, imageHeight, padded.GetPixels(), textureWidth, textureHeight);
        // The image fills only part of the texture: 100 columns in 128 give 0.78125.
        scaleU = double(imageWidth) / textureWidth;
        scaleV = double(imageHeight) / textureHeight;
    }
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                  padded.GetPixels());
    FinishLoad(repeat);
}

void YOpenGLTexture::LoadAlphaMask(const YAlphaMask& mask)
{
    const YGLFunctions& gl = YGL();
    flags = uint8_t((flags | LoadedFlag | FailedFlag) & ~SharpFlag) | (mask.IsSharp() ? SharpFlag : 0);
    gl.BindTexture(GL_TEXTURE_2D, name);
    imageWidth = mask.GetWidth();
    imageHeight = mask.GetHeight();
    // Sides of at least 4 keep each row of one-byte texels a multiple of four bytes, which fits
    // OpenGL's default unpack alignment; a 1 x 1 mask gets a scale of 0.25.
    textureWidth = std::max(PaddedSide(imageWidth), 4);
    textureHeight = std::max(PaddedSide(imageHeight), 4);
    scaleU = double(imageWidth) / textureWidth;
    scaleV = double(imageHeight) / textureHeight;
    std::vector<uint8_t> padded(size_t(textureWidth) * size_t(textureHeight));
    PadImage(mask.GetCoverage(), imageWidth, imageHeight, padded.data(), textureWidth, textureHeight);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, textureWidth, textureHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                  padded.data());
    FinishLoad(false);
}

void YOpenGLTexture::FinishLoad(bool repeat)
{
    const YGLFunctions& gl = YGL();
    const GLenum error = gl.GetError();
    if (error != GL_NO_ERROR)
    {
        // The throw skips the unbinding at the end, so it is done here first.
        gl.BindTexture(GL_TEXTURE_2D, 0);
        YString text("Error loading OpenGL texture: ");
        text.Append(YString::FromUtf8(GetGLContextSystem().GetGLErrorText(error).c_str()).View());
        throw YException(text);
    }
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL's default minifying filter needs mipmaps, and only level 0 is uploaded; without this
    // line the texture would be incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    filter = GL_LINEAR;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    flags &= uint8_t(~FailedFlag);
}

// --- Sub-textures ----------------------------------------------------------------------------

int32_t YOpenGLTexture::FindSubTexture(const YRect& wanted) const
{
    // lower_bound gives the first rectangle not less than the wanted one, which may be a larger
    // one, so equality is tested too.
    const auto found = std::lower_bound(subTextures.begin(), subTextures.end(), wanted,
                                        [](const auto& texture, const YRect& r) { return RectLess(texture->rect, r); });
    if (found == subTextures.end() || (*found)->rect != wanted)
        return -1;
    return int32_t(found - subTextures.begin());
}

void YOpenGLTexture::InsertSubTexture(std::unique_ptr<YOpenGLTexture> texture)
{
    // The place is found in its own statement because texture->rect must be read before the
    // pointer is moved away.
    const auto place =
        std::upper_bound(subTextures.begin(), subTextures.end(), texture->rect,
                         [](const YRect& r, const auto& other) { return RectLess(r, other->rect); });
    subTextures.insert(place, std::move(texture));
}
