/*
 * Manages the storage of a bitmap: making, copying, resizing, converting and freeing its pixels,
 * plus the size limits and clipping. The raw pointers pixels and indices are what the methods read
 * and write, while ownPixels and ownIndices hold the memory only when the bitmap owns it. Resizing
 * passes through Clear, which drops every form at once, then allocates, and sets width, height and
 * clip last through SetExtent. A request for the size and form already held skips the allocation.
 */
#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "graphics/YDeviceContext.h"
#include "platform/YPageMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

YBitmap::YBitmap() = default;

YBitmap::YBitmap(int32_t width_, int32_t height_)
{
    SetSize(width_, height_);
}

YBitmap::YBitmap(const YBitmap& source) : YBitmapBase()
{
    Copy(source);
}

// Defaulted here because the unique_ptr members need the complete YGDIObject, which the header
// only declares.
YBitmap::~YBitmap() = default;

namespace
{
// The threshold is 262144 bytes, so at 4 bytes a pixel a 256 x 256 picture is mapped and a 256 x
// 255 one comes from new[].
bool IsMapped(size_t count)
{
    return int64_t(count * sizeof(YColor)) >= YBitmap::MappedPixelBytes;
}
} // namespace

YBitmap::PixelBlock YBitmap::MakePixels(size_t count)
{
    if (!IsMapped(count))
        return PixelBlock(new YColor[count], YPixelRelease{count});
    void* block = YPageMemory::Map(count * sizeof(YColor));
    if (!block)
        throw std::bad_alloc();
    return PixelBlock(static_cast<YColor*>(block), YPixelRelease{count});
}

// Repeats the size test of MakePixels, so the count stored in the deleter must be the one
// allocated; another count could pick the wrong way to free.
void YPixelRelease::operator()(YColor* block) const
{
    if (IsMapped(count))
        YPageMemory::Unmap(block, count * sizeof(YColor));
    else
        delete[] block;
}

void YBitmap::Copy(const YBitmap& source)
{
    // An empty source returns before anything is touched, so old contents would survive; Assign
    // clears first for that reason.
    if (source.IsEmpty())
        return;
    const size_t count = size_t(source.width) * size_t(source.height);
    if (source.indexed)
    {
        SetSizeIndexed(source.width, source.height);
        std::copy_n(source.palette.get(), 256, palette.get());
        std::copy_n(source.indices, count, indices);
    }
    else
    {
        Clear();
        ownPixels = MakePixels(count);
        pixels = ownPixels.get();
        std::copy_n(source.pixels, count, pixels);
        SetExtent(source.width, source.height);
    }
    SetChanged(true);
}

void YBitmap::Assign(const YBitmap& source)
{
    Clear();
    Copy(source);
}

void YBitmap::TakeOver(YBitmap& other)
{
    // The blocks change owner without moving, so the raw pointers taken over stay valid, including
    // those into a system bitmap or lent memory.
    indexed = std::exchange(other.indexed, false);
    pixels = std::exchange(other.pixels, nullptr);
    indices = std::exchange(other.indices, nullptr);
    ownPixels = std::move(other.ownPixels);
    ownIndices = std::move(other.ownIndices);
    palette = std::move(other.palette);
    systemBitmap = std::move(other.systemBitmap);
    alphaSystemBitmap = std::move(other.alphaSystemBitmap);
    texture = std::move(other.texture);
    width = other.width;
    height = other.height;
    // Must follow the reads of width and height above.
    other.ResetGeometry();
    clip = IsEmpty() ? YRect() : YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}

void YBitmap::TakeSizeOf(const YBitmap& other)
{
    Clear();
    width = other.width;
    height = other.height;
}

void YBitmap::Fill(YColor colour)
{
    ChangeEveryColour([colour](YColor& c) { c = colour; });
}

void YBitmap::SetAlpha(uint8_t alpha)
{
    ChangeEveryColour([alpha](YColor& c) { c = YColor((c.value & 0x00FFFFFFu) | uint32_t(alpha) << 24); });
}

void YBitmap::FlipVertical()
{
    // With an odd height the middle row stays: for 5 rows, i runs over 0 and 1 and row 2 is
    // untouched.
    if (!IsEmpty())
        for (int32_t i = 0; i < height / 2; ++i)
        {
            const size_t top = size_t(i) * size_t(width), bottom = size_t(height - 1 - i) * size_t(width);
            if (indexed)
                std::swap_ranges(indices + top, indices + top + size_t(width), indices + bottom);
            else
                std::swap_ranges(pixels + top, pixels + top + size_t(width), pixels + bottom);
        }
    SetChanged(true);
}

void YBitmap::RotateClockwise()
{
    ExpandIndexed();
    if (IsEmpty())
        return;
    YBitmap turned(height, width);
    for (int32_t y = 0; y < turned.height; ++y)
        for (int32_t x = 0; x < turned.width; ++x)
            turned.pixels[size_t(y) * size_t(turned.width) + size_t(x)] =
                pixels[size_t(height - 1 - x) * size_t(width) + size_t(y)];
    Clear();
    TakeOver(turned);
}

bool YBitmap::IsSizeAllowed(int64_t width_, int64_t height_)
{
    if (width_ <= 0 || height_ <= 0)
        return width_ >= 0 && height_ >= 0;
    // Dividing the limit avoids a product that could overflow 64 bits. Width 30000 allows heights
    // up to 536870911 / 30000 = 17895.
    return width_ <= MaxPixelBytes / 4 && height_ <= MaxPixelBytes / 4 / width_;
}

