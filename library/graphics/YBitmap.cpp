#include "graphics/YBitmap.h"

#include "core/YException.h"
#include "graphics/YDeviceContext.h"

#include <algorithm>
#include <cstring>

YBitmap::YBitmap() = default;

YBitmap::YBitmap(int32_t width_, int32_t height_)
{
    SetSize(width_, height_);
}

YBitmap::~YBitmap() = default;

bool YBitmap::IsSizeAllowed(int64_t width_, int64_t height_)
{
    if (width_ <= 0 || height_ <= 0)
        return width_ >= 0 && height_ >= 0;
    return width_ <= MaxPixelBytes / 4 && height_ <= MaxPixelBytes / 4 / width_;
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
    systemBitmap.reset();
    indexed = false;
    ResetGeometry();
}

void YBitmap::SetSize(int32_t width_, int32_t height_)
{
    if (!indexed && pixels && width == width_ && height == height_)
    {
        SetChanged(true);
        return;
    }
    Clear();
    if (width_ <= 0 || height_ <= 0)
        return;
    CheckSize(width_, height_);
    const int64_t count = int64_t(width_) * height_;
    ownPixels = std::make_unique_for_overwrite<YColor[]>(size_t(count));
    pixels = ownPixels.get();
    std::fill_n(pixels, count, YColor(0xFFFFFFFFu));
    width = width_;
    height = height_;
    clip = YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}

void YBitmap::SetSizeIndexed(int32_t width_, int32_t height_)
{
    if (indexed && width == width_ && height == height_)
    {
        SetChanged(true);
        return;
    }
    Clear();
    if (width_ < 1 || height_ < 1)
        return;
    CheckSize(width_, height_);
    palette = std::make_unique_for_overwrite<YColor[]>(256);
    ownIndices = std::make_unique_for_overwrite<uint8_t[]>(size_t(int64_t(width_) * height_));
    indices = ownIndices.get();
    indexed = true;
    width = width_;
    height = height_;
    clip = YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}

void YBitmap::ExpandIndexed()
{
    if (!indexed)
        return;
    const int64_t count = int64_t(width) * height;
    auto expanded = std::make_unique_for_overwrite<YColor[]>(size_t(count));
    for (int64_t i = 0; i < count; ++i)
        expanded[i] = palette[indices[i]];
    palette.reset();
    ownIndices.reset();
    indices = nullptr;
    systemBitmap.reset();
    ownPixels = std::move(expanded);
    pixels = ownPixels.get();
    indexed = false;
    clip = YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}

YColor YBitmap::GetPixel(int32_t x, int32_t y) const
{
    const int64_t index = int64_t(y) * width + x;
    return indexed ? palette[indices[index]] : pixels[index];
}

bool YBitmap::ClipRect(YRect& rect) const
{
    rect.left = std::max(rect.left, clip.left);
    rect.top = std::max(rect.top, clip.top);
    rect.right = std::min(rect.right, clip.right);
    rect.bottom = std::min(rect.bottom, clip.bottom);
    return rect.IsEmpty();
}
