#include "graphics/YAlphaMask.h"

#include "core/YException.h"

YAlphaMask::~YAlphaMask() = default;

void YAlphaMask::Clear()
{
    coverage.reset();
    runs.reset();
    ResetGeometry();
}

void YAlphaMask::SetSize(int32_t width_, int32_t height_)
{
    Clear();
    if (width_ <= 0 || height_ <= 0)
        return;
    if (int64_t(width_) * height_ > INT32_MAX)
        throw YException(YString("Image is too large."), YErrorInvalidArgument);
    coverage = std::make_unique<uint8_t[]>(size_t(width_) * size_t(height_));
    width = width_;
    height = height_;
    clip = YRect{0, 0, width - 1, height - 1};
    SetChanged(true);
}