bool YBitmap::IsWithinImageBudget(int64_t width_, int64_t height_)
{
    if (width_ <= 0 || height_ <= 0)
        return true;
    // The side tests come first, so the product stays small; 16384 x 4096 gives exactly 67108864
    // and passes.
    return width_ <= MaxImageSide && height_ <= MaxImageSide && width_ * height_ <= MaxImagePixels;
}

void YBitmap::CheckImageBudget(int64_t width_, int64_t height_)
{
    if (IsWithinImageBudget(width_, height_))
        return;
    YFormat message("Image of {0} x {1} pixels is too large (at most {2} pixels on a side and {3} pixels in all).");
    message.InsertArg(YString::FromInt(width_))
        .InsertArg(YString::FromInt(height_))
        .InsertArg(YString::FromInt(MaxImageSide))
        .InsertArg(YString::FromInt(MaxImagePixels));
    throw YException(YString(), message, YErrorGeneral);
}

void YBitmap::CheckSize(int32_t width_, int32_t height_)
{
    if (!IsSizeAllowed(width_, height_))
        throw YException(YString("Image is too large."), YErrorInvalidArgument);
}

void YBitmap::Clear()
{
    pixels = nullptr;
    indices = nullptr;
    ownPixels.reset();
    ownIndices.reset();
    palette.reset();
    alphaSystemBitmap.reset();
    systemBitmap.reset();
    ReleaseTexture();
    indexed = false;
    ResetGeometry();
}

void YBitmap::SetSize(int32_t width_, int32_t height_)
{
    // The contents stay as they are here, without a white fill. Testing pixels matters after
    // TakeSizeOf, which sets a size without any.
    if (!indexed && pixels && width == width_ && height == height_)
    {
        SetChanged(true);
        return;
    }
    SetSizeForOverwrite(width_, height_);
    if (pixels)
        std::fill_n(pixels, int64_t(width) * height, YColor(0xFFFFFFFFu));
}

void YBitmap::SetSizeForOverwrite(int32_t width_, int32_t height_)
{
    PixelBlock kept;
    // Only an owned block is set aside before Clear can free it; section or lent memory fails the
    // pointer comparison and is replaced by a new block.
    if (!indexed && pixels && pixels == ownPixels.get() && width == width_ && height == height_)
        kept = std::move(ownPixels);
    Clear();
    if (width_ <= 0 || height_ <= 0)
        return;
    // Runs after Clear, so a refused size throws and leaves the bitmap empty.
    CheckSize(width_, height_);
    ownPixels = kept ? std::move(kept) : MakePixels(size_t(int64_t(width_) * height_));
    pixels = ownPixels.get();
    SetExtent(width_, height_);
    SetChanged(true);
}

void YBitmap::SetExtent(int32_t width_, int32_t height_)
{
    width = width_;
    height = height_;
    clip = YRect{0, 0, width - 1, height - 1};
}

// False covers two outcomes, an unchanged bitmap with its palette and indices kept, or an empty
// one; in both the caller must not allocate.
bool YBitmap::ClearForIndexed(int32_t width_, int32_t height_)
{
    if (indexed && width == width_ && height == height_)
    {
        SetChanged(true);
        return false;
    }
    Clear();
    if (width_ < 1 || height_ < 1)
        return false;
    CheckSize(width_, height_);
    return true;
}

void YBitmap::SetSizeIndexed(int32_t width_, int32_t height_)
{
    if (!ClearForIndexed(width_, height_))
        return;
    palette = std::make_unique_for_overwrite<YColor[]>(256);
    ownIndices = std::make_unique_for_overwrite<uint8_t[]>(size_t(int64_t(width_) * height_));
    indices = ownIndices.get();
    indexed = true;
    SetExtent(width_, height_);
    SetChanged(true);
}

void YBitmap::ExpandIndexed()
{
    if (!indexed)
        return;
    const int64_t count = int64_t(width) * height;
    // Built before anything is released, so a failed allocation leaves the indexed form intact.
    PixelBlock expanded = MakePixels(size_t(count));
    for (int64_t i = 0; i < count; ++i)
        expanded[i] = palette[indices[i]];
    palette.reset();
    ownIndices.reset();
    indices = nullptr;
    // The index bytes may lie in this section's memory, so it goes only after the loop has read
    // them.
    systemBitmap.reset();
    ownPixels = std::move(expanded);
    pixels = ownPixels.get();
    indexed = false;
    clip = YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}

// Coordinates are not checked against the size; the 64-bit index only prevents overflow.
YColor YBitmap::GetPixel(int32_t x, int32_t y) const
{
    const int64_t index = int64_t(y) * width + x;
    return indexed ? palette[indices[index]] : pixels[index];
}

// Edges are inclusive, and rect is changed even when nothing is left. With a clip of columns
// 0..99, columns 90..120 become 90..99, while 120..130 become left 120 and right 99.
bool YBitmap::ClipRect(YRect& rect) const
{
    rect.left = std::max(rect.left, clip.left);
    rect.top = std::max(rect.top, clip.top);
    rect.right = std::min(rect.right, clip.right);
    rect.bottom = std::min(rect.bottom, clip.bottom);
    return rect.IsEmpty();
}
